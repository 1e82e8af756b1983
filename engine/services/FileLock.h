#pragma once

#include <filesystem>

namespace engine {

// An exclusive advisory lock (flock) on a lock file, held until this object
// goes: the way two programs on one folder agree that only one writes there.
// The kernel drops it when the process dies, so a killed game never leaves
// its folder locked.
class FileLock {
 public:
  FileLock() = default;
  // Tries once, without waiting; Held() says whether it worked, Busy()
  // whether another holds it (rather than the file being impossible to make).
  explicit FileLock(const std::filesystem::path& lockFile);
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  bool Held() const { return fd_ >= 0; }
  bool Busy() const { return busy_; }

 private:
  int fd_ = -1;
  bool busy_ = false;
};

}  // namespace engine
