#include "game/flow/GetWebPage.h"

#include <memory>

#include "engine/services/WebRequest.h"

namespace game {
namespace {

// Disposes of the request however the routine ends, also when its object
// is destroyed while the request is still out.
struct DisposeOnExit {
  std::shared_ptr<engine::WebRequest> request;
  ~DisposeOnExit() { request->Dispose(); }
};

}  // namespace

engine::Routine GetWebPage::IGetWebPage() {
  const DisposeOnExit pending{engine::WebRequest::Get(PAGE_ADDRESS)};
  while (!pending.request->IsDone()) co_await engine::NextFrame();
}

}  // namespace game
