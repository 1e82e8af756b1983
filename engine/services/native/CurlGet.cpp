/*
 * Performs one blocking GET with a libcurl handle of its own. While curl_easy_perform runs,
 * libcurl calls Receive with each piece of the body and Progress to ask whether to go on; both
 * reach the same Transfer on CurlGet's stack. Afterwards the Transfer and the curl code decide
 * between a ConnectionError with a reason and the server's answer.
 */
#include "engine/services/native/CurlGet.h"

#include <curl/curl.h>

#include <memory>
#include <string>

namespace engine {
namespace {

struct Transfer {
  const std::function<bool()>& stopWaiting;
  size_t maxBytes;
  std::string body;
  bool tooLarge = false;
};

// Returning fewer bytes than were offered makes libcurl fail the transfer. The size is tested
// before appending, so the body never outgrows the limit: with a limit of 100 and 90 held, 10 more
// bytes fit and 11 end it.
size_t Receive(char* data, size_t size, size_t count, void* user) {
  Transfer& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (transfer.body.size() + bytes > transfer.maxBytes) {
    transfer.tooLarge = true;
    return 0;  // ends the transfer
  }
  transfer.body.append(data, bytes);
  return bytes;
}

// A nonzero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK. An empty stopWaiting means
// the request is never abandoned.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const Transfer& transfer = *static_cast<const Transfer*>(user);
  return transfer.stopWaiting && transfer.stopWaiting() ? 1 : 0;
}

// libcurl's own start-up, once for the process, before any thread uses it.
bool CurlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

WebResponse Failed(std::string why) { return Unanswered(WebResult::ConnectionError, std::move(why)); }

}  // namespace

WebResponse CurlGet(const HttpUrl& url, const std::function<bool()>& stopWaiting, const WebGetLimits& limits) {
  if (!CurlReady()) return Failed("libcurl could not start");
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) return Failed("libcurl could not start a transfer");
  CURL* handle = curl.get();
  const std::string address = url.Text();
  Transfer transfer{stopWaiting, limits.maxResponseBytes, {}, false};
  char errorText[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect to another scheme, such as ftp, fails the transfer instead of being followed.
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeout.count()));
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // a worker thread: no SIGALRM for name lookups
  curl_easy_setopt(handle, CURLOPT_USERAGENT, "Outpost");
  curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Receive);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  // libcurl leaves progress calls off by default; without this line Progress would not run and
  // stopWaiting would go unasked.
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);

  const CURLcode code = curl_easy_perform(handle);
  // Tested before the code, which for a body cut off by Receive is only a general write error.
  if (transfer.tooLarge) {
    return Failed("the response is larger than " + std::to_string(limits.maxResponseBytes) + " bytes");
  }
  if (code == CURLE_ABORTED_BY_CALLBACK) return Failed("abandoned");
  if (code != CURLE_OK) return Failed(errorText[0] ? errorText : curl_easy_strerror(code));

  // An answer such as 404 also arrives here, since libcurl counts it as a completed transfer;
  // ServerAnswer sorts it out.
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  return ServerAnswer(static_cast<int32_t>(status), std::move(transfer.body));
}

}  // namespace engine
