#include "engine/services/WebRequestPump.h"

#include "engine/services/HttpGet.h"
#include "engine/services/WebRequest.h"

namespace engine {

void WebRequestPump::Send(std::shared_ptr<WebRequest> request, HttpUrl url) {
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(Pending{std::move(request), std::move(url)});
  }
  if (!worker_.joinable()) {
    worker_ = std::jthread([this](std::stop_token stop) { Work(stop); });
  }
  wake_.notify_one();
}

void WebRequestPump::Complete(std::shared_ptr<WebRequest> request, WebResponse response) {
  std::lock_guard lock(mutex_);
  finished_.emplace_back(std::move(request), std::move(response));
}

void WebRequestPump::DeliverFinished() {
  std::vector<std::pair<std::shared_ptr<WebRequest>, WebResponse>> finished;
  {
    std::lock_guard lock(mutex_);
    finished.swap(finished_);
  }
  // Requests made by these callbacks are delivered next frame.
  for (auto& [request, response] : finished) request->Finish(std::move(response));
}

void WebRequestPump::Work(std::stop_token stop) {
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
    if (request.IsDisposed()) {
      response.error = "disposed before it was sent";
    } else {
      response = HttpGet(next.url, [&] { return stop.stop_requested() || request.IsDisposed(); });
    }
    if (stop.stop_requested()) return;
    Complete(std::move(next.request), std::move(response));
  }
}

}  // namespace engine
