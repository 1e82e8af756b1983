#include <string>

#include "engine/ui/Image.h"
#include "game/ShippedBattleFixture.h"
#include "game/stratagems/SkillsListSO.h"
#include "game/ui/GameUI.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradesOverlay.h"

namespace {

// The shipped cards against the shipped upgrade tables: every level a
// stratagem can reach has its star, the ones reached are full and the one
// this pick gives is the half star.
class UpgradeCardsShippedTest : public ShippedBattleFixture {
 protected:
  // The card's stars as letters: F full, H half, E empty; hidden ones left out.
  static std::string Stars(const game::UpgradeButton& card) {
    std::string row;
    for (int s = 1;; ++s) {
      const engine::Transform* star = card.GetTransform().Find("Stars/Star" + std::to_string(s));
      if (!star) return row;
      if (!star->GetGameObject().ActiveSelf()) continue;
      const std::string& sprite = star->GetGameObject().GetComponent<engine::Image>()->Sprite().Name();
      row += sprite == "CardStarFull" ? 'F' : sprite == "CardStarHalf" ? 'H' : 'E';
    }
  }
};

TEST_F(UpgradeCardsShippedTest, EveryCardHasAStarForEachLevelOfItsTable) {
  ASSERT_NE(manager, nullptr);
  game::UpgradesOverlay* overlay = game::GameUI::Instance()->UpgradesOverlay();
  ASSERT_NE(overlay, nullptr);
  const auto cards = overlay->GetGameObject().GetComponentsInChildren<game::UpgradeButton>(true);
  ASSERT_FALSE(cards.empty());
  for (const auto& entry : manager->SkillsList()->Skills()) {
    const game::Skill& skill = *entry.Get();
    const int32_t levels = skill.MaxUpgrades() + 1;
    for (int32_t level = 0; level < levels; ++level) {
      SCOPED_TRACE(entry.Name() + " at level " + std::to_string(level));
      std::string expected(static_cast<size_t>(levels), 'E');
      expected.replace(0, static_cast<size_t>(level), static_cast<size_t>(level), 'F');
      expected[static_cast<size_t>(level)] = 'H';
      for (game::UpgradeButton* card : cards) {
        card->Setup(skill, level);
        EXPECT_EQ(Stars(*card), expected) << card->GetGameObject().Name();
      }
    }
  }
}

}  // namespace
