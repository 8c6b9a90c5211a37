// CTextureManager: a list of textures made from image files stored as archive entries, handed
// out by id (the position in the list). Adding the same entry twice gives the same id.
// g_TextureManager holds the card flip's frame texture; every sprite bank embeds its own.
//
// Order: SetDevice (device created, and again at every reset) -> AddTexture (creates at once
// when a device is set) -> GetTexture -> OnDestroyDevice (device forgotten, all entries gone).
// Textures survive a device reset, so the lost hook has nothing to do. A texture that failed to
// load keeps its entry (its id stays valid) with no texture: drawing it shows nothing.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gfx.h"

// Result codes the game's loaders compare against.
inline constexpr int E_INVALIDARG = static_cast<int>(0x80070057u);
inline constexpr int E_OUTOFMEMORY = static_cast<int>(0x8007000Eu);

// The pixel format the game asks for; every texture of the game is 32-bit ARGB.
inline constexpr int FORMAT_A8R8G8B8 = 21;

class CTextureManager {
 public:
  struct Entry {
    int m_nEntryIndex;          // archive entry; the de-duplication key
    gfx::TextureId m_pTexture;  // 0 until created or after a failed creation
    int m_nFormat;
    gfx::ImageInfo m_ImageInfo;  // the source image's own width and height
  };

  CTextureManager();
  ~CTextureManager();

  // Stores the device; the second argument is ignored. 0.
  int SetDevice(gfx::Device* pDevice, void* pUnused = nullptr);
  // nId = the entry's id, or -1 when nothing was added (nEntryIndex -1: a name not found).
  // 0, the failure of CreateTexture, or E_OUTOFMEMORY.
  int AddTexture(std::u16string_view szArchive, int nEntryIndex, int nFormat, int& nId);
  // 0 (also for entry index -1), E_INVALIDARG for an id out of range, or the device's failure.
  int CreateTexture(std::u16string_view szArchive, int nId);
  gfx::TextureId GetTexture(int nId) const;  // 0 for an id out of range
  int ReleaseAll();
  int OnDestroyDevice();
  int GetCount() const { return static_cast<int>(m_Entries.size()); }

  gfx::Device* m_pDevice;
  std::vector<std::unique_ptr<Entry>> m_Entries;
};

extern CTextureManager g_TextureManager;
void ResetTextureManager();  // no texture, as the program made it
