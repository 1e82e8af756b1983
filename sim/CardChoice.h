#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace game {
class Skill;
}

namespace sim {

// Which level-up card the autopilot's player takes. By default a new
// player's liking; with a focus (a stratagem's template name, such as
// "SkillOrbitalStrike") he takes that stratagem and its raises whenever they
// are dealt, and leaves the sentry, which otherwise carries most battles,
// for last: a focused battle shows what the one stratagem is worth.
class CardChoice {
 public:
  explicit CardChoice(std::string focus = {});

  // The card to tap while the level-up cards are up, else nullptr. Throws
  // std::runtime_error, naming the stratagems there are, when the focus
  // names none of the battle's stratagems.
  const engine::GameObject* CardToPick() const;

 private:
  // Lower ranks are taken first.
  struct Rank {
    bool notFocus;
    bool taken;
    size_t liking;
    auto operator<=>(const Rank&) const = default;
  };
  Rank RankOf(const game::Skill& skill) const;
  void CheckFocusExists() const;

  std::string focus_;
};

}  // namespace sim
