/*
 * Gives UI tests a world, a canvas, a short way to place elements and helpers that act as a
 * finger. The screen is shared static state, so it is reset both before the canvas is made and
 * after the test. Elements belong to the world, and the references handed out are good only while
 * it lives.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/media/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// A world with one screen-space canvas on the default 1080 x 1920 screen,
// where canvas units are screen pixels, and touches sent through the input
// queue one frame at a time.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    engine::Screen::ResetToDefault();
    canvas = &world.CreateObject("Canvas").AddComponent<engine::Canvas>();
  }
  ~UiFixture() override { engine::Screen::ResetToDefault(); }

  // A null parent means the canvas. `size` is the size delta: it is the real size while the
  // anchors meet, as by default, and is added to the parent's share when they are apart.
  engine::RectTransform& Rect(const std::string& name, engine::Transform* parent, glm::vec2 anchoredPosition,
                              glm::vec2 size, glm::vec2 anchorMin = glm::vec2(0.5f),
                              glm::vec2 anchorMax = glm::vec2(0.5f), glm::vec2 pivot = glm::vec2(0.5f)) {
    auto& rect = world.CreateObject(name, parent ? parent : &canvas->GetTransform()).AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(anchoredPosition);
    return rect;
  }

  void Send(engine::InputEventType type, glm::vec2 position, int32_t pointer = 0) {
    world.PushInput(engine::InputEvent{type, pointer, position, engine::Key::None});
    // One frame per event, so a test can look at the state after each step.
    world.Frame();
  }
  void Press(glm::vec2 position, int32_t pointer = 0) { Send(engine::InputEventType::PointerDown, position, pointer); }
  void Move(glm::vec2 position, int32_t pointer = 0) { Send(engine::InputEventType::PointerMove, position, pointer); }
  void Release(glm::vec2 position, int32_t pointer = 0) { Send(engine::InputEventType::PointerUp, position, pointer); }
  void Tap(glm::vec2 position, int32_t pointer = 0) {
    Press(position, pointer);
    Release(position, pointer);
  }

  engine::World world;
  engine::Canvas* canvas = nullptr;
};
