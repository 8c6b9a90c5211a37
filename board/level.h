// CLevel: the match-three board of one level. A grid of cells with one item each, a walker on a
// numbered path, the level's state machine, the power tools, score and three resources, hints and
// the board animation objects (whose text lines the shell's captions, the credits and the picture
// board use without a grid). One instance, g_Level, refilled by LoadLevel and emptied by FreeLevel.
//
// Where the methods live: level.cpp (life, device hooks), level_setup.cpp (LoadLevel and its
// helpers), matching.cpp (runs, blasts, hints, glints, selection), objects.cpp (board animation
// objects, score and resources), swap.cpp (a move's resolution), cells.cpp (the per-cell pass and
// refill), settle.cpp (cascades, the streak bonus and the move test), tools.cpp (the power tools),
// level_update.cpp (the frame, intro, play and the walker), board_input.cpp (the mouse, tool
// buttons, tooltips and selection), level_end.cpp and results.cpp (completion, time-out, the
// results table and the booking of a won level), hud.cpp and results_render.cpp (the HUD and
// the results screen), board_effects.cpp (every particle, sound, text and tutorial call, so the
// board's rules run the same with or without them).
//
// Every grid access goes through Grid(), which answers "nothing here" while no level is loaded.
#pragma once

#include <cstdint>
#include <vector>

#include "board/board_types.h"
#include "board/level_file.h"
#include "board/popups.h"
#include "media/sprite_anim.h"
#include "media/sprite_bank.h"
#include "platform/gfx.h"

enum LevelObjectType : int32_t {
  ZapFlight = 0,
  StrikeFlight = 3,
  Swap = 4,
  Projectile = 5,
  HintLink = 8,
  DelayedStrike = 9,
  SpinText = 10,
  DropText = 11,
};

class CLevelObject {
 public:
  CLevelObject() = default;
  CLevelObject(const CLevelObject&) = delete;
  CLevelObject& operator=(const CLevelObject&) = delete;
  ~CLevelObject() { delete[] m_pGlyphs; }

  int32_t m_nType = 0;
  int32_t m_nPhase = 0;
  float m_fX = 0, m_fY = 0;
  float m_fVX = 0, m_fVY = 0;  // flights: bulge; projectile: velocity
  float m_fFromX = 0, m_fFromY = 0;
  float m_fToX = 0, m_fToY = 0;
  float m_fAX = 0, m_fAY = 0;  // projectile: acceleration; swap: the two variants
  int32_t m_nArgA = 0, m_nArgB = 0;
  float m_fTime = 0;
  float m_fDuration = 0;  // flights: seconds; hint link: opacity; text line: scale
  float m_fHold = 0;
  int32_t m_nSlot = 0;
  int32_t m_nCount = 0;
  CSpriteAnim m_Anim;
  float* m_pGlyphs = nullptr;  // text line: reveal of each glyph
};

struct GaugeBubble {
  float x = 0, y = 0, vy = 0;
};

struct ResultRow {
  int32_t label = 0, value = 0;
};

class CLevel {
 public:
  CLevel();
  ~CLevel();
  CLevel(const CLevel&) = delete;
  CLevel& operator=(const CLevel&) = delete;

  // ---- life and device (level.cpp) ----
  int LoadSprites(int boardEntry, int walkerEntry);
  int OnCreateDevice();
  void OnLostDevice();
  void OnDestroyDevice();
  int FreeLevel();
  void ClearObjects();
  BoardGrid Grid() const { return {m_ppCells, m_nColumns, m_nRows}; }
  CellWindow Window() const { return {m_nWindowX0, m_nWindowY0, m_nWindowX1, m_nWindowY1}; }

  // ---- set-up (level_setup.cpp) ----
  int LoadLevel(int level);
  // The set-up from an entry's bytes (LoadLevel reads them from "levels.sfp"): 0 loaded, 1 the
  // entry was rejected, which logs "Failed to load level. \n" and leaves no grid.
  int LoadLevelFromBytes(int level, const uint8_t* data, size_t size);
  int32_t RandomItemType(int x, int y, int32_t& paletteIndex);
  void UpdateCellEdges(int x, int y);
  void NumberPath(int x, int y, int index);

  // ---- rules (matching.cpp) ----
  int CheckMatch(int x, int y, bool& raised, bool scanOnly);
  int HitNeighbours(int x, int y);
  int Blast(int x, int y, uint8_t power);
  bool IsAdjacent(int x1, int y1, int x2, int y2) const;
  CellPos FindNearest(int x, int y, int type) const;
  int FindHint();
  void HideHint();
  void StartGlintWave();
  void StopGlintWave();
  void ClearSelection(bool alsoHighlight);

  // ---- board animation objects, score and resources (objects.cpp, swap.cpp) ----
  void AddObject(int type, float a, float b, float c, float d, int e, int f, int g, int h);
  void UpdateObjects(float dt);
  CLevelObject* FindObject(int type);
  void AddTextLine(int type, float x, float y, int stringId, int font, float scale, float hold,
                   uint32_t colour);
  void AddScore(float points);
  void AddResources(float a, float b, float c);
  void AddResources(float a, float b, float c, float x, float y);

  // ---- item life cycle (cells.cpp, settle.cpp) ----
  bool UpdateCells(float dt);
  void RefillColumn(int x);
  void SettleBoard(bool refillNeeded);

  // ---- tools (tools.cpp) ----
  bool UseTool(int kind, int x, int y);
  void UpdateTool(float dt);

  // ---- the player's input (board_input.cpp) ----
  bool TrackMouseCell();  // true when the mouse lies over the grid
  // Whether a press can reach the item of cell (x, y) with the view resting on the walker's cell:
  // the moves the board offers (its hint, its no-move test) are the ones the player can make.
  bool CellInReach(int x, int y) const;
  void HandleRightClick();
  void HandleInput(bool onBoard);

  // ---- the frame (level_update.cpp) ----
  void Update(float dt, float time);
  void UpdateWalker(float dt);
  void Render(float clock);
  void RenderObjects(float clock);

  // ---- level end and results (level_end.cpp, results.cpp, hud.cpp, results_render.cpp) ----
  void EnterComplete();
  void EnterTimeOut();
  void UpdateLevelEnd(float dt);
  // Reveals the results rows at three a second; effects at (x + 200, y + 10 + n L) for row n.
  void UpdateStats(float x, float y, float dt);
  void RenderHud(float clock);
  void RenderResults();
  void RenderStats(float x, float y);

  // Fields, in the order of the board's data model.
  gfx::Device* m_pDevice = nullptr;  // null while lost or destroyed
  CSpriteBank m_Bank;                // board sprites, "media.sfp" entry 55
  CSpriteBank m_WalkerBank;          // walker sprites, entry 57
  CCell** m_ppCells = nullptr;
  uint8_t* m_pColumnFlags = nullptr;
  int32_t m_nColumns = 0;
  int32_t m_nRows = 0;
  uint8_t m_bSettled = 0;
  uint8_t m_bAllIdle = 0;
  int32_t m_nState = Intro;
  int32_t m_nSubState = 0;
  float m_fStateTimer = 0;
  float m_fTimeBonus = 0;
  int32_t m_nMusicCounter = 0;
  float m_fTimeLimit = 0;
  float m_fTimeUsed = 0;
  GaugeBubble m_Bubbles[5];
  float m_fOriginX = 0, m_fOriginY = 0;
  float m_fShakeX = 0, m_fShakeY = 0;
  float m_fShake = 0;
  int32_t m_nWalkerX = 0, m_nWalkerY = 0;
  float m_fWalkerX = 0, m_fWalkerY = 0;
  CSpriteAnim m_WalkerAnim;
  int32_t m_nWalkerMove = 0;
  int32_t m_nWalkerFacing = 0;
  uint8_t m_bWalkerArrived = 0;
  float m_fWalkerAlpha = 0;
  float m_fIdleTime = 0;
  int32_t m_nWindowX0 = 0, m_nWindowY0 = 0, m_nWindowX1 = 0, m_nWindowY1 = 0;
  int32_t m_nCameraX = 0, m_nCameraY = 0;
  float m_fCameraX = 0, m_fCameraY = 0;
  float m_fCameraVX = 0, m_fCameraVY = 0;
  float m_fIntroStep = 0;
  float m_fPathPreview = 0;
  int32_t m_nBusy = 0;
  std::vector<CLevelObject*> m_Objects;
  RisingPopups m_RisingPopups;  // the points, combos and resources in the air
  int32_t m_nStartX = 0, m_nStartY = 0;
  int32_t m_nExitX = 0, m_nExitY = 0;
  uint32_t m_nPaletteSize = 0;
  int32_t m_Palette[14] = {};
  int32_t m_nLayersLeft = 0;
  int32_t m_nLayersTotal = 0;
  float m_fShownDug = 0;
  float m_fScore = 0;
  float m_fResources[3] = {};
  float m_fShownScore = 0;
  float m_fGlintCountdown = 0;
  float m_fExitFactor = 0;
  float m_fHighlightMax = 0;
  CItem* m_pSelected[100] = {};
  int32_t m_nSelected = 0;
  uint8_t m_bSelecting = 0;
  int32_t m_nSelectedTool = -1;
  int32_t m_nToolKind = -1;
  int32_t m_nToolPower = 0;
  int32_t m_nToolPhase = 0;
  int32_t m_nToolX = 0, m_nToolY = 0;
  float m_fToolProgress = 0;
  CSpriteAnim m_ToolCursor;
  float m_fChargeAcc[4] = {};
  uint8_t m_nCharges[4] = {};
  float m_fChargeFlash[4] = {};
  int32_t m_nStreak = 0;
  float m_fStreakFlash = 0;
  float m_fDigFlash = 0;
  float m_fStreakGlow = 0;
  int32_t m_nMouseCellX = -1, m_nMouseCellY = -1;
  int32_t m_nCombo = 0;
  ResultRow m_ResultRows[15];
  uint32_t m_ResultColours[15] = {};
  int32_t m_nResultRows = 0;
  float m_fReveal = 0;
  int32_t m_nRevealDone = 0;
  float m_fHintCountdown = 0;
  int32_t m_nHintShown = 0;
  int32_t m_nToolsUsed = 0;
  int32_t m_nItemsRemoved = 0;
  int32_t m_nBestCombo = 0;

 private:
  void ResetLevelDefaults();
  int RejectLevel(int level, const char* why);
  bool BuildGrid(const LevelFileData& file);
  void PlaceSupports();
  void RedealReadyRuns();
  void StartPlayFields(int level);
  void SetWindowAround(int cx, int cy);
  void UpdateIntro(float dt);
  void UpdatePlay(float dt);
  void UpdateHud(float dt);
  void UpdateBubbles(float dt);
  void UpdateShake();
  int UpdateWalkerAnim(float dt);
  bool StepWalker(float dt);
  void ChooseWalkerStep();
  void UpdateFlight(CLevelObject& o, float dt);
  bool UpdateProjectile(CLevelObject& o, float dt);
  bool UpdateTextLine(CLevelObject& o, float dt);
  bool UpdateSwap(CLevelObject& o, float dt);
  void ResolveSwap(CLevelObject& o);
  void UpdateCell(int x, int y, float dt, bool& refillNeeded, bool& columnGap);
  void HandleHit(CCell& cell, CItem& item, float dt);
  void HandleMatchableHit(CCell& cell, CItem& item, float& score);
  void HandleVanishing(CCell& cell, CItem& item, float dt);
  void DigOneLayer(CCell& cell, CItem& item);
  void ItemTutorials(const CItem& item);
  bool FireStreakStrikes();
  void FreeScatter(int textType, float scale);
  void UpdateScatter(float dt);
  void UpdateSameKind(float dt);
  void FinishTool();
  void SetAllColumns(uint8_t flag, bool on);
  void DeleteObject(size_t index);
  void ThrowScore(const CItem& item, float points, const char16_t* fixedText);
  // Where a rising text thrown at (x, y) starts: over the board's visible cells and clear of the
  // HUD and of the texts still rising all the way up (PlacePopup); it is counted among them.
  PopupAnchor PlaceRisingText(float x, float y, const PopupExtent& extent);
  void ThrowCascadeScore(float x, float y, float points);
  void ShowDugPercentage();
  void StartTally();
  void PayOutResources();
  void TallyTime(float dt);
  void UpdateComplete(float dt);
  void UpdateTimeOut(float dt);
  bool FadeWave(float dt);
  bool FadeOut(float dt);
  void LeaveBoard();
  void UpdateResults(float dt);
  void FillResultRows();
  void CountResults(float dt);
  void ResultsClick();
  void BookLevel();
};

// Only an item that is still in play can be hit: one already hit, vanishing or in a swap is not
// hit and scored again. Falling items can be hit where they are.
inline bool CanBeHit(const CItem* item) {
  return item && (item->m_nState == Idle || item->m_nState == Falling);
}

// Whether a press at the screen point reaches the board: on screen, clear of the HUD's top strip,
// its tool panel and its menu button.
bool ScreenPointReachesBoard(float x, float y);

// Seconds until the next item tutorial may open.
extern float g_fTutorialHintDelay;

extern CLevel g_Level;
void ResetLevel();  // no level and no hint delay, as the program made them
