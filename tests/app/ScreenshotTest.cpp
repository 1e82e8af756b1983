#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RunProcess.h"
#include "support/TempFolder.h"

namespace {

struct Shot {
  const char* name;
  std::vector<std::string> flags;
  double textTop, textBottom;  // the band, in fractions of the height, where its title or counters sit
  int width = 540, height = 960;
  // The game's part of the picture, in fractions of its width: a landscape
  // window shows the upright game between black bars.
  double gameLeft = 0, gameRight = 1;
};

// A drawn frame as 8-bit RGBA rows, top row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;

  // How much the brightness varies inside a box given in fractions of the frame.
  double Contrast(double left, double top, double right, double bottom) const {
    double sum = 0, sumSquares = 0;
    int count = 0;
    for (int y = static_cast<int>(top * height); y < static_cast<int>(bottom * height); ++y) {
      for (int x = static_cast<int>(left * width); x < static_cast<int>(right * width); ++x) {
        const unsigned char* p = &pixels[static_cast<size_t>((y * width + x) * 4)];
        const double light = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        sum += light;
        sumSquares += light * light;
        ++count;
      }
    }
    const double mean = sum / count;
    return std::sqrt(std::max(0.0, sumSquares / count - mean * mean));
  }
};

Picture Load(const std::filesystem::path& file) {
  Picture picture;
  int channels = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> data(
      stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4), stbi_image_free);
  if (data) picture.pixels.assign(data.get(), data.get() + static_cast<size_t>(picture.width * picture.height * 4));
  return picture;
}

// Draws each shot offscreen with the game itself and checks that the frame
// is a real picture whose band for a title (or the battle's wave counter)
// carries text. With $OUTPOST_SCREENSHOT_DIR set (docs/ for the README) the
// frames are kept there.
void CheckShots(const std::vector<Shot>& shots) {
  TempFolder scratch;
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.name);
    const std::filesystem::path file = scratch / (std::string(shot.name) + ".png");
    // In English whatever the machine's language, unless the shot asks for another.
    std::vector<std::string> arguments{"--seed", "3", "--data", OUTPOST_DATA_DIR, "--save",
                                       (scratch / shot.name).string(), "--screenshot", file.string(),
                                       "--pref", "Language=0"};
    arguments.insert(arguments.end(), shot.flags.begin(), shot.flags.end());
    const ProcessResult run = RunProcess(OUTPOST_EXECUTABLE, arguments, scratch.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture picture = Load(file);
    ASSERT_EQ(picture.width, shot.width);
    ASSERT_EQ(picture.height, shot.height);
    const double left = shot.gameLeft, width = shot.gameRight - shot.gameLeft;
    EXPECT_GT(picture.Contrast(left, 0, shot.gameRight, 1), 10) << "a blank frame";
    EXPECT_GT(picture.Contrast(left + 0.05 * width, shot.textTop, shot.gameRight - 0.05 * width, shot.textBottom), 20)
        << "no text where the title goes";
    if (shot.gameLeft > 0) {
      EXPECT_LT(picture.Contrast(0, 0, shot.gameLeft - 0.002, 1), 1) << "the bar left of the game is not plain";
      EXPECT_LT(picture.Contrast(shot.gameRight + 0.002, 0, 1, 1), 1) << "the bar right of the game is not plain";
    }
    if (const char* keep = std::getenv("OUTPOST_SCREENSHOT_DIR")) {
      std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
}

// Each screen the player meets.
TEST(ScreenshotTest, EachScreenIsARealFrame) {
  CheckShots({
      {"consent", {"--frames", "20"}, 0.22, 0.32},
      {"menu", {"--frames", "80", "--autopilot", "--pref", "IsTutorial=1"}, 0.02, 0.12},
      // Far enough in for a crowd at the base and damage numbers over it.
      {"battle", {"--frames", "5200", "--autopilot", "--pref", "IsTutorial=1"}, 0.02, 0.12},
      // The speed button at x2, the next wave to call with its preview, and an arrow at the edge.
      {"hud",
       {"--frames", "30000", "--autopilot", "--pref", "IsTutorial=1", "--pref", "GameSpeed=2", "--screenshot-on",
        "wave-call"},
       0.02,
       0.12},
      {"cards",
       {"--frames", "30000", "--autopilot", "--pref", "IsTutorial=1", "--screenshot-on", "cards"},
       0.05,
       0.18},
      // A soldier who never moves loses; the frame is the one the autopilot reads before tapping on.
      {"defeat",
       {"--frames", "30000", "--autopilot", "--stand-still", "--pref", "IsTutorial=1", "--screenshot-on", "summary"},
       0.15,
       0.32},
      // Screens only a key opens: the pause panel mid-battle, the settings over the main menu
      // (Return takes the privacy notice first).
      {"pause", {"--frames", "2405", "--autopilot", "--pref", "IsTutorial=1", "--press", "P@2400"}, 0.27, 0.33},
      {"settings", {"--frames", "40", "--pref", "IsTutorial=1", "--press", "Return@5", "--press", "S@30"}, 0.11, 0.17},
      // The autopilot's first summary, a win: the battle before it leaves by the spaceship, which shows none.
      {"victory",
       {"--frames", "90000", "--autopilot", "--seed", "1", "--pref", "IsTutorial=1", "--screenshot-on", "summary"},
       0.15,
       0.32},
      // The same battle and cards read in German and in Spanish (the places in strings/languages.json).
      {"battle-de", {"--frames", "2400", "--autopilot", "--pref", "IsTutorial=1", "--pref", "Language=1"}, 0.02, 0.12},
      {"cards-es",
       {"--frames", "30000", "--autopilot", "--pref", "IsTutorial=1", "--screenshot-on", "cards", "--pref",
        "Language=2"},
       0.05,
       0.18},
      {"landscape",
       {"--frames", "2400", "--autopilot", "--pref", "IsTutorial=1", "--window", "960x540"},
       0.02,
       0.12,
       960,
       540,
       328.0 / 960,
       632.0 / 960},
  });
}

// Each level map early in its first battle, where the soldier meets its look.
TEST(ScreenshotTest, EachMapIsARealFrame) {
  std::vector<Shot> shots;
  const char* maps[] = {"map-ochre-flats", "map-rust-canyon", "map-cinder-crater", "map-salt-flats", "map-scrapyard"};
  for (int level = 1; level <= 5; ++level) {
    shots.push_back({maps[level - 1],
                     {"--frames", "1800", "--autopilot", "--pref", "IsTutorial=1", "--pref",
                      "CurrentLevel=" + std::to_string(level)},
                     0.02,
                     0.12});
  }
  CheckShots(shots);
}

// The set pieces at the moment they happen as the autopilot plays seed 3,
// wherever play puts that moment (the frame count only bounds the run): the
// grenade's nest crumbling on the ochre flats, the rust canyon's satellite
// turning at its first terminal, the soldier aboard the spaceship on the
// flats' pad, and an objective's arrow at the screen's edge.
TEST(ScreenshotTest, EachSetPieceIsARealFrame) {
  const auto AtMoment = [](const char* moment, int level) {
    return std::vector<std::string>{"--frames", "40000", "--autopilot", "--pref", "IsTutorial=1", "--pref",
                                    "CurrentLevel=" + std::to_string(level), "--screenshot-on", moment};
  };
  CheckShots({
      {"nest-collapse", AtMoment("nest-collapse", 1), 0.02, 0.12},
      {"satellite", AtMoment("satellite", 2), 0.02, 0.12},
      {"spaceship-exit", AtMoment("exit", 1), 0.02, 0.12},
      {"objective-arrow", AtMoment("objective-arrow", 3), 0.02, 0.12},
  });
}

// A moment that never comes within the run fails it, so a change to play
// that moves a set piece out of the run shows at once.
TEST(ScreenshotTest, AMomentThatNeverComesFailsTheRun) {
  TempFolder scratch;
  const ProcessResult run =
      RunProcess(OUTPOST_EXECUTABLE,
                 {"--seed", "3", "--data", OUTPOST_DATA_DIR, "--save", (scratch / "save").string(), "--autopilot",
                  "--pref", "IsTutorial=1", "--frames", "100", "--screenshot", (scratch / "exit.png").string(),
                  "--screenshot-on", "exit"},
                 scratch.Path());
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("--screenshot-on exit: it did not come within 100 frames"), std::string::npos) << run.err;
}

// A screenshot that did not reach the disk fails the run and says why.
TEST(ScreenshotTest, FailedWriteFailsTheRunWithTheReason) {
  TempFolder scratch;
  WriteFile(scratch / "blocker", "a file where a folder should be");
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/full", "cannot write the screenshot /dev/full (No space left on device)"},
      {(scratch / "blocker" / "shot.png").string(), "cannot write the screenshot " +
                                                        (scratch / "blocker" / "shot.png").string() +
                                                        " (Not a directory)"},
  };
  for (const auto& [file, message] : cases) {
    const ProcessResult run = RunProcess(
        OUTPOST_EXECUTABLE, {"--frames", "1", "--save", (scratch / "save").string(), "--screenshot", file},
        scratch.Path());
    EXPECT_NE(run.exitCode, 0) << file;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  }
}

}  // namespace
