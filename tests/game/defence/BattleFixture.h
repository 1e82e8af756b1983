/*
 * Lets tests run game code in a bare World without the real battle manager or HUD. The fixture
 * puts FakeBattle and FakeHud on one object; their Awake registers them as the links game code
 * calls, and they record those calls in public fields for a test to read. Configure and MakeAsset
 * fill types from JSON, with the fixture itself resolving names against the objects, templates and
 * assets made so far, so a target has to exist before the JSON that names it is read.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/data/JsonReader.h"
#include "engine/services/SettingsStore.h"
#include "game/common/DefenceBattleLink.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/defence/DefenceHudLink.h"
#include "game/enemies/Enemy.h"
#include "game/player/BattleLink.h"
#include "game/player/CharacterBase.h"

// Stands in for the battle's manager: counts kills and hears of the win and
// the loss; the saved level is read at the moment of the win.
class FakeBattle final : public engine::Component, public game::DefenceBattleLink, public game::BattleLink {
  ENGINE_COMPONENT(FakeBattle)

 public:
  bool gameOn = true;
  engine::Ref<game::CharacterBase> soldier;
  int kills = 0;
  int money = 0;
  int gameOvers = 0;
  int cameraShakes = 0;
  std::vector<int32_t> completedWaves;
  int32_t savedLevelAtWin = 0;

  void Awake() override {
    game::DefenceBattleLink::Register(*this);
    game::BattleLink::Register(*this);
    game::Enemy::OnKilled().AddListener(*this, [this](int32_t moneyAmount) {
      ++kills;
      money += moneyAmount;
    });
  }
  bool IsGameOn() const override { return gameOn; }
  game::CharacterBase* Soldier() const override { return soldier.Get(); }
  // Keeps one entry per call, so a win reported twice shows as two. The level is read inside the
  // call, which lets a test see whether the caller had saved progress before reporting the win.
  void LevelCompleted(int32_t currentWave) override {
    completedWaves.push_back(currentWave);
    savedLevelAtWin = game::PlayerPrefsManager::CurrentLevel();
    gameOn = false;
  }
  void GameOver() override {
    ++gameOvers;
    gameOn = false;
  }
  void HideRangeCircle() override {}
  void StartCameraShake() override { ++cameraShakes; }
  const game::MetaUpgradeListSO* MetaUpgradeCatalogue() const override { return nullptr; }
};

// Records what the waves and the base show on the HUD.
class FakeHud final : public engine::Component, public game::DefenceHudLink {
  ENGINE_COMPONENT(FakeHud)

 public:
  std::vector<engine::Transform*> arrows;
  std::vector<std::string> warnings;
  std::vector<int32_t> banners;
  int32_t creaturesLeft = -1;  // as last shown; -1 before the final wave

  void Awake() override { game::DefenceHudLink::Register(*this); }
  void UpdateSecondsText(int32_t, float) override {}
  void UpdateCreaturesLeft(int32_t count) override { creaturesLeft = count; }
  void ShowNewWaveUI(int32_t waveIndex, int32_t) override { banners.push_back(waveIndex); }
  // The pointers own nothing; one may be followed only while its target lives.
  void CreateNewObjective(engine::Transform& target, game::ArrowDangerScale) override { arrows.push_back(&target); }
  // The text is copied because a view's characters belong to the caller.
  void ShowWarningMessage(std::string_view text, float, float) override { warnings.emplace_back(text); }
};

// A soldier that only takes hits.
class Dummy final : public game::CharacterBase {
  ENGINE_COMPONENT(Dummy)

 public:
  explicit Dummy(int32_t health = 1000) { _defaultHealth = health; }

 protected:
  // Sets the flag and leaves the object in place, so a test can still read it after the fatal hit.
  void Die(int32_t, std::optional<glm::vec3>, bool) override { _hasDied = true; }
};

// A World with a fake battle and HUD, fields set from JSON as the loader
// sets them (Refs by object path, templates and assets by name).
class BattleFixture : public ::testing::Test, private engine::DataResolver {
 protected:
  BattleFixture() {
    engine::SettingsStore::OpenInMemory();
    game::PlayerPrefsManager::SetIsTutorial(1);
    engine::GameObject& manager = world.CreateObject("Battle");
    battle = &manager.AddComponent<FakeBattle>();
    hud = &manager.AddComponent<FakeHud>();
  }
  ~BattleFixture() override { engine::SettingsStore::OpenInMemory(); }

  // Battle::Soldier() gives null until this has run, and a second call replaces the first soldier.
  // Tag and position are set before the component is added, so Dummy never exists untagged or at
  // the wrong place.
  Dummy& MakeSoldier(const glm::vec3& at) {
    engine::GameObject& object = world.CreateObject("Soldier");
    object.SetTag("Player");
    object.GetTransform().SetPosition(at);
    Dummy& soldier = object.AddComponent<Dummy>();
    battle->soldier.Reset(&soldier);
    return soldier;
  }

  template <class T>
  void Configure(T& target, const std::string& json) {
    // OnLoaded is not called from here; a test that wants the loader's checks calls it, as
    // MakeAsset does.
    engine::JsonReader::ReadAll(target, nlohmann::json::parse(json), "fixture", *this);
  }
  // An asset made from JSON fields and checked as the loader checks it.
  template <class T>
  std::shared_ptr<T> MakeAsset(const std::string& name, const std::string& json) {
    auto asset = std::make_shared<T>();
    asset->SetAssetName(name);
    Configure(*asset, json);
    asset->OnLoaded();
    // Stored last, so an asset that OnLoaded refuses cannot be found by name, and a chain of
    // assets has to be made from its end backwards.
    assets_[name] = asset;
    return asset;
  }
  engine::GameObject& MakeTemplate(const std::string& name) {
    engine::GameObject& prototype = world.CreatePrototype(name);
    templates_[name] = &prototype;
    return prototype;
  }
  // Counts sixty frames to the second, rounded to the nearest: 0.18 s is 10.8, plus 0.5 is 11.3,
  // cut to 11 frames.
  void RunSeconds(double seconds) { world.RunFrames(static_cast<uint64_t>(seconds * 60 + 0.5)); }

  engine::World world;
  FakeBattle* battle = nullptr;
  FakeHud* hud = nullptr;

 private:
  engine::GameObject* FindObject(std::string_view path) const override { return world.Find(path); }
  engine::GameObject* FindTemplate(std::string_view name) const override {
    // A map with the default comparison cannot be searched by a string_view, hence the temporary
    // string.
    const auto found = templates_.find(std::string(name));
    return found == templates_.end() ? nullptr : found->second;
  }
  std::shared_ptr<engine::DataAsset> FindAsset(std::string_view name) const override {
    const auto found = assets_.find(std::string(name));
    return found == assets_.end() ? nullptr : found->second;
  }
  std::string_view PathScope() const override { return "the test world"; }

  std::map<std::string, engine::GameObject*> templates_;
  // Shares ownership, so an asset lives on here even when nothing else in the test holds it.
  std::map<std::string, std::shared_ptr<engine::DataAsset>> assets_;
};
