// Resources/media.sfp: entries 0-59 at the indices the game names (unused ones hold a filler),
// then the banks' texture pages from 60 on, in bank order. Also writes media-index.txt in
// the output folder: which bank owns which texture pages.
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "archive_writer.h"
#include "banks.h"
#include "fonts.h"
#include "images.h"
#include "meshes.h"
#include "stages.h"

namespace {

// Every slot below kFixedEntries starts as a filler and is overwritten where there is content,
// then the sprite banks render on parallel tasks and one thread gathers their results. A bank's
// spr goes to its own fixed slot, while its pages collect in a separate list that is appended at
// the end, so a page's position in that list plus kFixedEntries is its archive index. A failed
// font or bank does not stop the other banks from being finished, but then nothing is written.
constexpr int kFixedEntries = 60;

struct BankSlot {
  int entry;
  const char* tag;
  std::function<void(BankBuilder&)> build;
};

std::vector<BankSlot> Banks() {
  std::vector<BankSlot> v;
  const char* comicTags[] = {"intro-a", "intro-b", "intro-c", "intro-d", "ending-a", "ending-b"};
  const int comicEntries[] = {3, 5, 7, 9, 11, 13};
  for (int i = 0; i < 6; ++i) {
    // The lambda copies e because it runs later, when the loop variable is gone.
    int e = comicEntries[i];
    v.push_back({e, comicTags[i], [e](BankBuilder& b) { BuildComicBank(b, e); }});
  }
  const char* groupTags[] = {"group0", "group1", "group2", "group3", "group4"};
  for (int g = 0; g < 5; ++g)
    v.push_back({20 + g, groupTags[g], [g](BankBuilder& b) { BuildPictureBank(b, g); }});
  v.push_back({28, "menu", BuildMenuBank});
  v.push_back({31, "town-ui", BuildTownUiBank});
  v.push_back({34, "town-map", BuildTownMapBank});
  v.push_back({37, "hud", BuildHudBank});
  v.push_back({42, "interface", BuildInterfaceBank});
  v.push_back({44, "effects", BuildEffectsBank});
  v.push_back({55, "board", BuildBoardBank});
  v.push_back({57, "walker", BuildWalkerBank});
  return v;
}

std::string Name(int index, const std::string& tag) {
  char buf[64];
  // Zero-padded to three digits: index 5 with tag "intro-b" gives "005-intro-b". Anything past 63
  // characters is cut.
  std::snprintf(buf, sizeof buf, "%03d-%s", index, tag.c_str());
  return buf;
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

bool AddFonts(std::vector<ArchiveEntry>& e) {
  // Read in parallel by font number: font 0 has its png before its spr (46, 47), fonts 1 and 2
  // have it after (48, 49 and 50, 51).
  const int sprEntry[3] = {47, 48, 50}, pngEntry[3] = {46, 49, 51};
  for (int f = 0; f < 3; ++f) {
    BuiltFont font;
    if (!BuildFont(f, &font)) return false;
    std::string n = std::to_string(f);
    e[static_cast<size_t>(sprEntry[f])] = {Name(sprEntry[f], "font" + n + ".spr"), font.spr};
    e[static_cast<size_t>(pngEntry[f])] = {Name(pngEntry[f], "font" + n + ".png"), font.png};
  }
  return true;
}

}  // namespace

bool BuildMedia(const std::filesystem::path& out) {
  std::vector<ArchiveEntry> entries(kFixedEntries);
  std::vector<ArchiveEntry> textures;
  for (int i = 0; i < kFixedEntries; ++i)
    entries[static_cast<size_t>(i)] = {Name(i, "unused"), Bytes("unused")};
  entries[0] = {Name(0, "flip-frame.png"), FrameTexturePng()};
  entries[1] = {Name(1, "comic-mask.png"), ComicMaskPng()};
  entries[38] = {Name(38, "logo.png"), LogoPng()};
  entries[45] = {Name(45, "loading.png"), LoadingPng()};
  entries[58] = {Name(58, "frame.mesh"), Bytes(FrameMeshText())};
  entries[59] = {Name(59, "card.mesh"), Bytes(CardMeshText())};
  bool ok = AddFonts(entries);
  // Banks draw and compress their pages side by side; names and indices are handed out
  // afterwards in bank order, so the archive is the same whatever the threads did.
  std::vector<BankSlot> slots = Banks();
  // The tasks hold raw pointers to the builders, and unique_ptr keeps those addresses fixed while
  // the vector grows.
  std::vector<std::unique_ptr<BankBuilder>> builders;
  std::vector<std::future<bool>> rendered;
  for (const BankSlot& slot : slots) {
    builders.push_back(std::make_unique<BankBuilder>(slot.entry, slot.tag));
    BankBuilder* b = builders.back().get();
    // slot is captured by reference, so slots must stay alive and unchanged until the tasks end.
    rendered.push_back(std::async(std::launch::async, [b, &slot] {
      slot.build(*b);
      return b->Render();
    }));
  }
  std::string index;
  for (size_t i = 0; i < slots.size(); ++i) {
    BankBuilder& b = *builders[i];
    size_t before = textures.size();
    std::vector<uint8_t> spr;
    // get() waits for this bank's task. With 7 pages already collected, the bank's first page
    // becomes entry 67. A failed render leaves spr empty, so the next test catches both kinds of
    // failure.
    if (rendered[i].get()) spr = b.Finish(kFixedEntries + static_cast<int>(before), &textures);
    if (spr.empty()) {
      ok = false;
      continue;
    }
    entries[static_cast<size_t>(slots[i].entry)] = {
        Name(slots[i].entry, std::string(slots[i].tag) + ".spr"), spr};
    index += Name(slots[i].entry, slots[i].tag) + ": " + std::to_string(b.AnimCount()) +
             " animations, textures";
    for (size_t t = before; t < textures.size(); ++t) index += " " + textures[t].name;
    index += "\n";
  }
  if (!ok) return false;
  // Appended in list order with nothing in between, or the indices given to Finish would no longer
  // match.
  for (ArchiveEntry& t : textures) entries.push_back(std::move(t));
  return WriteArchive(out / "Resources" / "media.sfp", entries) &&
         WriteFileBytes(out / "media-index.txt", Bytes(index));
}
