/*
 * Deals level-up cards in a running battle and checks which stratagems they offer, what they show
 * and what a touch on them does. The tests register their skills, start the battle with its HUD
 * and then open the cards, either directly or through the level-up event. Results are read back
 * from the cards in the scene, the manager's skill levels, the time scale and the game mode. The
 * random deal, the tutorial's fixed deal and the case with nothing left to deal are covered apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "StratagemUiFixture.h"
#include "game/flow/GameMode.h"
#include "game/progression/LevelUpManager.h"

namespace {

using game::StratagemType;
using stratagemtest::StratagemUiFixture;

// The level-up card overlay over the stratagem battle. Normal battles deal
// shuffled cards; the first battle deals the tutorial's fixed set.
class UpgradeCardsTest : public StratagemUiFixture {
 protected:
  // The card at level n describes step n - 1, so level 1 reads "Cooldown -3 s". The second step
  // holds two upgrades to pin down that a card shows the description of the last one.
  static constexpr const char* SENTRY_STEPS = R"([
      {"UpgradeList": [{"_type": "ModifyCooldown", "_description": "Cooldown -3 s"}]},
      {"UpgradeList": [{"_type": "ModifyDamage", "_description": "ignored, not the step's last"},
                       {"_type": "ModifyDamage", "_description": "+25% damage"}]},
      {"UpgradeList": [{"_type": "Special", "_description": "Second gun"}]}])";

  void AddSkills(std::initializer_list<const char*> types) {
    // The std::string makes this a comparison of text; two const char pointers would be compared
    // by address. Types other than Sentry get an empty step list and so have nothing to offer
    // after their first pick.
    for (const char* type : types) AddCardSkill(type, type == std::string("Sentry") ? SENTRY_STEPS : "[]");
  }
  // The stratagems on the shown cards, in card order.
  std::vector<StratagemType> Dealt() const {
    std::vector<StratagemType> dealt;
    for (int i = 0; i < CARDS; ++i) {
      // Hidden cards are skipped, so a position in the result matches the card's index only while
      // no card before it is hidden.
      if (CardShown(i)) dealt.push_back(Card(i).ShownSkill()->stratagemType);
    }
    return dealt;
  }
  // A finger on the card: a card that cannot be picked ignores it.
  void TouchCard(int i) { world.Find(CardPath(i))->GetComponent<engine::Button>()->OnPointerClick({}); }
  // Raises the event itself instead of opening the cards, so the pause and the resume around the
  // showing are tested along with the deal.
  void LevelUp() { game::LevelUpManager::OnNewLevel().Invoke(1); }
};

TEST_F(UpgradeCardsTest, FewerViableSkillsThanCardsHideTheRest) {
  AddSkills({"Sentry", "Barricade"});
  StartBattleWithHud();
  ShowCards();
  const std::vector<StratagemType> dealt = Dealt();
  EXPECT_FALSE(CardShown(2));
  EXPECT_FALSE(CardShown(3));
  // The deal order is random, so the two are compared as sets. With the last two cards hidden, a
  // set of two also proves that neither stratagem was dealt twice.
  EXPECT_EQ(std::set<StratagemType>(dealt.begin(), dealt.end()),
            (std::set<StratagemType>{StratagemType::Sentry, StratagemType::Barricade}));
}

TEST_F(UpgradeCardsTest, MoreViableSkillsThanCardsAreDealtAtRandomEachOnceAndSeedsRepeat) {
  AddSkills({"Sentry", "Barricade", "Mine", "AcidPool", "OrbitalStrike", "SentryViolet"});
  StartBattleWithHud();
  auto deal = [this](uint64_t seed) {
    // Seeding right before the showing makes the deal depend on the seed alone, not on random
    // numbers drawn earlier.
    engine::Random::InitState(seed);
    ShowCards();
    std::vector<StratagemType> dealt = Dealt();
    hud->ShowUpgradesOverlay(false);
    return dealt;
  };
  std::set<std::vector<StratagemType>> deals;
  std::set<StratagemType> everDealt;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<StratagemType> dealt = deal(seed);
    ASSERT_EQ(dealt.size(), 4u);
    // A set drops duplicates, so it keeps the size of 4 only if the four cards all differ.
    EXPECT_EQ(std::set<StratagemType>(dealt.begin(), dealt.end()).size(), 4u) << "no stratagem twice";
    // The second deal comes after another showing, so it also fails if one deal leaves an order
    // behind that the next one starts from.
    EXPECT_EQ(deal(seed), dealt) << "the same seed deals the same cards";
    deals.insert(dealt);
    everDealt.insert(dealt.begin(), dealt.end());
  }
  // Two seeds may happen to give the same deal, so no more is asked than that the twelve deals are
  // not all alike.
  EXPECT_GT(deals.size(), 1u);
  // Six skills compete for four cards. A shuffle among just the first four of the list would pass
  // the checks above but leave two skills undealt here.
  EXPECT_EQ(everDealt.size(), 6u) << "the last skills of the list get dealt too";
}

TEST_F(UpgradeCardsTest, CardShowsTheTitleUpperCasedTheNextStepAndTheLevelAsStars) {
  AddSkills({"Sentry"});  // three steps: four levels, so the fifth star stays hidden
  StartBattleWithHud();
  struct Case {
    int level;
    const char* description;
    const char* stars;
  };
  // Stars read from left to right: F for a level reached, H for the one this pick gives, E for
  // those still to come and - for a hidden star. At level 2 that makes two full, one half, one
  // empty and one hidden: "FFHE-".
  const Case cases[] = {{0, "Calls in a Sentry", "HEEE-"},
                        {1, "Cooldown -3 s", "FHEE-"},
                        {2, "+25% damage", "FFHE-"},
                        {3, "Second gun", "FFFH-"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Each pass takes the skill once more on top of the earlier passes, so the rows must run up
    // from level 0 without a gap.
    if (c.level > 0) Take(StratagemType::Sentry);
    ShowCards();
    EXPECT_EQ(CardText(0, "Title"), "THE SENTRY");
    EXPECT_EQ(CardText(0, "Description"), c.description);
    EXPECT_EQ(CardStars(0), c.stars);
    hud->ShowUpgradesOverlay(false);
  }
}

TEST_F(UpgradeCardsTest, EachShowingPutsOneFreshIconCopyOnTheCard) {
  AddSkills({"Sentry"});
  StartBattleWithHud();
  ShowCards();
  hud->ShowUpgradesOverlay(false);
  ShowCards();
  // The icons are counted after a frame has passed, so an old icon whose removal waits for the end
  // of the frame would not be taken for a second one.
  RunFrames(1);
  const std::vector<game::SkillIcon*> icons = IconsOn(CardPath(0) + "/Icon");
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0]->StratagemType(), StratagemType::Sentry);
  EXPECT_EQ(icons[0]->GetTransform().LocalScale(), glm::vec3(game::UpgradeButton::ICON_SCALE));
}

TEST_F(UpgradeCardsTest, LevelUpPausesAndPickingACardTakesItResumesAndFillsTheBar) {
  AddSkills({"Sentry", "Barricade"});
  StartBattleWithHud();
  LevelUp();
  ASSERT_TRUE(CardsShown());
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  // Which skill lies on the first card is up to the shuffle, so it is noted before the touch
  // closes the cards.
  const StratagemType picked = Card(0).ShownSkill()->stratagemType;

  TouchCard(0);
  EXPECT_EQ(manager->GetSkillLevel(picked), 1);
  EXPECT_FALSE(CardsShown());
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_EQ(battle->CurrGameMode(), game::GameMode::gameIsOn);
  EXPECT_EQ(Slot(0).StratagemType(), picked);
  EXPECT_TRUE(world.Find("HUD/Bar")->ActiveSelf());
  EXPECT_FALSE(CardPickable(0)) << "no second pick from the same card";

  LevelUp();
  const int again = Card(0).ShownSkill()->stratagemType == picked ? 0 : 1;
  EXPECT_TRUE(CardPickable(again)) << "a new showing makes every card pickable";
}

// A level-up with nothing left to offer must not leave the battle paused
// behind an overlay without cards.
TEST_F(UpgradeCardsTest, NothingLeftToOfferClosesTheCardsAndTheBattleGoesOn) {
  AddSkills({"Barricade"});  // no steps: level 1 is its last
  StartBattleWithHud();
  Take(StratagemType::Barricade);
  LevelUp();
  EXPECT_FALSE(CardsShown());
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_EQ(battle->CurrGameMode(), game::GameMode::gameIsOn);
}

TEST_F(UpgradeCardsTest, FirstBattleDealsTheTutorialCardsOfWhichOnlyTheSecondCanBePicked) {
  AddSkills({"Sentry", "Barricade", "Mine", "AcidPool", "OrbitalStrike"});
  // The value 0 is what leads to the tutorial's fixed deal here. It is stored before the battle
  // starts.
  game::PlayerPrefsManager::SetIsTutorial(0);
  StartBattleWithHud();
  LevelUp();
  // Compared as a vector because the tutorial's order is fixed, and it is not the order the skills
  // were added in. OrbitalStrike is available too but must stay out of the deal.
  EXPECT_EQ(Dealt(), (std::vector<StratagemType>{StratagemType::Sentry, StratagemType::Mine,
                                                 StratagemType::Barricade, StratagemType::AcidPool}));
  for (int i = 0; i < CARDS; ++i) EXPECT_EQ(CardPickable(i), i == 1) << i;
  TouchCard(0);
  EXPECT_TRUE(CardsShown());
  TouchCard(1);
  EXPECT_FALSE(CardsShown());
  EXPECT_EQ(manager->GetSkillLevel(StratagemType::Mine), 1);
}

TEST_F(UpgradeCardsTest, TutorialNeedsOneStratagemPerCard) {
  // Two names for four cards. The list is shortened before the battle is built from it.
  tutorialAbilities = {"Sentry", "Mine"};
  AddSkills({"Sentry"});
  try {
    StartBattleWithHud();
    // Both calls stand inside the try, so the exception is caught whichever of them raises it.
    // FAIL is reached only if neither does.
    world.Find("HUD/Overlay")->GetComponent<game::UpgradesOverlay>()->OnLoaded();
    FAIL() << "a short tutorial list was accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "_tutorialAbilities: expected one stratagem per card (4), got 2");
  }
}

}  // namespace
