#include "media/texture_manager.h"

#include <new>
#include <span>

#include "base/log.h"
#include "media/pack_file.h"
#include "media/short_of_memory.h"
#include "platform/remake.h"

CTextureManager g_TextureManager;

void ResetTextureManager() { Remake(g_TextureManager); }

CTextureManager::CTextureManager() : m_pDevice(nullptr) {}

CTextureManager::~CTextureManager() { ReleaseAll(); }

int CTextureManager::SetDevice(gfx::Device* pDevice, void*) {
  m_pDevice = pDevice;
  return 0;
}

int CTextureManager::AddTexture(std::u16string_view szArchive, int nEntryIndex, int nFormat,
                                int& nId) {
  nId = -1;
  if (nEntryIndex == -1) return 0;
  for (size_t i = 0; i < m_Entries.size(); ++i) {
    // The archive name is not compared: one manager is only ever fed from one archive.
    if (m_Entries[i]->m_nEntryIndex == nEntryIndex) {
      nId = static_cast<int>(i);
      return 0;
    }
  }
  std::unique_ptr<Entry> entry(new (std::nothrow) Entry{nEntryIndex, 0, nFormat, {0, 0}});
  if (!entry) return E_OUTOFMEMORY;
  m_Entries.push_back(std::move(entry));
  nId = GetCount() - 1;
  // Without a device the texture stays empty for good: owners add textures only after the
  // device exists.
  return m_pDevice ? CreateTexture(szArchive, nId) : 0;
}

int CTextureManager::CreateTexture(std::u16string_view szArchive, int nId) {
  if (nId < 0 || nId >= GetCount()) return E_INVALIDARG;
  Entry& e = *m_Entries[static_cast<size_t>(nId)];
  if (e.m_nEntryIndex == -1) return 0;
  // Creating an entry again replaces its texture: the old one is released, not leaked.
  gfx::ReleaseTexture(e.m_pTexture);
  e.m_pTexture = 0;
  int nSize = 0;
  uint8_t* pData = g_PackFile.ReadEntry(szArchive, e.m_nEntryIndex, nSize);
  int hr = gfx::kNotFound;
  const bool read = pData != nullptr;
  if (read) {
    std::span<const uint8_t> bytes(pData, static_cast<size_t>(nSize));
    hr = gfx::CreateTextureFromImage(bytes, &e.m_pTexture, &e.m_ImageInfo);
    delete[] pData;
  }
  if (hr == 0) return 0;
  if (hr == gfx::kOutOfMemory) NoteShortOfMemory();
  // The archive and entry, so the line says which file to put back.
  LogErrorW(u"CTextureManager::CreateTexture: %s entry %d: %s\n", szArchive, e.m_nEntryIndex,
            !read                     ? u"the entry cannot be read"
            : hr == gfx::kOutOfMemory ? u"no memory was left for its texture"
                                      : u"the picture could not be made into a texture");
  return hr;
}

gfx::TextureId CTextureManager::GetTexture(int nId) const {
  if (nId < 0 || nId >= GetCount()) return 0;
  return m_Entries[static_cast<size_t>(nId)]->m_pTexture;
}

int CTextureManager::ReleaseAll() {
  for (auto& e : m_Entries) gfx::ReleaseTexture(e->m_pTexture);
  m_Entries.clear();
  m_Entries.shrink_to_fit();
  return 0;
}

int CTextureManager::OnDestroyDevice() {
  m_pDevice = nullptr;
  return ReleaseAll();
}
