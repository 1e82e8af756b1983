#pragma once

#include "FieldSetter.h"
#include "engine/core/Engine.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/common/DefenceBattleLink.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/player/CharacterBase.h"
#include "game/player/Player.h"

// The battle as the camera and the ring see it: it names the soldier.
class SoldierBattle final : public engine::Component, public game::DefenceBattleLink {
  ENGINE_COMPONENT(SoldierBattle)

 public:
  engine::Ref<game::Player> soldier;

  bool IsGameOn() const override { return true; }
  game::CharacterBase* Soldier() const override { return soldier.Get(); }
  void LevelCompleted(int32_t) override {}
};

// A soldier steered with the keys who runs on the spot (he has no body), in
// a battle past its tutorial.
class SoldierFixture {
 public:
  static constexpr glm::vec3 START{2, 0, -6};

  SoldierFixture() {
    engine::SettingsStore::OpenInMemory();
    game::PlayerPrefsManager::SetIsTutorial(1);
    auto& battle = world.CreateObject("Battle").AddComponent<SoldierBattle>();
    game::DefenceBattleLink::Register(battle);
    auto& joystick = world.CreateObject("Joystick").AddComponent<engine::FloatingJoystick>();
    engine::GameObject& object = world.CreateObject("Soldier");
    object.GetTransform().SetPosition(START);
    soldier = &object.AddComponent<game::Player>();
    FieldSetter::Set(*soldier, "floatingJoystick", joystick);
    battle.soldier.Reset(soldier);
  }
  ~SoldierFixture() { engine::SettingsStore::OpenInMemory(); }

  void Hold(engine::Key key) { world.PushInput({engine::InputEventType::KeyDown, 0, {}, key}); }
  void Release(engine::Key key) { world.PushInput({engine::InputEventType::KeyUp, 0, {}, key}); }

  engine::World world;
  game::Player* soldier = nullptr;
};
