#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Replaces one file atomically (WriteFileAtomically) on a thread of its own,
// so that a save's flushes to the disk do not hold up the frame. Contents
// handed over during a write wait for it to end; of several waiting, only the
// newest is written, as it holds the changes of the others. The destructor
// waits for every write handed over, so none is dropped at exit. In the
// browser, which has no threads, Write writes at once.
class BackgroundFileWriter {
 public:
  // `failureNote` starts the line on stderr for the first of a run of failed writes.
  BackgroundFileWriter(std::filesystem::path file, std::string failureNote);
  ~BackgroundFileWriter();
  BackgroundFileWriter(const BackgroundFileWriter&) = delete;
  BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

  // Hands over the file's next contents; returns the write's number, from 1.
  uint64_t Write(std::string contents);
  // Blocks until every write handed over has ended; the number of the
  // newest one that reached the disk, 0 for none.
  uint64_t Wait();

 private:
  struct Worker;  // the thread and what it shares with the game, where there are threads

  // One write; true when it reached the disk.
  bool WriteNow(const std::string& contents);

  const std::filesystem::path file_;
  const std::string failureNote_;
  bool failing_ = false;     // the last write failed
  uint64_t handedOver_ = 0;  // the number of the newest write handed over
  uint64_t written_ = 0;     // ... and of the newest that reached the disk
  std::unique_ptr<Worker> worker_;
};

}  // namespace engine
