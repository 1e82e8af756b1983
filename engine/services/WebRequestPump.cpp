/*
 * Passes requests to a transport created on first use and collects results in a mutex-guarded
 * queue until DeliverFinished runs their callbacks.
 */
#include "engine/services/WebRequestPump.h"

#include "engine/services/WebRequest.h"

namespace engine {

void WebRequestPump::Send(std::shared_ptr<WebRequest> request, const HttpUrl& url) {
  if (!transport_) {
    transport_ = WebTransport::Make(
        [this](std::shared_ptr<WebRequest> done, WebResponse response) { Complete(std::move(done), std::move(response)); });
  }
  transport_->Send(std::move(request), url);
}

void WebRequestPump::Complete(std::shared_ptr<WebRequest> request, WebResponse response) {
  std::lock_guard lock(mutex_);
  finished_.emplace_back(std::move(request), std::move(response));
}

void WebRequestPump::DeliverFinished() {
  std::vector<std::pair<std::shared_ptr<WebRequest>, WebResponse>> finished;
  {
    std::lock_guard lock(mutex_);
    // Callbacks must run after the lock is released: one that calls Get may reach Complete, which
    // takes the same non-recursive mutex.
    finished.swap(finished_);
  }
  // Requests made by these callbacks are delivered next frame.
  for (auto& [request, response] : finished) request->Finish(std::move(response));
}

}  // namespace engine
