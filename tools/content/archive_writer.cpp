/*
 * Builds an archive in memory and puts it on disk. ArchiveBytes checks the entries before it
 * encodes a byte and answers a bad list with an empty vector, which WriteArchive takes as failure
 * and then leaves the target file untouched. WriteFileBytes does the disk work, for archives and
 * for raw data.
 */
#include "archive_writer.h"

#include <cstdio>
#include <fstream>

#include "byte_writer.h"

namespace {

bool IsPrefixOf(const std::string& a, const std::string& b) {
  // Equal strings count as prefixes too, so this also catches duplicate names.
  return a.size() <= b.size() && b.compare(0, a.size(), a) == 0;
}

// The game's name lookup takes the first stored name that is a prefix of the wanted one, so two
// names where one begins the other would send a bank to the wrong texture.
bool EntriesValid(const std::vector<ArchiveEntry>& entries) {
  for (size_t i = 0; i < entries.size(); ++i) {
    const ArchiveEntry& e = entries[i];
    if (e.name.empty() || e.name.size() > 255 || e.bytes.empty()) {
      std::fprintf(stderr,
                   "archive: entry %zu (\"%s\") has an empty or over-long name or no data\n", i,
                   e.name.c_str());
      return false;
    }
    // The test is one-way, so j runs over the entire list: "ab" stored before "a" is caught only
    // when i reaches "a".
    for (size_t j = 0; j < entries.size(); ++j) {
      if (j != i && IsPrefixOf(e.name, entries[j].name)) {
        std::fprintf(stderr, "archive: name \"%s\" (entry %zu) is a prefix of \"%s\" (entry %zu)\n",
                     e.name.c_str(), i, entries[j].name.c_str(), j);
        return false;
      }
    }
  }
  return true;
}

}  // namespace

std::vector<uint8_t> ArchiveBytes(const std::vector<ArchiveEntry>& entries) {
  if (!EntriesValid(entries)) return {};
  ByteWriter w;
  w.U8(1);
  w.U32(static_cast<uint32_t>(entries.size()));
  for (const ArchiveEntry& e : entries) {
    w.U8(static_cast<uint8_t>(e.name.size()));
    w.Bytes(e.name.data(), e.name.size());
    w.U32(static_cast<uint32_t>(e.bytes.size()));
  }
  // A second pass, because the data starts after the whole directory; no offsets are stored, so
  // the order must match the records.
  for (const ArchiveEntry& e : entries) w.Bytes(e.bytes.data(), e.bytes.size());
  return w.Take();
}

bool WriteArchive(const std::filesystem::path& file, const std::vector<ArchiveEntry>& entries) {
  std::vector<uint8_t> bytes = ArchiveBytes(entries);
  if (bytes.empty()) {
    std::fprintf(stderr, "archive: %s not written\n", file.string().c_str());
    return false;
  }
  return WriteFileBytes(file, bytes);
}

bool WriteFileBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a full disk shows in the stream state before it is tested.
  out.close();
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
    return false;
  }
  return true;
}
