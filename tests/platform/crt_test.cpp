/*
 * Checks the runtime helpers against exact expected results: random numbers, UTF-8 and UTF-16
 * conversion, formatting, text files and their readers, character classes and the error log. Most
 * tests run a table of inputs through one function, with malformed and boundary input beside the
 * ordinary. The random seed, the format fault count, the chosen locale, the log sink and the os
 * test hooks outlive a single test, so tests set what they depend on first or compare a count
 * before and after. File tests work in a temporary folder and compare raw bytes where the encoding
 * matters. The log tests also limit the file size, to follow lines from a failed write to stderr
 * and later into the file.
 */
#include <gtest/gtest.h>

#include "platform/crt.h"
#include "platform/os.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/stderr_capture.h"

namespace {

// Takes its length from the view, so zero bytes inside a std::string are kept. A plain literal
// would end at its first zero byte.
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// ---- random -------------------------------------------------------------------------------------
TEST(Random, SeedOneGivesTheIsoCSequenceNotGlibcRand) {
  crt::SeedRandom(1);
  // These follow from the sample generator in the C standard: the state becomes state * 1103515245
  // + 12345, and the result is state / 65536 % 32768. From seed 1 the first state is 1103527590,
  // which gives 16838.
  const int expected[] = {16838, 5758, 10113, 17515, 31051};
  for (int value : expected) EXPECT_EQ(crt::Random(), value);
}

TEST(Random, StaysWithinFifteenBitsAndCoversTheRange) {
  crt::RandomGenerator generator(12345);
  // The two start at the opposite ends, so the first value drawn replaces both. With 100000 draws
  // over 32768 possible values, each value comes up about three times on average, enough to come
  // within ten of both ends.
  int low = crt::kRandMax, high = 0;
  for (int i = 0; i < 100000; ++i) {
    int value = generator.Next();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, crt::kRandMax);
    low = std::min(low, value);
    high = std::max(high, value);
  }
  EXPECT_LT(low, 10);
  EXPECT_GT(high, crt::kRandMax - 10);
}

TEST(Random, ReseedingRepeatsTheSequence) {
  crt::SeedRandom(777);
  // Values in braces are evaluated from left to right, so the array holds the numbers in the order
  // they were drawn.
  int first[3] = {crt::Random(), crt::Random(), crt::Random()};
  crt::SeedRandom(777);
  for (int value : first) EXPECT_EQ(crt::Random(), value);
  // A generator stuck on one value would also pass the replay above; this rules it out.
  EXPECT_FALSE(first[0] == first[1] && first[1] == first[2]);
}

// ---- UTF-8 / UTF-16 -----------------------------------------------------------------------------
TEST(Utf, RoundTripsBmpAndSurrogatePairs) {
  // The four characters need one, two, three and four bytes in UTF-8. The last is a surrogate pair
  // in UTF-16 and has to become one four-byte sequence, not two of three bytes.
  const std::u16string text = u"a\u00e9\u20ac\U0001D11E";
  EXPECT_EQ(crt::ToUtf8(text), "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E");
  EXPECT_EQ(crt::FromUtf8(crt::ToUtf8(text)), text);
}

TEST(Utf, MalformedInputBecomesReplacementAndStrictFormsRefuse) {
  // The lenient decoder writes one U+FFFD for each bad byte and goes on with the next one, so the
  // z after a stray 0x80 survives.
  struct Case {
    std::string utf8;
    std::u16string expected;
  } cases[] = {
      {"\xFF", u"\uFFFD"},
      {"a\xE2\x82", u"a\uFFFD\uFFFD"},                    // truncated sequence: one per byte
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong '/'
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\x80z", u"\uFFFDz"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(crt::FromUtf8(c.utf8), c.expected) << c.utf8;
    // The old text shows that the strict form empties its output when it refuses, so no caller
    // goes on with half a conversion or an earlier value.
    std::u16string strict = u"stale";
    EXPECT_FALSE(crt::FromUtf8Strict(c.utf8, strict));
    EXPECT_TRUE(strict.empty());
  }
  const std::u16string lone[] = {std::u16string(1, char16_t(0xD800)) + u"x",
                                 u"x" + std::u16string(1, char16_t(0xDC00))};
  for (const auto& text : lone) {
    // These three bytes are U+FFFD in UTF-8.
    EXPECT_NE(crt::ToUtf8(text).find("\xEF\xBF\xBD"), std::string::npos);
    std::string strict;
    EXPECT_FALSE(crt::ToUtf8Strict(text, strict));
  }
}

TEST(Utf, WidenBytesMapsEachByteToOneUnit) {
  // Byte values are taken over as they are, without decoding: 0xE9 becomes the unit 0x00E9, though
  // in UTF-8 it would open a three-byte sequence.
  EXPECT_EQ(crt::WidenBytes("a\xE9\xFF"), (std::u16string{u'a', 0xE9, 0xFF}));
}

TEST(Utf, CutNeverSplitsASurrogatePair) {
  // Five units: a, b, the two halves of the pair, c. A limit of 3 falls between the halves, so the
  // cut moves back to 2; a limit of 4 takes in the whole pair.
  const std::u16string text = u"ab\U0001D11Ec";
  EXPECT_EQ(crt::CutUnits(text, 3), u"ab");
  EXPECT_EQ(crt::CutUnits(text, 4), u"ab\U0001D11E");
  EXPECT_EQ(crt::CutUnits(text, 99), text);
}

// ---- Format -------------------------------------------------------------------------------------
TEST(Format, EveryConversionTheGameUses) {
  const std::u16string name = u"J\u00f6rg\U0001D11E";
  const std::u16string_view view = u"Town";
  // Arguments are 32-bit here: -2147467259 is 80004005 in hexadecimal, and -1 as unsigned is
  // 4294967295. Values exactly halfway go to the even digit, so 0.25 gives 0.2 and 2.5 gives 2,
  // while 99.95 is stored slightly above its decimal value and rounds up to 100.0.
  struct Case {
    std::u16string got;
    std::u16string expected;
  } cases[] = {
      {crt::Format(u"%s %s !", u"Hello", name), u"Hello J\u00f6rg\U0001D11E !"},
      {crt::Format(u"%s  %d - %d", view, 3, 12), u"Town  3 - 12"},
      {crt::Format(u"%d. %s", -7, name), u"-7. J\u00f6rg\U0001D11E"},
      {crt::Format(u"hr: %x", -2147467259), u"hr: 80004005"},
      {crt::Format(u"%x", 255u), u"ff"},
      {crt::Format(u"%u", -1), u"4294967295"},
      {crt::Format(u"%s %.1f%%", u"Dug", 99.95), u"Dug 100.0%"},
      {crt::Format(u"%.1f", 0.25f), u"0.2"},
      {crt::Format(u"%f", 1.5), u"1.500000"},
      {crt::Format(u"%.0f", 2.5), u"2"},
      {crt::Format(u"%d/%d", 0, 2147483647), u"0/2147483647"},
      {crt::Format(u"%c", char16_t(0xE9)), u"\u00e9"},
      {crt::Format(u"+%d", 40), u"+40"},
      {crt::Format(u"100%%"), u"100%"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << crt::ToUtf8(c.expected);
}

TEST(Format, MismatchedOrMissingArgumentIsWrittenLiterallyAndCounted) {
  // The count is kept for the whole process, so the test uses the difference. Each of the six
  // calls below adds one, including the null string, which is written as nothing but still counts.
  // A bad conversion doesn't spoil the good ones beside it: "%d %d" with one argument gives "1
  // %d".
  const int before = crt::FormatFaultCount();
  EXPECT_EQ(crt::Format(u"[%d]", u"text"), u"[%d]");
  EXPECT_EQ(crt::Format(u"%d %d", 1), u"1 %d");
  EXPECT_EQ(crt::Format(u"%s", 5), u"%s");
  EXPECT_EQ(crt::Format(u"%q", 5), u"%q");
  EXPECT_EQ(crt::Format(u"%s", static_cast<const char16_t*>(nullptr)), u"");
  EXPECT_EQ(crt::Format(u"tail %"), u"tail %");
  EXPECT_EQ(crt::FormatFaultCount() - before, 6);
}

TEST(Format, LongPathsAreNeverCut) {
  // The folder has 402 units and the file name ten more, so a result cut to a fixed buffer of a
  // few hundred units would fail both checks.
  const std::u16string folder = u"/" + std::u16string(400, u'f') + u"/";
  const std::u16string path = crt::Format(u"%s%s.sav", folder, u"Player");
  EXPECT_EQ(path.size(), folder.size() + 10);
  EXPECT_EQ(path.substr(path.size() - 10), u"Player.sav");
}

TEST(FormatNarrow, NegativeHexAndLongOutput) {
  EXPECT_EQ(crt::FormatNarrow("Sound->Init failed (hr: %x)\n", -2147467259),
            "Sound->Init failed (hr: 80004005)\n");
  const std::string big(5000, 'x');
  // Two brackets around 5000 characters. The narrow form takes C strings, hence c_str().
  EXPECT_EQ(crt::FormatNarrow("<%s>", big.c_str()).size(), 5002u);
}

// ---- UTF-16 text files --------------------------------------------------------------------------
TEST(Utf16TextFile, WritesBomAndCrLfByteExactAndAtomically) {
  TempFolder folder;
  const std::u16string path = folder / u"users.dat";
  ASSERT_TRUE(crt::WriteUtf16TextFile(path, u"1\n\u00e9\n"));
  // Two bytes of signature and six units of two bytes make 14. The length is given because the
  // text contains zero bytes, and the literal is split after \xFE because a hexadecimal escape
  // would swallow the digit that follows.
  EXPECT_EQ(ReadNative(folder.native() + "users.dat"), std::string("\xFF\xFE"
                                                                   "1\0\r\0\n\0\xE9\0\r\0\n\0",
                                                                   14));
  // The temporary file next to the target must be gone once the write has succeeded.
  EXPECT_FALSE(os::Exists(folder / u"users.dat.tmp"));
  std::u16string back;
  ASSERT_TRUE(crt::ReadUtf16TextFile(path, back, 4096));
  EXPECT_EQ(back, u"1\n\u00e9\n");
}

TEST(Utf16TextFile, DecodesEverySignatureAndOddOrEmptyInput) {
  // The signature picks the decoding, and without one the bytes are read as UTF-16 LE. The bytes
  // FE FF are therefore ordinary text: read low byte first they give U+FFFE, and 00 66 gives
  // U+6600. In CR CR LF the first CR stays, since it has no LF directly after it.
  struct Case {
    std::string bytes;
    std::u16string expected;
  } cases[] = {
      {std::string("\xFF\xFE"
                   "a\0\r\0\n\0",
                   8),
       u"a\n"},
      {"\xEF\xBB\xBF"
       "b\xC3\xA9\r\n",
       u"b\u00e9\n"},
      {std::string("c\0\r\0\n\0", 6), u"c\n"},  // no signature: UTF-16 LE
      {std::string("\xFF\xFE"
                   "d\0e",
                   5),
       u"d"},                                            // odd trailing byte dropped
      {std::string("\xFE\xFF\0f", 4), u"\uFFFE\u6600"},  // big-endian mark is not ours
      {"", u""},
      {std::string("\r\0\r\0\n\0", 6), u"\r\n"},  // only CR LF pairs fold
  };
  for (const Case& c : cases) EXPECT_EQ(crt::DecodeTextFile(Bytes(c.bytes)), c.expected);
}

TEST(Utf16TextFile, MissingFileFailsWithEmptyText) {
  TempFolder folder;
  std::u16string text = u"stale";
  EXPECT_FALSE(crt::ReadUtf16TextFile(folder / u"none.dat", text, 4096));
  EXPECT_TRUE(text.empty());
}

// ---- TokenReader --------------------------------------------------------------------------------
TEST(TokenReader, ReadsTheUsersFileShape) {
  // Line ends of both kinds separate the tokens. The 12 passed to ReadToken is the longest token
  // kept, in units.
  crt::TokenReader reader(u"2\r\nAnna\n\u00c9mile\n1\n");
  int count = 0, current = -1;
  std::u16string first, second;
  ASSERT_TRUE(reader.ReadInt(count));
  ASSERT_TRUE(reader.ReadToken(first, 12));
  ASSERT_TRUE(reader.ReadToken(second, 12));
  ASSERT_TRUE(reader.ReadInt(current));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(first, u"Anna");
  EXPECT_EQ(second, u"\u00c9mile");
  EXPECT_EQ(current, 1);
  // White space after the last token doesn't count as more input, so a file ending in a newline is
  // at its end here.
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.ReadToken(first, 12));
}

TEST(TokenReader, OverlongTokenIsCutAndTheRestOfItSkipped) {
  crt::TokenReader reader(std::u16string(50, u'n') + u" 7");
  std::u16string name;
  int next = 0;
  // Twelve of the 50 letters are kept and the other 38 skipped. If they were left in place, the
  // ReadInt below would meet a letter and fail instead of reading 7.
  ASSERT_TRUE(reader.ReadToken(name, 12));
  EXPECT_EQ(name, std::u16string(12, u'n'));
  ASSERT_TRUE(reader.ReadInt(next));
  EXPECT_EQ(next, 7);
}

// Reading stops at the first character that is not a digit, so "-15x" gives -15. A number too
// large for an int is held at the nearest limit and still counts as read. On failure the caller's
// 42 stays.
TEST(TokenReader, IntWithoutDigitsFailsAndLeavesTheValue) {
  struct Case {
    std::u16string text;
    bool ok;
    int value;
  } cases[] = {
      {u"  -15x", true, -15},
      {u"+3", true, 3},
      {u"abc", false, 42},
      {u"-", false, 42},
      {u"", false, 42},
      {u"99999999999999999999", true, 2147483647},
      {u"-99999999999999999999", true, -2147483647 - 1},
  };
  for (const Case& c : cases) {
    crt::TokenReader reader(c.text);
    int value = 42;
    EXPECT_EQ(reader.ReadInt(value), c.ok) << crt::ToUtf8(c.text);
    EXPECT_EQ(value, c.value) << crt::ToUtf8(c.text);
  }
}

// ---- LineReader ---------------------------------------------------------------------------------
std::vector<std::string> AllLines(crt::LineReader& reader) {
  // Lines keep their newline, so a last line without one shows that the text ended there. The read
  // that finds nothing more must also empty the caller's string.
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  EXPECT_TRUE(line.empty());
  return lines;
}

TEST(LineReader, FoldsCrLfBeforeCountingAndCutsAt254) {
  const std::string longLine(300, 'x');
  // A piece holds at most 254 characters, its newline included. 300 letters give 254 and then 46
  // with the newline. 254 letters followed by CR LF fill the first piece exactly, so the newline
  // comes alone as the next. A CR without LF is kept as text.
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"abc\r\n", {"abc\n"}},
      {"ab\r\nnext", {"ab\n", "next"}},
      {longLine + "\n", {longLine.substr(0, 254), longLine.substr(254) + "\n"}},
      {std::string(254, 'y') + "\r\n", {std::string(254, 'y'), "\n"}},
      {"lone\rcr\n", {"lone\rcr\n"}},
      {"\n\n", {"\n", "\n"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    crt::LineReader reader(c.bytes);
    EXPECT_EQ(AllLines(reader), c.lines) << c.bytes.substr(0, 20);
  }
}

TEST(LineReader, OverAFileFoldsCrLfAcrossReadChunks) {
  TempFolder folder;
  std::string content(4095, 'z');
  content += "\r\nend\r\n";  // CR is the last byte of the first 4096-byte read
  ASSERT_TRUE(os::WriteFileAtomic(folder / u"a.dat", Bytes(content)));
  os::File file;
  ASSERT_TRUE(file.Open(folder / u"a.dat", os::FileMode::Read));
  crt::LineReader reader(file);
  std::vector<std::string> lines = AllLines(reader);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[lines.size() - 2].back(), '\n');
  EXPECT_EQ(lines.back(), "end\n");
  // After folding, the long line has 4096 characters and "end\n" has 4, 4100 together. A CR that
  // was kept, lost or doubled letters at the edge between two reads would change the sum.
  size_t total = 0;
  for (const auto& l : lines) total += l.size();
  EXPECT_EQ(total, 4095u + 1 + 4);
}

// ---- locale -------------------------------------------------------------------------------------
TEST(Locale, LetterTestInPinnedUtf8Locale) {
  // The rows beyond ASCII depend on the locale's tables, so the test stops if the locale can't be
  // set.
  ASSERT_TRUE(crt::UseLocale("C.UTF-8"));
  struct Case {
    char16_t unit;
    bool letterOrDigit;
  } cases[] = {
      {u'a', true},    {u'Z', true},    {u'0', true},  {u'9', true},  {0xE9, true},
      {0xC9, true},    {0xDF, true},    {u' ', false}, {u'-', false}, {u'_', false},
      {0xD800, false}, {0xDC00, false}, {0x416, true},  // Cyrillic Zhe
  };
  for (const Case& c : cases)
    EXPECT_EQ(crt::IsLetterOrDigit(c.unit), c.letterOrDigit) << int(c.unit);
}

TEST(Locale, CaseInsensitiveEqualityInPinnedUtf8Locale) {
  ASSERT_TRUE(crt::UseLocale("C.UTF-8"));
  EXPECT_TRUE(crt::EqualsIgnoreCase(u"\u00c9mile", u"\u00e9MILE"));
  EXPECT_TRUE(crt::EqualsIgnoreCase(u"", u""));
  EXPECT_FALSE(crt::EqualsIgnoreCase(u"abc", u"abd"));
  EXPECT_FALSE(crt::EqualsIgnoreCase(u"abc", u"abcd"));
  // Both are unpaired halves and stand for no character. Turning each into the same replacement
  // before comparing would wrongly make them equal.
  EXPECT_FALSE(crt::EqualsIgnoreCase(std::u16string(1, char16_t(0xD800)),
                                     std::u16string(1, char16_t(0xDC00))));
  EXPECT_FALSE(crt::UseLocale("xx_NOWHERE.UTF-8"));
}

TEST(Locale, ProcessLocaleStaysC) {
  crt::UseLocale("C.UTF-8");
  crt::IsLetterOrDigit(u'a');
  // With a null argument setlocale just reports the current setting. If the helpers switched the
  // whole process to the user's locale, one with a decimal comma would turn 1.5 into "1,5" in
  // every printf.
  EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_EQ(crt::FormatNarrow("%.1f", 1.5), "1.5");
}

// ---- log lines ----------------------------------------------------------------------------------
TEST(AppendLogLine, TimeTabAndMessageInUtf8WithFixedClock) {
  TempFolder folder;
  os::OsTestHooks hooks;
  hooks.fixedTimeOfDay = "07:05:09";
  os::SetTestHooks(hooks);
  std::vector<std::string> sink;
  // The sink receives each message without its time, even one whose file can't be opened. It
  // points at a local vector, so it has to be taken away again before the test returns.
  crt::SetLogSink(&sink);
  const std::u16string log = folder / u"error.log";
  crt::AppendLogLine(log, crt::ToUtf8(u"Caf\u00e9 ok\n"));
  crt::AppendLogLine(log, "second\n");
  crt::AppendLogLine(folder / u"missing/error.log", "lost\n");  // silent
  crt::SetLogSink(nullptr);
  EXPECT_EQ(ReadNative(folder.native() + "error.log"),
            "07:05:09\tCaf\xC3\xA9 ok\n07:05:09\tsecond\n");
  EXPECT_EQ(sink, (std::vector<std::string>{"Caf\xC3\xA9 ok\n", "second\n", "lost\n"}));
}

// A full disk (a file-size limit here) keeps a line out of the log: the line goes to stderr, no
// part of it stays in the file, and it goes in, still before any later line, once there is room
// again: with the next line that fits, or as soon as a save gets through.
TEST(AppendLogLine, ALineTheDiskHasNoRoomForGoesToStderrAndInOnceThereIsRoom) {
  TempFolder folder;
  os::OsTestHooks hooks;
  hooks.fixedTimeOfDay = "07:05:09";
  os::SetTestHooks(hooks);
  const std::u16string log = folder / u"error.log";
  const std::string first(200, 'x');
  crt::AppendLogLine(log, first + "\n");
  const std::string stamp = "07:05:09\t";
  // Holds the complete contents the log should have, and grows through both rounds: the second
  // starts with the lines the first one left.
  std::string expected = stamp + first + "\n";
  for (const bool bySave : {false, true}) {
    SCOPED_TRACE(bySave ? "a save gets through" : "the next line fits");
    StderrCapture err;
    {
      // The time and tab take 9 bytes, so a single character of the message would fit. This makes
      // the write stop partway, and the check of the file shows that the fragment was taken out
      // again. The limit ends with this block.
      FileSizeLimit fullDisk(expected.size() + 10);  // room for a part of the next line only
      crt::AppendLogLine(log, "Could not save the settings\n");
      crt::AppendLogLine(log, "Could not save the high scores\n");
    }
    EXPECT_EQ(err.Stop(),
              stamp + "Could not save the settings\n" + stamp + "Could not save the high scores\n");
    EXPECT_EQ(ReadNative(folder.native() + "error.log"), expected);
    expected +=
        stamp + "Could not save the settings\n" + stamp + "Could not save the high scores\n";
    if (bySave) {
      // No log call is made in this round. Saving another file is enough to bring the waiting
      // lines into the log.
      ASSERT_TRUE(os::WriteFileAtomic(folder / u"settings.dat", Bytes("saved")));
    } else {
      // The waiting lines go in first, so the log keeps the order in which the lines were
      // reported.
      crt::AppendLogLine(log, "next\n");
      expected += stamp + "next\n";
    }
    EXPECT_EQ(ReadNative(folder.native() + "error.log"), expected);
  }
  // The fixed clock applies to the whole process and would otherwise reach later tests.
  os::ClearTestHooks();
}

// A log with no room for longer than its kept lines last: the lines past the 64 kept ones are
// only on stderr, and once there is room again one line, after the kept ones and before the next,
// says how many the log lacks. A second spell counts afresh.
TEST(AppendLogLine, LinesPastTheKeptOnesAreCountedInOneLineOnceThereIsRoom) {
  TempFolder folder;
  os::OsTestHooks hooks;
  hooks.fixedTimeOfDay = "07:05:09";
  os::SetTestHooks(hooks);
  const std::u16string log = folder / u"error.log";
  const std::string stamp = "07:05:09\t";
  std::string expected;
  // 100 failures leave 36 lines uncounted among the 64 kept. 65 is the smallest number that needs
  // the extra line, and it must say 1; a count carried over from the first round would say 37.
  for (const int failed : {100, 65}) {
    SCOPED_TRACE(failed);
    StderrCapture err;
    {
      FileSizeLimit fullDisk(expected.size());  // not one byte more
      for (int i = 0; i < failed; ++i) crt::AppendLogLine(log, "line " + std::to_string(i) + "\n");
    }
    const std::string said = err.Stop();
    // Each failed line reaches stderr as it happens, including those past the 64 that are kept.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), failed);
    EXPECT_EQ(ReadNative(folder.native() + "error.log"), expected);
    // The kept lines are the oldest ones, 0 to 63; later lines don't push them out.
    for (int i = 0; i < 64; ++i) expected += stamp + "line " + std::to_string(i) + "\n";
    expected += stamp + std::to_string(failed - 64) +
                " more log lines could not be written while this log had no room; they went to "
                "stderr only\n";
    crt::AppendLogLine(log, "room again\n");
    expected += stamp + "room again\n";
    EXPECT_EQ(ReadNative(folder.native() + "error.log"), expected);
  }
  os::ClearTestHooks();
}

}  // namespace
