#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "game/stratagems/StratagemType.h"

namespace game {

class Skill;
class SkillsListSO;
class UpgradeButton;

// The level-up card overlay: while it is shown the battle is paused and the
// cards offer stratagems to take or raise. In the guided first battle it
// shows a fixed set, of which only the second card can be picked.
class UpgradesOverlay final : public engine::Component {
  ENGINE_COMPONENT(UpgradesOverlay)

 public:
  // The most stratagems the player can own in a battle.
  static constexpr int32_t MAX_SKILLS_COUNT = 4;
  static constexpr size_t TUTORIAL_PICKABLE_CARD = 1;

  // The guided battle's cards are dealt.
  static engine::Event<>& OnTutorialCardsDealt();

  // Fills the cards; runs each time the overlay is shown.
  void SetupButtons();

  void OnEnable() override;
  void Reflect(engine::Reflector& r) override;
  void OnLoaded() override;

 private:
  void SetupTutorialButtons();
  void SetupShuffledButtons();

  std::vector<engine::Ref<UpgradeButton>> _upgradeButtons;
  // The deal's lists, kept between level-ups.
  std::vector<const Skill*> _viable;
  std::vector<std::pair<int32_t, const Skill*>> _shuffled;
  engine::Asset<SkillsListSO> _skillsList;
  std::vector<StratagemType> _tutorialAbilities;
  bool _tutorial = false;
};

}  // namespace game
