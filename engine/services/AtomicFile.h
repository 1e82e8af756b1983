#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Replaces `file` with `contents` so that a crash or power cut at any moment
// leaves either the old file or the new one, never a mix: the bytes go to a
// temporary file beside it, are flushed to the disk, then renamed over it.
// Throws std::system_error naming the file on failure; the old file stands.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);

// The temporary file WriteFileAtomically uses for `file`. One left behind by
// a crash is never read: the old file stands and the next write replaces it.
std::filesystem::path AtomicWriteTempPath(const std::filesystem::path& file);

}  // namespace engine
