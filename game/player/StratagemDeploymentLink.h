#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Registry.h"

namespace engine {
class Sprite;
}

namespace game {

// The deployment under way, as the soldier's deployment bar shows it. The
// stratagem manager (a component) registers itself when it wakes; with none
// registered, the bar stays empty and moving interrupts nothing.
class StratagemDeploymentLink : public engine::LivingSlot<StratagemDeploymentLink> {
 public:
  virtual ~StratagemDeploymentLink() = default;

  virtual float DeploymentFinishedRatio() const = 0;  // 0 to 1
  // The colour of the skill being deployed is red (else green).
  virtual bool IsDeployingRedSkill() const = 0;
  virtual const engine::Asset<engine::Sprite>& DeployingSkillIcon() const = 0;
  // The soldier moved: the manager stops the deployment and calls back
  // Player::StopDeployingStratagem().
  virtual void DeploymentInterrupted() = 0;
};

}  // namespace game
