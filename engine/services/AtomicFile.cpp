#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/services/PlayerDataFolder.h"

namespace engine {
namespace {

[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  // Closes now, so that a failing close (a full disk on some file systems) is seen.
  int Close() { return ::close(std::exchange(fd_, -1)); }

 private:
  int fd_;
};

void WriteAll(int fd, std::string_view contents, const std::filesystem::path& path) {
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("cannot write", path);
    }
    contents.remove_prefix(static_cast<size_t>(written));
  }
}

// The rename is only durable once the folder's entry is on the disk too.
void SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() >= 0) ::fsync(fd.Get());
}

}  // namespace

std::filesystem::path AtomicWriteTempPath(const std::filesystem::path& file) {
  std::filesystem::path temp = file;
  temp += ".tmp";
  return temp;
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view contents) {
  const std::filesystem::path temp = AtomicWriteTempPath(file);
  try {
    // O_NOFOLLOW: a link planted under the temporary name is refused, not written through.
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd.Get() < 0) ThrowErrno("cannot create", temp);
    WriteAll(fd.Get(), contents, temp);
    if (::fsync(fd.Get()) != 0) ThrowErrno("cannot flush", temp);
    if (fd.Close() != 0) ThrowErrno("cannot close", temp);
    if (::rename(temp.c_str(), file.c_str()) != 0) ThrowErrno("cannot replace " + file.string() + " with", temp);
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw;
  }
  SyncFolder(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
  KeepPlayerFiles();
}

}  // namespace engine
