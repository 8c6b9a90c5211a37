#pragma once
// sounds.sfp: the game's 38 sounds, synthesised here and encoded as single-link Ogg Vorbis at
// 44.1 kHz. Music (ids 8 to 11) is stereo; effects and the two mono loops (4, 35) are mono.
#include <filesystem>
#include <vector>

#include "archive_writer.h"

namespace content {

constexpr int kSoundCount = 38;

// The samples of one sound before encoding: interleaved stereo for music, mono otherwise.
std::vector<float> EffectSound(int id);  // every id but 8 to 11
std::vector<float> MusicSound(int id);   // 8 to 11
bool IsMusic(int id);
bool Loops(int id);  // played looping somewhere: 4, 8 to 11, 35

// The 38 archive entries, "NNN-tag.ogg", each a complete Ogg Vorbis file.
std::vector<ArchiveEntry> SoundEntries();

}  // namespace content

// Writes Resources/sounds.sfp under `out`.
bool BuildSounds(const std::filesystem::path& out);
