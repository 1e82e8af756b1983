/*
 * Plays the upgrade screen of the shipped main menu as a player would: it pushes pointer and wheel
 * input into the world, runs frames and reads back sprites, texts, positions and the saved
 * progress. OpenMenu opens the save folder, lets a test prepare it and loads the scene; it must
 * come before Node, Popup and the other lookups, which start from the screen it creates. The
 * settings store, the resource store and the screen size are shared by the whole process, so the
 * fixture sets them anew. Purchases are made by taps, which tests layout, input and saving
 * together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"
#include "engine/media/Screen.h"
#include "engine/services/SceneManager.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/flow/MetaManager.h"
#include "game/progression/MetaUpgradeEffects.h"
#include "game/progression/MetaUpgradeProgress.h"
#include "game/progression/MetaUpgradeScreenManager.h"
#include "game/progression/UpgradeNodeController.h"
#include "game/progression/UpgradeNodePopupController.h"
#include "game/ui/LoadSceneButton.h"
#include "support/ShippedTypes.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using game::MetaUpgradeScreenManager;
using game::PlayerPrefsManager;
using game::UpgradeNodeController;

const fs::path kShipped = OUTPOST_DATA_DIR;
constexpr int32_t kNodes = 30;
// Length of the track's content in canvas units: 330 x 30 + 980 = 10880. The expected positions
// below are measured against it.
constexpr int32_t kContentSize = 330 * kNodes + 980;

// The shipped main menu on a 1080 x 1920 phone (canvas units are pixels),
// in a data folder of its own beside an empty battle, with the player's
// settings in a save folder that outlives a restart.
class MetaUpgradeScreenTest : public ::testing::Test {
 protected:
  MetaUpgradeScreenTest() {
    // The screen size outlives a test, and the resize test changes it.
    engine::Screen::ResetToDefault();
    RegisterShippedTypes();
    // Files and whole folders are mixed in this list. fs::copy does not make the parent folders of
    // its target, so they are created first.
    for (const char* part : {"physics.json", "scenes/MainMenuScene.json", "templates/ui/MainMenu.json",
                             "templates/ui/MetaUpgradeNode.json", "templates/ui/MetaUpgradePopup.json",
                             "templates/ui/SettingsScreen.json", "templates/ui/SettingRow.json",
                             "templates/ui/ConfirmDialog.json", "assets/progression", "assets/ui", "sprites", "fonts", "strings"}) {
      fs::create_directories((data / part).parent_path());
      fs::copy(kShipped / part, data / part, fs::copy_options::recursive);
    }
    WriteFile(data / "scenes.json", R"({"scenes": ["MainMenuScene", "GameScene"]})");
    // An empty battle is enough for the battle button to load, without copying the battle's own
    // data.
    WriteFile(data / "scenes" / "GameScene.json", R"({"objects": []})");
    engine::ResourceStore::Current().Load(data.Path());
  }
  ~MetaUpgradeScreenTest() override { engine::SettingsStore::OpenInMemory(); }

  // Goes to the main menu, tutorial done, with what the save folder holds,
  // and runs its first frame.
  MetaUpgradeScreenManager& OpenMenu(std::function<void()> prepareSave = [] {}) {
    // The store is opened before prepareSave, whose writes go to whichever store is open, and the
    // scene is loaded last because the menu takes what it shows from the saved values.
    engine::SettingsStore::Open(save.Path());
    prepareSave();
    PlayerPrefsManager::SetIsTutorial(1);
    engine::SceneManager::LoadScene("MainMenuScene");
    world.RunFrames(2);
    MetaUpgradeScreenManager* screen = MetaUpgradeScreenManager::Instance();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  MetaUpgradeScreenManager& OpenMenu(int32_t money, int32_t metaUpgradeIndex) {
    // The values are written from the callback, after the save folder is opened, and replace what
    // an earlier OpenMenu in the same test left there.
    return OpenMenu([=] {
      PlayerPrefsManager::SetCurrentMoney(money);
      PlayerPrefsManager::SetMetaUpgradeIndex(metaUpgradeIndex);
    });
  }

  // Looked up afresh at each call, because OpenMenu loads the scene again and a reference kept
  // from the menu before it would be to an old node.
  static UpgradeNodeController& Node(int32_t id) {
    return *MetaUpgradeScreenManager::Instance()->UpgradeNodeControllers().at(static_cast<size_t>(id));
  }
  static game::UpgradeNodePopupController& Popup() {
    return *MetaUpgradeScreenManager::Instance()->UpgradeNodePopupController();
  }
  template <class T>
  static T& Part(const engine::Component& owner, const char* path) {
    // The path starts at the owner and joins child names with slashes, as in "PriceTag/Price".
    // Hidden parts have to be found too, since Shown asks about them.
    engine::Transform* found = owner.GetTransform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return *found->GetGameObject().GetComponent<T>();
  }
  static bool Shown(const engine::Component& owner, const char* path) {
    return Part<engine::RectTransform>(owner, path).GetGameObject().ActiveInHierarchy();
  }
  static std::string SpriteOf(const engine::Component& owner, const char* path) {
    return Part<engine::Image>(owner, path).Sprite().Name();
  }
  static std::string TextOf(const engine::Component& owner, const char* path) {
    return Part<engine::Text>(owner, path).GetText();
  }
  // What the money panel shows.
  std::string Money() const {
    return world.Find("MainMenu/MetaUpgradeScreen/Header/MoneyPanel/Amount")->GetComponent<engine::Text>()->GetText();
  }

  // A finger down and up on the middle of `rect`, then a frame.
  void Tap(const engine::RectTransform& rect) { TapAt(glm::vec2(rect.WorldCenter())); }
  void Tap(const engine::Component& owner) { Tap(*owner.GetComponent<engine::RectTransform>()); }
  void TapAt(glm::vec2 point) {
    // Down and up carry the same pointer number and point, so there is no movement that could pass
    // for a drag of the track.
    world.PushInput({engine::InputEventType::PointerDown, 1, point, engine::Key::None});
    world.PushInput({engine::InputEventType::PointerUp, 1, point, engine::Key::None});
    world.Frame();
  }
  void TapBuy() { Tap(Part<engine::RectTransform>(Popup(), "BuyButton")); }

  static const engine::RectTransform& TrackView() {
    return Part<engine::RectTransform>(*MetaUpgradeScreenManager::Instance(), "Track");
  }
  static bool InView(const engine::Component& node) {
    return TrackView().ContainsWorldPoint(glm::vec2(node.GetComponent<engine::RectTransform>()->WorldCenter()));
  }

  TempFolder data;
  TempFolder save;
  // Declared last and so destroyed first, while both folders still exist.
  engine::World world;
};

TEST_F(MetaUpgradeScreenTest, TrackShowsOwnedNextAndLockedNodesFromTheSavedIndex) {
  for (const int32_t index : {-1, 4, 29}) {
    SCOPED_TRACE(::testing::Message() << "MetaUpgradeIndex " << index);
    MetaUpgradeScreenManager& screen = OpenMenu(0, index);
    ASSERT_EQ(screen.UpgradeNodeControllers().size(), static_cast<size_t>(kNodes));
    EXPECT_EQ(screen.ScrollContentSize(), kContentSize);
    for (int32_t id = 0; id < kNodes; ++id) {
      SCOPED_TRACE(::testing::Message() << "node " << id);
      const UpgradeNodeController& node = Node(id);
      const bool owned = id <= index;
      EXPECT_EQ(node.GetUpgradeNodeData().ID, id);
      // Nodes climb by 330 each: node 0 stands at 1310 - 10880 = -9570 and node 29 at 0.
      EXPECT_FLOAT_EQ(node.GetComponent<engine::RectTransform>()->AnchoredPosition().y, static_cast<float>(330 * id - kContentSize + 1310));
      EXPECT_EQ(SpriteOf(node, "Background"), owned ? "MetaNodeActive" : "MetaNodeInactive");
      EXPECT_EQ(SpriteOf(node, "Link"), owned ? "MetaLinkActive" : "MetaLinkInactive");
      EXPECT_EQ(Shown(node, "Link"), id != 0) << "the first node has nothing to link down to";
      // At index 29 this would be node 30, so no tag is shown at all.
      EXPECT_EQ(Shown(node, "PriceTag"), id == index + 1);
      EXPECT_EQ(TextOf(node, "PriceTag/Price"), std::to_string(300 + 100 * id));
      EXPECT_EQ(TextOf(node, "Face/Effect"), engine::StringTable::Current().Get(node.GetUpgradeNodeData().MetaUpgradeSO->Data.Effect));
    }
    const auto* panel = screen.GetTransform().Find("Track/Content/Highlight/ActiveUpgrades");
    const auto* panelRect = panel->GetGameObject().GetComponent<engine::RectTransform>();
    // Index -1 gives 1670, index 4 gives 3320 and index 29 gives 11570; the panel's position rises
    // by the same 330 a node as its height.
    EXPECT_FLOAT_EQ(panelRect->Rect().size.y, static_cast<float>(330 * index + 2000));
    EXPECT_FLOAT_EQ(panelRect->AnchoredPosition().y, static_cast<float>(330 * index - kContentSize + 1265));
    // With everything bought there is no node 30, so the last node is the one to look for.
    EXPECT_TRUE(InView(Node(std::min(index + 1, kNodes - 1)))) << "the track opens on the node on sale";
    EXPECT_FALSE(Popup().GetGameObject().ActiveSelf());
  }
}

TEST_F(MetaUpgradeScreenTest, BuyingTheNodeOnSaleTakesItsPriceAndLightsIt) {
  OpenMenu(300, -1);
  EXPECT_EQ(Money(), "300");
  Tap(Node(0));
  game::UpgradeNodePopupController& popup = Popup();
  ASSERT_TRUE(popup.GetGameObject().ActiveSelf());
  const game::MetaUpgradeTypeData& kind = Node(0).GetUpgradeNodeData().MetaUpgradeSO->Data;
  EXPECT_EQ(TextOf(popup, "Title"), "Reinforced Hull");
  EXPECT_EQ(TextOf(popup, "Effect"), "+250 base health");
  EXPECT_EQ(TextOf(popup, "Description"), engine::StringTable::Current().Get(kind.Description));
  EXPECT_EQ(TextOf(popup, "BuyButton/Price"), "300");
  EXPECT_EQ(SpriteOf(popup, "BuyButton"), "MetaBuyActive") << "money exactly the price buys";
  EXPECT_FALSE(Shown(popup, "Checkmark"));
  // Taken before the purchase, after which the track moves. Corner 1 lies on the pop-up's top
  // edge, which is expected 140 under this centre.
  const float nodeCentre = Node(0).GetComponent<engine::RectTransform>()->WorldCenter().y;
  EXPECT_FLOAT_EQ(popup.GetComponent<engine::RectTransform>()->WorldCorners()[1].y, nodeCentre - 140)
      << "the pop-up hangs just below the node";

  TapBuy();
  EXPECT_EQ(PlayerPrefsManager::CurrentMoney(), 0);
  EXPECT_EQ(PlayerPrefsManager::MetaUpgradeIndex(), 0);
  EXPECT_EQ(Money(), "0");
  EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
  EXPECT_EQ(SpriteOf(Node(0), "Background"), "MetaNodeActive");
  EXPECT_FALSE(Shown(Node(0), "PriceTag"));
  EXPECT_TRUE(Shown(Node(1), "PriceTag")) << "the next node goes on sale";
  const auto* panel = world.Find("MainMenu/MetaUpgradeScreen/Track/Content/Highlight/ActiveUpgrades");
  EXPECT_FLOAT_EQ(panel->GetComponent<engine::RectTransform>()->Rect().size.y, 2000) << "grown by one node, 330";
  // Built from the saved index and the loaded catalogue, so this checks that the purchase counts
  // outside the menu too.
  const auto effects = game::MetaUpgradeEffects::ForSavedProgress(*game::MetaManager::Instance()->MetaUpgradeListSO());
  EXPECT_EQ(effects.BaseHealthBonus(), 250) << "the next battle's tower is stronger";

  world.RunFrames(30);
  // The glide takes time, hence the 30 frames and the tolerance of one unit.
  EXPECT_NEAR(Node(1).GetComponent<engine::RectTransform>()->WorldCenter().y, TrackView().WorldCenter().y, 1)
      << "the track glides to the new node on sale";
}

TEST_F(MetaUpgradeScreenTest, RefusedPurchaseChangesNothingAndSaysWhy) {
  struct Case {
    const char* name;
    int32_t money;
    int32_t node;
    const char* hint;
  };
  // The first case lacks money for the node in turn, 300 - 299 = 1. The second has far more than
  // node 1's 400, so the order alone refuses it.
  const Case cases[] = {
      {"one short of node 0", 299, 0, "You need 1 more money"},
      {"node 1 before node 0", 5000, 1, "Buy the upgrades below this one first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenMenu(c.money, -1);
    Tap(Node(c.node));
    game::UpgradeNodePopupController& popup = Popup();
    EXPECT_EQ(SpriteOf(popup, "BuyButton"), "MetaBuyInactive");
    EXPECT_EQ(TextOf(popup, "Hint"), c.hint);
    // Colour and position are taken before the tap, so that the later checks have something to
    // compare with.
    const glm::vec4 calm = Part<engine::Text>(popup, "Hint").Color();
    auto& buyButton = Part<engine::RectTransform>(popup, "BuyButton");
    const glm::vec2 home = buyButton.AnchoredPosition();

    TapBuy();
    EXPECT_EQ(PlayerPrefsManager::CurrentMoney(), c.money);
    EXPECT_EQ(PlayerPrefsManager::MetaUpgradeIndex(), -1);
    EXPECT_TRUE(popup.GetGameObject().ActiveSelf()) << "the pop-up stays open";
    EXPECT_NE(Part<engine::Text>(popup, "Hint").Color(), calm) << "the reason lights up";
    // Three frames land within the shake and sixty more are past its end. The last check is exact,
    // so a button that drifted a little from its place at a refusal would fail it.
    world.RunFrames(3);
    EXPECT_NE(buyButton.AnchoredPosition(), home) << "the button shakes";
    world.RunFrames(60);
    EXPECT_EQ(buyButton.AnchoredPosition(), home) << "and comes to rest where it was";
  }
}

TEST_F(MetaUpgradeScreenTest, BuyingTheLastNodeLeavesNothingOnSale) {
  // Node 29 costs 300 + 29 x 100 = 3200, so the purchase takes the last of the money.
  OpenMenu(3200, 28);
  Tap(Node(29));
  TapBuy();
  EXPECT_EQ(PlayerPrefsManager::MetaUpgradeIndex(), 29);
  EXPECT_EQ(PlayerPrefsManager::CurrentMoney(), 0);
  for (int32_t id = 0; id < kNodes; ++id) {
    EXPECT_EQ(SpriteOf(Node(id), "Background"), "MetaNodeActive") << "node " << id;
    EXPECT_FALSE(Shown(Node(id), "PriceTag")) << "node " << id;
  }
  // The purchase closed the pop-up, so the node is tapped again to see it as owned.
  Tap(Node(29));
  EXPECT_TRUE(Shown(Popup(), "Checkmark"));
  EXPECT_FALSE(Shown(Popup(), "BuyButton")) << "an owned node has nothing to buy";
}

TEST_F(MetaUpgradeScreenTest, TouchOnTheBackgroundClosesThePopupButOneOnThePopupDoesNot) {
  OpenMenu(0, -1);
  Tap(Node(0));
  Tap(Part<engine::RectTransform>(Popup(), "Description"));
  EXPECT_TRUE(Popup().GetGameObject().ActiveSelf());
  const glm::vec2 node(Node(0).GetComponent<engine::RectTransform>()->WorldCenter());
  // 165 up is half the 330 between two nodes, so the touch falls at a height between node 0 and
  // node 1, and 520 to the left takes it off the line of nodes.
  TapAt({node.x - 520, node.y + 165});  // the empty track beside and between the nodes
  EXPECT_FALSE(Popup().GetGameObject().ActiveSelf());
  Tap(Node(0));
  Tap(*world.Find("MainMenu/MetaUpgradeScreen/Header")->GetComponent<engine::RectTransform>());
  EXPECT_FALSE(Popup().GetGameObject().ActiveSelf());
}

TEST_F(MetaUpgradeScreenTest, ReopenedMenuShowsWhatWasBought) {
  // 1000 pays for node 0 at 300 and node 1 at 400 and leaves 300.
  OpenMenu(1000, -1);
  Tap(Node(0));
  TapBuy();
  Tap(Node(1));
  TapBuy();
  engine::SettingsStore::OpenInMemory();  // the game ends; the disk keeps the rest
  // Called without a callback, so the money and index shown come from the file.
  OpenMenu();
  EXPECT_EQ(Money(), "300");
  EXPECT_EQ(SpriteOf(Node(1), "Background"), "MetaNodeActive");
  EXPECT_EQ(SpriteOf(Node(2), "Background"), "MetaNodeInactive");
  EXPECT_TRUE(Shown(Node(2), "PriceTag"));
}

TEST_F(MetaUpgradeScreenTest, DamagedSaveOpensTheMenuWithWhatCanBeRead) {
  struct Case {
    const char* name;
    const char* settings;
    const char* money;
    int32_t onSale;  // -1: none
  };
  // A file that cannot be parsed counts as empty, while one bad value loses just that value: the
  // 700 next to "four" is kept. An index below -1 is read as nothing bought, and 500 leaves no
  // node on sale.
  const Case cases[] = {
      {"not JSON at all", "{\"CurrentMoney\": 12", "0", 0},
      {"an unreadable index", R"({"CurrentMoney": 700, "MetaUpgradeIndex": "four"})", "700", 0},
      {"an index below -1", R"({"CurrentMoney": 700, "MetaUpgradeIndex": -7})", "700", 0},
      {"an index far past the track", R"({"CurrentMoney": 700, "MetaUpgradeIndex": 500})", "700", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lets go of the folder before it is removed; recreating it empty keeps settings of the
    // previous case out of this one.
    engine::SettingsStore::OpenInMemory();
    fs::remove_all(save.Path());
    fs::create_directories(save.Path());
    WriteFile(save / "settings.json", c.settings);
    OpenMenu();
    EXPECT_EQ(Money(), c.money);
    for (int32_t id = 0; id < kNodes; ++id) EXPECT_EQ(Shown(Node(id), "PriceTag"), id == c.onSale) << "node " << id;
    const auto* panel = world.Find("MainMenu/MetaUpgradeScreen/Track/Content/Highlight/ActiveUpgrades");
    // The bound is the height at index 29, 11570; index 500 without a limit would give 167000.
    EXPECT_LE(panel->GetComponent<engine::RectTransform>()->Rect().size.y, 330.0f * (kNodes - 1) + 2000)
        << "the highlight ends with the track";
  }
}

// The wheel scrolls the track under the mouse, and a window resized (a
// phone turned, a desktop window dragged) keeps the track where the player
// left it: the node he looked at stays in view.
TEST_F(MetaUpgradeScreenTest, TheWheelScrollsTheTrackAndAResizeKeepsWhereItStood) {
  // Index 9 puts node 10 on sale, which is the node watched from here on.
  OpenMenu(0, 9);
  world.RunFrames(120);  // the glide to the node on sale is over
  const engine::RectTransform& content =
      *TrackView().GetTransform().Find("Content")->GetGameObject().GetComponent<engine::RectTransform>();
  const float before = content.AnchoredPosition().y;
  engine::InputEvent wheel{engine::InputEventType::Scroll, 0, glm::vec2(TrackView().WorldCenter()), engine::Key::None};
  wheel.scroll = 1;  // away from the player: toward the owned nodes
  world.PushInput(wheel);
  world.RunFrames(1);
  const float scrolled = content.AnchoredPosition().y;
  EXPECT_NEAR(scrolled, before - engine::ScrollRect::kWheelStep, 1e-3f) << "the wheel moved the track";
  ASSERT_TRUE(InView(Node(10)));

  // A taller shape, a smaller screen of the same 9:16 shape, and the default again. Thirty frames
  // are enough for a glide to a node, so a track that went back to centring node 10 would show up
  // in the comparison with `scrolled`.
  for (const glm::ivec2 size : {glm::ivec2(1080, 2400), glm::ivec2(720, 1280), glm::ivec2(1080, 1920)}) {
    SCOPED_TRACE(size.y);
    engine::Screen::SetSize(size.x, size.y);
    world.RunFrames(30);
    EXPECT_NEAR(content.AnchoredPosition().y, scrolled, 1e-3f) << "the track stays where it was scrolled to";
    EXPECT_TRUE(InView(Node(10)));
  }
}

TEST_F(MetaUpgradeScreenTest, BattleButtonIsTheMenusFirstSceneButtonAndStartsTheBattle) {
  OpenMenu(0, -1);
  const game::LoadSceneButton* first = world.FindObjectOfType<game::LoadSceneButton>();
  ASSERT_NE(first, nullptr);
  // Compares addresses, as it matters which button the search finds first and not just that there
  // is one.
  EXPECT_EQ(&first->GetGameObject(), world.Find("MainMenu/MetaUpgradeScreen/BottomBar/Battle"))
      << "the autopilot taps the first one it finds";
  // The tap runs one frame of its own; the scene is checked after one more.
  Tap(*first);
  world.Frame();
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameScene");
}

}  // namespace
