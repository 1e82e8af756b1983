#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"
#include "engine/services/Analytics.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameManager.h"
#include "game/flow/MetaManager.h"
#include "game/player/Player.h"
#include "game/progression/LevelUpManager.h"
#include "game/tutorial/TutorialCanvasManager.h"
#include "game/tutorial/TutorialContainerManager.h"
#include "game/ui/ButtonStratagem.h"
#include "game/ui/ButtonsStratagemContainer.h"
#include "game/ui/GameUI.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradesOverlay.h"
#include "support/ShippedTypes.h"
#include "support/TempFolder.h"

// The shipped first battle on a fresh save: the tutorial runs. The player's
// hands are touches in the world's input queue, as a thumb gives them; the
// publisher's events go to a scratch folder where a test can read them.
class TutorialFixture : public ::testing::Test {
 protected:
  static constexpr int32_t STICK_FINGER = 0;
  static constexpr int32_t TAP_FINGER = 1;
  static constexpr int32_t LETHAL = 100000;
  inline static const glm::vec3 NEAR_FEET{0.5f, 0, 0.5f};
  inline static const glm::vec3 OUT_OF_REACH{0, 0, 12};

  TutorialFixture() {
    RegisterShippedTypes();
    engine::SettingsStore::OpenInMemory();
    engine::Analytics::Open(scratch_.Path());
    engine::ResourceStore& store = engine::ResourceStore::Current();
    store.Load(OUTPOST_DATA_DIR);
    // A fresh save goes from the main menu straight into the battle.
    world.CreateObject("Meta").AddComponent<game::MetaManager>();
    world.RunFrames(3);
  }
  ~TutorialFixture() override {
    engine::Time::SetTimeScale(1);
    engine::SettingsStore::OpenInMemory();
    engine::Layers::Reset();
  }

  game::TutorialContainerManager* Tutorial() const { return game::TutorialContainerManager::Current(); }
  game::TutorialCanvasManager& Canvas() const { return *engine::Living<game::TutorialCanvasManager>(); }
  game::Player& Soldier() const { return *game::GameManager::Instance()->Player(); }
  game::UpgradesOverlay& Overlay() const { return *game::GameUI::Instance()->UpgradesOverlay(); }
  bool Paused() const { return engine::Time::TimeScale() == 0; }

  // One frame at a time; `afterEachFrame`, when set, looks at every frame.
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      world.Frame();
      if (afterEachFrame) afterEachFrame();
    }
  }
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

  // --- touches ---
  void Push(engine::InputEventType type, int32_t finger, glm::vec2 at) {
    engine::InputEvent event;
    event.type = type;
    event.pointerId = finger;
    event.position = at;
    world.PushInput(event);
  }
  // A tap in the middle of `target`, and the frame that reads it.
  void Tap(const engine::GameObject& target) {
    const glm::vec2 middle(target.GetComponent<engine::RectTransform>()->WorldCenter());
    Push(engine::InputEventType::PointerDown, TAP_FINGER, middle);
    Push(engine::InputEventType::PointerUp, TAP_FINGER, middle);
    RunFrames(1);
  }
  // The thumb held on the joystick, pushed fully along `direction` (screen
  // axes) for `seconds`, then lifted.
  void Run(glm::vec2 direction, double seconds) {
    const engine::FloatingJoystick& stick = *Soldier().floatingJoystick;
    const glm::vec2 centre(stick.GetGameObject().GetComponent<engine::RectTransform>()->WorldCenter());
    const auto ring = stick.Background()->WorldCorners();
    const float reach = (ring[2].x - ring[0].x) * 0.5f;
    Push(engine::InputEventType::PointerDown, STICK_FINGER, centre);
    Push(engine::InputEventType::PointerMove, STICK_FINGER, centre + glm::normalize(direction) * reach);
    RunSeconds(seconds);
    Push(engine::InputEventType::PointerUp, STICK_FINGER, centre + glm::normalize(direction) * reach);
    RunFrames(1);
  }

  // --- the HUD ---
  game::ButtonStratagem& Slot(int index) const {
    const auto slots =
        game::GameUI::Instance()->ButtonsStratagemContainer()->GetGameObject().GetComponentsInChildren<game::ButtonStratagem>(true);
    return *slots.at(static_cast<size_t>(index));
  }
  bool SlotTouchable(int index) const {
    const game::ButtonStratagem& slot = Slot(index);
    return !slot.IsEmpty() && slot.Button()->IsInteractable() &&
           slot.GetGameObject().ActiveInHierarchy();
  }
  game::UpgradeButton& Card(int index) const {
    const auto cards = Overlay().GetGameObject().GetComponentsInChildren<game::UpgradeButton>(true);
    return *cards.at(static_cast<size_t>(index));
  }
  bool OverlayShown() const { return game::GameUI::Instance()->IsUpgradeOverlayShown(); }
  std::string Message() const {
    const engine::GameObject* text = world.Find("HUD/Message/Container/Text");
    return text->GetComponent<engine::Text>()->GetText();
  }

  // --- the creatures ---
  // Every creature killed out of his reach as soon as it comes, so he picks
  // up no crystal, until all of the released waves have come.
  void WipeOutTheWaveFarOff() {
    for (int frame = 0; frame < 60 * 20 && !Tutorial()->AreReleasedWavesSpawned(); ++frame) {
      KillEveryCreature(OUT_OF_REACH, 1);
    }
    ASSERT_TRUE(Tutorial()->AreReleasedWavesSpawned());
    KillEveryCreature(OUT_OF_REACH, 2);
  }
  // Runs until the released tutorial wave has made all of its creatures.
  void WaitForTheWave() {
    for (int frame = 0; frame < 60 * 20 && !Tutorial()->AreReleasedWavesSpawned(); ++frame) RunFrames(1);
    ASSERT_TRUE(Tutorial()->AreReleasedWavesSpawned());
  }
  // Every living creature killed where `offset` from the soldier puts it:
  // close by he picks its crystal up, far off he does not.
  void KillEveryCreature(glm::vec3 offset = NEAR_FEET, int framesAfter = 60) {
    const std::vector<game::Enemy*> living(game::Enemy::Entities().begin(), game::Enemy::Entities().end());
    const glm::vec3 soldier = Soldier().GetTransform().Position();
    for (game::Enemy* enemy : living) {
      enemy->GetTransform().SetPosition(soldier + offset);
      enemy->TakeDamage(LETHAL, game::CharacterType::Player, std::nullopt, false);
    }
    RunFrames(framesAfter);  // the crystals fly in
  }
  // Just the XP the next level takes, as from a crystal.
  void GainALevel() {
    game::LevelUpManager& levels = *game::LevelUpManager::Instance();
    const float needed = static_cast<float>(levels.GetNeededLevelXp(levels.CurrentLevel()));
    levels.AddXp(static_cast<int32_t>(std::ceil((1 - levels.GetNextLevelXpRatio()) * needed)));
    RunFrames(1);
  }

  // Plays as a player who does what the hints say: runs at the joystick
  // hint, takes the pointed card, touches the pointed stratagem once it can
  // be touched, and wipes each wave out once all of it has come. Stops when
  // the tutorial is saved as done, or after `limitSeconds` of frames.
  void FollowTheHints(double limitSeconds) {
    for (int frame = 0; frame < static_cast<int>(limitSeconds * 60) && game::PlayerPrefsManager::IsTutorial() == 0;
         ++frame) {
      game::TutorialContainerManager* tutorial = Tutorial();
      if (Canvas().IsSwerveTutorialShown()) {
        Run({1, 0}, 0.3);
      } else if (OverlayShown()) {
        Tap(Card(1).GetGameObject());
      } else if (Canvas().IsHandShown() && SlotTouchable(0)) {
        Tap(Slot(0).GetGameObject());
      } else if (!game::Enemy::Entities().empty() && tutorial && tutorial->AreReleasedWavesSpawned()) {
        KillEveryCreature();
      } else {
        RunFrames(1);
      }
    }
  }

  // Steps 1 to 5: he runs, wipes the first wave out at his feet, takes the
  // pointed card and touches the stratagem it gave him.
  void TouchTheFirstStratagem() {
    Run({1, 0}, 0.3);
    WaitForTheWave();
    KillEveryCreature();
    ASSERT_TRUE(OverlayShown()) << "the first wave gives the first card";
    Tap(Card(1).GetGameObject());
    ASSERT_TRUE(Canvas().IsHandShown());
    Tap(Slot(0).GetGameObject());
    ASSERT_EQ(Tutorial()->WaveCount(), 2);
  }

  int EventCount(const std::string& event) const {
    std::ifstream lines(scratch_.Path() / engine::Analytics::kFileName);
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += nlohmann::json::parse(line)["event"] == event;
    return count;
  }

  TempFolder scratch_;  // first made, last gone: the world's events may still come
  engine::World world;
  std::function<void()> afterEachFrame;
};
