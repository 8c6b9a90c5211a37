// How a notice shows a folder: the window draws wrapped text broken at spaces only, and a path has
// none, so the notice breaks it itself; and how its sentence from the string table takes its
// fields, every character of them in a form the fonts draw.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "interface/save_notice.h"
#include "media/string_table.h"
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

// Every text of the game's table empty, over the alphabet given.
void EmptyTable(CStringTable& strings, const std::u16string& alphabet) {
  strings.m_Alphabet = alphabet;
  strings.m_nAlphabetSize = int(alphabet.size());
  strings.m_nCount = MAX_STRING_ID + 1;
  strings.m_Glyphs.resize(size_t(strings.m_nCount));
  strings.m_Texts.resize(size_t(strings.m_nCount));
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

// A table whose alphabet lacks what a path may hold ('_', letters beyond ASCII) stands in for a
// font that cannot draw them: those come out as their code points, never as a blank.
TEST(NoticeText, FillsEveryFieldOnceWithWhatTheFontsDraw) {
  CStringTable strings;
  EmptyTable(strings, u"abcdefghijklmnopqrstuvwxyz/.(){}[]+U0123456789ABCDEF");
  strings.SetString(TEXT_SAVE_FAILED, u"in\n{folder}\n({why}) {folder} {other}");
  g_pStrings = &strings;
  struct Case {
    std::u16string folder;
    size_t lineUnits;
    bool onScreen;
    std::u16string expected;
  } cases[] = {
      {u"/home/a_b/", 0, true, u"in\n/home/a[U+005F]b/\n(full) /home/a[U+005F]b/ {other}"},
      {u"/h/\u00e9\u4e2d\U0001F600/", 0, true,
       u"in\n/h/[U+00E9][U+4E2D][U+1F600]/\n(full) /h/[U+00E9][U+4E2D][U+1F600]/ {other}"},
      // a lone half of a pair is a character of its own
      {u"/\xD800x/", 0, true, u"in\n/[U+D800]x/\n(full) /[U+D800]x/ {other}"},
      // a field's own braces are never filled again
      {u"/{why}/", 0, true, u"in\n/{why}/\n(full) /{why}/ {other}"},
      {u"/aaaa/bbbb/", 6, true, u"in\n/aaaa/\nbbbb/\n(full) /aaaa/\nbbbb/ {other}"},
      // a box the system draws shows the folder as it is, on one line
      {u"/a_b/\u4e2d/", 6, false, u"in\n/a_b/\u4e2d/\n(full) /a_b/\u4e2d/ {other}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(crt::ToUtf8(c.folder));
    EXPECT_EQ(NoticeText(TEXT_SAVE_FAILED, {{u"folder", c.folder, c.lineUnits}, {u"why", u"full"}},
                         c.onScreen),
              c.expected);
  }
  EXPECT_EQ(NoticeText(TEXT_QUIT_NOTHING_SAVED, {{u"folder", u"x"}}, true), u"");
  g_pStrings = nullptr;
  EXPECT_EQ(NoticeText(TEXT_SAVE_FAILED, {}, true), u"");
}

// A failed save's reason: the string table's words for each kind of fault the platform tells, the
// system's words for one it has none for, English ones while no table is read.
TEST(WriteFaultText, TakesTheStringTablesWordsForTheFaultThePlatformTells) {
  CStringTable strings;
  EmptyTable(strings, u"abcdefghijklmnopqrstuvwxyz");
  strings.SetString(TEXT_WHY_DISK_FULL, u"full");
  strings.SetString(TEXT_WHY_NO_PERMISSION, u"barred");
  strings.SetString(TEXT_WHY_LINK_IN_THE_WAY, u"linked");
  const struct {
    int error;
    std::u16string table, none;
  } cases[] = {
      {ENOSPC, u"full", u"the disk is full"},
      {EDQUOT, u"full", u"the disk is full"},
      {EACCES, u"barred", u"it is read-only: there is no permission to write in it"},
      {ELOOP, u"linked", u"a link stands in the file's place"},
      // no words in this table: the English ones
      {EFBIG, u"a file-size limit stops the write", u"a file-size limit stops the write"},
      {EIO, crt::FromUtf8(std::strerror(EIO)), crt::FromUtf8(std::strerror(EIO))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    g_pStrings = &strings;
    EXPECT_EQ(WriteFaultText(c.error), c.table);
    g_pStrings = nullptr;
    EXPECT_EQ(WriteFaultText(c.error), c.none);
  }
}

}  // namespace
