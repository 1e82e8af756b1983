#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/services/HttpUrl.h"
#include "engine/services/WebResponse.h"

namespace engine {

class WebRequest;

struct WebGetLimits {
  std::chrono::milliseconds timeout{10000};  // for the whole exchange, redirects included
  size_t maxResponseBytes = 8u << 20;
  long maxRedirects = 5;
};

// Carries the WebRequestPump's requests to the network: on the desktop one
// after another on a worker thread through libcurl, in the browser through
// its fetch on the main thread. Each result comes back through the `done`
// given to Make, at most once, and never after the transport is destroyed.
class WebTransport {
 public:
  using Done = std::function<void(std::shared_ptr<WebRequest>, WebResponse)>;

  virtual ~WebTransport() = default;
  virtual void Send(std::shared_ptr<WebRequest> request, const HttpUrl& url) = 0;

  // The platform's own (native/CurlTransport or web/FetchTransport).
  static std::unique_ptr<WebTransport> Make(Done done);
};

}  // namespace engine
