// The device's front end: the state the game sets, each change checked and recorded.
#include <utility>

#include "platform/gfx.h"
#include "platform/gfx_device.h"
#include "platform/record.h"

namespace gfx {
namespace {

// Setters call this after storing the new state, so with recording off only the log entry is
// skipped. Enums, switches and colours all travel as plain ints; value2 and stage stay 0 for
// states that have no use for them.
void LogState(record::State which, int value, int value2 = 0, int stage = 0) {
  if (!record::On()) return;
  record::Call c = Make(record::Op::SetState);
  c.state = which;
  c.value = value;
  c.value2 = value2;
  c.stage = stage;
  record::Log(std::move(c));
}

// Guards the per-stage arrays: the setters index them with the caller's number, so a stage such as
// 2 or -1 must be turned away first.
bool ValidStage(int stage) { return stage == 0 || stage == 1; }

}  // namespace

// A reference to the live state, not a snapshot: later setter calls show through it.
const DeviceState& GetState() { return device.state; }

void SetCulling(Cull v) {
  device.state.cull = v;
  LogState(record::State::Culling, int(v));
}
void SetLighting(bool on) {
  device.state.lighting = on;
  LogState(record::State::Lighting, on);
}
void SetShading(Shade v) {
  device.state.shade = v;
  LogState(record::State::Shading, int(v));
}
void SetDepthTest(bool on) {
  device.state.depthTest = on;
  LogState(record::State::DepthTest, on);
}
void SetDepthWrite(bool on) {
  device.state.depthWrite = on;
  LogState(record::State::DepthWrite, on);
}
void SetAlphaTest(bool on) {
  device.state.alphaTest = on;
  LogState(record::State::AlphaTest, on);
}
void SetBlending(bool on) {
  device.state.blend = on;
  LogState(record::State::Blending, on);
}
void SetAmbient(uint32_t argb) {
  device.state.ambient = argb;
  // The cast keeps the bits: opaque black, 0xFF000000, is recorded as -16777216.
  LogState(record::State::Ambient, int(argb));
}

void SetNormalizeNormals(bool on) {
  device.state.normalizeNormals = on;
  LogState(record::State::NormalizeNormals, on);
}

void SetBlendFactors(Blend source, Blend destination) {
  device.state.source = source;
  device.state.destination = destination;
  // Both factors go into one record, source in value and destination in value2, so the pair stays
  // together.
  LogState(record::State::BlendFactors, int(source), int(destination));
}

void SetFilter(int stage, Filter f) {
  // A bad stage leaves no trace, neither in the state nor in the recording.
  if (!ValidStage(stage)) return;
  device.state.filter[stage] = f;
  LogState(record::State::Filter, int(f), 0, stage);
}

void SetAddressing(int stage, Address u, Address v) {
  if (!ValidStage(stage)) return;
  device.state.addressU[stage] = u;
  device.state.addressV[stage] = v;
  LogState(record::State::Addressing, int(u), int(v), stage);
}

void SetStage1Modulate(bool on) {
  device.state.stage1Modulate = on;
  LogState(record::State::Stage1Modulate, on);
}

void SetTexture(int stage, TextureId id) {
  if (!ValidStage(stage)) return;
  device.state.texture[stage] = id;
  // Raised for stage 0 alone, and even when the same texture is set again, since the old id is not
  // compared.
  if (stage == 0) device.textureSetSinceFlush = true;
  if (!record::On()) return;
  record::Call c = Make(record::Op::SetTexture);
  c.stage = stage;
  c.id = id;
  record::Log(std::move(c));
}

void SetTransform(Matrix which, const Mat4& m) {
  switch (which) {
    case Matrix::World: device.state.world = m; break;
    case Matrix::View: device.state.view = m; break;
    case Matrix::Projection: device.state.projection = m; break;
  }
  if (!record::On()) return;
  record::Call c = Make(record::Op::SetTransform);
  c.which = which;
  // The record carries the matrix itself, so it keeps what was set by this call after later ones
  // replace the state.
  c.matrix = m;
  record::Log(std::move(c));
}

Mat4 GetTransform(Matrix which) {
  switch (which) {
    case Matrix::World: return device.state.world;
    case Matrix::View: return device.state.view;
    case Matrix::Projection: return device.state.projection;
  }
  // Reached only by a value that names none of the three matrices.
  return Identity();
}

void SetMaterial(const Material& m) {
  device.state.material = m;
  // The record notes that a material was set, but none of its values are filled in here.
  if (record::On()) record::Log(Make(record::Op::SetMaterial));
}

void SetLight(const DirectionalLight& l) {
  device.state.light = l;
  if (record::On()) record::Log(Make(record::Op::SetLight));
}

void EnableLight(bool on) {
  // The switch is kept apart from the light's own values, so turning it off and on again needs no
  // new SetLight.
  device.state.lightEnabled = on;
  if (!record::On()) return;
  record::Call c = Make(record::Op::EnableLight);
  c.value = on;
  record::Log(std::move(c));
}

}  // namespace gfx
