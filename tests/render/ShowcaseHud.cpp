/*
 * Lays out the battle's interface on a screen canvas: a top panel with wave, money and two bars, a
 * joystick area at the bottom, and four buttons in the lower right corner. Elements are rectangles
 * nested under one another, each placed by an offset from an anchor in its parent, where {0.5, 1}
 * is the middle of the top edge. The values are fixed samples. Labels and buttons are also
 * recorded in the Showcase, so that callers can change them afterwards.
 */
#include "Showcase.h"

#include "engine/ui/FloatingJoystick.h"

namespace {

constexpr glm::vec4 kPanel{0.08f, 0.1f, 0.13f, 0.78f};
constexpr glm::vec4 kCyan{0.2f, 0.88f, 1, 1};
constexpr glm::vec4 kYellow{1, 0.84f, 0.2f, 1};

// A dark back with a coloured fill on top. The fill is 12 smaller each way, which leaves a rim of
// 6: a back of 760 x 52 holds a fill of 748 x 40. `amount` is the filled share from 0 to 1,
// growing from the left.
engine::Image& Bar(SceneKit& kit, engine::Transform& parent, glm::vec2 at, glm::vec2 size, glm::vec4 color, float amount) {
  auto& back = kit.Rect(parent, "Bar", at, size, {0.5f, 1});
  kit.AddImage(back, SceneKit::UiSprite("BarFill"), {0, 0, 0, 0.55f}, engine::ImageType::Sliced);
  auto& fill = kit.Rect(back.GetTransform(), "Fill", {0, 0}, size - glm::vec2(12));
  auto& image = kit.AddImage(fill, SceneKit::UiSprite("BarFill"), color, engine::ImageType::Filled);
  image.SetFillMethod(engine::FillMethod::Horizontal);
  image.SetFillOrigin(engine::FillOrigin::Left);
  image.SetFillAmount(amount);
  return image;
}

}  // namespace

void BuildHud(SceneKit& kit, Showcase& showcase) {
  auto& canvas = kit.ScreenCanvas();
  engine::Transform& root = canvas.GetTransform();

  auto& top = kit.Rect(root, "TopPanel", {0, -30}, {1020, 230}, {0.5f, 1});
  // With the pivot on its top edge the panel hangs 30 below the screen's top. Pivoted at its
  // centre, a panel 230 high would stick out by 85.
  top.SetPivot({0.5f, 1});
  kit.AddImage(top, SceneKit::UiSprite("RoundedPanel"), kPanel, engine::ImageType::Sliced);
  auto& wave = kit.Rect(top.GetTransform(), "Wave", {-250, -55}, {460, 80}, {0.5f, 1});
  showcase.waveLabel = &kit.AddText(wave, "WAVE 3<size=36> / 8</size>", 56, glm::vec4(1), engine::TextAlignment::MiddleLeft);
  auto& money = kit.Rect(top.GetTransform(), "Money", {300, -55}, {300, 80}, {0.5f, 1});
  showcase.moneyLabel = &kit.AddText(money, "1,250", 52, kYellow, engine::TextAlignment::MiddleRight);
  auto& crystal = kit.Rect(top.GetTransform(), "Crystal", {105, -55}, {70, 70}, {0.5f, 1});
  kit.AddImage(crystal, SceneKit::UiSprite("CrystalIcon"), glm::vec4(1));
  auto& baseLabel = kit.Rect(top.GetTransform(), "BaseLabel", {-395, -140}, {170, 50}, {0.5f, 1});
  kit.AddText(baseLabel, "BASE", 38, kCyan, engine::TextAlignment::MiddleLeft);
  // Centred at 85 and 760 wide, the bar starts at -295, just right of its label, which ends at
  // -310.
  Bar(kit, top.GetTransform(), {85, -140}, {760, 52}, kCyan, 0.72f);
  auto& xp = kit.Rect(top.GetTransform(), "XpLabel", {-395, -196}, {170, 40}, {0.5f, 1});
  kit.AddText(xp, "LV 4", 36, kYellow, engine::TextAlignment::MiddleLeft);
  Bar(kit, top.GetTransform(), {85, -196}, {760, 36}, kYellow, 0.4f);

  // The joystick under the buttons, held a little up and to the right.
  auto& area = kit.Rect(root, "JoystickArea", {0, 0}, {1080, 900}, {0.5f, 0});
  area.SetPivot({0.5f, 0});
  auto& stick = area.GetGameObject().AddComponent<engine::FloatingJoystick>();
  auto& ring = kit.Rect(area.GetTransform(), "Ring", {-300, 280}, {320, 320});
  kit.AddImage(ring, SceneKit::UiSprite("JoystickRing"), {1, 1, 1, 0.55f});
  // The offset shows the stick in use: (60, 50) is about 78 from the centre, well inside the
  // ring's radius of 160.
  auto& knob = kit.Rect(ring.GetTransform(), "Knob", {60, 50}, {140, 140});
  kit.AddImage(knob, SceneKit::UiSprite("JoystickKnob"), {1, 1, 1, 0.8f});
  // The joystick sits on the area, not on the ring, so it has to be told which rectangles are its
  // ring and knob.
  stick.SetBackground(&ring);
  stick.SetHandle(&knob);

  // Stratagem buttons: one ready, one held down, one cooling down, one locked.
  const char* keys[] = {"1", "2", "3", "4"};
  const char* icons[] = {"StarIcon", "ArrowIcon", "StarIcon", "ArrowIcon"};
  for (int i = 0; i < 4; ++i) {
    // Slots are counted from the right edge: i = 3 is centred at -110 and i = 0 at -710. Steps of
    // 200 leave gaps of 20 between buttons 180 wide.
    auto& slot = kit.Rect(root, std::string("Stratagem") + keys[i], {-110 - 200.0f * static_cast<float>(3 - i), 150}, {180, 180},
                          {1, 0});
    kit.AddImage(slot, SceneKit::UiSprite("RoundedButton"), {0.12f, 0.16f, 0.2f, 0.9f}, engine::ImageType::Sliced);
    auto& button = slot.GetGameObject().AddComponent<engine::Button>();
    showcase.buttons.push_back(&button);
    auto& icon = kit.Rect(slot.GetTransform(), "Icon", {0, 10}, {96, 96});
    kit.AddImage(icon, SceneKit::UiSprite(icons[i]), i % 2 ? kCyan : kYellow);
    if (i == 2) {
      auto& cooldown = kit.Rect(slot.GetTransform(), "Cooldown", {0, 0}, {180, 180});
      auto& shade = kit.AddImage(cooldown, SceneKit::UiSprite("RoundedButton"), {0, 0, 0, 0.6f}, engine::ImageType::Filled);
      shade.SetFillMethod(engine::FillMethod::Radial360);
      shade.SetFillOrigin(engine::FillOrigin::Top);
      // The dark overlay still covers 65 percent of the button, as a sector that begins at the
      // top.
      shade.SetFillAmount(0.65f);
    }
    auto& key = kit.Rect(slot.GetTransform(), "Key", {-58, 58}, {50, 50});
    kit.AddText(key, keys[i], 36, {1, 1, 1, 0.85f});
  }
  // Must follow the loop that adds the buttons. Index 3 is the last slot because BuildBattle
  // passes a Showcase whose button list is still empty.
  showcase.buttons[3]->SetInteractable(false);

}
