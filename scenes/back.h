// CBack: the full-screen scene sequencer (splashes, sepia logo, loading picture, menu backdrop,
// level backdrop, comics, picture board). The shell's screens drive it through SetState, Update,
// Render and Cleanup; the board drives the backdrop's zoom through SetZoom and writes its pan.
//
// Files: back.cpp (life, state switch, zoom, dispatch), back_splash.cpp (the publisher pictures
// from "Publishers/publishers.dat"), back_backdrop.cpp (the level backdrop),
// back_pictureboard*.cpp (the picture board's rules, calls and drawing), back_menu.cpp and
// back_menu_render.cpp (the main menu), back_comic.cpp (the comics' set-up, script and film look).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "media/sprite_bank.h"
#include "platform/gfx.h"
#include "platform/math.h"
#include "scenes/banner_mesh.h"
#include "scenes/comic_scene.h"

enum BackState {
  BS_NONE = 0,
  BS_PUBLISHERS = 1,
  BS_LOADING = 2,
  BS_SEPPIA = 3,
  BS_MENU = 4,  // also the credits screen's bank
  BS_LEVEL_BACKDROP = 5,
  BS_INTRO_COMIC = 6,
  BS_ENDING_COMIC = 7,
  BS_PICTUREBOARD = 10,
};

// Splash phases: fading in, holding, fading out.
enum { SPLASH_FADE_IN = 0, SPLASH_HOLD = 1, SPLASH_FADE_OUT = 2 };

class CBack {
 public:
  CBack() = default;
  ~CBack();
  CBack(const CBack&) = delete;
  CBack& operator=(const CBack&) = delete;

  int SetState(int nState, int a, int b);  // 0, or non-zero on failure
  void Update(float dt, float t);
  void Render(float t);  // into the open sprite batch
  void Cleanup();        // state becomes BS_NONE
  void SetZoom(float fTarget, float fPanX, float fPanY);
  int OnResetDevice();  // 0 or the first negative result
  void OnLostDevice();
  void OnDestroyDevice();
  bool OnClick(int x, int y);  // true when the click was used
  // Chimney smoke of the menu picture (the other scenes that call it have no chimney).
  void SpawnAmbientSmoke(float dt, float t);
  // Picture board: its panel at the top of the screen (back_pictureboard_draw.cpp).
  void RenderPictureBoardHud(float t);
  // Picture board: each item's state, opacity, centre and column bit from m_nItemAttr, then the
  // columns' check (also for a test's hand-written words).
  void SetUpPictureItems();

  gfx::Device* m_pDevice = nullptr;
  CSpriteBank m_Bank;             // menu set 28, level and board set 20 + group
  gfx::TextureId m_pTexture = 0;  // splash, loading picture (with its bar below row 600), logo
                                  // or the comics' film mask
  std::vector<CBannerMesh*> m_BannerMeshes;  // the menu's waving banner; owned
  CComicScene m_Comic;                       // the comic player and its slide set

  // Picture board: the items of the board, its columns, hint and opening.
  int m_nItems = 0;
  float m_fGroupTimer[50] = {};
  float m_fItemAlpha[50] = {};
  int m_nItemState[50] = {};
  uint32_t m_nItemAttr[50] = {};
  Vec2 m_vItemCentre[50] = {};
  int m_nBoardBank = 0;
  int m_nStage = 0;
  int m_nBackdropAnim = 0, m_nItemAnim = 0, m_nSlotAnim = 0;
  int m_nFinish = 0;
  uint8_t m_nMode = 0;
  int m_nCollected = 0;
  float m_fHintGauge = 0.0f;
  float m_fHintTimer = 0.0f;
  int m_nHintItem = -1, m_nHintSlot = -1;
  uint8_t m_bPauseOpened = 0;
  bool m_bOverTarget = false;  // a carried piece hovers a target it may be used on
  float m_fIntroTimer = 0.0f;
  uint32_t m_nColumnMask[4] = {};
  float m_fColumnGlow[4] = {};
  // Picture board: pieces a collect-all board can be won with, counted at its set-up.
  int m_nPieceCount = 0;

  float m_fZoomTarget = 1.0f;
  float m_fZoom = 1.0f;
  float m_fPanX = 0.0f, m_fPanY = 0.0f;
  float m_fOffsetX = 0.0f, m_fOffsetY = 0.0f;
  int m_nStateArgA = 0, m_nStateArgB = 0;
  int m_nCarried = -1;
  int m_nState = BS_NONE;
  int m_nSubState = 0;
  float m_fFade = 0.0f;
  float m_fTimer = 0.0f;
  float m_fPressed[5] = {};
  float m_fGlow[5] = {};
  bool m_bActed[5] = {};  // the item's action ran for its current press
  int m_nSplash = 0;
  int m_nSplashPhase = SPLASH_FADE_IN;
  float m_fSplashTimer = 0.0f;
  int m_nSplashCount = 0;
  std::vector<std::u16string> m_SplashNames;  // file names inside "Publishers/"

 private:
  int EnterPublishers();
  int LoadPackTexture(int nEntry);
  int EnterPicture(int nEntry, const char* szState, const char* szPicture);
  int EnterLevelBackdrop();
  int EnterMenu();
  int EnterComic(bool bEnding);
  void UpdatePublishers(float dt);
  void UpdateSeppia(float dt);
  void UpdateMenu(float dt, float t);
  bool UpdateMenuItems(float dt);  // false when an action ended the update
  bool RunMenuAction(int nItem);   // the same
  bool OnMenuClick(int x, int y);
  void UpdateComic(float dt);
  void NextSlide();
  void EndComic();
  void RenderLevelBackdrop(float t);
  void RenderMenu(float t);
  void RenderMenuItems(float t);
  void RenderComic(float t);
  void RenderFilmLook();
  void ReleaseBannerMeshes();
  bool LoadSplash(int nIndex);  // into m_pTexture; false (logged) when the picture fails
  // Picture board (back_pictureboard.cpp, back_pictureboard_draw.cpp).
  int EnterPictureBoard(int nBank, int nStage);
  void ValidatePictureColumns();
  void UpdatePictureBoard(float dt, float t);
  void UpdatePictureItem(int i, float dt);
  void ArrivePicturePiece(int i);
  bool OnPictureBoardClick(int x, int y);
  bool FindPictureHint();
  void UsePictureTarget(int i);
  void LeavePictureBoard();
  void RenderPictureBoard(float t);
  void RenderPictureHint(float t);
  void RenderPictureColumns();
};

// The splash list's rules, shared with the tests: whether a line (as read, line break included)
// names a picture, and the name it names. A name that could leave "Publishers/" never counts.
bool IsSplashLine(const std::string& line);
std::u16string SplashName(const std::string& line);

// The level backdrop's picture (animation) for a group, from the picture boards completed.
int BackdropStage(int nBoardsDone, int nGroup);
// The picture-board group of the next level (CTown::GetNextLevel), kept to the five groups.
int NextLevelGroup();

extern CBack g_Back;
void ResetBack();  // no scene, as the program made it
