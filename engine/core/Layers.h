#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The current World's named physics layers (at most 32) and which pairs of
// them meet. Filled when the world loads its data (physics.json); until then
// only "Default" exists and it meets itself.
class Layers {
 public:
  static constexpr int kMaxLayers = 32;

  // Replaces the table; every pair meets unless listed in `ignored`. The
  // triggers of `queried` layers are found by the colliders they meet (see
  // Physics); a queried layer may meet no queried layer.
  static void Configure(const std::vector<std::string>& names,
                        const std::vector<std::pair<std::string, std::string>>& ignored,
                        const std::vector<std::string>& queried = {});
  static void Reset();

  // -1 for a name that is not a layer.
  static int32_t NameToLayer(std::string_view name);
  static const std::string& LayerToName(int32_t layer);
  static int32_t Count();
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static bool Meet(int32_t a, int32_t b);
  // The layers that a body on `layer` meets, as a bit mask.
  static uint32_t MeetMask(int32_t layer);
  // The queried layers, and the layers that meet any of them, as bit masks.
  static uint32_t QueriedMask();
  static uint32_t QueriedMeetMask();

 private:
  friend class World;
  struct Table {
    std::vector<std::string> names{"Default"};
    std::array<uint32_t, kMaxLayers> apart{};  // per layer, the bits of the layers it does not meet
    uint32_t queried = 0;
    uint32_t queriedMeet = 0;
  };
  static Table& Mutable();
};

}  // namespace engine
