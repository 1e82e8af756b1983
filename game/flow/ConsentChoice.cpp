/*
 * Applies the stored consent to analytics on waking, then either moves straight on or waits for a
 * button. Both buttons go through Choose, which stores the answer and applies it at once.
 */
#include "game/flow/ConsentChoice.h"

#include "engine/services/Analytics.h"
#include "engine/services/SceneManager.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"

namespace game {

void ConsentChoice::Awake() {
  const int32_t choice = engine::SettingsStore::GetInt(CONSENT_KEY, NOT_ASKED);
  // Only a stored 1 switches analytics on; 0 (not asked) and 2 (declined) both switch it off.
  engine::Analytics::SetConsent(choice == ACCEPTED);
  if (choice == ACCEPTED) {
    engine::SceneManager::LoadScene(sceneName);
    return;
  }
  if (engine::Button* accept = _accept.Get()) accept->onClick.AddListener(*this, [this] { Choose(ACCEPTED); });
  if (engine::Button* decline = _decline.Get()) decline->onClick.AddListener(*this, [this] { Choose(DECLINED); });
}

void ConsentChoice::Choose(int32_t choice) {
  engine::SettingsStore::SetInt(CONSENT_KEY, choice);
  engine::Analytics::SetConsent(choice == ACCEPTED);
}

void ConsentChoice::Reflect(engine::Reflector& r) {
  r.Field("sceneName", sceneName);
  r.Field("_accept", _accept);
  r.Field("_decline", _decline);
}

}  // namespace game
