#pragma once

#include <functional>

#include "engine/services/HttpUrl.h"
#include "engine/services/WebResponse.h"
#include "engine/services/WebTransport.h"

namespace engine {

// One GET through libcurl (http or https, redirects followed), blocking the
// calling thread. `stopWaiting` is polled while the transfer runs, so a
// request can be abandoned quickly. Never throws.
WebResponse CurlGet(const HttpUrl& url, const std::function<bool()>& stopWaiting, const WebGetLimits& limits = {});

}  // namespace engine
