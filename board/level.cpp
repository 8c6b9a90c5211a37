// CLevel's life: construction, freeing a level, the object list and the device hooks.
#include "board/level.h"

CLevel g_Level;
float g_fTutorialHintDelay = 0;

CLevel::CLevel() = default;

CLevel::~CLevel() {
  FreeLevel();
  m_Objects.shrink_to_fit();
}

// TODO(sprite banks): load m_Bank (entry 55) and m_WalkerBank (entry 57) with CSpriteBank::Load
// and pass their results on; the banks do not exist yet.
int CLevel::LoadSprites(int, int) { return 0; }

// TODO(sprite banks): hand the device to both banks.
int CLevel::OnCreateDevice() { return 0; }
void CLevel::OnLostDevice() { m_pDevice = nullptr; }
void CLevel::OnDestroyDevice() { m_pDevice = nullptr; }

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
