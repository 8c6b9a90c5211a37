// The art toolkit: a cairo image surface with the few drawing helpers the placeholder and
// picture code share (colours, rounded boxes, gradients, centred labels in DejaVu Sans).
// Labels go through cairo's FreeType backend with one fixed font file, so the pixels do not
// depend on the machine's font configuration.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "png_writer.h"

class Canvas {
 public:
  Canvas(int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* Cr() const { return m_Cr; }
  int W() const { return m_W; }
  int H() const { return m_H; }
  // Straight RGBA, the way PNG stores it.
  RgbaImage ToRgba() const;
  // The same pixels as a PNG file.
  std::vector<uint8_t> Png() const;

 private:
  int m_W, m_H;
  cairo_surface_t* m_Surface;
  cairo_t* m_Cr;
};

// 0xAARRGGBB
void SetColour(cairo_t* cr, uint32_t argb);
uint32_t Shade(uint32_t argb, double factor);  // factor < 1 darkens, > 1 lightens
uint32_t WithAlpha(uint32_t argb, uint8_t alpha);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void FillCircle(cairo_t* cr, double cx, double cy, double r, uint32_t argb);
// A soft radial blob: colour at the centre fading to transparent at radius r.
void SoftDisc(cairo_t* cr, double cx, double cy, double r, uint32_t argb, double core = 0.0);
// Text centred on (cx, cy), in DejaVu Sans Bold of the given pixel size.
void Label(cairo_t* cr, const std::string& text, double cx, double cy, double size, uint32_t argb);
