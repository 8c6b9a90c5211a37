// Stages not yet written: they only make the folders the game looks in.
#include <system_error>

#include "stages.h"

namespace {
bool MakeFolder(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  return !ec;
}
}  // namespace

bool BuildMedia(const std::filesystem::path& out) { return MakeFolder(out / "Resources"); }
bool BuildLevels(const std::filesystem::path& out) { return MakeFolder(out / "Resources"); }
bool BuildStrings(const std::filesystem::path& out) { return MakeFolder(out / "Resources"); }
bool BuildPublishers(const std::filesystem::path& out) { return MakeFolder(out / "Publishers"); }
