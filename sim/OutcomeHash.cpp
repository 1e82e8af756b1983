#include "sim/OutcomeHash.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "game/defence/Tower.h"
#include "game/player/CharacterBase.h"
#include "game/stratagems/Skill.h"

namespace sim {
namespace {

enum class Kind : int64_t { Character, Building, Stratagem };

// One living thing, in whole millimetres and thousandths of health, so the
// hash is about the outcome and not the last bits of a float.
struct Living {
  Kind kind;
  int64_t x, y, z;
  int64_t health;  // a stratagem's level

  auto Key() const { return std::tie(kind, x, y, z, health); }
  bool operator<(const Living& other) const { return Key() < other.Key(); }
};

int64_t Thousandths(double value) { return std::llround(value * 1000); }

Living At(Kind kind, const engine::Component& component, double health) {
  const glm::vec3 position = component.GetTransform().Position();
  return {kind, Thousandths(position.x), Thousandths(position.y), Thousandths(position.z), Thousandths(health)};
}

constexpr uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

// 64-bit FNV-1a, one byte at a time, lowest first.
void Mix(uint64_t& hash, int64_t value) {
  for (int byte = 0; byte < 8; ++byte) {
    hash ^= static_cast<uint64_t>(value) >> (8 * byte) & 0xff;
    hash *= kFnvPrime;
  }
}

// On an active object of the scene, under a root not being destroyed.
bool InScene(const engine::Component& component) {
  if (!component.GetGameObject().ActiveInHierarchy()) return false;
  const engine::GameObject& root = component.GetTransform().Root().GetGameObject();
  return !root.IsPrototype() && !root.IsDestroyRequested();
}

}  // namespace

uint64_t OutcomeHash(const engine::World& world) {
  std::vector<Living> living;
  world.ForEachComponent<game::CharacterBase>([&](const game::CharacterBase& character) {
    if (!InScene(character) || character.HasDied()) return;
    living.push_back(At(Kind::Character, character, character.CurrHealth()));
  });
  world.ForEachComponent<game::Tower>([&](const game::Tower& building) {
    if (!InScene(building) || building.IsDestroyed()) return;
    living.push_back(At(Kind::Building, building, building.CurrHealth()));
  });
  world.ForEachComponent<game::Skill>([&](const game::Skill& stratagem) {
    if (InScene(stratagem)) living.push_back(At(Kind::Stratagem, stratagem, stratagem.CurrLevel()));
  });
  // Sorted, so only what stands where counts, not the order it was made in.
  std::sort(living.begin(), living.end());
  uint64_t hash = kFnvOffsetBasis;
  for (const Living& thing : living) {
    for (int64_t field : {static_cast<int64_t>(thing.kind), thing.x, thing.y, thing.z, thing.health}) Mix(hash, field);
  }
  return hash;
}

}  // namespace sim
