// Small pure helpers shared by the screens: inclusive rectangle hit tests, a repeatable lattice
// noise with a seeded random integer built on it, and the ease curve of slides and flights.
#pragma once

// True when left <= x <= left + width and top <= y <= top + height: the far edges count, so a
// rectangle of width w covers w + 1 pixel columns.
bool IsPointInRect(int x, int y, int left, int top, int width, int height);

// IsPointInRect of the current mouse position (g_nMouseX, g_nMouseY).
bool IsMouseInRect(int left, int top, int width, int height);

// Repeatable noise in (0, 1] for an integer lattice point; the same arguments give the same value
// in every run.
float LatticeNoise(int x, int a, int b);

// A repeatable integer from 0 to n for a seed (n itself only when the noise is exactly 1).
int SeededRandom(int n, int seed);

// 3s^2 - 2s^3: rises from 0 at s = 0 to 1 at s = 1 with zero slope at both ends.
float EaseCurve(float s);
