#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"
#include "engine/services/SettingsStore.h"
#include "game/enemies/Enemy.h"
#include "game/flow/MetaManager.h"
#include "game/flow/PlayerPrefsManager.h"
#include "game/player/BattleLink.h"
#include "game/player/Player.h"
#include "support/ShippedTypes.h"

// The shipped battle of level 1, past its tutorial, two frames in: the
// numbers and the wiring as a player meets them.
class ShippedBattleFixture : public ::testing::Test {
 protected:
  ShippedBattleFixture() {
    RegisterShippedTypes();
    engine::SettingsStore::OpenInMemory();
    game::PlayerPrefsManager::SetIsTutorial(1);
    game::PlayerPrefsManager::SetCurrentLevel(1);
    store.Load(OUTPOST_DATA_DIR);
    world.CreateObject("Meta").AddComponent<game::MetaManager>();  // the main menu was passed through
    store.BuildScene("GameScene");
    world.RunFrames(2);
    soldier = game::BattleLink::CurrentSoldier();
  }
  ~ShippedBattleFixture() override {
    game::Enemy::Entities().clear();
    engine::SettingsStore::OpenInMemory();
    engine::Layers::Reset();
  }

  engine::World world;
  engine::ResourceStore& store = engine::ResourceStore::Current();
  game::Player* soldier = nullptr;
};
