// Board animation objects (flights, projectiles, hint links, delayed strikes, text lines) and the
// two score keepers with the strings they rewrite. The swap object's resolution is swap.cpp.
#include <algorithm>
#include <cmath>

#include "board/board_effects.h"
#include "board/level.h"
#include "interface/records.h"
#include "interface/saturating.h"
#include "media/hit_tests.h"
#include "platform/crt.h"

namespace {

// A flight shorter than one frame would divide its progress by zero.
constexpr float kShortestFlight = 1.0f / 60.0f;

float Distance(float ax, float ay, float bx, float by) {
  return std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
}

// One sparkle of a flight or projectile; draws in the order of the particle's fields: velocity,
// scale, rotation, spin.
void Sparkle(float x, float y, int animation, int step, float scale, float scaleSpread,
             float scaleRate, uint32_t colour) {
  // Each call takes five random draws, and FxParticle gets the particle only after all of them, so
  // moving a draw shifts every later value in the sequence.
  BoardParticle p;
  p.animation = animation;
  p.step = step;
  p.x = x, p.y = y;
  // The divisors turn a draw into a range: a draw of 0 gives -20 here and one of 32767 gives 40 -
  // 20 = 20. In the same way the rotation spans 0 to pi and the spin -4 to 4.
  p.vx = static_cast<float>(crt::Random()) / 819.175f - 20;
  p.vy = static_cast<float>(crt::Random()) / 819.175f - 20;
  // The spread is a divisor, so a larger one varies the size less: at a draw of 32767, 54611.664
  // adds 0.6 and 81917.5 adds 0.4.
  p.scale = scale + static_cast<float>(crt::Random()) / scaleSpread;
  p.scaleRate = scaleRate;
  p.rotation = static_cast<float>(crt::Random()) / 10430.06f;
  p.spin = static_cast<float>(crt::Random()) / 4095.875f - 4;
  p.fadeOut = 0.4f, p.fadeIn = 0.1f;
  p.colour = colour;
  FxParticle(p);
}

void FlightSparkles(float x, float y, bool strike) {
  uint32_t colour = strike ? 0xFF91CAF6 : 0xFFFFFFFF;
  float scale = strike ? 1.0f : 0.6f;
  Sparkle(x, y, 2, 1, scale, 54611.664f, -0.2f, colour);
  Sparkle(x, y, 1, 0, scale, 54611.664f, -0.2f, colour);
}

void ProjectileSparkles(float x, float y) {
  Sparkle(x, y, 2, 1, 0.6f, 54611.664f, -0.2f, 0xFFFFFFFF);
  Sparkle(x, y, 5, 2, 0.8f, 81917.5f, -0.1f, 0xFFFFFFFF);
}

}  // namespace

// The meaning of the arguments depends on the type. Flights take a to d as board pixels and e, f
// as the target cell; the other types take a to d as cells. For a projectile e is the direction
// and f the range in cells. Text lines need a glyph array and are made by AddTextLine instead.
void CLevel::AddObject(int type, float a, float b, float c, float d, int e, int f, int g, int h) {
  CLevelObject* o = new CLevelObject;
  o->m_nType = type;
  o->m_fFromX = a, o->m_fFromY = b, o->m_fToX = c, o->m_fToY = d;
  switch (type) {
    case ZapFlight:
    case StrikeFlight: {
      bool zap = type == ZapFlight;
      o->m_fX = a, o->m_fY = b;
      o->m_nSlot = BoardStartTrail(g, 15, 4.5f);
      o->m_nArgA = e, o->m_nArgB = f;
      // For a flight these are no velocities but the sideways bow in pixels, which UpdateFlight
      // scales by a sine that is zero at the start and end. A zap bows up to 100 pixels either way
      // on both axes, a strike 50 to 100 left and up to 100 down.
      if (zap) {
        o->m_fVX = static_cast<float>(crt::Random()) / 163.835f - 100;
        o->m_fVY = static_cast<float>(crt::Random()) / 163.835f - 100;
      } else {
        o->m_fVX = -50 - static_cast<float>(crt::Random()) / 655.34f;
        o->m_fVY = static_cast<float>(crt::Random()) / 327.67f;
      }
      float extra = static_cast<float>(crt::Random()) / (zap ? 32767.0f : 54611.664f);
      // The flight covers 800 pixels a second plus a random delay of up to 1 s for a zap or 0.6 s
      // for a strike, so 400 pixels take a zap 0.5 to 1.5 s.
      o->m_fDuration = std::fmax(Distance(a, b, c, d) / 800 + extra, kShortestFlight);
      o->m_fTime = 0;
      if (zap) BoardSound(32);
      // Held until the flight lands in UpdateObjects, which takes it back; Update handles input
      // only while the count is below 1.
      m_nBusy += 1;
      if (!zap) ClearSelection(true);
      break;
    }
    case Swap:
      // RenderSwap reads these as the bank steps of the two items when they are bombs.
      o->m_fAX = static_cast<float>(g), o->m_fAY = static_cast<float>(h);
      o->m_nArgA = e, o->m_nArgB = f;
      BoardSound(32);
      break;
    case Projectile: {
      static const float kVelocity[4][2] = {{0, -200}, {200, 0}, {0, 200}, {-200, 0}};
      // Directions run up, right, down, left, and a value outside 0 to 3 flies right. The count
      // keeps the raw value, from which the renderer picks the picture.
      int dir = e >= 0 && e < 4 ? e : 1;
      o->m_nSlot = f, o->m_nCount = e;
      o->m_fX = a * kCellSize + 20, o->m_fY = b * kCellSize + 20;
      o->m_fVX = kVelocity[dir][0], o->m_fVY = kVelocity[dir][1];
      o->m_fAX = 2 * kVelocity[dir][0], o->m_fAY = 2 * kVelocity[dir][1];
      break;
    }
    case HintLink:
      o->m_fDuration = 0;
      o->m_nPhase = 1;
      // Slot 1 marks a vertical link. The ends are ordered so that the first is the upper or left
      // cell, because RenderHintLink anchors the picture there: a move from (3,5) to (3,4) is
      // stored as (3,4) to (3,5).
      o->m_nSlot = a == c ? 1 : 0;
      if ((o->m_nSlot == 1 && b > d) || (o->m_nSlot == 0 && a > c)) {
        std::swap(o->m_fFromX, o->m_fToX);
        std::swap(o->m_fFromY, o->m_fToY);
      }
      o->m_Anim.Set(36, 0, 0);
      break;
    case DelayedStrike: {
      // UpdateObjects counts this down at 2 per second, so the strike lands after 0.5 to 0.7 s.
      o->m_fTime = 1 + static_cast<float>(crt::Random()) / 81917.5f;
      if (CItem* item = Grid().Item(static_cast<int>(c), static_cast<int>(d)))
        item->m_nFlags |= IF_TARGETED;
      m_nBusy += 1;
      ClearSelection(true);
      break;
    }
    default: break;
  }
  m_Objects.push_back(o);
}

void CLevel::UpdateFlight(CLevelObject& o, float dt) {
  bool strike = o.m_nType == StrikeFlight;
  // Progress is taken before the time advances, and a flight is removed in the frame its time
  // reaches the duration, so it stays from 0 to below 1.
  float p = o.m_fTime / o.m_fDuration;
  float s = EaseCurve(p), w = std::sin(p * 3.14159265f);
  o.m_fX = (1 - s) * o.m_fFromX + s * o.m_fToX + w * o.m_fVX;
  o.m_fY = (1 - s) * o.m_fFromY + s * o.m_fToY + w * o.m_fVY;
  if (FxTick50ms()) {
    // A strike sparkles on each tick without drawing a number; a zap draws one and sparkles on
    // about half of them.
    if (strike || crt::Random() % 1000 < 500) FlightSparkles(o.m_fX, o.m_fY, strike);
  }
  BoardUpdateTrail(o.m_nSlot, o.m_fX, o.m_fY, strike ? 18.0f : 12.0f);
  o.m_fTime += dt;
}

bool CLevel::UpdateProjectile(CLevelObject& o, float dt) {
  if (FxTick50ms()) ProjectileSparkles(o.m_fX, o.m_fY);
  BoardGrid g = Grid();
  int cx = static_cast<int>(o.m_fX / kCellSize), cy = static_cast<int>(o.m_fY / kCellSize);
  // The sign is tested on the pixels because the cast truncates towards zero: x = -10 would give
  // -0.25 and count as column 0.
  CCell* cell = o.m_fX >= 0 && o.m_fY >= 0 ? g.Cell(cx, cy) : nullptr;
  if (cell && cell->m_bLive && cell->m_nLayers && cell->m_pItem &&
      cell->m_pItem->m_nState == Idle && cell->m_pItem->m_nType < ItemSupport) {
    // Leaving Idle keeps the item from being marked again while the projectile is still over its
    // cell.
    cell->m_pItem->m_nState = Hit;
    if (IsMatchable(cell->m_pItem->m_nType)) cell->m_pItem->m_nFlags |= IF_THROW_COPY;
  }
  o.m_fX += o.m_fVX * dt, o.m_fY += o.m_fVY * dt;
  o.m_fVX += o.m_fAX * dt, o.m_fVY += o.m_fAY * dt;
  // The start is a cell and the position a pixel centre, hence the 20 taken off. Only whole cells
  // count: with a range of 3 the projectile bursts once it is 120 pixels out.
  float fx = (o.m_fX - 20) / kCellSize - o.m_fFromX, fy = (o.m_fY - 20) / kCellSize - o.m_fFromY;
  int flown = static_cast<int>(std::sqrt(fx * fx + fy * fy));
  if (flown < o.m_nSlot) return false;
  FxRing(o.m_fX, o.m_fY, 0xFFFFFFFF, 30, 32);
  FxExplosion(o.m_fX, o.m_fY, 0.5f, 32);
  BoardSound(15);
  return true;
}

// Phase 0 reveals the letters, 1 holds them, 2 hides them and 3 keeps the line for good. True
// means the line is finished and can be deleted.
bool CLevel::UpdateTextLine(CLevelObject& o, float dt) {
  int n = o.m_nCount;
  auto reveal = [&](float sign) {
    for (int i = 0; i < n; ++i) {
      float& r = o.m_pGlyphs[i];
      // Later letters change more slowly: the first at 6 per second, the last of 20 at 6 * (1 -
      // 0.76) = 1.44. With an empty text the loop does not run, so nothing is divided by zero.
      r += sign * 6 * dt * (1 - 0.8f * static_cast<float>(i) / static_cast<float>(n));
      r = std::fmin(std::fmax(r, 0.0f), 1.0f);
    }
  };
  switch (o.m_nPhase) {
    case 0:
      o.m_fTime += 1.5f * dt;
      reveal(1);
      if (o.m_fTime >= 1) {
        o.m_fTime = o.m_fHold;
        // The reveal lasts two thirds of a second, in which the last of 20 letters only gets to
        // about 0.96, so all are set to full here.
        for (int i = 0; i < n; ++i) o.m_pGlyphs[i] = 1;
        // The time now counts down the hold; a negative hold selects the phase that never ends.
        o.m_nPhase = o.m_fHold < 0 ? 3 : 1;
      }
      return false;
    case 1:
      o.m_fTime -= dt;
      if (o.m_fTime <= 0) o.m_fTime = 1, o.m_nPhase = 2;
      return false;
    case 2:
      o.m_fTime -= 2 * dt;
      reveal(-1);
      return o.m_fTime <= 0;
    default: return false;
  }
}

void CLevel::UpdateObjects(float dt) {
  // Walking backwards keeps the remaining indices valid when entry i is deleted, and objects
  // appended during the pass wait for the next frame.
  for (size_t i = m_Objects.size(); i-- > 0;) {
    CLevelObject& o = *m_Objects[i];
    bool done = false;
    switch (o.m_nType) {
      case ZapFlight:
      case StrikeFlight: {
        UpdateFlight(o, dt);
        if (o.m_fTime < o.m_fDuration) break;
        // The target is looked up by its cell on landing, so the item that is there by then takes
        // the hit.
        CItem* item = Grid().Item(o.m_nArgA, o.m_nArgB);
        bool hit = CanBeHit(item);
        if (o.m_nType == ZapFlight) {
          BoardSound(23);
          if (hit) {
            if (item->m_bSelected) ClearSelection(false);
            item->m_nState = Hit;
            item->m_nFlags |= IF_DIG_FULLY | IF_THROW_COPY;
          }
          // The burst's colour is drawn after the firework has taken its draws.
          FxFirework(o.m_fX, o.m_fY, 32);
          uint32_t colour = g_ItemColours[m_Palette[crt::Random() % 5] % 14];
          FxBurst(o.m_fX, o.m_fY, colour, 32);
          // Set, not added, so the latest landing decides the strength. UpdateShake takes a tenth
          // off per tick until 0.1: 26 ticks from 1.5, 39 from a strike's 6.
          m_fShake = 1.5f;
        } else {
          BoardSound(18);
          if (hit) {
            item->m_nState = Hit;
            item->m_nFlags |= IF_THROW_COPY;
          }
          FxRing(o.m_fX, o.m_fY, 0xFF91CAF6, 40, 32);
          m_fShake = 6;
        }
        m_nBusy -= 1;
        done = true;
        break;
      }
      case Swap: done = UpdateSwap(o, dt); break;
      case Projectile: done = UpdateProjectile(o, dt); break;
      case HintLink:
        // The duration serves as the link's opacity. It rises to 1 and stays there until HideHint
        // sets phase 0, then fades out in half a second.
        if (o.m_nPhase == 1) {
          o.m_fDuration = std::fmin(o.m_fDuration + 2 * dt, 1.0f);
        } else {
          o.m_fDuration -= 2 * dt;
          done = o.m_fDuration <= 0;
        }
        break;
      case DelayedStrike: {
        o.m_fTime -= 2 * dt;
        if (o.m_fTime > 0) break;
        CItem* item = Grid().Item(static_cast<int>(o.m_fToX), static_cast<int>(o.m_fToY));
        if (CanBeHit(item)) {
          item->m_nState = Hit;
          item->m_nFlags |= IF_THROW_COPY;
        }
        FxRing(o.m_fToX * kCellSize + 20, o.m_fToY * kCellSize + 20, 0xFFFFFFFF, 20, 32);
        m_nBusy -= 1;
        done = true;
        break;
      }
      case SpinText:
      case DropText: done = UpdateTextLine(o, dt); break;
      default: break;
    }
    // Deleting comes last because o refers to the object being removed.
    if (done) DeleteObject(i);
  }
}

CLevelObject* CLevel::FindObject(int type) {
  for (CLevelObject* o : m_Objects)
    if (o->m_nType == type) return o;
  return nullptr;
}

void CLevel::AddTextLine(int type, float x, float y, int stringId, int font, float scale,
                         float hold, uint32_t colour) {
  if (type != SpinText && type != DropText) return;
  CLevelObject* o = new CLevelObject;
  o->m_nType = type;
  o->m_fX = o->m_fFromX = x, o->m_fY = o->m_fFromY = y;
  o->m_nSlot = stringId;
  o->m_nCount = BoardStringLength(stringId);
  o->m_nArgA = font;
  // Width and length are measured now, though the string slot may be rewritten later. The duration
  // field holds the scale, not a time.
  o->m_nArgB = static_cast<int>(static_cast<float>(BoardTextWidth(font, stringId)) * scale);
  o->m_fDuration = scale;
  o->m_fHold = hold;
  o->m_Anim.m_dwColour = colour;
  // The parentheses zero the array, so every letter starts hidden; an empty text still gets one
  // element.
  o->m_pGlyphs = new float[static_cast<size_t>(o->m_nCount > 0 ? o->m_nCount : 1)]();
  m_Objects.push_back(o);
}

void CLevel::AddScore(float points) {
  // The stored total is left alone: the string shows it plus this level's score. String 50 catches
  // up gradually in UpdateHud.
  m_fScore += points;
  BoardSetString(42, crt::Format(u"%d", SaturatingInt(m_fScore)).c_str());
  BoardSetString(43,
                 crt::Format(u"%d", AddSaturating(g_Progress[PROG_TOTAL_SCORE], m_fScore)).c_str());
}

void CLevel::AddResources(float a, float b, float c) {
  const float add[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    m_fResources[i] += add[i];
    // Resource i uses strings 44 + 2i for the level's amount and 45 + 2i for the sum with the
    // stored one, so the three fill 44 to 49.
    BoardSetString(44 + 2 * i, crt::Format(u"%d", SaturatingInt(m_fResources[i])).c_str());
    BoardSetString(45 + 2 * i, crt::Format(u"%d", AddSaturating(g_Progress[PROG_RESOURCE_A + i],
                                                                m_fResources[i]))
                                   .c_str());
  }
}

void CLevel::AddResources(float a, float b, float c, float x, float y) {
  AddResources(a, b, c);
  const float add[3] = {a, b, c};
  const uint32_t colours[3] = {0xFFFFF600, 0xFFCF8237, 0xFFE62405};
  // One line a resource, 15 pixels apart, each with its icon 15 pixels to its left: placed as
  // one block so the lines stay together.
  int lines = 0;
  for (float v : add) lines += v > 0;
  PopupExtent extent = FxTextExtent(u"+000", 2, 1, -20, 1);
  extent.halfWidth = std::max(extent.halfWidth, 25.0f);
  // Amounts of 5, 0 and 2 make two lines and add 15 + 5 = 20 below; the 5 matches the icon's
  // offset.
  extent.below += 15.0f * static_cast<float>(std::max(lines - 1, 0)) + 5;
  const PopupAnchor at = PlaceRisingText(x, y, extent);
  x = at.x, y = at.y;
  for (int i = 0; i < 3; ++i) {
    // A skipped resource does not advance y, so the lines close up without a gap.
    if (add[i] <= 0) continue;
    // Only the shown number is rounded down; the fraction stays in the resource total.
    std::u16string text = crt::Format(u"+%d", static_cast<int>(std::floor(add[i])));
    FxText(text.c_str(), 2, x, y, 0, -20, 1, 1, 0, 0.2f, colours[i], 1);
    BoardParticle icon;
    icon.animation = 26, icon.step = i;
    icon.x = x - 15, icon.y = y + 5;
    icon.vy = -20;
    icon.fadeOut = 0.2f;
    icon.layer = 1;
    FxParticle(icon);
    y += 15;
  }
}
