/*
 * Reads and writes the player's progress as integers in the settings store. Nothing is cached
 * here, so each getter asks the store and falls back to its own default when the key is absent.
 */
#include "game/flow/PlayerPrefsManager.h"

#include "engine/services/SettingsStore.h"

namespace game {

using engine::SettingsStore;

int32_t PlayerPrefsManager::CurrentLevel() { return SettingsStore::GetInt(CURRENT_LEVEL, 1); }
void PlayerPrefsManager::SetCurrentLevel(int32_t level) { SettingsStore::SetInt(CURRENT_LEVEL, level); }

int32_t PlayerPrefsManager::CurrentMission() { return SettingsStore::GetInt(CURRENT_MISSION, 0); }
void PlayerPrefsManager::SetCurrentMission(int32_t mission) { SettingsStore::SetInt(CURRENT_MISSION, mission); }

int32_t PlayerPrefsManager::CurrentMoney() { return SettingsStore::GetInt(CURRENT_MONEY, 0); }
void PlayerPrefsManager::SetCurrentMoney(int32_t money) { SettingsStore::SetInt(CURRENT_MONEY, money); }

// The default of -1 keeps a missing entry distinct from index 0.
int32_t PlayerPrefsManager::MetaUpgradeIndex() { return SettingsStore::GetInt(META_UPGRADE_INDEX, -1); }
void PlayerPrefsManager::SetMetaUpgradeIndex(int32_t index) { SettingsStore::SetInt(META_UPGRADE_INDEX, index); }
void PlayerPrefsManager::SetMoneyAndMetaUpgradeIndex(int32_t money, int32_t index) {
  // Both values go to the store in one call, so a purchase's price and its index are handed over
  // together.
  SettingsStore::SetInts({{CURRENT_MONEY, money}, {META_UPGRADE_INDEX, index}});
}

// The value marks the tutorial as done: 0, also the default, means it is still to be played.
int32_t PlayerPrefsManager::IsTutorial() { return SettingsStore::GetInt(IS_TUTORIAL, 0); }
void PlayerPrefsManager::SetIsTutorial(int32_t done) { SettingsStore::SetInt(IS_TUTORIAL, done); }

void PlayerPrefsManager::ResetAll() {
  // The four values written here equal their getters' defaults.
  SetCurrentLevel(1);
  SetCurrentMission(0);
  SetCurrentMoney(0);
  SetIsTutorial(0);
}

}  // namespace game
