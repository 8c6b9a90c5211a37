// What the device's front end files share (gfx.cpp: the device, textures and the frame;
// gfx_states.cpp: the state the game sets; gfx_draws.cpp: the direct draws and the buffers): the
// handle tables, the one device and the helpers they all log and resolve with. Only those three
// files include it.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gfx.h"
#include "platform/gfx_gl.h"
#include "platform/record.h"

namespace gfx {

// Ids are (generation << 16) | (slot + 1): 0 is never an id, and a released slot's generation
// moves on, so an old id names nothing even after the slot is reused.
template <class T>
class Table {
 public:
  uint32_t Add(T value) {
    uint32_t slot;
    if (!m_free.empty()) {
      slot = m_free.back();
      m_free.pop_back();
    } else {
      if (m_slots.size() >= 0xFFFF) return 0;
      slot = uint32_t(m_slots.size());
      m_slots.push_back({});
    }
    Slot& s = m_slots[slot];
    s.live = true;
    s.value = std::move(value);
    return (uint32_t(s.generation) << 16) | (slot + 1);
  }
  T* Get(uint32_t id) {
    uint32_t slot = (id & 0xFFFF) - 1;
    if (id == 0 || slot >= m_slots.size()) return nullptr;
    Slot& s = m_slots[slot];
    return s.live && s.generation == (id >> 16) ? &s.value : nullptr;
  }
  bool Remove(uint32_t id, T* out) {
    T* v = Get(id);
    if (!v) return false;
    uint32_t slot = (id & 0xFFFF) - 1;
    *out = std::move(*v);
    m_slots[slot] = Slot{};
    m_slots[slot].generation = uint16_t(((id >> 16) + 1) & 0xFFFF);
    m_free.push_back(slot);
    return true;
  }
  template <class F>
  void ForEach(F f) {
    for (Slot& s : m_slots)
      if (s.live) f(s.value);
  }

 private:
  struct Slot {
    uint16_t generation = 0;
    bool live = false;
    T value{};
  };
  std::vector<Slot> m_slots;
  std::vector<uint32_t> m_free;
};

struct Texture {
  unsigned gl = 0;
  int width = 0, height = 0;
};

struct Buffer {
  unsigned gl = 0;
  std::vector<uint8_t> cpu;
  bool locked = false;
  bool stored = false;  // the GL buffer holds cpu's bytes (not while an upload failed)
};

struct Failures {
  int textureCountdown = 0;
  bool capture = false, spriteBatch = false, bufferLock = false;
};

struct Dev {
  bool live = false;
  Backend backend = Backend::Null;
  DeviceState state{};
  Table<Texture> textures;
  Table<Buffer> vertexBuffers, indexBuffers;
  int queuedSprites = 0;
  bool textureSetSinceFlush = false;
  std::vector<unsigned> runNames;  // kept between flushes: no allocation in steady state
  std::vector<Size> runSizes;
  Failures fail;
  FrameDrawn lastDrawn;
  uint64_t drawnSaves = 0, drawnCopied = 0;  // the caches' counters at the last fenced frame
};

extern Dev& device;

bool UsesGl();
// Every logged call carries whether sprites were waiting, for the missing-flush lint.
record::Call Make(record::Op op);
// Releasing 0 is an ordinary no-op; releasing a dead id is what the stale-id lint looks for.
void LogRelease(record::Op op, uint32_t id, bool wasLive);
// The state's textures as GL names.
gl::Bound Resolve();

}  // namespace gfx
