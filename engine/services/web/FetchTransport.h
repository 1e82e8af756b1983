#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/services/WebTransport.h"

namespace engine {

// Sends each request at once through the browser's fetch, on the main
// thread; the page calls back when it ends. Destroying it aborts what is in
// flight, so no answer reaches a transport that is gone.
class FetchTransport final : public WebTransport {
 public:
  explicit FetchTransport(Done done) : done_(std::move(done)) {}
  ~FetchTransport() override;
  void Send(std::shared_ptr<WebRequest> request, const HttpUrl& url) override;

  // From the page, once per request.
  void Finish(int32_t id, WebResponse response);

 private:
  const Done done_;
  const WebGetLimits limits_;
  std::map<int32_t, std::shared_ptr<WebRequest>> inFlight_;
};

}  // namespace engine
