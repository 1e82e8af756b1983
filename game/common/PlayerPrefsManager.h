#pragma once

#include <cstdint>

namespace game {

// The progress that outlives a run: five integers in the settings store.
// This is the one place that knows their keys, defaults and ranges; a key
// that is absent reads as its default, a value out of its range (a save
// edited or damaged by hand) reads as the nearest value in it, and reading
// never creates a key.
class PlayerPrefsManager {
 public:
  PlayerPrefsManager() = delete;

  // Higher levels make creatures too strong to count in 32 bits.
  static constexpr int32_t MAX_LEVEL = 99999;

  // The level the next battle plays, from 1 to MAX_LEVEL; 0 marks a broken
  // save, which the main menu answers with the first battle.
  static int32_t CurrentLevel();
  static void SetCurrentLevel(int32_t level);
  // A won battle: the next level, kept at MAX_LEVEL.
  static void RaiseCurrentLevel();
  // The mission to play within the current level, from 0.
  static int32_t CurrentMission();
  static void SetCurrentMission(int32_t mission);
  // The money to spend on meta upgrades.
  static int32_t CurrentMoney();
  static void SetCurrentMoney(int32_t money);
  // A battle's earnings, added in 64 bits and kept within 0 to INT32_MAX.
  static void AddCurrentMoney(int32_t earned);
  // The money the file on the disk holds: less than CurrentMoney while
  // this run cannot save.
  static int32_t SavedMoney();
  // The ID of the last meta-upgrade node bought; -1 when none is.
  static int32_t MetaUpgradeIndex();
  static void SetMetaUpgradeIndex(int32_t index);
  // A meta upgrade bought: the money left and the node's ID in one save, so
  // a game killed at any moment keeps both or neither.
  static void SetMoneyAndMetaUpgradeIndex(int32_t money, int32_t index);
  // 1 once the first-battle tutorial is done, 0 while it is still to come.
  static int32_t IsTutorial();
  static void SetIsTutorial(int32_t done);

  // Starts the progress afresh, all but the meta upgrades bought.
  static void ResetAll();
  // The settings screen's "reset progress": a fresh player's progress, the
  // meta upgrades too, in one save; the player's settings stay as they are.
  static void ResetProgress();

 private:
  static constexpr const char* CURRENT_LEVEL = "CurrentLevel";
  static constexpr const char* CURRENT_MISSION = "CurrentMission";
  static constexpr const char* CURRENT_MONEY = "CurrentMoney";
  static constexpr const char* META_UPGRADE_INDEX = "MetaUpgradeIndex";
  static constexpr const char* IS_TUTORIAL = "IsTutorial";
};

}  // namespace game
