// Collects what the process writes to stderr while it lives. Through a pipe, not a file: a
// file-size limit (a full disk, FileSizeLimit) must not cut what is being checked.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

class StderrCapture {
 public:
  StderrCapture() {
    std::fflush(stderr);
    if (pipe(m_pipe) != 0) return;
    m_saved = dup(STDERR_FILENO);
    dup2(m_pipe[1], STDERR_FILENO);
    close(m_pipe[1]);
    // Read as it comes, so a long run never fills the pipe and blocks the writer.
    m_reader = std::thread([this] {
      char chunk[4096];
      for (ssize_t got; (got = read(m_pipe[0], chunk, sizeof chunk)) > 0;)
        m_text.append(chunk, size_t(got));
    });
  }
  ~StderrCapture() { Stop(); }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Puts stderr back and returns everything written to it.
  const std::string& Stop() {
    if (m_saved >= 0) {
      std::fflush(stderr);
      dup2(m_saved, STDERR_FILENO);  // closes the pipe's last write end: the reader sees its end
      close(m_saved);
      m_saved = -1;
      m_reader.join();
      close(m_pipe[0]);
    }
    return m_text;
  }

 private:
  int m_pipe[2] = {-1, -1};
  int m_saved = -1;
  std::thread m_reader;
  std::string m_text;
};
