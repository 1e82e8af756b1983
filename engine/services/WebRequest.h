#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/services/HttpUrl.h"
#include "engine/services/WebResponse.h"

namespace engine {

// A web GET. Requests are off unless the app configures an address, and
// then only addresses under it are sent; anything else completes at once as
// NotConfigured. Either way the result arrives on the main thread at the
// start of a later frame, never inside Get:
//   auto request = WebRequest::Get(url);
//   while (!request->IsDone()) co_await NextFrame();
// or with a callback that dies with its owner:
//   WebRequest::Get(*this, url, [this](const WebResponse& r) { ... });
class WebRequest {
 public:
  using Callback = std::function<void(const WebResponse&)>;

  // Where requests may go, e.g. "http://127.0.0.1:8080/api"; empty turns
  // requests off. Throws std::invalid_argument for an address that is not http:// or https://.
  static void Configure(std::string_view address);
  static bool IsConfigured();

  // Needs a World: its WebRequestPump delivers the result.
  static std::shared_ptr<WebRequest> Get(std::string url, Callback onDone = {});
  static std::shared_ptr<WebRequest> Get(const Object& owner, std::string url, Callback onDone);

  const std::string& Url() const { return url_; }
  bool IsDone() const { return done_; }
  // Meaningful once IsDone().
  const WebResponse& Response() const { return response_; }
  // Abandons the request: it stops waiting on the network and its callback never runs.
  void Dispose() { disposed_ = true; }
  bool IsDisposed() const { return disposed_; }

 private:
  friend class WebRequestPump;
  WebRequest(std::string url, Callback onDone, std::optional<Handle> owner);
  static std::shared_ptr<WebRequest> Send(std::shared_ptr<WebRequest> request);
  void Finish(WebResponse response);

  static std::optional<HttpUrl>& Address();

  const std::string url_;
  const Callback onDone_;
  const std::optional<Handle> owner_;
  WebResponse response_;
  bool done_ = false;
  std::atomic<bool> disposed_ = false;  // read by the worker thread
};

}  // namespace engine
