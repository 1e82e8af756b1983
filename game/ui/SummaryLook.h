#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class SummaryScreenController;

// Makes a won and a lost battle's summary look different at a glance (the
// header's and the backdrop's colours) and says what comes next: the next
// level after a win, the same one again after a loss, and the money banked
// for the upgrade track.
class SummaryLook final : public engine::Component {
  ENGINE_COMPONENT(SummaryLook)

 public:
  void OnEnable() override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<SummaryScreenController> _summary;
  engine::Ref<engine::Image> _header;
  engine::Ref<engine::Image> _backdrop;
  engine::Ref<engine::Text> _next;
  engine::Ref<engine::Text> _bank;
  glm::vec4 _winHeaderColor{1};
  glm::vec4 _loseHeaderColor{1};
  glm::vec4 _winBackdropColor{0, 0, 0, 0.55f};
  glm::vec4 _loseBackdropColor{0, 0, 0, 0.55f};
};

}  // namespace game
