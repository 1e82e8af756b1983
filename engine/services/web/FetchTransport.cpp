/*
 * Runs each request through the browser's fetch, tied to its C++ side by a number. Send stores the
 * request in inFlight_ and starts the fetch, while the page keeps an AbortController under the
 * same number. When the fetch ends, the script copies the result into the module's memory and
 * calls outpost_fetch_done, which turns it into a WebResponse for Finish to pass to done_.
 */
#include "engine/services/web/FetchTransport.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/services/WebRequest.h"

namespace engine {
namespace {

// Fetches `url`; when it ends the page calls outpost_fetch_done with the
// status and body (status 0 and an error text when nothing came back).
// clang-format off
EM_JS(void, outpost_fetch_start, (FetchTransport* transport, int32_t id, const char* url, int32_t timeoutMs,
                                  int32_t maxBytes), {
  const fetches = Module.outpostFetches || (Module.outpostFetches = new Map());
  const controller = new AbortController();
  const timer = setTimeout(function() { controller.abort(new Error("timed out")); }, timeoutMs);
  fetches.set(id, controller);
  const finish = function(status, bytes, error) {
    clearTimeout(timer);
    // An abort also rejects the fetch and leads here through catch. With the number already
    // removed, the transport pointer, which may be dangling by then, is not used.
    if (!fetches.delete(id)) return;  // abandoned
    // Asks for at least one byte, because malloc may return null for an empty body.
    const body = _malloc(Math.max(bytes.length, 1));
    HEAPU8.set(bytes, body);
    const errorText = stringToNewUTF8(error);
    _outpost_fetch_done(transport, id, status, body, bytes.length, errorText);
    // Both buffers can go now: outpost_fetch_done copies what it needs into strings before it
    // returns.
    _free(body);
    _free(errorText);
  };
  fetch(UTF8ToString(url), {signal: controller.signal})
      .then(function(response) {
        return response.arrayBuffer().then(function(buffer) {
          if (buffer.byteLength > maxBytes) {
            finish(0, new Uint8Array(0), "the response is larger than " + maxBytes + " bytes");
          } else {
            finish(response.status, new Uint8Array(buffer), "");
          }
        });
      })
      .catch(function(error) { finish(0, new Uint8Array(0), String(error && error.message || error)); });
});

// Removes the number before aborting, so that the finish this sets off finds nothing and stays
// silent.
EM_JS(void, outpost_fetch_abandon, (int32_t id), {
  const fetches = Module.outpostFetches;
  const controller = fetches && fetches.get(id);
  if (!controller) return;
  fetches.delete(id);
  controller.abort(new Error("abandoned"));
});
// clang-format on

int32_t NextFetchId() {
  // Shared by all transports, since the page's map is keyed by this number alone.
  static int32_t next = 0;
  return ++next;
}

}  // namespace

std::unique_ptr<WebTransport> WebTransport::Make(Done done) { return std::make_unique<FetchTransport>(std::move(done)); }

FetchTransport::~FetchTransport() {
  for (const auto& [id, request] : inFlight_) outpost_fetch_abandon(id);
}

void FetchTransport::Send(std::shared_ptr<WebRequest> request, const HttpUrl& url) {
  const int32_t id = NextFetchId();
  inFlight_.emplace(id, std::move(request));
  // The temporary address text lives until this call returns, and the script has read it by then.
  outpost_fetch_start(this, id, url.Text().c_str(), static_cast<int32_t>(limits_.timeout.count()),
                      static_cast<int32_t>(limits_.maxResponseBytes));
}

void FetchTransport::Finish(int32_t id, WebResponse response) {
  const auto found = inFlight_.find(id);
  if (found == inFlight_.end()) return;
  // Taken out of the map before done_ runs, so a callback that sends another request can change
  // the map freely.
  std::shared_ptr<WebRequest> request = std::move(found->second);
  inFlight_.erase(found);
  done_(std::move(request), std::move(response));
}

}  // namespace engine

// Called by name from the script, hence the C linkage and the attribute that keeps it in the
// build.
extern "C" EMSCRIPTEN_KEEPALIVE void outpost_fetch_done(engine::FetchTransport* transport, int32_t id, int32_t status,
                                                        const char* body, int32_t bodySize, const char* error) {
  transport->Finish(id, status == 0 ? engine::Unanswered(engine::WebResult::ConnectionError, error)
                                    : engine::ServerAnswer(status, std::string(body, static_cast<size_t>(bodySize))));
}
