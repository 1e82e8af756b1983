/*
 * Send queues a request under the mutex and wakes the worker, which takes the requests in order,
 * fetches each with the lock released and calls done_ on its own thread.
 */
#include "engine/services/native/CurlTransport.h"

#include "engine/services/WebRequest.h"
#include "engine/services/native/CurlGet.h"

namespace engine {

std::unique_ptr<WebTransport> WebTransport::Make(Done done) { return std::make_unique<CurlTransport>(std::move(done)); }

void CurlTransport::Send(std::shared_ptr<WebRequest> request, const HttpUrl& url) {
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(Pending{std::move(request), url});
  }
  if (!worker_.joinable()) {
    worker_ = std::jthread([this](std::stop_token stop) { Work(stop); });
  }
  wake_.notify_one();
}

void CurlTransport::Work(std::stop_token stop) {
  for (;;) {
    Pending next;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [&] { return !pending_.empty(); })) return;
      next = std::move(pending_.front());
      pending_.pop_front();
    }
    const WebRequest& request = *next.request;
    WebResponse response;
    // A disposed request skips the network but is still reported, with the default
    // ConnectionError.
    if (request.IsDisposed()) {
      response.error = "disposed before it was sent";
    } else {
      response = CurlGet(next.url, [&] { return stop.stop_requested() || request.IsDisposed(); });
    }
    // If requests are pending when a stop comes, the wait above still returns true, so this check
    // is what drops them unreported.
    if (stop.stop_requested()) return;
    done_(std::move(next.request), std::move(response));
  }
}

}  // namespace engine
