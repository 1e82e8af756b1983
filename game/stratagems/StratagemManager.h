#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/InlineFunction.h"
#include "game/player/StratagemDeploymentLink.h"
#include "game/stratagems/StratagemType.h"

namespace game {

class Player;
class Skill;
class SkillsListSO;

// The battle's stratagems: which are taken and at what level, what the
// level-up cards may offer, and the one deployment under way. A deployment
// runs while the soldier stands still; moving or picking another stratagem
// interrupts it, and once its time is over the copy places itself.
class StratagemManager final : public engine::Component, public StratagemDeploymentLink {
  ENGINE_COMPONENT(StratagemManager)

 public:
  // The first living manager wins; nullptr outside a battle.
  static StratagemManager* Instance();
  using SkillLevels = std::vector<std::pair<StratagemType, int32_t>>;

  // A taken stratagem rose one level; every live copy of it follows.
  static engine::Event<StratagemType>& OnSkillUpgraded();
  // A card was taken: the buttons show these stratagems, the cards go.
  static engine::Event<const SkillLevels&>& OnSkillsChanged();
  // A stratagem was called inside a mission area, where none may land.
  static engine::Event<>& OnRefusedInsideMission();

  // A level-up card was picked: resume the battle, take the stratagem at
  // level 1 or raise its level, refill the buttons and hide the cards.
  void UpgradeOrTakeStratagem(StratagemType stratagemType);
  // 0 when not taken.
  int32_t GetSkillLevel(StratagemType stratagemType) const;
  // The taken stratagems with their levels, in the order first taken.
  const SkillLevels& SkillsLevel() const { return _skillsLevel; }
  // The templates a level-up may offer: while fewer than `maxSkillCount` are
  // taken, every untaken one and every taken one below its cap; after that,
  // only taken ones below their cap. Skills-list order.
  void GetViableSkillsForUpgrade(int32_t maxSkillCount, std::vector<const Skill*>& viable) const;

  // A stratagem button was touched; `onDeployed` gets the cooldown in
  // seconds once the deployment finishes.
  void OnSkillClicked(StratagemType stratagemType, engine::InlineFunction<void(float)> onDeployed);

  // The copy being deployed, or nullptr.
  Skill* SkillTypeDeploying() const;
  int32_t MineDamage() const { return _mineDamage; }
  const SkillsListSO* SkillsList() const { return _skillsList.Get(); }

  // StratagemDeploymentLink: the soldier's deployment bar, and his moving.
  float DeploymentFinishedRatio() const override { return _deploymentFinishedRatio; }
  bool IsDeployingRedSkill() const override;
  const engine::Asset<engine::Sprite>& DeployingSkillIcon() const override;
  void DeploymentInterrupted() override;

  void Awake() override;
  void Start() override;
  void Reflect(engine::Reflector& r) override;

 private:
  void StartDeployment(const Skill& skillToInstantiate);
  void OnSkillDeployed();
  engine::Routine DeploymentCoroutine(float deploymentTime);

  int32_t _mineDamage = 0;
  engine::Asset<SkillsListSO> _skillsList;

  engine::Ref<Skill> _skillTypeDeploying;
  engine::RoutineHandle _deployCoroutine;
  engine::Ref<Player> _player;
  float _deploymentFinishedRatio = 0;
  engine::InlineFunction<void(float)> _buttonAction;
  // Called-in stratagems on the field at once, each listening for upgrades.
  static constexpr size_t CALLED_IN_ROOM = 64;
  std::vector<std::pair<StratagemType, int32_t>> _skillsLevel;
};

}  // namespace game
