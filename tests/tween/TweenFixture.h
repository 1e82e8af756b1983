#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

// A fresh world with one object to move; frames are 1/60 s.
class TweenFixture : public ::testing::Test {
 protected:
  engine::World world;
  engine::Transform& box = world.CreateObject("Box").GetTransform();

  void RunSeconds(double seconds) { world.RunFrames(static_cast<uint64_t>(std::llround(seconds * 60))); }
  size_t Running() { return world.GetSubsystem<engine::Tweens>().ActiveCount(); }
};

// A component with plain values for getter and setter tweens, and the
// members the UI tweens look for.
class Gauge : public engine::Component {
  ENGINE_COMPONENT(Gauge)
 public:
  float value = 0;
  int writes = 0;
  glm::vec2 anchored{0};
  float alpha = 1;

  float Value() const { return value; }
  void SetValue(float v) {
    value = v;
    ++writes;
  }
  glm::vec2 AnchoredPosition() const { return anchored; }
  void SetAnchoredPosition(glm::vec2 position) { anchored = position; }
  float Alpha() const { return alpha; }
  void SetAlpha(float a) { alpha = a; }
};
