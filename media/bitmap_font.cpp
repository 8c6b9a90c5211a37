// Sections: loading (texture, glyph bank), measuring, one line (plain and scaled), wrapping.
#include "media/bitmap_font.h"

#include <algorithm>
#include <cmath>

#include "media/media_entries.h"
#include "media/pack_file.h"
#include "media/short_of_memory.h"
#include "media/spr_reader.h"
#include "media/sprite_draw.h"
#include "platform/remake.h"
#include "base/device_state.h"
#include "media/string_table.h"
#include "base/log.h"

CBitmapFont g_Fonts[3];

void ResetFonts() { Remake(g_Fonts); }

namespace {

constexpr char16_t kMediaArchive[] = u"media.sfp";

// What one glyph bank holds; committed to the font only once it has been read whole.
struct GlyphBank {
  std::vector<int> x, y, width, height, yOffset;
  int nLineHeight = 0;
};

bool ReadGlyphRects(CSprReader& r, GlyphBank& bank) {
  const int nCount = r.Word();
  for (int i = 0; i < nCount && !r.Short(); ++i) {
    const int x = r.Var(0x0001, kSprSigned);
    const int y = r.Var(0x0001, kSprSigned);
    const int w = r.Var(0x0001, kSprUnsigned);
    const int h = r.Var(0x0001, kSprUnsigned);
    if (!SprPlausible(x) || !SprPlausible(y) || !SprPlausible(w) || !SprPlausible(h) || w < 0 ||
        h < 0)
      return false;
    bank.x.push_back(x);
    bank.y.push_back(y);
    bank.width.push_back(w);
    bank.height.push_back(h);
    bank.nLineHeight = std::max(bank.nLineHeight, h);
  }
  return true;
}

// Part i's offset y is glyph i's vertical offset; the other fields are read and dropped. A bank
// with fewer parts than glyphs leaves the rest at 0; parts beyond the glyphs are skipped.
bool ReadGlyphOffsets(CSprReader& r, uint16_t wFlags, GlyphBank& bank) {
  bank.yOffset.assign(bank.x.size(), 0);
  const int nCount = r.Word();
  for (int i = 0; i < nCount && !r.Short(); ++i) {
    r.Var(0x0002, kSprUnsigned);
    r.Var(0x0004, kSprSigned);
    const int oy = r.Var(0x0004, kSprSigned);
    if (wFlags & 0x0010) r.Var(0x0008, kSprUnsigned);
    if (!SprPlausible(oy)) return false;
    if (static_cast<size_t>(i) < bank.yOffset.size()) bank.yOffset[i] = oy;
  }
  return true;
}

// 0, or 1 after saying why the bank was refused: in the log, or in *pWhy for a caller that
// names the fault itself.
int ReadGlyphBank(int nEntry, GlyphBank& bank, std::string* pWhy) {
  const auto refuse = [&](const char* szWhy) {
    if (pWhy)
      *pWhy = szWhy;
    else
      LogError("CBitmapFont::Load -> media.sfp %s %s\n", MediaEntryLabel(nEntry).c_str(), szWhy);
    return 1;
  };
  const int nSize = g_PackFile.OpenEntry(kMediaArchive, nEntry);
  if (nSize <= 0) {
    g_PackFile.Close();
    return refuse("cannot be opened");
  }
  CSprReader r(g_PackFile.m_pFile, nSize);
  if (r.Byte() != '0') {
    g_PackFile.Close();
    return refuse("is no glyph bank: wrong font .spr file version");
  }
  const uint16_t wFlags = static_cast<uint16_t>(r.Word());
  r.m_wMaskA = static_cast<uint16_t>(r.Word());
  r.m_wMaskB = static_cast<uint16_t>(r.Word());
  r.Byte();  // the name count: a font names no textures
  const bool bOk = ReadGlyphRects(r, bank) && ReadGlyphOffsets(r, wFlags, bank) && !r.Short();
  g_PackFile.Close();
  if (!bOk) return refuse("is truncated or corrupt");
  return 0;
}

}  // namespace

CBitmapFont::CBitmapFont()
    : m_pDevice(nullptr),
      m_Texture(0),
      m_nGlyphCount(0),
      m_nLetterSpacing(0),
      m_nLineHeight(15),
      m_nSpaceWidth(0) {}

int CBitmapFont::SetDevice(gfx::Device* pDevice) {
  m_pDevice = pDevice;
  return 0;
}

int CBitmapFont::Load(int nSprEntry, int nTextureEntry, gfx::TextureId texture, std::string* pWhy) {
  GlyphBank bank;
  if (ReadGlyphBank(nSprEntry, bank, pWhy) != 0) {
    // A texture handed over is ours even when the bank is refused; keeping the old glyphs
    // must not leak it.
    if (texture != m_Texture) gfx::ReleaseTexture(texture);
    return 1;
  }

  if (m_Texture != texture) gfx::ReleaseTexture(m_Texture);
  m_Texture = texture;
  if (!texture && m_pDevice) {
    int nSize = 0;
    uint8_t* pImage = g_PackFile.ReadEntry(kMediaArchive, nTextureEntry, nSize);
    gfx::ImageInfo info{};
    const int hr = pImage ? gfx::CreateTextureFromImage({pImage, static_cast<size_t>(nSize)},
                                                        &m_Texture, &info)
                          : gfx::kNotFound;
    if (hr < 0) {
      m_Texture = 0;
      if (hr == gfx::kOutOfMemory) NoteShortOfMemory();
      LogError("CBitmapFont::Load -> no glyph texture from media.sfp %s%s\n",
               MediaEntryLabel(nTextureEntry).c_str(),
               hr == gfx::kOutOfMemory ? ": no memory was left for it" : "");
    }
    delete[] pImage;
  }

  m_nGlyphCount = static_cast<int>(bank.x.size());
  m_X = std::move(bank.x);
  m_Y = std::move(bank.y);
  m_Width = std::move(bank.width);
  m_Height = std::move(bank.height);
  m_YOffset = std::move(bank.yOffset);
  m_rcSource.resize(m_X.size());
  for (size_t i = 0; i < m_X.size(); ++i)
    m_rcSource[i] = {m_X[i], m_Y[i], m_X[i] + m_Width[i], m_Y[i] + m_Height[i]};
  m_nLineHeight = bank.nLineHeight;
  if (m_nSpaceWidth == 0 && m_nGlyphCount > 0) m_nSpaceWidth = m_Width[0] / 3;
  return 0;
}

int CBitmapFont::Release() {
  gfx::ReleaseTexture(m_Texture);
  m_Texture = 0;
  m_pDevice = nullptr;
  m_nGlyphCount = 0;
  m_X.clear();
  m_Y.clear();
  m_Width.clear();
  m_Height.clear();
  m_YOffset.clear();
  m_rcSource.clear();
  return 0;
}

int CBitmapFont::GetAdvance(uint16_t code) const {
  return IsGlyph(code) ? m_Width[code] + m_nLetterSpacing : m_nSpaceWidth;
}

int CBitmapFont::GetTextWidth(const uint16_t* pGlyphs, int nCount) const {
  if (!pGlyphs) return 0;
  int64_t nWidth = 0;
  for (int i = 0; i < nCount; ++i)
    if (pGlyphs[i] != GLYPH_NEWLINE) nWidth += GetAdvance(pGlyphs[i]);
  return static_cast<int>(std::clamp<int64_t>(nWidth, INT32_MIN, INT32_MAX));
}

int CBitmapFont::DrawGlyphs(int x, int y, const uint16_t* pGlyphs, int nCount, uint32_t dwColour,
                            int nFlags, const ::Rect* pClip) const {
  return DrawLine(1.0, x, y, pGlyphs, nCount, dwColour, nFlags, pClip);
}

int CBitmapFont::DrawString(int x, int y, int nId, uint32_t dwColour, int nFlags,
                            const ::Rect* pClip) const {
  if (!g_pStrings) return 0;
  const int id = static_cast<uint16_t>(nId);
  const int nLength = g_pStrings->GetLength(id);
  if (nLength <= 0) return 0;
  return DrawGlyphs(x, y, g_pStrings->GetGlyphs(id), nLength, dwColour, nFlags, pClip);
}

int CBitmapFont::DrawScaled(int x, int y, const uint16_t* pGlyphs, int nCount, uint32_t dwColour,
                            int nFlags, float fScale, const ::Rect* pClip) const {
  // The layout divides by the scale; a zero or non-finite one has no picture.
  if (!std::isfinite(fScale) || fScale == 0.0f) return 0;
  SetSpriteTransform(Affine2D(fScale, fScale, 0.0f, 0.0f, 0.0f));
  const int nResult = DrawLine(fScale, x, y, pGlyphs, nCount, dwColour, nFlags, pClip);
  SetSpriteTransform(g_mIdentity);
  return nResult;
}

// A glyph's top row. Plain lines stay in whole pixels; scaled ones are laid out in float, as
// (y / scale + drop) + offset: worked in double, a scale like 0.1f would put the glyph one row
// higher (3 / 0.1f is 29.99999955 in double but exactly 30 in float).
static int GlyphTop(float fScale, int y, int nDrop, int nOffset) {
  if (fScale == 1.0f)
    return static_cast<int>(
        std::clamp<int64_t>(int64_t{y} + nDrop + nOffset, INT32_MIN, INT32_MAX));
  return TruncToInt(static_cast<float>(y) / fScale + static_cast<float>(nDrop) +
                    static_cast<float>(nOffset));
}

// One line in a space scaled by fScale (1 for plain lines): the pen starts from x / fScale, or
// from the clip's anchor, and each glyph's top is y / fScale + drop + its offset, truncated.
int CBitmapFont::DrawLine(float fScale, int x, int y, const uint16_t* pGlyphs, int nCount,
                          uint32_t dwColour, int nFlags, const ::Rect* pClip) const {
  if (!pGlyphs || nCount <= 0) return 0;
  const bool bAligned = (nFlags & (FONT_ALIGN_CENTER | FONT_ALIGN_RIGHT)) != 0;
  const int nWidth = bAligned ? GetTextWidth(pGlyphs, nCount) : 0;
  const int nShift = (nFlags & FONT_ALIGN_RIGHT)    ? nWidth
                     : (nFlags & FONT_ALIGN_CENTER) ? nWidth / 2
                                                    : 0;
  int64_t nAnchor = fScale == 1.0f ? x : TruncToInt(static_cast<float>(x) / fScale);
  if (pClip && (nFlags & FONT_ALIGN_CENTER))
    nAnchor = (static_cast<int64_t>(pClip->left) + pClip->right) / 2;
  else if (pClip && (nFlags & FONT_ALIGN_RIGHT))
    nAnchor = pClip->right;
  int64_t nPen = nAnchor - nShift;
  const int nDrop = (nFlags & FONT_ANCHOR_TOP)      ? 0
                    : (nFlags & FONT_ANCHOR_MIDDLE) ? m_nLineHeight / 2
                                                    : m_nLineHeight;

  for (int i = 0; i < nCount; ++i) {
    const uint16_t g = pGlyphs[i];
    if (!IsGlyph(g)) {
      nPen += m_nSpaceWidth;
      continue;
    }
    const int nTop = GlyphTop(fScale, y, nDrop, m_YOffset[g]);
    ::Rect src = m_rcSource[g];
    int nDrawY = nTop;
    bool bVisible = true;
    if (pClip) {
      const int64_t nBottom = static_cast<int64_t>(nTop) + m_Height[g];
      bVisible = !(nTop > pClip->bottom || nBottom < pClip->top);
      if (nTop < pClip->top) {
        src.top += pClip->top - nTop;
        nDrawY = pClip->top;
      }
      if (nBottom > pClip->bottom) src.bottom -= static_cast<int>(nBottom - pClip->bottom);
    }
    if (bVisible && src.bottom > src.top)
      DrawSprite(m_Texture, src, static_cast<float>(nPen), static_cast<float>(nDrawY), dwColour);
    nPen += m_Width[g] + m_nLetterSpacing;
  }
  if (nFlags & FONT_RETURN_END_X)
    return static_cast<int>(std::clamp<int64_t>(nPen - x, INT32_MIN, INT32_MAX));
  return nWidth;
}

int CBitmapFont::GetWrappedHeight(int x, int y, int nMaxWidth, int nLineStep,
                                  const uint16_t* pGlyphs, int nCount) const {
  return WrapLines(x, y, nMaxWidth, nLineStep, pGlyphs, nCount, false, 0, nullptr, 0);
}

int CBitmapFont::DrawWrapped(int x, int y, int nMaxWidth, int nLineStep, const uint16_t* pGlyphs,
                             int nCount, uint32_t dwColour, const ::Rect* pClip, int nFlags) const {
  return WrapLines(x, y, nMaxWidth, nLineStep, pGlyphs, nCount, true, dwColour, pClip, nFlags);
}

// Greedy wrapping: a line takes codes until it is at least nMaxWidth wide and has a break point
// (after a space, a newline or the last code); it is drawn up to its break point and the next
// line starts after it. A word wider than the line is not split. Lines are drawn straight from
// the text, so no line buffer limits how long a line may be.
int CBitmapFont::WrapLines(int x, int y, int nMaxWidth, int nLineStep, const uint16_t* pGlyphs,
                           int nCount, bool bDraw, uint32_t dwColour, const ::Rect* pClip,
                           int nFlags) const {
  if (!pGlyphs || nCount <= 0) return 0;
  const int nLast = nCount - 1;
  int64_t nY = y;
  int nStart = 0;
  for (;;) {
    int64_t nWidth = 0;
    int nBreak = -1;
    int nDrawn = 0;
    int i = nStart;
    while (!(nWidth >= nMaxWidth && nBreak >= 0) && i <= nLast) {
      const uint16_t c = pGlyphs[i];
      if (c == GLYPH_SPACE || c == GLYPH_NEWLINE || i == nLast) {
        nBreak = i;
        nDrawn = i - nStart + 1;
      }
      nWidth += GetAdvance(c);
      if (c == GLYPH_NEWLINE) {
        nWidth = static_cast<int64_t>(nMaxWidth) + 1;
        --nDrawn;
      }
      ++i;
    }
    if (bDraw)
      DrawGlyphs(x, static_cast<int>(std::clamp<int64_t>(nY, INT32_MIN, INT32_MAX)),
                 pGlyphs + nStart, nDrawn, dwColour, nFlags, pClip);
    nY += nLineStep;
    if (nBreak == nLast) break;
    nStart = nBreak + 1;
  }
  return static_cast<int>(std::clamp<int64_t>(nY - y, INT32_MIN, INT32_MAX));
}
