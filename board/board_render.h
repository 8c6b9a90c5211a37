// The board's drawing, shared by its files: board_render.cpp (CLevel::Render, the grid, the
// walker and the layers in their order), board_render_items.cpp (items, the glint batch and the
// blaster arrows), object_render.cpp (CLevel::RenderObjects), tool_render.cpp (the tools).
#pragma once

#include <cstdint>

#include "board/level.h"
#include "media/bank_draw.h"
#include "media/sprite_bank.h"
#include "platform/gfx.h"
#include "platform/math.h"

// One glint vertex exactly as the two-stage screen draw reads it: x, y, z, rhw, then the item
// mask's and the glint picture's texture coordinates.
using BoardQuadVertex = gfx::ScreenVertex2;

// 250 quads and the room for one more, so a quad never writes past the end.
constexpr int kBoardQuadVertexLimit = 1500;
extern BoardQuadVertex g_BoardQuadVertices[kBoardQuadVertexLimit + 6];
extern int g_nBoardQuadVertices;  // queued, a multiple of 6; emptied after every draw
void ResetBoardQuads();           // none queued, every vertex 0, as at start-up

// Six vertices of two triangles, texture coordinates taken as pixels of the glint page. False,
// and nothing queued, once the limit is reached.
bool AddBoardQuad(::Rect dest, ::Rect src0, ::Rect src1);

// The translation by whole pixels that board-space sprites are drawn through.
Mat4 BoardMatrix(const CLevel& level);

// An additive flickering beam of the in-game interface bank from A to B in screen space, with a
// glow of the effects bank on B.
void DrawBeam(float ax, float ay, float bx, float by, float alpha);

// Items of the visible columns, then their glints, then the blasters' arrows (board space).
void RenderBoardItems(CLevel& level, float clock);

// The armed tool's cursor at the mouse, and the running tool on its target (tool_render.cpp).
void RenderToolCursor(CLevel& level, float clock);
void RenderRunningTool(const CLevel& level);
