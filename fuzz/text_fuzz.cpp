// The text readers: a text file decoded from the input and read as tokens, and the input read
// as narrow lines both from memory and from a file. The two line readers must agree, no line may
// pass the limit, and the file path must decode the same text as the bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/folders.h"
#include "fuzz/fuzz_support.h"
#include "platform/crt.h"
#include "platform/os.h"

namespace {

void ReadTokens(const std::u16string& text, size_t maxUnits) {
  crt::TokenReader reader(text);
  std::u16string token;
  for (int k = 0; !reader.AtEnd(); ++k) {
    int value = 0;
    if (k % 2 == 0 && reader.ReadInt(value)) continue;
    fuzz::Check(reader.ReadToken(token, maxUnits), "a token was promised but not read");
    fuzz::Check(token.size() <= maxUnits, "a token is longer than asked");
  }
}

std::string Lines(crt::LineReader& reader) {
  std::string all, line;
  while (reader.ReadLine(line)) {
    fuzz::Check(line.size() <= crt::LineReader::kMaxLineBytes, "a line is over the limit");
    all += line;
    all += '\0';
  }
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = crt::DecodeTextFile({data, size});
  ReadTokens(text, size % 13 + 1);

  fuzz::WriteFile("text.txt", {data, size});
  const std::u16string path = g_szUserDataPath + u"text.txt";
  std::u16string fromFile;
  fuzz::Check(crt::ReadUtf16TextFile(path, fromFile, size_t(1) << 20) && fromFile == text,
              "the file decodes differently from its bytes");

  crt::LineReader memory(std::span<const uint8_t>(data, size));
  os::File file;
  fuzz::Check(file.Open(path, os::FileMode::Read), "cannot open the text file");
  crt::LineReader streamed(file);
  fuzz::Check(Lines(memory) == Lines(streamed), "the file and memory line readers disagree");
  return 0;
}
