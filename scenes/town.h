// CTown: the hub screen between levels. The town map with its buildings and walking visitors,
// the purchases that spend the three resources, the tutorials of a new player, the resource
// top-up before the last regular level, and the rule that names what comes next.
//
// Files: town_hub.cpp (life, entry, the frame), town_buttons.cpp (hover, presses and their
// actions), town_purchase.cpp (purchases, the top-up; the prices and the bookings are the
// economy's, interface/economy.h), town_ambient.cpp (smoke, the building-11 cycle, hints),
// town_visitors.cpp (walk zones and visitors), town_drawlist.cpp (depth order), town_render.cpp
// (drawing), town_calls.cpp (the town's calls into the interface's windows and panels).
#pragma once
#include <cstdint>
#include <vector>

#include "interface/economy.h"
#include "interface/progress.h"
#include "media/sprite_anim.h"
#include "media/sprite_bank.h"
#include "platform/gfx.h"

// ---- buildings -------------------------------------------------------------------------------

// Building step flag word: the low 16 bits of a step value of map animation 1.
inline constexpr int STEP_BUILDING_MASK = 0x3F;
inline constexpr int STEP_PLOT = 0x40;  // the empty plot, visible while the building is not bought
inline constexpr int STEP_ALWAYS = 0x80;  // scenery, always visible
inline constexpr int TOWN_MAX_STEPS = 64;

// Buttons: index into press and glow.
enum TownButton {
  TB_MENU = 0,
  TB_SLOT_FIRST = 1,  // slots 1 to 5 of the shown page
  TB_SLOT_LAST = 5,
  TB_PLAY = 6,
  TB_COUNT = 10,
  TB_TOOLTIP_AREA = 10,  // hot value of either tooltip area: no button
};

int VisitorsAllowed();        // visitors the bought buildings grant together
int FirstUnboughtBuilding();  // -1 when all are bought
bool CanAfford(int nBuilding);
// Whether a step of map animation 1 shows now, by its flag word. A building number above 19
// names no building: such a step never shows unless it is scenery.
bool IsStepVisible(int nValue);

// ---- visitors and walk zones -----------------------------------------------------------------

enum VisitorState { VS_IDLE = 0, VS_ON_PATH = 1, VS_TO_PATH = 2, VS_INTO_AREA = 3 };
enum WalkZoneType { WZ_AREA = 0, WZ_PATH = 1, WZ_UNUSED = 255 };

struct CWalkZone {
  float x0, y0, x1, y1;  // an area's rectangle, or a path's start and end points
  uint8_t type;
  uint8_t a[5];   // an area's outgoing paths; a path's from (a[0]) and to (a[1]) areas
  uint8_t links;  // an area's number of outgoing paths
};
inline constexpr int WALK_ZONE_COUNT = 20;
extern CWalkZone g_WalkZones[WALK_ZONE_COUNT];
void ResetWalkZones();  // all empty, as before the town's constructor fills them
void FillWalkZones();

class CVisitor {
 public:
  CSpriteAnim m_Body;
  CSpriteAnim m_Head;
  uint8_t m_Looks[4] = {};   // detail, head, body variants; hat (255 = none)
  uint8_t m_nGender = 0;     // every animation number is offset by 27 x gender
  float m_fX = 0, m_fY = 0;  // the feet, in screen pixels
  uint8_t m_nState = VS_IDLE;
  uint8_t m_bWalkingUp = 0;
  uint8_t m_bMirrored = 0;
  float m_fTimer = 0;  // idle time left, or walking time left
  uint8_t m_nZone = 0;
  float m_fFromX = 0, m_fFromY = 0, m_fToX = 0, m_fToY = 0;
};

// ---- draw list -------------------------------------------------------------------------------

enum TownDrawKind { TD_STEP = 1, TD_VISITOR = 2 };
struct CTownDrawItem {
  int kind;
  float sortY;  // the picture's bottom edge
  int index;    // step of map animation 1, or visitor index
};
inline constexpr int TOWN_DRAW_LIST_SIZE = 100;
extern CTownDrawItem g_TownDrawList[TOWN_DRAW_LIST_SIZE];
extern int g_nTownDrawItems;
void ResetTownDrawList();  // empty, as at start-up
// False, with nothing added, once the list is full.
bool AppendDrawItem(int nKind, float fSortY, int nIndex);
// Ascending by sort key. For each position from the first on, every later entry, from the last
// down, is swapped into it when its key is strictly smaller: this decides the order of equal
// keys. Plain loops, so a key that is not a number cannot stop them ending.
void SortDrawList(CTownDrawItem* pItems, int lo, int hi);

// ---- the town --------------------------------------------------------------------------------

class CTown {
 public:
  CTown();
  ~CTown();
  CTown(const CTown&) = delete;
  CTown& operator=(const CTown&) = delete;

  // The regular level index that comes next (0 to 99); the picture-board group (0 to 4) and
  // stage through the two out-parameters, either may be null (stage -1: a regular level next).
  int GetNextLevel(int* pGroup, int* pStage);
  int Enter(int nUiSet);  // 0, or the first failing bank load
  void FrameMove(float dt);
  void Render(float fTime);  // fTime: the running clock, for turning parts
  void Release();
  int OnResetDevice();  // takes the device the platform holds
  void OnLostDevice();
  int OnDestroyDevice();

  int AddVisitor(bool bBought);
  void UpdateVisitors(float dt);
  void DrawVisitor(int nIndex);
  void BuildDrawList();

  // Parts of the frame, in the order FrameMove runs them.
  void UpdateGuides();
  void UpdateSmoke();
  void UpdateBuilding11(float dt);
  void UpdateHints(float dt);
  void UpdateStepAlphas(float dt);
  int FindHotButton();
  void AnimateButtons(float dt, int nHot);
  // False when the frame ends here (the town is left, or building 18 was refused).
  bool RunActions(int nHot, int nGroup, int nStage);
  // Purchases: a click on a slot, and the end of its press.
  bool StartPurchase(int nSlot);  // false when the frame ends (building 18 refused)
  void CompletePurchase(int nBuilding);
  void TopUpResources();
  void WriteCounters();  // string slots 45, 47, 49
  void WriteNextLevelCaption(bool bLevelAlone);
  int SlotBuilding(int nSlot) const;  // slot 1..5 of the shown page

  gfx::Device* m_pDevice = nullptr;
  CSpriteBank m_UiBank;   // sprite set 31
  CSpriteBank m_MapBank;  // sprite set 34
  uint8_t m_bBoardNext = 0;
  int m_nIntro = 0;
  float m_fIntroTimer = 0;
  int m_nLoadedMapSet = -1;
  float m_fPress[TB_COUNT] = {};
  float m_fGlow[TB_COUNT] = {};
  float m_fBuilding11Clock = 0;
  float m_fHintTimer = 0;
  int m_nHintVisitor = -1;
  float m_fStepAlpha[TOWN_MAX_STEPS] = {};
  std::vector<CVisitor*> m_Visitors;  // owned
  // Buildings charged and marked bought whose press has not ended yet: the press's end runs the
  // rest of the purchase (its smoke, the unlock flash, the caption).
  bool m_bPending[TB_COUNT] = {};

  // Parts of the drawing, in the order Render runs them.
  void RenderDrawList(float fTime);
  void RenderHint();
  void RenderTopBar();
  void RenderBuildBar(float fTime);
  void RenderPlayPanel();
  void RenderSlotPanel(int k);  // slot 0..4

 private:
  int StepCount() const;  // steps of map animation 1 the town handles (at most 64)
  int StepValue(int nStep) const;
};

extern CTown g_Town;
void ResetTown();  // the town and its walk zones as the program made them
