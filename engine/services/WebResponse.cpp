/*
 * Builds a WebResponse either for a request no server answered, which keeps status 0 and an empty
 * body, or from a server's answer, which keeps its body even on failure.
 */
#include "engine/services/WebResponse.h"

namespace engine {

WebResponse Unanswered(WebResult result, std::string why) {
  WebResponse response;
  response.result = result;
  response.error = std::move(why);
  return response;
}

WebResponse ServerAnswer(int32_t status, std::string body) {
  WebResponse response;
  response.status = status;
  response.body = std::move(body);
  const bool ok = status >= 200 && status < 300;
  response.result = ok ? WebResult::Success : WebResult::ProtocolError;
  if (!ok) response.error = "the server answered " + std::to_string(status);
  return response;
}

}  // namespace engine
