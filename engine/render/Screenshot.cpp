/*
 * Checks that the buffer holds four bytes per pixel, encodes the PNG into memory and only then
 * opens the target, so a failed encode leaves an existing file untouched. The encoder hands its
 * output to a callback that grows one byte vector, and a loop then drains that vector to disk.
 */
#include "engine/render/Screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <stb_image_write.h>

#include "engine/render/RenderError.h"

namespace engine {
namespace {

void AppendBytes(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(context);
  const auto* from = static_cast<const uint8_t*>(data);
  bytes->insert(bytes->end(), from, from + size);
}

[[noreturn]] void CannotWrite(const std::filesystem::path& file, int error) {
  throw RenderError("cannot write the screenshot " + file.string() + " (" + std::strerror(error) + ")");
}

// Every write and the close are checked: a full disk fails the write or,
// on some file systems, only the close.
void WriteWhole(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) CannotWrite(file, errno);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write that returns 0 sets no errno, so it is reported as a full disk. The code is saved
      // first because close may overwrite errno.
      const int error = written < 0 ? errno : ENOSPC;
      ::close(fd);
      CannotWrite(file, error);
    }
    done += static_cast<size_t>(written);
  }
  if (::close(fd) != 0) CannotWrite(file, errno);
}

}  // namespace

void WritePng(const std::filesystem::path& file, glm::ivec2 size, const std::vector<uint8_t>& pixels) {
  if (pixels.size() != static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4) {
    throw RenderError("screenshot " + file.string() + ": the pixels do not match the size");
  }
  if (file.has_parent_path()) {
    // The result is not checked here: if the folder is still missing, the open in WriteWhole fails
    // and reports the reason.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
  }
  std::vector<uint8_t> png;
  // The last argument is the row stride, so rows must be tightly packed: 100 pixels wide means 400
  // bytes a row.
  if (!stbi_write_png_to_func(AppendBytes, &png, size.x, size.y, 4, pixels.data(), size.x * 4)) {
    throw RenderError("cannot encode the screenshot " + file.string());
  }
  WriteWhole(file, png);
}

}  // namespace engine
