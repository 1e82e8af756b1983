/*
 * Saves a file on one worker thread, so that Write returns without waiting for the disk. Write
 * puts the contents in a single slot and numbers them; the thread empties the slot, writes with
 * the lock released and notes the number that ended. Wait blocks until that is the newest number
 * handed over.
 */
#include "engine/services/BackgroundFileWriter.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {

struct BackgroundFileWriter::Worker {
  std::mutex mutex;
  std::condition_variable changed;
  // A slot, not a queue: newer contents replace those still waiting, so of three quick writes the
  // second may never reach the disk.
  std::optional<std::string> waiting;
  uint64_t ended = 0;  // the number of the newest write that has ended
  bool stopping = false;
  std::thread thread;
};

BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path file, std::string failureNote)
    : file_(std::move(file)), failureNote_(std::move(failureNote)), worker_(std::make_unique<Worker>()) {
  worker_->thread = std::thread([this] {
    Worker& worker = *worker_;
    std::unique_lock lock(worker.mutex);
    for (;;) {
      // Stopping only once nothing waits: a save handed over before exit still goes to the disk.
      worker.changed.wait(lock, [&] { return worker.waiting || worker.stopping; });
      if (!worker.waiting) return;
      const std::string contents = std::move(*worker.waiting);
      worker.waiting.reset();
      // Read under the lock that took the contents, so the number is theirs even if Write runs
      // during the save.
      const uint64_t number = handedOver_;
      lock.unlock();
      const bool written = WriteNow(contents);
      lock.lock();
      worker.ended = number;
      // A failed write leaves the older number here, which is how Wait's result shows the failure.
      if (written) written_ = number;
      worker.changed.notify_all();
    }
  });
}

BackgroundFileWriter::~BackgroundFileWriter() {
  {
    std::lock_guard lock(worker_->mutex);
    worker_->stopping = true;
  }
  worker_->changed.notify_all();
  worker_->thread.join();
}

uint64_t BackgroundFileWriter::Write(std::string contents) {
  std::lock_guard lock(worker_->mutex);
  worker_->waiting = std::move(contents);
  worker_->changed.notify_all();
  return ++handedOver_;
}

uint64_t BackgroundFileWriter::Wait() {
  std::unique_lock lock(worker_->mutex);
  worker_->changed.wait(lock, [this] { return worker_->ended == handedOver_; });
  return written_;
}

}  // namespace engine
