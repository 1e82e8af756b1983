/*
 * Plays the orbital strike and the mines with the shipped data, to check the balance that the
 * player meets and not exact numbers. Creatures are placed at offsets from the soldier, the
 * stratagem is deployed, and after a short wait the tests look at who is still alive.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/enemies/Enemy.h"
#include "game/stratagems/StratagemMine.h"
#include "game/ShippedBattleFixture.h"

namespace {

using game::StratagemType;

// The shipped strike and mines against shipped scorpions.
class OrbitalAndMinesShippedTest : public ShippedBattleFixture {
 protected:
  // Looks at root objects only, which is where thrown mines lie; a used-up mine drops out of the
  // count.
  size_t MinesLying() const {
    size_t count = 0;
    for (const engine::GameObject* root : world.RootObjects()) {
      if (root->GetComponent<game::StratagemMine>()) ++count;
    }
    return count;
  }
};

TEST_F(OrbitalAndMinesShippedTest, AStrikeClearsAScorpionPackAndSparesOneFarOff) {
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(soldier, nullptr);
  const glm::vec3 pack = soldier->GetTransform().Position() + glm::vec3(6, 0, 0);
  std::vector<game::Enemy*> members;
  // All within 1.5 m of the pack's centre, while the straggler stands 6 m from it.
  for (const glm::vec3& offset : {glm::vec3(-1.2f, 0, 0), glm::vec3(0), glm::vec3(1.5f, 0, 0),
                                  glm::vec3(0, 0, 1.5f), glm::vec3(0, 0, -1.5f)}) {
    members.push_back(&Scorpion(pack + offset));
  }
  game::Enemy& straggler = Scorpion(pack + glm::vec3(6, 0, 0));
  world.RunFrames(1);
  ASSERT_TRUE(Deploy(StratagemType::OrbitalStrike));
  RunSeconds(0.2);
  for (const game::Enemy* member : members) EXPECT_FALSE(member->IsAlive());
  EXPECT_TRUE(straggler.IsAlive());
  ASSERT_EQ(cooldowns.size(), 1u);
  // The strike is the focus of a whole battle for some players: several a wave, never a stream.
  EXPECT_GE(cooldowns[0], 3);
  EXPECT_LE(cooldowns[0], 10);
}

TEST_F(OrbitalAndMinesShippedTest, AMineKillsTheScorpionThatStepsOnIt) {
  ASSERT_TRUE(Deploy(StratagemType::Mine));
  RunSeconds(0.5);  // the mines land and arm
  ASSERT_EQ(MinesLying(), 4u);
  const glm::vec3 feet = soldier->GetTransform().Position();
  // Two metres east is where one of the four mines lands. The bystander is 4 m from that mine and
  // about 2.8 m from the southern one.
  game::Enemy& victim = Scorpion(feet + glm::vec3(2, 0, 0));
  game::Enemy& bystander = Scorpion(feet + glm::vec3(2, 0, -4));
  RunSeconds(0.6);
  EXPECT_FALSE(victim.IsAlive());
  EXPECT_EQ(MinesLying(), 3u) << "the mine under it went off";
  EXPECT_TRUE(bystander.IsAlive());
}

}  // namespace
