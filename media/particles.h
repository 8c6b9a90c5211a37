// CParticleManager: the particle system of every screen's effects, grouped by layer byte.
#pragma once

// TODO: particles, presets, trails, the particle bank and drawing are missing; the entry points the
// shell calls exist and do nothing yet.
class CParticleManager {
 public:
  void Clear();  // deletes every particle
  void Update(float dt);
  void Render(int nLayers);
  int OnCreateDevice();
  void OnLostDevice();
  void OnDestroyDevice();
};

extern CParticleManager g_ParticleManager;
