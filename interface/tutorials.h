// Tutorials: small help windows (ids 50 to 68) of a message panel and, for most, an arrow that
// bobs towards what they explain. Each opens at most once per player, unless forced: its seen
// flag is g_Progress[id], set before the window opens and saved with the progress. A tutorial
// can open at once (ShowTutorial) or be queued (QueueTutorial) to open after a delay that counts
// only while no transition runs and no modal window is open; the frame move fires the queue.
//
// ShowTutorial, QueueTutorial and CInterfaceManager::ShowDialogue are declared with the manager
// (interface/interface_manager.h); this header holds their tables and the queue.
#pragma once
#include <array>
#include <cstdint>

inline constexpr int TUTORIAL_COUNT = 19;       // ids 50 to 68, index id - 50
inline constexpr int TUTORIAL_DESC_SIZE = 100;  // each table ends at a -1 record, then zeros
inline constexpr int TUTORIAL_ARROW_ID = 14;    // the arrow that is aimed when the window opens
inline constexpr int TUTORIAL_SOUND = 32;
inline constexpr int TUTORIAL_STREAK = 51;        // points at the streak dial, after a streak of 4
inline constexpr int TUTORIAL_TOOL_READY = 52;    // points at the first charged power tool
inline constexpr int TUTORIAL_COLUMN_READY = 59;  // points at the first complete picture column

extern const std::array<std::array<int, TUTORIAL_DESC_SIZE>, TUTORIAL_COUNT> g_TutorialDescs;

// The queue holds at most one tutorial. It is empty at start, after it fired and after every
// change of screen (a level's tutorial never opens in the town).
extern int g_nQueuedTutorial;  // -1: none
extern float g_fQueuedTutorialDelay;
extern bool g_bQueuedTutorialForce, g_bQueuedTutorialModal;
void ClearQueuedTutorial();
void ResetTutorialQueue();  // cleared, and both flags false as at start-up

// Where the two aimed arrows point: tool 0 to 3 (its button at g_ToolIconPositions) and picture
// column 0 to 3. Each is the first that is ready, or 0 when none is.
int FirstChargedTool(const float charge[4], const float thresholds[4]);
int FirstCompleteColumn(const uint32_t masks[4]);

// A tutorial's call up to the screen under it as it opens, defined with the screens
// (scenes/tutorial_arrows.cpp): the board's half-made swap is dropped, and a window that opened
// has the arrow of 52 aimed at the first charged tool, that of 59 at the first complete column.
class CInterfaceWindow;
void TutorialOpened(CInterfaceWindow* pWindow, int nId);
