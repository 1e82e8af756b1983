/*
 * Checks a GET against the configured address and routes it through the World's pump. Send either
 * passes the request on to the transport or completes it with a reason, and in both cases the pump
 * later calls Finish, which stores the response and runs the callback.
 */
#include "engine/services/WebRequest.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/services/WebRequestPump.h"

namespace engine {
namespace {

WebResponse NotSent(std::string why) { return Unanswered(WebResult::NotConfigured, std::move(why)); }

}  // namespace

std::optional<HttpUrl>& WebRequest::Address() {
  static std::optional<HttpUrl> address;
  return address;
}

void WebRequest::Configure(std::string_view address) {
  // Parse throws before the assignment, so a bad address leaves the earlier one in force.
  Address() = address.empty() ? std::nullopt : std::optional<HttpUrl>(HttpUrl::Parse(address));
}

bool WebRequest::IsConfigured() { return Address().has_value(); }

WebRequest::WebRequest(std::string url, Callback onDone, std::optional<Handle> owner)
    : url_(std::move(url)), onDone_(std::move(onDone)), owner_(owner) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, Callback onDone) {
  return Send(std::shared_ptr<WebRequest>(new WebRequest(std::move(url), std::move(onDone), std::nullopt)));
}

std::shared_ptr<WebRequest> WebRequest::Get(const Object& owner, std::string url, Callback onDone) {
  return Send(std::shared_ptr<WebRequest>(new WebRequest(std::move(url), std::move(onDone), owner.GetHandle())));
}

std::shared_ptr<WebRequest> WebRequest::Send(std::shared_ptr<WebRequest> request) {
  WebRequestPump& pump = World::Current().GetSubsystem<WebRequestPump>();
  if (!Address()) {
    // Refusals are queued as well, so the callback cannot run before the caller has its request.
    pump.Complete(request, NotSent("web requests are off: no address is configured"));
    return request;
  }
  try {
    HttpUrl url = HttpUrl::Parse(request->url_);
    if (!Address()->Covers(url)) {
      pump.Complete(request, NotSent(request->url_ + " is outside the configured web address"));
    } else {
      pump.Send(request, std::move(url));
    }
  } catch (const std::invalid_argument& e) {
    pump.Complete(request, Unanswered(WebResult::ConnectionError, e.what()));
  }
  return request;
}

void WebRequest::Finish(WebResponse response) {
  // Response and flag are set first, so the callback can read both, and a disposed request still
  // counts as done.
  response_ = std::move(response);
  done_ = true;
  if (disposed_ || !onDone_) return;
  // The owner is held as a handle and resolved only now; if it no longer exists, the callback,
  // which may capture it, is skipped.
  if (owner_ && !Object::Resolve(*owner_)) return;
  onDone_(response_);
}

}  // namespace engine
