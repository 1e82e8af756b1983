/*
 * Starts the shipped privacy notice with different saved answers and checks which scene the player
 * ends up in and whether events reach the publisher. The answer is kept in the settings, which the
 * base fixture holds in memory, and events are counted in its scratch file. A test loads the
 * notice's scene, lets it settle, and may then press one of its buttons.
 */
#include "BattleSceneFixture.h"
#include "engine/data/ResourceStore.h"
#include "engine/services/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/flow/ConsentChoice.h"
#include "support/ShippedTypes.h"

namespace {

using engine::SceneManager;
using game::ConsentChoice;

constexpr const char* kConsentScene = "Varnok Games DataPrivacy Scene";

// The shipped privacy notice, where every start of the game begins.
class ConsentShippedTest : public BattleSceneFixture {
 protected:
  ConsentShippedTest() {
    RegisterShippedTypes();
    engine::ResourceStore::Current().Load(OUTPOST_DATA_DIR);
    game::PlayerPrefsManager::SetIsTutorial(1);  // the main menu then stays up
  }
  // The layers are not part of the fixture's world, so they are reset here rather than left for
  // the next test.
  ~ConsentShippedTest() override { engine::Layers::Reset(); }

  // Returns the scene active after two frames, which is the main menu when the notice passes
  // straight on.
  const std::string& StartAt(const char* scene) {
    SceneManager::LoadSceneNow(scene);
    world.RunFrames(2);
    return SceneManager::ActiveSceneName();
  }
  // Works only while the notice is up, since the button is looked up by its path in the scene.
  void Press(const char* button) {
    world.Find(std::string("ConsentNotice/Panel/") + button)->GetComponent<engine::Button>()->OnPointerClick({});
    world.RunFrames(2);
  }
};

// Accepted once, the notice is not asked again; declined, it is.
TEST_F(ConsentShippedTest, TheNoticeIsAskedAgainOnlyIfDeclined) {
  const struct {
    int32_t saved;
    const char* expected;
  } cases[] = {{ConsentChoice::NOT_ASKED, kConsentScene},
               {ConsentChoice::ACCEPTED, "MainMenuScene"},
               {ConsentChoice::DECLINED, kConsentScene}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    // Saved before the scene loads, as an answer from an earlier run would be.
    engine::SettingsStore::SetInt(ConsentChoice::CONSENT_KEY, c.saved);
    EXPECT_EQ(StartAt(kConsentScene), c.expected);
  }
}

TEST_F(ConsentShippedTest, DecliningSendsNoEventsAndAcceptingLaterSendsThemAgain) {
  ASSERT_EQ(StartAt(kConsentScene), kConsentScene);
  Press("Decline");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenuScene");
  EXPECT_EQ(engine::SettingsStore::GetInt(ConsentChoice::CONSENT_KEY), ConsentChoice::DECLINED);
  engine::Analytics::LogEvent("level_started");
  EXPECT_EQ(EventCount("level_started"), 0);

  ASSERT_EQ(StartAt(kConsentScene), kConsentScene) << "asked again at the next start";
  Press("Accept");
  EXPECT_EQ(engine::SettingsStore::GetInt(ConsentChoice::CONSENT_KEY), ConsentChoice::ACCEPTED);
  engine::Analytics::LogEvent("level_started");
  // Exactly 1: the event logged after declining was dropped, not held back and sent on acceptance.
  EXPECT_EQ(EventCount("level_started"), 1);
}

}  // namespace
