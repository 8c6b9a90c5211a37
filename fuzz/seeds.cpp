// Writes the fuzz targets' seed corpora: small inputs made here with the content builder's own
// writers, plus the smallest entries of the built archives when the game folder holds them.
//   orvandel-fuzz-seeds <game folder> <output folder>
// Each target's seeds land in <output folder>/<target>/, which is emptied first, so the same
// build always starts its fuzzers from the same corpus.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "archive_writer.h"
#include "media/pack_file.h"
#include "ogg_writer.h"
#include "platform/crt.h"
#include "png_writer.h"
#include "string_table_writer.h"

#include "base/folders.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// Largest built entry taken as a seed: bigger ones slow every mutation for little new coverage.
constexpr int kMaxBuiltSeed = 16 * 1024;
constexpr size_t kBuiltSeedsPerKind = 6;

std::map<std::string, std::vector<Bytes>> g_Seeds;

// The game's string table cut down to its alphabet and first strings, still whole (the count
// says how many follow): a 20 KB input made every execution a few times slower for no new paths.
constexpr size_t kSeedStrings = 40;

Bytes FirstStrings(const Bytes& table, size_t keep) {
  size_t at = 0;
  auto u16 = [&](size_t i) { return size_t(table[i] | table[i + 1] << 8); };
  if (table.size() < 2) return table;
  at = 2 + 2 * u16(0);  // the alphabet
  if (at + 2 > table.size()) return table;
  const size_t countAt = at;
  const size_t count = std::min(u16(countAt), keep);
  at += 2;
  for (size_t i = 0; i < count && at + 2 <= table.size(); ++i) at += 2 + 2 * u16(at);
  if (at > table.size()) return table;
  Bytes cut(table.begin(), table.begin() + std::ptrdiff_t(at));
  cut[countAt] = uint8_t(count), cut[countAt + 1] = uint8_t(count >> 8);
  return cut;
}

void Add(const std::string& target, Bytes bytes) { g_Seeds[target].push_back(std::move(bytes)); }

Bytes Utf16(std::u16string_view text) { return crt::EncodeUtf16TextFile(text); }

Bytes Le32(std::initializer_list<int32_t> values, size_t count) {
  Bytes out(count * 4, 0);
  size_t i = 0;
  for (int32_t v : values)
    for (int b = 0; b < 4 && i < count; ++b)
      out[4 * i + b] = static_cast<uint8_t>(uint32_t(v) >> (8 * b));
  return out;
}

void AddGenerated() {
  const Bytes users = Utf16(u"3\nAnna\nBo\nCy2\n1\n");
  Add("users", users);
  Add("users", Utf16(u"0\n-1\n"));
  Add("users", Bytes{0xEF, 0xBB, 0xBF, '2', '\n', 'A', '\n', 'B', '\n', '0', '\n'});
  Add("text", users);
  Add("text", Bytes{'a', 'b', '\r', '\n', 'c', '\r', 'd', '\n', '-', '1', '2', ' ', '+', '7'});
  auto text = [](const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); };
  Add("publishers", text("studio.png\r\nsecond.jpg\r\n"));
  Add("publishers", text("../outside.png\nC:\\x.png\nok.png\n"));
  Add("advertising",
      text("More games\r\nhttps://example.org/games\r\nAnd more\r\nhttp://example.org/more\r\n"));
  Add("advertising", text("x\nabc\ny\nfile:///etc/passwd\n"));

  Bytes save = Le32({1200, 7, 0, 2, 0, 0, 1, 0, 0, 0, 1}, 200);
  Add("progress", save);
  save.resize(40);
  Add("progress", save);

  Add("settings", Bytes{0, 0, 0x80, 0x3F, 0, 0, 0x40, 0x3F, 1, 0});

  // Ten rows of 28 bytes: a name of i + 1 letters, then the score.
  Bytes scores(280, 0);
  for (int i = 0; i < 10; ++i) {
    for (int k = 0; k <= i; ++k) scores[28 * size_t(i) + 2 * size_t(k)] = uint8_t('a' + k);
    const Bytes score = Le32({1000000 - 100000 * i}, 1);
    std::copy(score.begin(), score.end(), scores.begin() + 28 * i + 24);
  }
  Add("high_scores", scores);
  scores.resize(150);
  Add("high_scores", scores);

  RgbaImage image{3, 2, Bytes(3 * 2 * 4, 0x80)};
  Add("image", PngBytes(image));

  std::vector<float> tone(2205);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(float(i) * 0.06f);
  Add("ogg", content::EncodeOggVorbis(tone, {1, 22050, 0.1f, 7}));
  Add("ogg", content::EncodeOggVorbis(tone, {2, 11025, 0.1f, 8}));

  const std::u16string alphabet = u"mab";
  Add("string_table", StringTableBytes(alphabet, {{0, 1, kGlyphSpace, 2}, {kGlyphNewline}, {}}));

  const Bytes a{'0', 1, 2, 3}, b{0x89, 'P', 'N', 'G'}, c{};
  Add("pack_file", ArchiveBytes({{"a.spr", a}, {"b.png", b}, {"cd", Bytes{9}}}));
  Add("pack_file", Bytes{1, 0, 0, 0, 0});
}

// Every entry of a built archive, by position, read through the game's own archive reader.
std::vector<Bytes> BuiltEntries(const char16_t* szArchive) {
  std::vector<Bytes> entries;
  for (int i = 0; g_PackFile.OpenEntry(szArchive, i) >= 0; ++i) {
    g_PackFile.Close();
    int nSize = 0;
    std::unique_ptr<uint8_t[]> data(g_PackFile.ReadEntry(szArchive, i, nSize));
    entries.emplace_back(data.get(), data.get() + nSize);
  }
  return entries;
}

bool StartsWith(const Bytes& b, std::initializer_list<uint8_t> prefix) {
  return b.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), b.begin());
}

// The smallest few entries of one kind.
void AddSmallest(const std::string& target, std::vector<Bytes> entries, size_t nMax) {
  std::erase_if(entries, [](const Bytes& e) { return e.empty() || e.size() > kMaxBuiltSeed; });
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Bytes& l, const Bytes& r) { return l.size() < r.size(); });
  for (size_t i = 0; i < entries.size() && i < nMax; ++i) Add(target, entries[i]);
}

void AddBuilt(const fs::path& game) {
  g_szAppPath = crt::FromUtf8(game.string() + "/");
  const std::vector<Bytes> media = BuiltEntries(u"media.sfp");
  std::vector<Bytes> banks, pngs, jpegs;
  for (const Bytes& e : media) {
    if (StartsWith(e, {'0'}))
      banks.push_back(e);
    else if (StartsWith(e, {0x89, 'P', 'N', 'G'}))
      pngs.push_back(e);
    else if (StartsWith(e, {0xFF, 0xD8, 0xFF}))
      jpegs.push_back(e);
  }
  // The card flip's two meshes, by the entries the game asks for.
  for (size_t i : {58u, 59u})
    if (i < media.size()) Add("mesh", media[i]);
  AddSmallest("sprite_bank", banks, kBuiltSeedsPerKind);
  AddSmallest("bitmap_font", banks, kBuiltSeedsPerKind);
  AddSmallest("image", pngs, kBuiltSeedsPerKind / 2);
  AddSmallest("image", jpegs, kBuiltSeedsPerKind / 2);
  AddSmallest("ogg", BuiltEntries(u"sounds.sfp"), 2);
  std::vector<Bytes> levels = BuiltEntries(u"levels.sfp");
  levels.resize(std::min<size_t>(levels.size(), 4));
  AddSmallest("level_file", levels, levels.size());

  std::ifstream strings(game / "Resources" / "strings.sbs", std::ios::binary);
  Bytes table((std::istreambuf_iterator<char>(strings)), std::istreambuf_iterator<char>());
  if (!table.empty()) Add("string_table", FirstStrings(table, kSeedStrings));
  for (const char* name : {"publishers.dat", "advertising.dat"}) {
    std::ifstream in(game / "Publishers" / name, std::ios::binary);
    Bytes text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!text.empty()) Add("text", text);
  }
}

bool WriteAll(const fs::path& out) {
  for (const auto& [target, seeds] : g_Seeds) {
    const fs::path folder = out / target;
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    for (size_t i = 0; i < seeds.size(); ++i)
      if (!WriteFileBytes(folder / ("seed-" + std::to_string(i)), seeds[i])) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orvandel-fuzz-seeds <game folder> <output folder>\n");
    return 2;
  }
  AddGenerated();
  if (fs::exists(fs::path(argv[1]) / "Resources"))
    AddBuilt(argv[1]);
  else
    std::fprintf(stderr, "orvandel-fuzz-seeds: no Resources/ in %s, generated seeds only\n",
                 argv[1]);
  if (!WriteAll(argv[2])) return 1;
  size_t total = 0;
  for (const auto& entry : g_Seeds) total += entry.second.size();
  std::printf("orvandel-fuzz-seeds: %zu seeds for %zu targets in %s\n", total, g_Seeds.size(),
              argv[2]);
  return 0;
}
