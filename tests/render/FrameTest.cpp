/*
 * Draws a small battle and judges it by the colours of the finished frame. The fixture builds and
 * lays out the scene; a test then works out screen positions, grabs a frame and samples it there.
 * Grabs in one test carry on with the same world, so a setting changed between two of them shows
 * up as a difference between their pictures. The crowd test builds its own world and looks at the
 * draw statistics instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/media/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/RectTransform.h"

#include "FrameGrab.h"
#include "Showcase.h"

namespace {

constexpr glm::ivec2 kPhone{540, 960};
constexpr uint64_t kFrames = 30;  // long enough for the effects to fill

// Where to keep the frames for looking at: $OUTPOST_SCREENSHOT_DIR, if set.
std::filesystem::path Keep(const std::string& name) {
  // With the variable unset the path is empty, which makes GrabFrame use a temporary file and
  // delete it after reading.
  const char* folder = std::getenv("OUTPOST_SCREENSHOT_DIR");
  return folder ? std::filesystem::path(folder) / ("renderer-" + name + ".png") : std::filesystem::path();
}

// The showcase battle on a phone screen, laid out once so that screen
// positions can be read before a frame is grabbed.
class FrameTest : public ::testing::Test {
 protected:
  FrameTest() {
    engine::Screen::SetSize(kPhone.x, kPhone.y);
    world.Frame();
  }
  // The screen size is shared by the whole process, so it is put back for the tests that follow.
  ~FrameTest() override { engine::Screen::ResetToDefault(); }

  glm::vec2 OnScreen(glm::vec3 at) const { return glm::vec2(showcase.camera->WorldToScreenPoint(at)); }
  // Cuts off the fraction, so any point inside an on-screen pixel picks that pixel.
  static glm::ivec2 Pixel(glm::vec2 point) { return glm::ivec2(point); }

  // The order of these three matters: the kit refers to the world, and the battle is built through
  // the kit.
  engine::World world;
  SceneKit kit{world};
  Showcase showcase = BuildBattle(kit);
};

float Brightness(glm::vec3 c) { return (c.r + c.g + c.b) / 3; }

}  // namespace

TEST_F(FrameTest, BattleIsARealFrameWithItsHud) {
  const Grab grab = GrabFrame(world, kFrames, kPhone, Keep("battle"));
  const Picture& frame = grab.picture;
  // Stops the test on a wrong size, since the positions sampled below assume this one.
  ASSERT_EQ(glm::ivec2(frame.width, frame.height), kPhone);
  EXPECT_GT(frame.BrightnessSpread({0, 0}, kPhone), 0.6f) << "not a blank frame";

  // Positions are read after the grab, so they match where things stand once its frames have run.
  // The checks set bounds on the channels instead of exact colours: (0.6, 0.4, 0.2) passes as
  // amber, because red leads blue by 0.4 and green is above blue.
  struct Seen {
    const char* what;
    glm::vec3 where;
    bool (*looksRight)(glm::vec3);
  } seen[] = {
      {"the steel-blue tower", {0, 2.0f, -1.3f}, [](glm::vec3 c) { return c.b > c.r + 0.1f; }},
      {"the soldier's yellow vest", showcase.soldier->GetTransform().Position() + glm::vec3(0, 1.16f, 0),
       [](glm::vec3 c) { return c.r > 0.5f && c.g > 0.4f && c.b < 0.3f; }},
      {"an amber scorpion", showcase.enemies[1]->GetTransform().Position() + glm::vec3(0, 0.4f, 0),
       [](glm::vec3 c) { return c.r > c.b + 0.3f && c.g > c.b; }},
      {"a violet arachnoid", showcase.enemies[3]->GetTransform().TransformPoint({0, 1.65f, -0.75f}),
       [](glm::vec3 c) { return c.b > c.g + 0.1f && c.r > c.g; }},
      {"the ochre ground", showcase.soldier->GetTransform().Position() + glm::vec3(-3, 0, -3),
       [](glm::vec3 c) { return c.r > c.g && c.g > c.b; }},
  };
  for (const Seen& s : seen) {
    const glm::vec3 color = frame.At(OnScreen(s.where));
    EXPECT_TRUE(s.looksRight(color)) << s.what << " reads as " << color.r << ", " << color.g << ", " << color.b;
  }

  // The HUD's texts are where the layout puts them: blank them and the frame changes there, and only there.
  const auto textBox = [](const engine::Text& text) {
    // Opposite corners, used as the low and high ends of a Picture box.
    const auto corners = text.GetComponent<engine::RectTransform>()->WorldCorners();
    return std::pair(glm::ivec2(corners[0]), glm::ivec2(corners[2]));
  };
  const auto [waveLow, waveHigh] = textBox(*showcase.waveLabel);
  const auto [moneyLow, moneyHigh] = textBox(*showcase.moneyLabel);
  showcase.waveLabel->SetText("");
  showcase.moneyLabel->SetText("");
  const Picture blank = GrabFrame(world, 1, kPhone).picture;
  // At 0.3 a channel has to move by at least 77 of its 255 levels, so faint changes between the
  // two frames do not count as lettering.
  EXPECT_GT(frame.DifferingPixels(blank, waveLow, waveHigh, 0.3f), 300) << "the wave label is drawn";
  EXPECT_GT(frame.DifferingPixels(blank, moneyLow, moneyHigh, 0.3f), 150) << "the money label is drawn";
  EXPECT_GT(Brightness(frame.Mean(waveLow, waveHigh)), Brightness(blank.Mean(waveLow, waveHigh)) + 0.05f)
      << "white text over a dark panel";
}

TEST_F(FrameTest, ButtonsShowPressedAndDisabled) {
  // Hold the second stratagem button down.
  const glm::vec2 held(showcase.buttons[1]->GetComponent<engine::RectTransform>()->WorldCenter());
  world.PushInput({engine::InputEventType::PointerDown, 3, held, engine::Key::None});
  const Picture frame = GrabFrame(world, 2, kPhone, Keep("buttons")).picture;
  ASSERT_TRUE(showcase.buttons[1]->Pressed());
  const auto background = [&](const engine::Button& button) {
    // A strip inside the button's lower edge, below its icon.
    const glm::vec2 centre(button.GetComponent<engine::RectTransform>()->WorldCenter());
    // The strip is 40 by 6 pixels and starts 36 below the centre. A button reaches 45 below it, so
    // the strip stays 9 pixels clear of the edge.
    return frame.Mean(Pixel(centre + glm::vec2(-20, -36)), Pixel(centre + glm::vec2(20, -30)));
  };
  const glm::vec3 ready = background(*showcase.buttons[0]), pressed = background(*showcase.buttons[1]),
                  locked = background(*showcase.buttons[3]);
  EXPECT_LT(Brightness(pressed), Brightness(ready) - 0.01f) << "a held button darkens";
  EXPECT_GT(glm::distance(locked, ready), 0.02f) << "a locked button is dimmed";
  const glm::vec2 centre(showcase.buttons[1]->GetComponent<engine::RectTransform>()->WorldCenter());
  // 180 units on a 1080 wide layout are 90 pixels at 540, so half a button is 45. The edge sample
  // lies 43.5 below the centre, just inside the unpressed outline, and the outside one 53 to the
  // left.
  const glm::vec2 halfSize = glm::vec2(180, 180) * (kPhone.x / 1080.0f) * 0.5f;
  const glm::vec3 edge = frame.At(Pixel(centre + glm::vec2(0, -halfSize.y + 1.5f)));
  const glm::vec3 outside = frame.At(Pixel(centre + glm::vec2(-halfSize.x - 8, 0)));
  EXPECT_LT(glm::distance(edge, outside), 0.25f) << "a held button shrinks a little: its old edge shows what is behind";
}

TEST_F(FrameTest, ShieldDomeFollowsItsMaterial) {
  engine::Material& dome = showcase.shield->GetMaterial();
  const glm::vec2 middle = OnScreen({-2.5f, 2.5f, -3.0f});
  // A box 48 pixels square, 2304 in all, of which the whole dome must change more than 2000.
  const glm::ivec2 low = Pixel(middle) - 24, high = Pixel(middle) + 24;
  dome.SetFloat("_Dissolve", -1);
  const Picture gone = GrabFrame(world, kFrames, kPhone).picture;
  // Switching the renderer off gives a reference picture without the dome, used for both the
  // dissolved and the whole one. It has to be on again before the next grab.
  showcase.shield->SetEnabled(false);
  const Picture none = GrabFrame(world, 1, kPhone).picture;
  showcase.shield->SetEnabled(true);
  EXPECT_EQ(gone.DifferingPixels(none, low, high, 0.02f), 0) << "a fully dissolved dome is not drawn";

  dome.SetFloat("_Dissolve", 1);
  const Picture whole = GrabFrame(world, 1, kPhone).picture;
  EXPECT_GT(whole.DifferingPixels(none, low, high, 0.02f), 2000) << "a whole dome tints what is behind it";

  // The first three numbers are the world point the sampled box is centred on, so the ripple falls
  // inside the box.
  dome.SetVector("_Hit0", glm::vec4(-2.5f, 2.5f, -3.0f, 1.2f));
  dome.SetFloat("_Glow", 60);
  const Picture hit = GrabFrame(world, 1, kPhone, Keep("shield-hit")).picture;
  EXPECT_GT(Brightness(hit.Mean(low, high)), Brightness(whole.Mean(low, high)) + 0.03f) << "a ripple and glow brighten it";
}

TEST_F(FrameTest, HitFlashTurnsABodyWhite) {
  engine::GameObject& scorpion = *showcase.enemies[1];
  const glm::vec2 body = OnScreen(scorpion.GetTransform().Position() + glm::vec3(0, 0.4f, 0));
  // Sets the flash on the renderers of the whole body, so it does not matter which part covers the
  // sampled pixel.
  for (auto* renderer : scorpion.GetComponentsInChildren<engine::MeshRenderer>()) renderer->GetMaterial().SetFloat("flash", 1);
  const glm::vec3 flashed = GrabFrame(world, 2, kPhone).picture.At(body);
  // Testing the weakest channel demands near white; a bright amber would fail on its blue.
  EXPECT_GT(std::min({flashed.r, flashed.g, flashed.b}), 0.85f) << flashed.r << ", " << flashed.g << ", " << flashed.b;
}

TEST(CrowdFrame, FiveHundredEnemiesCostAHandfulOfDrawCalls) {
  engine::World world;
  SceneKit kit(world);
  const Showcase crowd = BuildBattle(kit, 500);
  const Grab grab = GrabFrame(world, 2, kPhone, Keep("crowd"));
  // There is no fixture here to restore the shared screen size.
  engine::Screen::ResetToDefault();
  std::printf("500 more enemies: %u draw calls, %llu triangles\n", grab.stats.drawCalls,
              static_cast<unsigned long long>(grab.stats.triangles));
  EXPECT_LE(grab.stats.drawCalls, 50u);
  // Guards the limit above, which an empty frame would also meet: at least 100 triangles for each
  // added enemy, 50000 together.
  EXPECT_GT(grab.stats.triangles, 500u * 100u) << "the crowd was drawn";
}
