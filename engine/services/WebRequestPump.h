#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/services/HttpUrl.h"
#include "engine/services/WebResponse.h"

namespace engine {

class WebRequest;

// Sends web requests one after another on a background thread and hands
// their results to the game on the main thread, at the start of each frame.
// A world that ends stops waiting on the network and drops what is pending.
class WebRequestPump final : public Subsystem {
 public:
  // Before the UI and the game see the frame's input.
  int Order() const override { return -1000; }
  void ProcessInput(const std::vector<InputEvent>&) override { DeliverFinished(); }

  void Send(std::shared_ptr<WebRequest> request, HttpUrl url);
  // Finishes a request without sending it; the result is delivered next frame.
  void Complete(std::shared_ptr<WebRequest> request, WebResponse response);
  void DeliverFinished();

 private:
  struct Pending {
    std::shared_ptr<WebRequest> request;
    HttpUrl url;
  };
  void Work(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<Pending> pending_;
  std::vector<std::pair<std::shared_ptr<WebRequest>, WebResponse>> finished_;
  std::jthread worker_;  // started with the first request; last, so it stops before the rest goes
};

}  // namespace engine
