// A fresh folder under /tmp for one test, removed with everything in it afterwards.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/crt.h"

class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/orvandel-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    m_path = made != nullptr ? std::string(made) + "/" : std::string();
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& native() const { return m_path; }  // ends in '/'
  std::u16string operator/(std::u16string_view name) const {
    return crt::FromUtf8(m_path) + std::u16string(name);
  }

 private:
  std::string m_path;
};

// The bytes of a file by its native path, read without the layer under test.
inline std::string ReadNative(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
