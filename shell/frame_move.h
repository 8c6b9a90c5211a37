// The frame-move callback. It advances the per-frame state every part of the game reads
// (base/frame_input.h), and fires the queued tutorial (interface/tutorials.h) when its delay,
// counted only while no transition runs and no modal window is open, goes from above 0 to 0 or
// below.
#pragma once
#include "base/frame_input.h"
#include "interface/tutorials.h"  // the queued tutorial

void OnFrameMove(double fTime, float fElapsedTime);
