#include "media/particles.h"

CParticleManager g_ParticleManager;

// TODO: the particle list.
void CParticleManager::Clear() {}
// TODO: move, age and remove particles.
void CParticleManager::Update(float dt) {}
// TODO: draw the particles of the given layers.
void CParticleManager::Render(int nLayers) {}
// TODO: hand the device to the particle bank.
int CParticleManager::OnCreateDevice() { return 0; }
void CParticleManager::OnLostDevice() {}
void CParticleManager::OnDestroyDevice() {}
