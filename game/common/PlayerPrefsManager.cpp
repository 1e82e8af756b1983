/*
 * Reads and writes the player's progress as integers in the settings store. Getters pass through a
 * clamp, whereas setters store what they are given, so a bad value is corrected on reading and
 * stays as it is in the store. Values that must change together go through one SetInts call.
 */
#include "game/common/PlayerPrefsManager.h"

#include <algorithm>
#include <limits>

#include "engine/services/SettingsStore.h"

namespace game {

using engine::SettingsStore;

namespace {

constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

int32_t SavedIn(const char* key, int32_t defaultValue, int32_t low, int32_t high) {
  return std::clamp(SettingsStore::GetInt(key, defaultValue), low, high);
}

}  // namespace

int32_t PlayerPrefsManager::CurrentLevel() { return SavedIn(CURRENT_LEVEL, 1, 0, MAX_LEVEL); }
void PlayerPrefsManager::SetCurrentLevel(int32_t level) { SettingsStore::SetInt(CURRENT_LEVEL, level); }
// The level is read already clamped, so adding 1 cannot overflow: 99999 becomes 100000 and is cut
// back to 99999.
void PlayerPrefsManager::RaiseCurrentLevel() { SetCurrentLevel(std::min(CurrentLevel() + 1, MAX_LEVEL)); }

int32_t PlayerPrefsManager::CurrentMission() { return SavedIn(CURRENT_MISSION, 0, 0, kMaxInt); }
void PlayerPrefsManager::SetCurrentMission(int32_t mission) { SettingsStore::SetInt(CURRENT_MISSION, mission); }

int32_t PlayerPrefsManager::CurrentMoney() { return SavedIn(CURRENT_MONEY, 0, 0, kMaxInt); }
void PlayerPrefsManager::SetCurrentMoney(int32_t money) { SettingsStore::SetInt(CURRENT_MONEY, money); }
void PlayerPrefsManager::AddCurrentMoney(int32_t earned) {
  // Widened before adding, as 2147483000 + 1000 does not fit in 32 bits; it ends at 2147483647. A
  // loss stops at zero: 50 and -80 give 0.
  const int64_t sum = int64_t{CurrentMoney()} + earned;
  SetCurrentMoney(static_cast<int32_t>(std::clamp<int64_t>(sum, 0, kMaxInt)));
}

int32_t PlayerPrefsManager::SavedMoney() {
  return std::clamp(SettingsStore::GetSavedInt(CURRENT_MONEY, 0), 0, kMaxInt);
}

// The lower bound is -1, not 0, so that "none bought" survives the clamp.
int32_t PlayerPrefsManager::MetaUpgradeIndex() { return SavedIn(META_UPGRADE_INDEX, -1, -1, kMaxInt); }
void PlayerPrefsManager::SetMetaUpgradeIndex(int32_t index) { SettingsStore::SetInt(META_UPGRADE_INDEX, index); }
void PlayerPrefsManager::SetMoneyAndMetaUpgradeIndex(int32_t money, int32_t index) {
  SettingsStore::SetInts({{CURRENT_MONEY, money}, {META_UPGRADE_INDEX, index}});
}

int32_t PlayerPrefsManager::IsTutorial() { return SavedIn(IS_TUTORIAL, 0, 0, 1); }
void PlayerPrefsManager::SetIsTutorial(int32_t done) { SettingsStore::SetInt(IS_TUTORIAL, done); }

void PlayerPrefsManager::ResetAll() {
  SetCurrentLevel(1);
  SetCurrentMission(0);
  SetCurrentMoney(0);
  SetIsTutorial(0);
}

// These values equal the getters' defaults, so a reset save reads like one with no keys; change
// them together.
void PlayerPrefsManager::ResetProgress() {
  SettingsStore::SetInts({{CURRENT_LEVEL, 1}, {CURRENT_MISSION, 0}, {CURRENT_MONEY, 0}, {META_UPGRADE_INDEX, -1},
                          {IS_TUTORIAL, 0}});
}

}  // namespace game
