// The game's three bitmap fonts, g_Fonts[0..2]: a glyph texture plus, per glyph, its rectangle in
// the texture, its width and its vertical offset. Text arrives as arrays of 16-bit glyph codes:
// GLYPH_SPACE, GLYPH_NEWLINE (drawn as a space inside a line) or a glyph index, which is the
// string table's alphabet position.
//
// A font's glyph bank is a ".spr" entry read positionally: header, an ignored name-count byte,
// G glyph rects, then P parts whose y offsets are the glyphs' vertical offsets. The texture is a
// separate image entry.
//
// Life: static objects, empty until the loading screen loads them after the device exists;
// SetDevice from the shell's device-created and device-reset hooks, the letter spacing set by the
// created hook, Release from the destroyed hook.
//
// Bad input draws nothing rather than reading outside the font: a code at or beyond the glyph
// count measures and draws as a space, a bank with fewer parts than glyphs gives the missing
// glyphs offset 0, a truncated bank is refused, a missing string table or id draws nothing, and
// a scale of 0 draws nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/math.h"

// Drawing flags.
inline constexpr int FONT_RETURN_END_X = 0x01;   // the draw returns the pen's final x minus x
inline constexpr int FONT_ALIGN_CENTER = 0x02;   // centred on the anchor
inline constexpr int FONT_ALIGN_RIGHT = 0x04;    // ends at the anchor
inline constexpr int FONT_ANCHOR_TOP = 0x10;     // no vertical drop
inline constexpr int FONT_ANCHOR_MIDDLE = 0x20;  // half the line height as the drop

class CBitmapFont {
 public:
  CBitmapFont();
  ~CBitmapFont() = default;
  CBitmapFont(const CBitmapFont&) = delete;
  CBitmapFont& operator=(const CBitmapFont&) = delete;

  // The device exists (or exists again after a reset): textures can now be created. 0.
  int SetDevice(gfx::Device* pDevice);
  // Loads the glyph bank nSprEntry and, unless a texture is given (it is then taken over),
  // the image entry nTextureEntry, both of "media.sfp". 0, or 1 when the bank cannot be read
  // (logged, or given pWhy said there instead); the font is then left as it was.
  int Load(int nSprEntry, int nTextureEntry, gfx::TextureId texture = 0,
           std::string* pWhy = nullptr);
  // Releases the texture, forgets the device and frees every glyph. 0.
  int Release();

  // Sum of the advances: space width for spaces and newlines, width + spacing for glyphs.
  int GetTextWidth(const uint16_t* pGlyphs, int nCount) const;
  // One line at (x, y). The clip rectangle, when given, cuts vertically only and supplies the
  // horizontal anchor of aligned text. Result: with FONT_RETURN_END_X the pen's final x minus
  // x; else the measured width when centred or right-aligned; else 0.
  int DrawGlyphs(int x, int y, const uint16_t* pGlyphs, int nCount, uint32_t dwColour, int nFlags,
                 const ::Rect* pClip) const;
  // DrawGlyphs of a string-table entry; 0 and nothing drawn for an id the table lacks.
  int DrawString(int x, int y, int nId, uint32_t dwColour, int nFlags, const ::Rect* pClip) const;
  // One line laid out in a space scaled by fScale (the clip rectangle is in that space).
  int DrawScaled(int x, int y, const uint16_t* pGlyphs, int nCount, uint32_t dwColour, int nFlags,
                 float fScale, const ::Rect* pClip) const;
  // Height of the text wrapped greedily at nMaxWidth: lines x nLineStep (0 for no codes).
  int GetWrappedHeight(int x, int y, int nMaxWidth, int nLineStep, const uint16_t* pGlyphs,
                       int nCount) const;
  // Draws the wrapped text line by line; returns its height as GetWrappedHeight.
  int DrawWrapped(int x, int y, int nMaxWidth, int nLineStep, const uint16_t* pGlyphs, int nCount,
                  uint32_t dwColour, const ::Rect* pClip, int nFlags) const;

  // True when the code names a glyph of this font (not a space, newline or foreign code). A
  // font of 65535 glyphs would otherwise take the newline code 0xFFFE for its last glyph.
  bool IsGlyph(uint16_t code) const { return code < 0xFFFE && code < m_X.size(); }
  // Pen advance of one code, as measuring counts it.
  int GetAdvance(uint16_t code) const;

  gfx::Device* m_pDevice;    // set: Load may create the texture
  gfx::TextureId m_Texture;  // owned: released by Release
  int m_nGlyphCount;
  std::vector<int> m_X, m_Y, m_Width, m_Height, m_YOffset;
  std::vector<::Rect> m_rcSource;  // {x, y, x + width, y + height}
  int m_nLetterSpacing;            // added after every glyph's width
  int m_nLineHeight;               // the tallest glyph; 15 before the first load
  int m_nSpaceWidth;               // set once: width[0] / 3 when the first load finds it 0

 private:
  int DrawLine(float fScale, int x, int y, const uint16_t* pGlyphs, int nCount, uint32_t dwColour,
               int nFlags, const ::Rect* pClip) const;
  int WrapLines(int x, int y, int nMaxWidth, int nLineStep, const uint16_t* pGlyphs, int nCount,
                bool bDraw, uint32_t dwColour, const ::Rect* pClip, int nFlags) const;
};

extern CBitmapFont g_Fonts[3];
void ResetFonts();  // all three empty, as the program made them
