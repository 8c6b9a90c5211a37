/*
 * Turns one part of a sprite frame into a textured vertex grid that can be bent and drawn in one
 * indexed call. Init fixes the texture coordinates, colours and indices once. The caller then
 * fills the weights, which start at zero, and each Draw works out the vertex positions afresh from
 * the stored origin and size. Release empties it all, and Init runs it first, so weights must be
 * set again after every Init.
 */
#include "scenes/banner_mesh.h"

bool CBannerMesh::Init(int x, int y, int nAnimation, int nStep, int nPart, const CSpriteBank& bank,
                       int nColumns, int nRows) {
  Release();
  const CSpriteBank::Frame* pFrame = bank.GetFrame(nAnimation, nStep);
  if (!pFrame || nPart < 0 || nPart >= int(pFrame->m_Parts.size())) return false;
  const CSpriteBank::Part* pPart = bank.GetPart(pFrame->m_Parts[size_t(nPart)]);
  const CSpriteBank::Rect* pRect = pPart ? bank.GetRect(pPart->m_nRect) : nullptr;
  // Two columns and two rows are the least that keep the divisions by nColumns - 1 and nRows - 1
  // below from dividing by zero. The indices are 16-bit, so 65536 vertices, numbered 0 to 65535,
  // is the most they can reach.
  if (!pRect || nColumns < 2 || nRows < 2 || nColumns * nRows > 65536) return false;
  const gfx::TextureId texture = bank.GetRectTexture(*pRect);
  const int nTexture = pRect->m_nTexture;
  if (!texture || nTexture >= bank.m_Textures.GetCount()) return false;
  const gfx::ImageInfo image = bank.m_Textures.m_Entries[size_t(nTexture)]->m_ImageInfo;
  const int w = pRect->m_nW, h = pRect->m_nH;
  if (image.width < 2 || image.height < 2 || w < 1 || h < 1) return false;

  m_nX = x, m_nY = y;
  m_nWidth = w, m_nHeight = h;
  m_nColumns = nColumns, m_nRows = nRows;
  m_pTexture = texture;
  m_Vertices.resize(size_t(nColumns * nRows));
  m_Weights.assign(size_t(nColumns * nRows), 0.0f);
  // Texture coordinates run from the centre of the rectangle's first texel to the centre of its
  // last, all over the image's own size, so the grid samples exactly the picture's texels.
  const float W = float(image.width), H = float(image.height);
  for (int j = 0; j < nRows; ++j)
    for (int i = 0; i < nColumns; ++i) {
      gfx::ScreenVertex& v = m_Vertices[size_t(i + j * nColumns)];
      v.x = float(x) + float(i) * float(w) / float(nColumns - 1);
      v.y = float(y) + float(j) * float(h) / float(nRows - 1);
      v.z = 0.0f;
      v.rhw = 1.0f;
      v.argb = 0xFFFFFFFFu;
      // For a rectangle at 10, 101 wide, in a 256-wide image, u runs from 10.5 / 256 to 110.5 /
      // 256, while x spans the full 101.
      v.u = (float(pRect->m_nX) + 0.5f) / W + float(i) * float(w - 1) / W / float(nColumns - 1);
      v.v = (float(pRect->m_nY) + 0.5f) / H + float(j) * float(h - 1) / H / float(nRows - 1);
    }
  m_nTriangles = 2 * (nColumns - 1) * (nRows - 1);
  m_Indices.clear();
  for (int j = 0; j + 1 < nRows; ++j)
    for (int i = 0; i + 1 < nColumns; ++i) {
      // Here a is the cell's top left vertex and b the one below it. In a grid three columns wide
      // the first cell gives 0, 1, 4 and 0, 4, 3.
      const uint16_t a = uint16_t(i + j * nColumns), b = uint16_t(a + nColumns);
      for (uint16_t n : {a, uint16_t(a + 1), uint16_t(b + 1), a, uint16_t(b + 1), b})
        m_Indices.push_back(n);
    }
  return true;
}

void CBannerMesh::Draw(float, const Vec2* pWave, const Mat4* pMatrix) {
  if (m_Vertices.empty()) return;
  const Vec2 wave = pWave ? *pWave : Vec2{0.0f, 0.0f};
  const Mat4 m = pMatrix ? *pMatrix : Identity();
  for (int j = 0; j < m_nRows; ++j)
    for (int i = 0; i < m_nColumns; ++i) {
      const size_t k = size_t(i + j * m_nColumns);
      // Starting from the rest position, not from the last drawn one, keeps the waves from adding
      // up over frames. A vertex of weight 0 ignores the wave but still goes through the matrix.
      const Vec3 p{
          float(m_nX) + float(i) * float(m_nWidth) / float(m_nColumns - 1) + wave.x * m_Weights[k],
          float(m_nY) + float(j) * float(m_nHeight) / float(m_nRows - 1) + wave.y * m_Weights[k],
          0.0f};
      const Vec3 q = TransformCoord(p, m);
      m_Vertices[k].x = q.x;
      m_Vertices[k].y = q.y;
    }
  gfx::SetTexture(0, m_pTexture);
  gfx::DrawScreenIndexed(m_Vertices.data(), int(m_Vertices.size()), m_Indices.data(), m_nTriangles);
}

void CBannerMesh::Release() {
  m_Vertices.clear();
  m_Vertices.shrink_to_fit();
  m_Indices.clear();
  m_Indices.shrink_to_fit();
  m_Weights.clear();
  m_Weights.shrink_to_fit();
  m_nTriangles = 0;
  m_pTexture = 0;
}
