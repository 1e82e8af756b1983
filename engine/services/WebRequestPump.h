#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/services/HttpUrl.h"
#include "engine/services/WebResponse.h"
#include "engine/services/WebTransport.h"

namespace engine {

class WebRequest;

// Hands web requests to the platform's WebTransport and their results to
// the game on the main thread, at the start of each frame. A world that ends
// stops waiting on the network and drops what is pending.
class WebRequestPump final : public Subsystem {
 public:
  // Before the UI and the game see the frame's input.
  int Order() const override { return -1000; }
  void ProcessInput(const std::vector<InputEvent>&) override { DeliverFinished(); }

  void Send(std::shared_ptr<WebRequest> request, const HttpUrl& url);
  // Finishes a request; the result is delivered next frame. Safe from any thread.
  void Complete(std::shared_ptr<WebRequest> request, WebResponse response);
  void DeliverFinished();

 private:
  std::mutex mutex_;
  std::vector<std::pair<std::shared_ptr<WebRequest>, WebResponse>> finished_;
  std::unique_ptr<WebTransport> transport_;  // made with the first request; last, so it stops first
};

}  // namespace engine
