#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ResultLine.h"
#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"
#include "engine/services/SceneManager.h"
#include "engine/services/SettingsStore.h"
#include "game/audio/GameSound.h"
#include "game/common/Timing.h"
#include "game/flow/GameManager.h"
#include "game/stratagems/StratagemManager.h"
#include "game/ui/GameUI.h"
#include "sim/BattleRunner.h"
#include "support/ShippedTypes.h"

namespace {

// The moments a pause must not disturb.
enum class Moment { Deployment, Cards, DelayedAction };

const char* NameOf(Moment moment) {
  switch (moment) {
    case Moment::Deployment: return "deployment";
    case Moment::Cards: return "cards";
    default: return "delayed action";
  }
}

// A player who, beside the autopilot, presses P once at each moment, looks
// at the pause panel for a while with his hands off the screen, and presses
// P again.
class PausingPlayer {
 public:
  static constexpr int kHeldFrames = 150;

  explicit PausingPlayer(engine::World& world) : world_(world) {}

  // Before each frame; true while the autopilot must keep its hands off.
  bool operator()() {
    if (heldFor_ > 0) return Hold();
    if (const auto moment = MomentNow(); moment && !Seen(*moment)) {
      seen_.push_back(*moment);
      Press();
      heldFor_ = 1;
    }
    return false;
  }

  const std::vector<Moment>& Seen() const { return seen_; }
  const std::vector<std::string>& Faults() const { return faults_; }

 private:
  bool Seen(Moment moment) const { return std::find(seen_.begin(), seen_.end(), moment) != seen_.end(); }

  std::optional<Moment> MomentNow() const {
    const game::GameManager* battle = game::GameManager::Instance();
    const game::GameUI* hud = game::GameUI::Instance();
    const game::StratagemManager* stratagems = game::StratagemManager::Instance();
    if (!battle || !hud || !battle->IsGameOn() || engine::Time::GameTime() < 20) return std::nullopt;
    if (hud->IsUpgradeOverlayShown()) return Moment::Cards;
    if (!battle->IsGameOnAndNotPaused()) return std::nullopt;
    if (stratagems && stratagems->SkillTypeDeploying()) return Moment::Deployment;
    if (game::Timing::Instance().PendingCount() > 0) return Moment::DelayedAction;
    return std::nullopt;
  }

  bool Hold() {
    const game::GameManager* battle = game::GameManager::Instance();
    if (heldFor_ == 2) {
      world_.PushInput({engine::InputEventType::KeyUp, 0, {}, engine::Key::P});
      if (!battle || !battle->IsPausedByPlayer() || engine::Time::TimeScale() != 0) Fault("P did not pause");
      pausedAt_ = engine::Time::GameTime();  // the frame of the press ran in full
    }
    if (heldFor_ > 2 && engine::Time::GameTime() != pausedAt_) Fault("game time ran while paused");
    if (heldFor_ == kHeldFrames) Press();
    if (heldFor_ == kHeldFrames + 1) {
      world_.PushInput({engine::InputEventType::KeyUp, 0, {}, engine::Key::P});
      if (battle && battle->IsPausedByPlayer()) Fault("P did not resume");
      const bool cardsUp = game::GameUI::Instance() && game::GameUI::Instance()->IsUpgradeOverlayShown();
      if (cardsUp && engine::Time::TimeScale() != 0) Fault("resuming over the cards let time run");
      heldFor_ = 0;
      return false;
    }
    ++heldFor_;
    return true;
  }

  void Press() { world_.PushInput({engine::InputEventType::KeyDown, 0, {}, engine::Key::P}); }
  void Fault(const std::string& what) { faults_.push_back(std::string(NameOf(seen_.back())) + ": " + what); }

  engine::World& world_;
  std::vector<Moment> seen_;
  std::vector<std::string> faults_;
  int heldFor_ = 0;
  double pausedAt_ = 0;
};

// One autopilot battle of level 1 from a fresh save in memory, as the app
// plays it; `hold` as in BattleRunner::Options. The result line without the
// wall clock.
nlohmann::json PlayBattle(uint64_t seed, const std::function<bool(engine::World&)>& hold) {
  engine::World world;
  RegisterShippedTypes();
  engine::SettingsStore::OpenInMemory();
  engine::SettingsStore::SetInt("IsTutorial", 1);
  engine::ResourceStore& store = engine::ResourceStore::Current();
  store.Load(OUTPOST_DATA_DIR);
  engine::Random::InitState(seed);
  game::GameSound::Install(store.Asset<game::SoundCueTable>(game::GameSound::kTableName));
  engine::SceneManager::LoadSceneNow(store.SceneNames().front());
  sim::BattleRunner::Options options;
  options.seed = seed;
  if (hold) options.holdAutopilot = [&] { return hold(world); };
  sim::BattleRunner runner(world, options);
  nlohmann::json line;
  runner.Run([&line](const sim::BattleResult& battle) { line = nlohmann::json::parse(app::ResultLine(battle).dump()); });
  line.erase("wallSeconds");
  engine::SettingsStore::OpenInMemory();
  engine::Layers::Reset();
  return line;
}

// A battle paused mid-deployment, over the cards and with delayed actions
// pending, each for a few seconds, ends exactly as the same battle never
// paused: same result line, same outcome hash.
TEST(PauseDeterminismTest, APausedBattleEndsAsOneNeverPaused) {
  constexpr uint64_t kSeed = 5;
  const nlohmann::json unpaused = PlayBattle(kSeed, nullptr);
  std::optional<PausingPlayer> player;
  const nlohmann::json paused = PlayBattle(kSeed, [&player](engine::World& world) {
    if (!player) player.emplace(world);
    return (*player)();
  });
  ASSERT_TRUE(player);
  EXPECT_EQ(player->Seen().size(), 3u) << "each moment was met";
  for (const std::string& fault : player->Faults()) ADD_FAILURE() << fault;
  EXPECT_NE(unpaused.value("result", ""), "timeout") << unpaused;
  EXPECT_EQ(paused, unpaused);
}

}  // namespace
