/*
 * Reports the menu, claims the single instance, applies the frame rate and decides whether the
 * menu stays or gives way to the battle. The claim comes before any scene load, so the kept object
 * carries its catalogue across.
 */
#include "game/flow/MetaManager.h"

#include "engine/services/Analytics.h"
#include "engine/services/SceneManager.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/common/PlayerSettings.h"
#include "game/flow/AnalyticsEvents.h"
#include "game/flow/SceneNames.h"
#include "game/progression/MetaUpgradeListSO.h"

namespace game {

MetaManager* MetaManager::Instance() { return engine::Living<MetaManager>().Get(); }

void MetaManager::LoadVarnokTamborScene() { engine::SceneManager::LoadScene(SceneNames::CONSENT); }

bool MetaManager::CreateInstance() { return engine::ClaimLiving(*this); }

void MetaManager::Awake() {
  engine::Analytics::LogEvent(AnalyticsEvents::MAIN_MENU_LOADED);
  // A duplicate goes at the end of this frame; only the first is kept.
  if (CreateInstance()) engine::DontDestroyOnLoad(GetGameObject());
  // A duplicate runs this and the check below too, so each return to the menu applies them afresh.
  engine::Time::SetTargetFrameRate(PlayerSettings::FramesPerSecond());
  // Either a level below 1 or a tutorial mark of 0 is enough to leave the menu.
  if (PlayerPrefsManager::CurrentLevel() < 1 || PlayerPrefsManager::IsTutorial() == 0) {
    engine::SceneManager::LoadScene(SceneNames::GAME);
  }
}

void MetaManager::Reflect(engine::Reflector& r) { r.Field("_metaUpgradeSO", _metaUpgradeSO); }

}  // namespace game
