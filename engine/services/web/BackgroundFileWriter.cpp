/*
 * Saves on the calling thread, inside Write, so Wait has nothing to wait for and returns the
 * number of the last write that succeeded.
 */
#include "engine/services/BackgroundFileWriter.h"

namespace engine {

struct BackgroundFileWriter::Worker {};

BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path file, std::string failureNote)
    : file_(std::move(file)), failureNote_(std::move(failureNote)) {}

BackgroundFileWriter::~BackgroundFileWriter() = default;

uint64_t BackgroundFileWriter::Write(std::string contents) {
  if (WriteNow(contents)) written_ = handedOver_ + 1;
  return ++handedOver_;
}

uint64_t BackgroundFileWriter::Wait() { return written_; }

}  // namespace engine
