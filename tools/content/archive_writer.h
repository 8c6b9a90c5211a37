// The ".sfp" archive writer: a version byte, the entry count, one directory record per entry
// (name length, name, size) and then the entries' bytes back to back. Every later stage of the
// builder hands its entries to WriteArchive; the game finds them by position, and sprite banks
// also by name (a stored name that is a prefix of the wanted one matches).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct ArchiveEntry {
  std::string name;
  std::vector<uint8_t> bytes;
};

// The whole archive as bytes; empty when an entry breaks the format (empty name, name over 255
// bytes, empty data, or a name that is a prefix of another's, which would misdirect lookups).
// The reason goes to stderr.
std::vector<uint8_t> ArchiveBytes(const std::vector<ArchiveEntry>& entries);

// Writes the archive to `file` (its folder is created); false, with a line on stderr, on failure.
bool WriteArchive(const std::filesystem::path& file, const std::vector<ArchiveEntry>& entries);

// Writes raw bytes to a file, creating its folder; false, with a line on stderr, on failure.
bool WriteFileBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
