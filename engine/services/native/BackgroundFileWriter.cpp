#include "engine/services/BackgroundFileWriter.h"

namespace engine {

BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path file, std::string failureNote)
    : file_(std::move(file)), failureNote_(std::move(failureNote)), thread_([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

uint64_t BackgroundFileWriter::Write(std::string contents) {
  std::lock_guard lock(mutex_);
  waiting_ = std::move(contents);
  changed_.notify_all();
  return ++handedOver_;
}

uint64_t BackgroundFileWriter::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return ended_ == handedOver_; });
  return written_;
}

void BackgroundFileWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Stopping only once nothing waits: a save handed over before exit still goes to the disk.
    changed_.wait(lock, [this] { return waiting_ || stopping_; });
    if (!waiting_) return;
    const std::string contents = std::move(*waiting_);
    waiting_.reset();
    const uint64_t number = handedOver_;
    lock.unlock();
    const bool written = WriteNow(contents);
    lock.lock();
    ended_ = number;
    if (written) written_ = number;
    changed_.notify_all();
  }
}

}  // namespace engine
