/*
 * Keeps the current World's layer table, in which each layer holds a 32-bit mask of the layers it
 * does not meet. Configure rebuilds the table and derives the queried masks from it; the lookups
 * then read those masks, flipping the bits where a caller asks who does meet.
 */
#include "engine/core/Layers.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace engine {

namespace {
// A layer already checked to be in range, as an index of the table.
size_t Slot(int32_t layer) { return static_cast<size_t>(layer); }
}  // namespace

Layers::Table& Layers::Mutable() { return World::Current().layers_; }

void Layers::Configure(const std::vector<std::string>& names,
                       const std::vector<std::pair<std::string, std::string>>& ignored,
                       const std::vector<std::string>& queried) {
  if (names.empty() || names.size() > kMaxLayers) {
    throw std::invalid_argument("layers: expected 1 to 32 names");
  }
  Table& table = Mutable();
  // The new names must be in place first, since NameToLayer below searches this same table.
  table = Table{names, {}};
  for (const auto& [first, second] : ignored) {
    int32_t a = NameToLayer(first), b = NameToLayer(second);
    if (a < 0 || b < 0) throw std::invalid_argument("layers: unknown layer in pair " + first + "/" + second);
    // Both directions are set to keep Meet symmetric: ignoring layers 1 and 2 gives apart[1] =
    // 0b100 and apart[2] = 0b010.
    table.apart[Slot(a)] |= 1u << b;
    table.apart[Slot(b)] |= 1u << a;
  }
  for (const std::string& name : queried) {
    const int32_t layer = NameToLayer(name);
    if (layer < 0) throw std::invalid_argument("layers: unknown queried layer " + name);
    table.queried |= 1u << layer;
  }
  for (int32_t layer = 0; layer < kMaxLayers; ++layer) {
    if ((table.queried >> layer) & 1u) table.queriedMeet |= ~table.apart[Slot(layer)];
  }
  // A queried layer needs an ignored pair with itself too: if layer 3 is queried without one, bit
  // 3 is in both masks and this throws.
  if ((table.queried & table.queriedMeet) != 0) {
    throw std::invalid_argument("layers: a queried layer meets a queried layer");
  }
}

void Layers::Reset() { Mutable() = Table{}; }

int32_t Layers::NameToLayer(std::string_view name) {
  const auto& names = Mutable().names;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int32_t>(i);
  }
  return -1;
}

const std::string& Layers::LayerToName(int32_t layer) {
  static const std::string none;
  const auto& names = Mutable().names;
  return layer >= 0 && layer < static_cast<int32_t>(names.size()) ? names[Slot(layer)] : none;
}

int32_t Layers::Count() { return static_cast<int32_t>(Mutable().names.size()); }

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto name : names) {
    int32_t layer = NameToLayer(name);
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

bool Layers::Meet(int32_t a, int32_t b) {
  // The range check also keeps the shift below 32; unnamed layers in range meet everything.
  if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return false;
  return ((Mutable().apart[Slot(a)] >> b) & 1u) == 0;
}

uint32_t Layers::MeetMask(int32_t layer) {
  return layer >= 0 && layer < kMaxLayers ? ~Mutable().apart[Slot(layer)] : 0;
}

uint32_t Layers::QueriedMask() { return Mutable().queried; }

uint32_t Layers::QueriedMeetMask() { return Mutable().queriedMeet; }

}  // namespace engine
