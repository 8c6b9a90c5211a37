// Encodes the 38 sounds in parallel (each is independent and seeded by its id, so the bytes do
// not depend on the order they finish in) and writes them as sounds.sfp.
#include "sounds.h"

#include <cstdio>
#include <future>

#include "ogg_writer.h"

namespace content {
namespace {

// The position in this table is the sound's id, so moving a tag renames entries without moving
// their sounds.
const char* const kTags[kSoundCount] = {
    "blaster", "chime",  "swoosh", "pop",    "ambience", "hammer",  "magic",    "clink",
    "menu",    "tune-a", "tune-b", "town",   "fanfare",  "tick-13", "click",    "boom",
    "tick-16", "pickup", "thud",   "whoosh", "refuse",   "disarm",  "crumble",  "zap",
    "tap",     "crack",  "crash",  "unlock", "tick-28",  "laser",   "arpeggio", "bell",
    "puff",    "charge", "arrive", "clock",  "whistle",  "crackle"};

std::string EntryName(int id) {
  char prefix[8];
  // Zero padding makes name order match id order: id 7 becomes "007-clink.ogg".
  std::snprintf(prefix, sizeof prefix, "%03d-", id);
  return std::string(prefix) + kTags[id] + ".ogg";
}

std::vector<uint8_t> EncodeSound(int id) {
  OggSettings settings;
  settings.channels = IsMusic(id) ? 2 : 1;
  settings.quality = IsMusic(id) ? 0.0f : 0.1f;
  settings.serial = 0x0D5000 + id;
  // The choice must agree with the generators' own id ranges, since either one returns no samples
  // for an id it does not handle.
  std::vector<float> samples = IsMusic(id) ? MusicSound(id) : EffectSound(id);
  return EncodeOggVorbis(samples, settings);
}

}  // namespace

bool IsMusic(int id) { return id >= 8 && id <= 11; }
// EffectSound skips its end fades for these ids, because a fade would leave a dip at the loop's
// seam.
bool Loops(int id) { return id == 4 || IsMusic(id) || id == 35; }

std::vector<ArchiveEntry> SoundEntries() {
  std::vector<std::future<std::vector<uint8_t>>> jobs;
  // The async policy starts every job at once; a deferred one would wait for get() and run
  // serially.
  for (int id = 0; id < kSoundCount; ++id)
    jobs.push_back(std::async(std::launch::async, EncodeSound, id));
  std::vector<ArchiveEntry> entries;
  // Collecting by id, not by completion, fixes the archive order.
  for (int id = 0; id < kSoundCount; ++id)
    entries.push_back({EntryName(id), jobs[size_t(id)].get()});
  return entries;
}

}  // namespace content

bool BuildSounds(const std::filesystem::path& out) {
  std::vector<ArchiveEntry> entries = content::SoundEntries();
  // A single empty result stops the build before WriteArchive is called.
  for (const ArchiveEntry& e : entries)
    if (e.bytes.empty()) {
      std::fprintf(stderr, "orvandel-content: sound %s could not be encoded\n", e.name.c_str());
      return false;
    }
  return WriteArchive(out / "Resources" / "sounds.sfp", entries);
}
