// CBannerMesh: a picture of a sprite bank laid on a grid of pre-transformed vertices, so parts
// of it can wave. Each vertex follows a 2-D wave offset by its own weight (0: it never moves); the
// menu hangs its banner at the left edge this way.
#pragma once
#include <cstdint>
#include <vector>

#include "media/sprite_bank.h"
#include "platform/gfx.h"
#include "platform/math.h"

struct CBannerMesh {
  // Builds a columns x rows grid at (x, y) over part nPart of the frame of that step. False, with
  // nothing built, when the part, its texture or its image size is missing or the grid has fewer
  // than two columns or rows: the banner is then left out rather than drawn from a bad texture.
  bool Init(int x, int y, int nAnimation, int nStep, int nPart, const CSpriteBank& bank,
            int nColumns, int nRows);
  // Moves every vertex to its grid point plus wave x weight, transformed by the matrix, then draws
  // the grid (the sprite batch must have been flushed). t is not used.
  void Draw(float t, const Vec2* pWave, const Mat4* pMatrix);
  void Release();

  std::vector<gfx::ScreenVertex> m_Vertices;  // columns x rows, vertex (i, j) at i + j x columns
  int m_nTriangles = 0;
  std::vector<uint16_t> m_Indices;  // six per grid cell
  std::vector<float> m_Weights;     // how far each vertex follows the wave
  int m_nX = 0, m_nY = 0;
  int m_nWidth = 0, m_nHeight = 0;  // the source rectangle's size
  int m_nColumns = 0, m_nRows = 0;
  gfx::TextureId m_pTexture = 0;  // the bank's, not owned
};
