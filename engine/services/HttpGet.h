#pragma once

#include <chrono>
#include <functional>

#include "engine/services/HttpUrl.h"
#include "engine/services/WebResponse.h"

namespace engine {

struct HttpGetLimits {
  std::chrono::milliseconds timeout{10000};  // for the whole exchange
  size_t maxResponseBytes = 8u << 20;
};

// One HTTP/1.1 GET over a plain TCP socket, blocking the calling thread.
// `stopWaiting` is polled every few milliseconds while waiting on the
// network, so a request can be abandoned quickly (the name lookup itself
// cannot be interrupted). Never throws.
WebResponse HttpGet(const HttpUrl& url, const std::function<bool()>& stopWaiting, const HttpGetLimits& limits = {});

}  // namespace engine
