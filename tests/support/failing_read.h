// A file whose read fails part-way, as one on a failing disk does: this process's own memory read
// through /proc/self/mem, a stretch of bytes that read back followed by a page that is not mapped,
// where the read fails with EIO. /proc/self/mem is a regular file to the file layer, so it opens
// like any game file.
#pragma once
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "platform/os.h"

class FailingRead {
 public:
  static constexpr const char16_t* kPath = u"/proc/self/mem";

  // `readable` bytes (at most a page), each its offset's low byte, then the gap.
  explicit FailingRead(size_t readable) : m_nPage(size_t(sysconf(_SC_PAGESIZE))) {
    void* base =
        mmap(nullptr, 2 * m_nPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return;
    m_pBase = static_cast<uint8_t*>(base);
    munmap(m_pBase + m_nPage, m_nPage);
    m_pStart = m_pBase + m_nPage - readable;
    for (size_t i = 0; i < readable; ++i) m_pStart[i] = uint8_t(i);
  }
  ~FailingRead() {
    if (m_pBase != nullptr) munmap(m_pBase, m_nPage);
  }
  FailingRead(const FailingRead&) = delete;
  FailingRead& operator=(const FailingRead&) = delete;

  // The stream positioned at the first readable byte; false where the system does not let a
  // process read its own memory this way (the caller skips).
  bool Open(os::File& file) const {
    return m_pBase != nullptr && file.Open(kPath, os::FileMode::Read) &&
           file.Seek(Offset(), os::SeekFrom::Start);
  }
  int64_t Offset() const { return int64_t(reinterpret_cast<uintptr_t>(m_pStart)); }

 private:
  size_t m_nPage;
  uint8_t* m_pBase = nullptr;
  uint8_t* m_pStart = nullptr;
};
