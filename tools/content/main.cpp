// orvandel-content [--out <folder>]: writes Resources/ and Publishers/ into <folder>, by default
// the build's bin/ folder beside the game (never the folder it is started from, so a run by hand
// from the top of the checkout leaves the tree clean).
// One call per archive or file, so a stage can be added or swapped with one line.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "level_gen.h"
#include "sounds.h"
#include "stages.h"

int main(int argc, char** argv) {
  std::filesystem::path out = ORVANDEL_CONTENT_DEFAULT_OUT;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];

  bool ok = true;
  ok = BuildStrings(out) && ok;
  ok = BuildMedia(out) && ok;
  ok = BuildGeneratedLevels(out) && ok;
  ok = BuildPublishers(out) && ok;
  ok = BuildIcon(out) && ok;
  ok = BuildSounds(out) && ok;
  if (!ok) {
    std::fprintf(stderr, "orvandel-content: content not complete\n");
    return 1;
  }
  return 0;
}
