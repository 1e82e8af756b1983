/*
 * Computes each pose from clip, phase and amplitude alone, keeping nothing between calls. PoseOf
 * starts from the identity and a clip sets only the parts it moves; Matrix then folds them into
 * one transform. Lunge and Dive return to the identity at phase 1, while Collapse and Crumble end
 * away from it.
 */
#include "engine/media/ProceduralClip.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

glm::quat Turn(float degrees, const glm::vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

const glm::vec3 kPitchAxis{1, 0, 0};  // a positive turn dips the forward (+z) down
const glm::vec3 kUpAxis{0, 1, 0};
const glm::vec3 kRollAxis{0, 0, 1};

}  // namespace

glm::mat4 ClipPose::Matrix() const {
  // Applied to a point from right to left: stretch, turn, then offset, so the offset is neither
  // turned nor stretched.
  return glm::scale(glm::translate(glm::mat4(1), offset) * glm::mat4_cast(rotation), scale);
}

ClipPose PoseOf(ClipKind clip, float phase, float amplitude) {
  const float pi = glm::pi<float>();
  const float swing = std::sin(pi * std::clamp(phase, 0.0f, 1.0f));  // out and back
  ClipPose pose;
  switch (clip) {
    case ClipKind::None:
      break;
    case ClipKind::Bob:
      // Starts and ends at 0 with its peak at phase 0.5. The phase is not clamped, so the motion
      // repeats past 1.
      pose.offset.y = 0.08f * amplitude * (0.5f - 0.5f * std::cos(2 * pi * phase));
      break;
    case ClipKind::Lunge:
      pose.offset.z = 0.5f * amplitude * swing;
      pose.rotation = Turn(12.0f * amplitude * swing, kPitchAxis);
      break;
    case ClipKind::Spin:
      pose.rotation = Turn(360.0f * amplitude * phase, kUpAxis);
      break;
    case ClipKind::Dive:
      pose.offset = glm::vec3(0, -0.2f, 0.8f) * amplitude * swing;
      pose.rotation = Turn(35.0f * amplitude * swing, kPitchAxis);
      break;
    case ClipKind::Collapse:
      // Smooth clamps its input, which splits the clip in two: at phase 0.75 the tip is complete
      // and the sink is half done, at 0.25.
      pose.rotation = Turn(90.0f * amplitude * Smooth(phase * 2), kRollAxis);
      pose.offset.y = -0.5f * amplitude * Smooth(phase * 2 - 1);
      break;
    case ClipKind::Crumble: {
      // Nine full swings before phase 0.3, fading to nothing there so that the motion does not
      // jump. The slump starts at 0.25, under the last of them.
      const float shudder = phase < 0.3f ? std::sin(60 * pi * phase) * (0.3f - phase) : 0.0f;
      const float slump = Smooth((phase - 0.25f) / 0.75f);
      pose.rotation = Turn(20.0f * amplitude * shudder, kRollAxis);
      pose.scale = glm::vec3(1 + 0.15f * amplitude * slump, 1 - 0.66f * amplitude * slump, 1 + 0.15f * amplitude * slump);
      break;
    }
    case ClipKind::Land: {
      const float left = 1 - std::clamp(phase, 0.0f, 1.0f);
      pose.offset.y = 12.0f * amplitude * left * left;
      break;
    }
    case ClipKind::Rise: {
      const float t = std::clamp(phase, 0.0f, 1.0f);
      pose.offset.y = 30.0f * amplitude * t * t;
      pose.rotation = Turn(-20.0f * amplitude * Smooth(t * 3), kPitchAxis);
      break;
    }
  }
  return pose;
}

}  // namespace engine
