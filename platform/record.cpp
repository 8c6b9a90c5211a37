/*
 * Keeps one in-memory list of calls, filled in order while recording is on, and answers queries by
 * scanning it. The lints judge flags stored in each Call when it was logged, so they still work
 * after Stop; FrameEndProblems reads the live device state instead.
 */
#include "platform/record.h"

#include "platform/sprite.h"

namespace record {
namespace {

struct Recorder {
  bool on = false;
  std::vector<Call> calls;
};

// Never destroyed, like the device's state: releases logged from static destructors at exit
// must still find it.
Recorder& tap = *new Recorder;

bool IsDirectDraw(Op op) {
  return op == Op::DrawScreen || op == Op::DrawScreenIndexed || op == Op::DrawScreen2 ||
         op == Op::DrawMesh;
}

// Direct draws count too: they would reach the target ahead of sprites still queued.
bool ChangesDevice(Op op) {
  return op == Op::SetState || op == Op::SetTexture || op == Op::SetTransform ||
         op == Op::SetMaterial || op == Op::SetLight || op == Op::EnableLight || IsDirectDraw(op);
}

// Matches at calls 0 and 3 give {0, 3}; Start or Reset makes such positions meaningless.
template <class Pred>
std::vector<size_t> Positions(Pred pred) {
  std::vector<size_t> out;
  for (size_t i = 0; i < tap.calls.size(); ++i)
    if (pred(tap.calls[i])) out.push_back(i);
  return out;
}

}  // namespace

void Start() {
  tap.calls.clear();
  tap.on = true;
}

void Stop() { tap.on = false; }

void Reset() { tap = Recorder{}; }

bool On() { return tap.on; }

void Log(Call call) {
  if (tap.on) tap.calls.push_back(std::move(call));
}

// Refers to the live log: a later Log may reallocate it and invalidate element references.
const std::vector<Call>& Calls() { return tap.calls; }

std::vector<Call> Of(Op op) {
  std::vector<Call> out;
  for (const Call& c : tap.calls)
    if (c.op == op) out.push_back(c);
  return out;
}

std::vector<size_t> MissingFlushes() {
  return Positions([](const Call& c) { return c.spritesQueued && ChangesDevice(c.op); });
}

std::vector<size_t> StaleIds() {
  return Positions([](const Call& c) { return c.staleId; });
}

// The flag defaults to true, so only draws logged with it cleared are listed.
std::vector<size_t> DrawsWithoutTextureSet() {
  return Positions([](const Call& c) { return IsDirectDraw(c.op) && !c.textureSetSinceFlush; });
}

std::vector<std::string> FrameEndProblems(const gfx::SpriteBatch* batch) {
  std::vector<std::string> out;
  const gfx::DeviceState& s = gfx::GetState();
  // A null batch skips just this check.
  if (batch && !(gfx::GetTransform(batch) == Identity()))
    out.push_back("sprite transform is not identity");
  if (!(s.world == Identity())) out.push_back("world transform is not identity");
  if (s.destination != gfx::Blend::InverseSourceAlpha)
    out.push_back("destination blend is not inverse source alpha");
  if (s.filter[0] != gfx::Filter::Linear) out.push_back("stage-0 filter is not linear");
  return out;
}

}  // namespace record
