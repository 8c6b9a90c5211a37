// A fresh folder per test that stands in for the executable's folder and the user-data folder,
// with small helpers to put hand-written bytes into it and read files back.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/folders.h"
#include "platform/crt.h"

class TempGameFolder {
 public:
  // Points g_szAppPath at the folder (with Resources/ in it) and g_szUserDataPath at user/.
  TempGameFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "orvandel-test-XXXXXX").string();
    m_root = mkdtemp(pattern.data());
    std::filesystem::create_directories(m_root / "Resources");
    std::filesystem::create_directories(m_root / "user");
    g_szAppPath = crt::FromUtf8(m_root.string() + "/");
    g_szUserDataPath = crt::FromUtf8((m_root / "user").string() + "/");
    g_szTempFile = g_szUserDataPath + u"data.tmp";
  }
  ~TempGameFolder() { std::filesystem::remove_all(m_root); }

  std::filesystem::path Path(const std::string& relative) const { return m_root / relative; }

  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(Path(relative), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  std::vector<uint8_t> Read(const std::string& relative) const {
    std::ifstream in(Path(relative), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }

  bool Exists(const std::string& relative) const { return std::filesystem::exists(Path(relative)); }

 private:
  std::filesystem::path m_root;
};

// Little-endian byte builders for fixtures.
inline void PutU16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}

inline void PutU32(std::vector<uint8_t>& b, uint32_t v) {
  PutU16(b, v & 0xFFFF);
  PutU16(b, v >> 16);
}
