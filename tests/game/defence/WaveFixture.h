#pragma once

#include <string>
#include <vector>

#include "game/defence/BattleFixture.h"
#include "game/defence/LevelWaveController.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/defence/Wave.h"
#include "game/defence/WaveTable.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyListSO.h"

// A battle whose director plays wave tables given as JSON, with scorpions
// and arachnoids in its enemy list.
class WaveFixture : public BattleFixture {
 protected:
  WaveFixture() {
    for (const char* kind : {"Enemy_01_Scorpion", "Enemy_02_Arachnoid"}) {
      game::Enemy& enemy = MakeTemplate(kind).AddComponent<game::Enemy>();
      Configure(enemy, std::string(R"({"_characterType": "Enemy", "_defaultHealth": 100, "_damage": 10,
          "_enemyType": ")") + kind + "\"}");
      if (!scorpion_) scorpion_ = &enemy;
    }
    MakeAsset<game::EnemyListSO>("Enemies", R"({"_list": ["Enemy_01_Scorpion", "Enemy_02_Arachnoid"]})");
    Configure(MakeTemplate("SpawnPoint").AddComponent<game::Wave>(), R"({"_enemyListSO": "Enemies"})");
    world.CreateObject("Base").AddComponent<game::Tower>();
  }

  // The director, with one level wave controller per table, started;
  // `directorFields` adds fields to its JSON (`"_enemiesPerCycle": 0.5, `).
  game::TowerDefenseManager& StartBattle(const std::vector<std::string>& tables,
                                         const std::string& directorFields = "") {
    std::string controllers;
    for (size_t i = 0; i < tables.size(); ++i) {
      const std::string name = "Level" + std::to_string(i + 1);
      MakeAsset<game::WaveTable>(name, tables[i]);
      engine::GameObject& level = world.CreateObject(name);
      level.SetActive(false);  // wakes, as from a loaded scene, with its fields set
      Configure(level.AddComponent<game::LevelWaveController>(),
                R"({"_waveTable": ")" + name + R"(", "_spawnPointPrefab": "SpawnPoint"})");
      controllers += (i ? ", \"" : "\"") + name + "\"";
    }
    auto& director = world.CreateObject("Director").AddComponent<game::TowerDefenseManager>();
    Configure(director, "{" + directorFields + R"("_tower": "Base", "_levelWaveControllers": [)" + controllers + "]}");
    world.Frame();  // its Start
    return director;
  }

  // A table of waves with the given durations, each with one empty spawn point.
  static std::string EmptyWaves(const std::vector<int>& durations) {
    std::string waves;
    for (int duration : durations) {
      waves += (waves.empty() ? "" : ", ") + std::string(R"({"waveDuration": )") + std::to_string(duration) +
               R"(, "spawnPoints": [{"position": [0, 0, 25]}]})";
    }
    return R"({"_waves": [)" + waves + "]}";
  }

  // One creature alive, to hold a wave open; killed with Kill.
  game::Enemy& Holdout() {
    game::Enemy& enemy = engine::Instantiate(*scorpion_, {0, 0, 20}, {1, 0, 0, 0});
    world.Frame();
    return enemy;
  }
  static void Kill(game::Enemy& enemy) { enemy.TakeDamage(100000, game::CharacterType::Player, std::nullopt, false); }
  static void KillAll() {
    const auto living = game::Enemy::Entities();
    for (game::Enemy* enemy : living) Kill(*enemy);
  }

 private:
  game::Enemy* scorpion_ = nullptr;
};
