#include "game/stratagems/StratagemManager.h"

#include <algorithm>

#include "engine/audio/CueBus.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"
#include "game/stratagems/Skill.h"
#include "game/stratagems/SkillsListSO.h"

namespace game {
namespace {

struct StratagemEvents {
  engine::Event<StratagemType> onSkillUpgraded;
  engine::Event<const StratagemManager::SkillLevels&> onSkillsChanged;
  engine::Event<> onRefusedInsideMission;
};

}  // namespace

StratagemManager* StratagemManager::Instance() { return engine::Living<StratagemManager>().Get(); }

engine::Event<StratagemType>& StratagemManager::OnSkillUpgraded() { return engine::Shared<StratagemEvents>().onSkillUpgraded; }

engine::Event<const StratagemManager::SkillLevels&>& StratagemManager::OnSkillsChanged() {
  return engine::Shared<StratagemEvents>().onSkillsChanged;
}

engine::Event<>& StratagemManager::OnRefusedInsideMission() {
  return engine::Shared<StratagemEvents>().onRefusedInsideMission;
}

void StratagemManager::Awake() {
  if (engine::ClaimLiving(*this)) StratagemDeploymentLink::Register(*this);
}

void StratagemManager::Start() {
  if (const GameManager* battle = GameManager::Instance()) _player = battle->Player();
  // A stratagem taken mid-battle, or called in, grows no list.
  if (const SkillsListSO* skills = _skillsList.Get()) _skillsLevel.reserve(skills->Skills().size());
  OnSkillUpgraded().Reserve(CALLED_IN_ROOM);
}

void StratagemManager::UpgradeOrTakeStratagem(StratagemType stratagemType) {
  // The level-up paused the battle.
  if (GameManager* battle = GameManager::Instance()) {
    battle->PauseGame(false);
  } else {
    engine::Time::SetTimeScale(1);
  }
  auto taken = std::ranges::find(_skillsLevel, stratagemType, &std::pair<StratagemType, int32_t>::first);
  if (taken != _skillsLevel.end()) {
    ++taken->second;
    OnSkillUpgraded().Invoke(stratagemType);
  } else {
    _skillsLevel.emplace_back(stratagemType, 1);
  }
  OnSkillsChanged().Invoke(_skillsLevel);
}

int32_t StratagemManager::GetSkillLevel(StratagemType stratagemType) const {
  auto taken = std::ranges::find(_skillsLevel, stratagemType, &std::pair<StratagemType, int32_t>::first);
  return taken == _skillsLevel.end() ? 0 : taken->second;
}

// A stratagem may be offered until it reaches level MaxUpgrades + 1; once
// the bar is full, only the taken ones can still rise.
void StratagemManager::GetViableSkillsForUpgrade(int32_t maxSkillCount, std::vector<const Skill*>& viable) const {
  viable.clear();
  const SkillsListSO* skills = _skillsList.Get();
  if (!skills) return;
  auto offer = [&](const Skill* skill) {
    if (skill && GetSkillLevel(skill->stratagemType) <= skill->MaxUpgrades()) viable.push_back(skill);
  };
  if (static_cast<int32_t>(_skillsLevel.size()) < maxSkillCount) {
    for (const engine::Template<Skill>& skill : skills->Skills()) offer(skill.Get());
  } else {
    for (const auto& [stratagemType, level] : _skillsLevel) offer(skills->GetSkill(stratagemType));
  }
}

void StratagemManager::OnSkillClicked(StratagemType stratagemType, engine::InlineFunction<void(float)> onDeployed) {
  const Skill* deploying = _skillTypeDeploying.Get();
  if (deploying && deploying->stratagemType == stratagemType) return;  // keeps the first click's progress
  const Player* soldier = _player.Get();
  if (soldier && soldier->IsInsideMissionArea()) {
    OnRefusedInsideMission().Invoke();
    return;
  }
  const Skill* skill = _skillsList ? _skillsList->GetSkill(stratagemType) : nullptr;
  if (!skill) return;  // buttons exist only for stratagems with a template
  // Stored first, so that a deployment that ends or is called off inside
  // StartDeployment settles this button's callback, not a stale one.
  _buttonAction = std::move(onDeployed);
  StartDeployment(*skill);
}

Skill* StratagemManager::SkillTypeDeploying() const { return _skillTypeDeploying.Get(); }

bool StratagemManager::IsDeployingRedSkill() const {
  const Skill* deploying = _skillTypeDeploying.Get();
  return deploying && deploying->GetSkillColor() == SkillColor::Red;
}

const engine::Asset<engine::Sprite>& StratagemManager::DeployingSkillIcon() const {
  static const engine::Asset<engine::Sprite> kNoIcon;
  const Skill* deploying = _skillTypeDeploying.Get();
  return deploying ? deploying->SkillIconSprite() : kNoIcon;
}

void StratagemManager::StartDeployment(const Skill& skillToInstantiate) {
  // The soldier stays in his deploying state: the new copy sets it again.
  if (Skill* interrupted = _skillTypeDeploying.Get()) interrupted->OnDeploymentInterrupted();
  Skill& copy = engine::Instantiate(skillToInstantiate);
  const engine::Ref<Skill> placing(copy);
  _skillTypeDeploying = placing;
  copy.Init();
  engine::RaiseCue(copy.GetGameObject(), "Call");
  if (Player* soldier = _player.Get()) soldier->StartDeployingStratagem();
  if (_deployCoroutine) StopRoutine(_deployCoroutine);
  _deployCoroutine = StartRoutine(DeploymentCoroutine(copy.CurrDeploymentTime()));
  if (Skill* stillPlacing = placing.Get()) stillPlacing->StartDeployment();
}

// Counts scaled time, so a paused battle holds the deployment where it is.
engine::Routine StratagemManager::DeploymentCoroutine(float deploymentTime) {
  const double start = engine::Time::GameTime();
  for (double elapsed = 0; elapsed < deploymentTime; elapsed = engine::Time::GameTime() - start) {
    _deploymentFinishedRatio = static_cast<float>(elapsed / deploymentTime);
    co_await engine::NextFrame();
  }
  OnSkillDeployed();
  co_await engine::NextFrame();
}

void StratagemManager::OnSkillDeployed() {
  // Destruction waits for the end of the frame, so the copy can still be
  // read after it has acted, even if it removed itself.
  Skill* deployed = _skillTypeDeploying.Get();
  if (deployed) engine::RaiseCue(deployed->GetGameObject(), "Deploy");
  if (deployed) deployed->OnSkillDeployed();
  if (Player* soldier = _player.Get()) soldier->OnStratagemDeployed();
  const float cooldown = deployed ? deployed->CurrCooldownTime : 0;
  engine::InlineFunction<void(float)> buttonAction = std::exchange(_buttonAction, nullptr);
  _skillTypeDeploying.Reset();
  if (buttonAction) buttonAction(cooldown);
}

void StratagemManager::DeploymentInterrupted() {
  if (Skill* deploying = _skillTypeDeploying.Get()) deploying->OnDeploymentInterrupted();
  if (_deployCoroutine) StopRoutine(_deployCoroutine);
  if (Skill* remaining = _skillTypeDeploying.Get()) engine::Destroy(remaining);
  _skillTypeDeploying.Reset();
  if (Player* soldier = _player.Get()) soldier->StopDeployingStratagem();
  _buttonAction = nullptr;
}

void StratagemManager::Reflect(engine::Reflector& r) {
  r.Field("_mineDamage", _mineDamage);
  r.Field("_skillsList", _skillsList);
}

}  // namespace game
