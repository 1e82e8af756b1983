#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/services/WebTransport.h"

namespace engine {

// Sends requests one after another on a worker thread, started with the
// first. Destroying it stops waiting on the network and drops what is pending.
class CurlTransport final : public WebTransport {
 public:
  explicit CurlTransport(Done done) : done_(std::move(done)) {}
  void Send(std::shared_ptr<WebRequest> request, const HttpUrl& url) override;

 private:
  struct Pending {
    std::shared_ptr<WebRequest> request;
    HttpUrl url;
  };
  void Work(std::stop_token stop);

  const Done done_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<Pending> pending_;
  std::jthread worker_;  // last, so it stops before the rest goes
};

}  // namespace engine
