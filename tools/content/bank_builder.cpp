/*
 * Collects drawing callbacks and index tables for one sprite bank, then lays the pictures out on
 * pages, paints them and serialises the tables. Parts, frames, steps and animations refer to
 * earlier entries by the index returned when those were added, so a bank is built from the bottom
 * up. Nothing is drawn until Render, which lets Pack assign sheets and positions, paints the pages
 * and writes the positions into the rects. Finish comes last and hands the pages over. m_Pics and
 * m_Bank.rects run in parallel: index i means the same picture in both.
 */
#include "bank_builder.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

constexpr int kMaxSheet = 1024;
constexpr int kGap = 2;  // transparent texels between pictures, so filtering never bleeds

// The floor is 16; 400 gives 512 and 680 gives 1024.
int Pow2AtLeast(int v) {
  int p = 16;
  while (p < v) p *= 2;
  return p;
}

// The first picture on a shelf fixes h; x is the next free column, gap included.
struct Shelf {
  int y, h, x;
};

struct Sheet {
  int group, w, h, top;
  std::vector<Shelf> shelves;
  int usedW = 0, usedH = 0;

  // Takes the first shelf with enough height and room, else opens one below the last; a false
  // return leaves the sheet unchanged. On a 512-wide sheet, 64-wide pictures land at x = 0, 66,
  // ... 396; an eighth would end at 526, so it starts a new shelf.
  bool Place(int pw, int ph, int* ox, int* oy) {
    for (Shelf& s : shelves) {
      if (ph <= s.h && s.x + pw <= w) {
        *ox = s.x;
        *oy = s.y;
        s.x += pw + kGap;
        Grow(*ox + pw, *oy + ph);
        return true;
      }
    }
    int y = shelves.empty() ? top : shelves.back().y + shelves.back().h + kGap;
    if (pw > w || y + ph > h) return false;
    shelves.push_back({y, ph, pw + kGap});
    *ox = 0;
    *oy = y;
    Grow(pw, y + ph);
    return true;
  }
  // The extents leave out the trailing gap, so a lone 64-wide picture gets a page 64 wide, not
  // 128.
  void Grow(int x, int y) {
    usedW = std::max(usedW, x);
    usedH = std::max(usedH, y);
  }
};

}  // namespace

int BankBuilder::Picture(int w, int h, DrawFn draw, int page) {
  m_Pics.push_back({w, h, page, std::move(draw)});
  SprRect r;
  r.w = w;
  r.h = h;
  m_Bank.rects.push_back(r);
  return static_cast<int>(m_Bank.rects.size()) - 1;
}

// Packing still uses the full picture size. Frame reads the rect's size when called, so cut before
// building a frame that measures its parts.
void BankBuilder::CutRect(int rect, int x, int y, int w, int h) {
  Pic& p = m_Pics[static_cast<size_t>(rect)];
  p.cx = x;
  p.cy = y;
  p.cw = w;
  p.ch = h;
  m_Bank.rects[static_cast<size_t>(rect)].w = w;
  m_Bank.rects[static_cast<size_t>(rect)].h = h;
}

int BankBuilder::Part(int rect, int ox, int oy) {
  SprPart p;
  p.rect = rect;
  p.ox = ox;
  p.oy = oy;
  m_Bank.parts.push_back(p);
  return static_cast<int>(m_Bank.parts.size()) - 1;
}

int BankBuilder::Frame(const std::vector<int>& parts) {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool first = true;
  for (int pi : parts) {
    const SprPart& p = m_Bank.parts[static_cast<size_t>(pi)];
    const SprRect& r = m_Bank.rects[static_cast<size_t>(p.rect)];
    // The first part seeds the bounds, since starting from zero would pull the origin into the
    // box. An empty list gives an all-zero box.
    if (first) {
      x0 = p.ox, y0 = p.oy, x1 = p.ox + r.w, y1 = p.oy + r.h;
      first = false;
    } else {
      x0 = std::min(x0, p.ox), y0 = std::min(y0, p.oy);
      x1 = std::max(x1, p.ox + r.w), y1 = std::max(y1, p.oy + r.h);
    }
  }
  return Frame(parts, {x0, y0, x1 - x0, y1 - y0});
}

int BankBuilder::Frame(const std::vector<int>& parts, HitBox hit) {
  SprFrame f;
  f.parts = parts;
  f.hx = hit.x;
  f.hy = hit.y;
  f.hw = hit.w;
  f.hh = hit.h;
  m_Bank.frames.push_back(f);
  return static_cast<int>(m_Bank.frames.size()) - 1;
}

int BankBuilder::Step(int frame, int duration, uint32_t value) {
  SprStep s;
  s.frame = frame;
  s.duration = duration;
  s.value = value;
  m_Bank.steps.push_back(s);
  return static_cast<int>(m_Bank.steps.size()) - 1;
}

int BankBuilder::Anim(const std::vector<int>& steps, bool loop) {
  SprAnim a;
  a.flags = loop ? 1 : 0;
  a.steps = steps;
  m_Bank.anims.push_back(a);
  return static_cast<int>(m_Bank.anims.size()) - 1;
}

int BankBuilder::Single(int w, int h, int ox, int oy, DrawFn draw, int page, int duration,
                        uint32_t value) {
  int r = Picture(w, h, std::move(draw), page);
  return Step(Frame({Part(r, ox, oy)}), duration, value);
}

int BankBuilder::Filler() {
  return Anim({Single(2, 2, -1, -1, [](cairo_t*, int, int) {})});
}

// Groups are read only by Pack and Render. The page exists, and `under` runs, only if some picture
// uses the group.
void BankBuilder::FixPage(int page, int w, int h, int reservedTop, DrawFn under) {
  Group g;
  g.w = w;
  g.h = h;
  g.reservedTop = reservedTop;
  g.under = std::move(under);
  m_Groups.emplace_back(page, std::move(g));
}

// Tallest pictures first onto shelves; a picture that fits no open sheet of its group opens a
// new one. Fixed groups have exactly one sheet of their size.
bool BankBuilder::Pack(std::vector<std::pair<int, int>>* sizes, std::vector<int>* sheetGroup) {
  std::vector<size_t> order(m_Pics.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Lower page ids get lower sheet indices. Height falls within a group because a shelf cannot
  // grow after its first picture. The stable sort keeps equal sizes in the order they were added,
  // so the layout is repeatable.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (m_Pics[a].page != m_Pics[b].page) return m_Pics[a].page < m_Pics[b].page;
    if (m_Pics[a].h != m_Pics[b].h) return m_Pics[a].h > m_Pics[b].h;
    return m_Pics[a].w > m_Pics[b].w;
  });
  std::vector<Sheet> sheets;
  for (size_t i : order) {
    Pic& p = m_Pics[i];
    const Group* fixed = nullptr;
    for (auto& g : m_Groups)
      if (g.first == p.page) fixed = &g.second;
    int sx = 0, sy = 0, found = -1;
    for (size_t s = 0; s < sheets.size() && found < 0; ++s)
      if (sheets[s].group == p.page && sheets[s].Place(p.w, p.h, &sx, &sy))
        found = static_cast<int>(s);
    if (found < 0) {
      bool haveFixed = fixed && std::any_of(sheets.begin(), sheets.end(),
                                            [&](const Sheet& s) { return s.group == p.page; });
      // A gap below a reserved band too: linear filtering at a sprite's top edge would
      // otherwise pick up the band's last row (the effects bank's trail strip).
      const int top = fixed && fixed->reservedTop > 0 ? fixed->reservedTop + kGap : 0;
      Sheet s{p.page, fixed ? fixed->w : kMaxSheet, fixed ? fixed->h : kMaxSheet, top, {}};
      // An existing fixed sheet has just refused the picture, and the group may not open a second;
      // otherwise failure means that even an empty sheet is too small.
      if (haveFixed || !s.Place(p.w, p.h, &sx, &sy)) {
        std::fprintf(stderr, "bank %d: a %dx%d picture does not fit page group %d\n", m_Entry, p.w,
                     p.h, p.page);
        return false;
      }
      sheets.push_back(s);
      found = static_cast<int>(sheets.size()) - 1;
    }
    p.sheet = found;
    p.px = sx;
    p.py = sy;
  }
  for (const Sheet& s : sheets) {
    bool fixed =
        std::any_of(m_Groups.begin(), m_Groups.end(), [&](auto& g) { return g.first == s.group; });
    // Two 680 x 400 pictures stack to 680 x 802, giving a 1024 x 1024 page.
    sizes->push_back(fixed ? std::make_pair(s.w, s.h)
                           : std::make_pair(Pow2AtLeast(s.usedW), Pow2AtLeast(s.usedH)));
    sheetGroup->push_back(s.group);
  }
  return true;
}

bool BankBuilder::Render() {
  std::vector<std::pair<int, int>> sizes;
  std::vector<int> groups;
  if (!Pack(&sizes, &groups)) return false;
  m_Pages.clear();
  for (size_t s = 0; s < sizes.size(); ++s) {
    Canvas page(sizes[s].first, sizes[s].second);
    for (auto& g : m_Groups)
      if (g.first == groups[s] && g.second.under) g.second.under(page.Cr(), page.W(), page.H());
    for (const Pic& p : m_Pics) {
      if (p.sheet != static_cast<int>(s)) continue;
      cairo_t* cr = page.Cr();
      // The callback draws from (0, 0). The clip keeps it off its neighbours, and the restore
      // undoes any transform it leaves behind.
      cairo_save(cr);
      cairo_translate(cr, p.px, p.py);
      cairo_rectangle(cr, 0, 0, p.w, p.h);
      cairo_clip(cr);
      p.draw(cr, p.w, p.h);
      cairo_restore(cr);
    }
    m_Pages.push_back(page.Png());
  }
  for (size_t i = 0; i < m_Pics.size(); ++i) {
    const Pic& p = m_Pics[i];
    SprRect& r = m_Bank.rects[i];
    r.texture = static_cast<uint8_t>(p.sheet);
    // Width and height were set by Picture or CutRect. A picture packed at (66, 0) and cut at (4,
    // 8) ends up at (70, 8).
    r.x = p.px + (p.cw < 0 ? 0 : p.cx);
    r.y = p.py + (p.cw < 0 ? 0 : p.cy);
  }
  return true;
}

// Call after Render. With firstTexture 120 and tag "fx", page 0 becomes "120-fx-0.png". The pages
// are moved out, so PageCount is 0 afterwards.
std::vector<uint8_t> BankBuilder::Finish(int firstTexture, std::vector<ArchiveEntry>* textures) {
  m_Bank.textures.clear();
  for (size_t s = 0; s < m_Pages.size(); ++s) {
    char name[64];
    std::snprintf(name, sizeof name, "%03d-%s-%zu.png", firstTexture + static_cast<int>(s),
                  m_Tag.c_str(), s);
    textures->push_back({name, std::move(m_Pages[s])});
    m_Bank.textures.push_back(name);
  }
  m_Pages.clear();
  char what[64];
  std::snprintf(what, sizeof what, "%d (%s)", m_Entry, m_Tag.c_str());
  return SpriteBankBytes(m_Bank, what);
}
