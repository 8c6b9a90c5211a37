// How a notice shows a folder: the window draws wrapped text broken at spaces only, and a path has
// none, so the notice breaks it itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface/save_notice.h"
#include "platform/crt.h"

namespace {

std::vector<std::string> Lines(const std::u16string& text) {
  std::vector<std::string> lines(1);
  for (char16_t c : text) {
    if (c == u'\n')
      lines.emplace_back();
    else
      lines.back() += char(c);
  }
  return lines;
}

// Every line fits; lines end after a '/' unless a name alone is longer than a line; nothing of a
// path of up to three lines is lost; a longer one keeps its end after "...".
TEST(NoticeFolderText, BreaksAPathAfterItsSlashesToFitAndKeepsTheEndOfALongOne) {
  struct Case {
    std::string folder;
    size_t line;
    std::vector<std::string> expected;
  } cases[] = {
      {"/home/ann/.local/share/Orvandel/", 40, {"/home/ann/.local/share/Orvandel/"}},
      {"/home/ann/.local/share/Orvandel/", 12, {"/home/ann/", ".local/", "share/", "Orvandel/"}},
      {"/media/abcdefghijklmnop/x/", 10, {"/media/", "abcdefghij", "klmnop/x/"}},
      {"/a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/Orvandel/", 10, {".../h/i/j/", "k/l/m/n/o/", "Orvandel/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::vector<std::string> lines = Lines(NoticeFolderText(crt::FromUtf8(c.folder), c.line));
    EXPECT_EQ(lines, c.expected);
    for (const std::string& line : lines) EXPECT_LE(line.size(), c.line);
  }
}

}  // namespace
