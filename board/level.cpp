// CLevel's life: construction, its two sprite banks and the device hooks, freeing a level and
// the object list.
#include "board/level.h"
#include "platform/remake.h"

CLevel g_Level;
float g_fTutorialHintDelay = 0;

void ResetLevel() {
  Remake(g_Level);
  g_fTutorialHintDelay = 0;
}

CLevel::CLevel() = default;

CLevel::~CLevel() {
  FreeLevel();
  m_Objects.shrink_to_fit();
}

// A board bank that cannot be opened at all (-1) stops before the walker's; one that was opened
// but rejected (1) still lets the walker's load, whose result is then returned.
int CLevel::LoadSprites(int boardEntry, int walkerEntry) {
  int hr = m_Bank.Load(boardEntry);
  if (hr < 0) return hr;
  return m_WalkerBank.Load(walkerEntry);
}

// From both the device-created and the device-reset hooks.
int CLevel::OnCreateDevice() {
  m_pDevice = gfx::GetDevice();
  int hr = m_Bank.OnCreateDevice(m_pDevice);
  if (hr < 0) return hr;
  return m_WalkerBank.OnCreateDevice(m_pDevice);
}

void CLevel::OnLostDevice() {
  m_pDevice = nullptr;
  m_Bank.OnLostDevice();
  m_WalkerBank.OnLostDevice();
}

// The banks release their textures and unload; only the loading screen loads them again.
void CLevel::OnDestroyDevice() {
  m_pDevice = nullptr;
  m_Bank.OnDestroyDevice();
  m_WalkerBank.OnDestroyDevice();
}

int CLevel::FreeLevel() {
  ClearObjects();
  if (m_ppCells) {
    for (int x = 0; x < m_nColumns; ++x) delete[] m_ppCells[x];
    delete[] m_ppCells;
    m_ppCells = nullptr;
  }
  delete[] m_pColumnFlags;
  m_pColumnFlags = nullptr;
  // Pointers into the grid are gone with it.
  m_nSelected = 0;
  m_bSelecting = 0;
  for (CItem*& p : m_pSelected) p = nullptr;
  return 0;
}

void CLevel::ClearObjects() {
  for (size_t i = m_Objects.size(); i-- > 0;) delete m_Objects[i];
  m_Objects.clear();
  m_Objects.shrink_to_fit();
}

void CLevel::DeleteObject(size_t index) {
  delete m_Objects[index];
  m_Objects.erase(m_Objects.begin() + static_cast<std::ptrdiff_t>(index));
}
