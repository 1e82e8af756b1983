#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "game/defence/BattleFixture.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/enemies/Enemy.h"

// A battle with its director, the base at the origin and the soldier, where
// creatures are made from a template configured per test.
class EnemyFixture : public BattleFixture {
 protected:
  EnemyFixture() {
    engine::GameObject& base = world.CreateObject("Base");
    tower = &base.AddComponent<game::Tower>();
    engine::GameObject& director = world.CreateObject("Director");
    Configure(director.AddComponent<game::TowerDefenseManager>(), R"({"_tower": "Base"})");
    soldier = &MakeSoldier({0, 0, -30});
  }

  // A creature of the given designer fields, started at `at`.
  game::Enemy& Spawn(const glm::vec3& at, const std::string& fields = "{}") {
    engine::GameObject& prototype = MakeTemplate("Creature" + std::to_string(++made_));
    game::Enemy& enemy = prototype.AddComponent<game::Enemy>();
    Configure(enemy, R"({"_characterType": "Enemy", "_defaultHealth": 30, "_damage": 6})");
    Configure(enemy, fields);
    game::Enemy& spawned = engine::Instantiate(enemy, at, glm::quat(1, 0, 0, 0));
    world.Frame();  // its Start
    return spawned;
  }

  game::Tower* tower = nullptr;
  Dummy* soldier = nullptr;

 private:
  int made_ = 0;
};
