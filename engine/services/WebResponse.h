#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class WebResult : int32_t {
  Success,          // the server answered 2xx
  ProtocolError,    // the server answered with another status
  ConnectionError,  // no answer: unreachable, timed out, cut short or not HTTP
  NotConfigured,    // not sent: web requests are off, or the address is not the configured one
};

struct WebResponse {
  WebResult result = WebResult::ConnectionError;
  int32_t status = 0;  // the HTTP status, 0 when nothing was received
  std::string body;
  std::string error;  // why, when the result is not Success
};

// A request that got no answer from a server, and why.
WebResponse Unanswered(WebResult result, std::string why);

// What the server answered: Success for a 2xx status, else ProtocolError saying the status.
WebResponse ServerAnswer(int32_t status, std::string body);

}  // namespace engine
