// Little-endian byte sink shared by every writer of the builder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Collects output in one growing vector, building wider integers from narrower ones so that the
// low byte comes first: U32(0x11223344) appends 44 33 22 11.
class ByteWriter {
 public:
  void U8(uint32_t v) { m_Bytes.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(uint32_t v) {
    U16(v);
    U16(v >> 16);
  }
  void Bytes(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    m_Bytes.insert(m_Bytes.end(), b, b + n);
  }
  // Writes the characters alone, with no length or terminator.
  void Text(const std::string& s) { Bytes(s.data(), s.size()); }
  size_t Size() const { return m_Bytes.size(); }
  std::vector<uint8_t> Take() { return std::move(m_Bytes); }
  const std::vector<uint8_t>& Data() const { return m_Bytes; }

 private:
  std::vector<uint8_t> m_Bytes;
};
