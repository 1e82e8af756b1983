/*
 * Builds a small battle HUD in code, so that tests can work the stratagem bar and the cards
 * without the shipped scene. A test first adds its skills with AddCardSkill, then calls
 * StartBattleWithHud, and from then on uses the helpers to touch widgets and read what they show.
 * Widgets are wired through JSON fields holding object paths, template names and asset names; the
 * two Find overrides supply the icons and stars made here and leave other names to the base
 * fixture. The helpers use what they look up without a null check, so they need the HUD built and
 * an index in range.
 */
#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/media/Screen.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/stratagems/SkillIcon.h"
#include "game/stratagems/StratagemFixture.h"
#include "game/ui/ButtonStratagem.h"
#include "game/ui/ButtonsStratagemContainer.h"
#include "game/ui/GameUI.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradesOverlay.h"

namespace stratagemtest {

// The stratagem battle with its HUD: a screen-space canvas holding the
// stratagem bar (four slots, 200 units apart along the bottom) and the card
// overlay (four cards of five stars), each widget with only the parts its
// logic writes to. Skills added with AddCardSkill carry an icon template
// "SkillIcon<type>" (a canvas group and a hidden flash image).
class StratagemUiFixture : public StratagemFixture {
 protected:
  static constexpr int SLOTS = 4;
  static constexpr int CARDS = 4;
  static constexpr int STARS = 5;

  StratagemUiFixture() {
    // The screen is shared by the whole test program, so it is put back to its default both here
    // and in the destructor; a size set by one test must not move the touches of another.
    engine::Screen::ResetToDefault();
    for (const char* star : {"Empty", "Half", "Full"}) {
      auto sprite = std::make_shared<engine::Sprite>();
      // The sprites carry a name and no picture, which is enough because CardStars tells them
      // apart by name.
      sprite->SetAssetName(std::string("Star") + star);
      stars_[sprite->AssetName()] = sprite;
    }
  }
  ~StratagemUiFixture() override { engine::Screen::ResetToDefault(); }

  // A TestSkill with its icon, a card title and description (see AddTestSkill).
  TestSkill& AddCardSkill(const std::string& type, const std::string& steps = "[]",
                          nlohmann::json fields = nlohmann::json::object()) {
    // The icon template comes first, since the skill's fields refer to it by name and FindTemplate
    // must be able to answer.
    AddIcon(type);
    nlohmann::json card = {
        {"skillIcon", "SkillIcon" + type}, {"title", "the " + type}, {"description", "Calls in a " + type}};
    // The caller's fields win: an entry with the same key, such as "title", replaces the default
    // above, and new keys are added.
    card.update(fields);
    return AddTestSkill(type, steps, card);
  }

  // Builds the HUD, then the battle (StartBattle), and runs one frame.
  void StartBattleWithHud() {
    BuildHud();
    StartBattle();
  }

  // --- the bar ---
  game::ButtonStratagem& Slot(int i) const { return *world.Find(SlotPath(i))->GetComponent<game::ButtonStratagem>(); }
  std::string SlotText(int i, const char* part) const {
    return world.Find(SlotPath(i) + "/" + part)->GetComponent<engine::Text>()->GetText();
  }
  bool SlotPartShown(int i, const char* part) const { return world.Find(SlotPath(i) + "/" + part)->ActiveSelf(); }
  float RadialFill(int i) const {
    return world.Find(SlotPath(i) + "/Cooldown/Radial")->GetComponent<engine::Image>()->FillAmount();
  }
  // The icon copies on a slot, the first child first.
  std::vector<game::SkillIcon*> IconsOn(const std::string& path) const {
    // Looks at direct children only and keeps their order, so the first icon found can be compared
    // with the slot's first child. Copies already replaced may still be listed until the end of
    // the frame.
    std::vector<game::SkillIcon*> icons;
    for (engine::Transform* child : world.Find(path)->GetTransform().Children()) {
      if (auto* icon = child->GetGameObject().GetComponent<game::SkillIcon>()) icons.push_back(icon);
    }
    return icons;
  }
  // A finger on the slot's middle, through the UI's touch routing.
  void TapSlot(int i) {
    // The middle is worked out afresh for each tap, because the bar can move. Press and release
    // use the same point, each in a frame of its own, so that they make one tap.
    const glm::vec2 middle(world.Find(SlotPath(i))->GetComponent<engine::RectTransform>()->WorldCenter());
    world.PushInput({engine::InputEventType::PointerDown, 0, middle, engine::Key::None});
    RunFrames(1);
    world.PushInput({engine::InputEventType::PointerUp, 0, middle, engine::Key::None});
    RunFrames(1);
  }
  void PressKey(engine::Key key) {
    // The key is down for one frame and up for the next, so pressing the same key again counts as
    // a new press.
    Hold(key);
    RunFrames(1);
    Release(key);
    RunFrames(1);
  }

  // --- the cards ---
  void ShowCards() { hud->ShowUpgradesOverlay(true); }
  bool CardsShown() const { return hud->IsUpgradeOverlayShown(); }
  game::UpgradeButton& Card(int i) const { return *world.Find(CardPath(i))->GetComponent<game::UpgradeButton>(); }
  bool CardShown(int i) const { return world.Find(CardPath(i))->ActiveSelf(); }
  bool CardPickable(int i) const { return world.Find(CardPath(i))->GetComponent<engine::Button>()->Interactable(); }
  std::string CardText(int i, const char* part) const {
    return world.Find(CardPath(i) + "/" + part)->GetComponent<engine::Text>()->GetText();
  }
  // The card's stars as letters: F full, H half, E empty, - hidden.
  std::string CardStars(int i) const {
    std::string row;
    for (int s = 0; s < STARS; ++s) {
      // A hidden star is found as well, which is why it can be shown as "-".
      const engine::GameObject& star = *world.Find(CardPath(i) + "/Stars/S" + std::to_string(s));
      const std::string& sprite = star.GetComponent<engine::Image>()->Sprite().Name();
      // Hidden is tested first, whatever the sprite, and any sprite other than full or half counts
      // as empty. Two full stars, a half, an empty and a hidden one give "FFHE-".
      row += !star.ActiveSelf() ? '-' : sprite == "StarFull" ? 'F' : sprite == "StarHalf" ? 'H' : 'E';
    }
    return row;
  }
  // Fires the click directly, without touch routing, so it does not tell whether the card is
  // covered or takes touches; CardPickable answers the latter.
  void PickCard(int i) { world.Find(CardPath(i))->GetComponent<engine::Button>()->onClick.Invoke(); }
  std::string CardPath(int i) const { return "HUD/Overlay/Card" + std::to_string(i); }
  std::string SlotPath(int i) const { return "HUD/Bar/Slot" + std::to_string(i); }

  engine::GameObject* FindTemplate(std::string_view name) const override {
    // The icons made here are looked up first; any other name goes on to the base fixture, so its
    // own templates still resolve.
    auto icon = icons_.find(std::string(name));
    return icon != icons_.end() ? icon->second : StratagemFixture::FindTemplate(name);
  }
  std::shared_ptr<engine::DataAsset> FindAsset(std::string_view name) const override {
    auto star = stars_.find(std::string(name));
    return star != stars_.end() ? star->second : StratagemFixture::FindAsset(name);
  }

  // Null until BuildHud has run, so ShowCards and CardsShown must not be called before
  // StartBattleWithHud.
  game::GameUI* hud = nullptr;

 private:
  // Resolves paths inside one prototype tree ("." is its root).
  class TreeResolver final : public engine::DataResolver {
   public:
    TreeResolver(const engine::GameObject& root, const engine::DataResolver& outer) : root_(root), outer_(outer) {}
    engine::GameObject* FindObject(std::string_view path) const override {
      // The search starts at the prototype's root, so "Flash" means this icon's own child even
      // though each icon has one of that name.
      engine::Transform* found = root_.GetTransform().Find(path);
      return found ? &found->GetGameObject() : nullptr;
    }
    engine::GameObject* FindTemplate(std::string_view name) const override { return outer_.FindTemplate(name); }
    std::shared_ptr<engine::DataAsset> FindAsset(std::string_view name) const override {
      return outer_.FindAsset(name);
    }
    std::string_view PathScope() const override { return "the icon template"; }

   private:
    // Both are borrowed, so a resolver must not outlive the prototype or the fixture. AddIcon
    // makes one just for a single read.
    const engine::GameObject& root_;
    const engine::DataResolver& outer_;
  };

  void AddIcon(const std::string& type) {
    const std::string name = "SkillIcon" + type;
    engine::GameObject& icon = world.CreatePrototype(name);
    icon.AddComponent<engine::RectTransform>();
    icon.AddComponent<engine::CanvasGroup>();
    engine::GameObject& flash = world.CreatePrototype("Flash", &icon.GetTransform());
    flash.AddComponent<engine::Image>();
    // Hidden in the template, so each copy starts without a flash until the slot shows it.
    flash.SetActive(false);
    auto& skillIcon = icon.AddComponent<game::SkillIcon>();
    // Read through a TreeResolver because the paths are relative to this prototype: "." is the
    // icon itself and "Flash" its child.
    engine::JsonReader::ReadAll(
        skillIcon, nlohmann::json{{"_stratagemType", type}, {"_canvasGroup", "."}, {"_flashImage", "Flash"}}, "fixture",
        TreeResolver(icon, *this));
    icons_[name] = &icon;
  }

  // The object at `path`, made with its parents when missing, with a rect.
  engine::GameObject& Object(const std::string& path) {
    // An object that exists is returned as it is, so several parts can name the same parent
    // without making it twice.
    if (engine::GameObject* found = world.Find(path)) return *found;
    const size_t slash = path.rfind('/');
    // Missing parents are made first by recursion: for "HUD/Bar/Slot0/Cooldown" with only HUD
    // there, Bar is made, then Slot0, then Cooldown. A path without a slash becomes an object at
    // the top of the scene.
    engine::GameObject& made =
        slash == std::string::npos
            ? world.CreateObject(path)
            : world.CreateObject(path.substr(slash + 1), &Object(path.substr(0, slash)).GetTransform());
    made.AddComponent<engine::RectTransform>();
    return made;
  }
  template <class T>
  T& Add(const std::string& path, const nlohmann::json& fields = nlohmann::json::object()) {
    T& component = Object(path).template AddComponent<T>();
    // The fields may name other objects by path, so BuildHud makes a widget's parts before the
    // widget itself.
    Read(component, fields.dump());
    return component;
  }

  void BuildHud() {
    Object("HUD").AddComponent<engine::Canvas>();
    nlohmann::json slots = nlohmann::json::array();
    for (int i = 0; i < SLOTS; ++i) {
      const std::string slot = SlotPath(i);
      Add<engine::RectTransform>(slot + "/Cooldown");
      Add<engine::Image>(slot + "/Cooldown/Radial", {{"imageType", "Filled"}, {"fillMethod", "Radial360"}});
      Add<engine::Text>(slot + "/Cooldown/Time");
      // This also makes the "Amount" parent, which the slot below uses as its amount circle.
      Add<engine::Text>(slot + "/Amount/Count");
      auto* rect = world.Find(slot)->GetComponent<engine::RectTransform>();
      rect->SetSizeDelta({170, 170});
      // The slots sit at x = -300, -100, 100 and 300. At 170 wide they leave gaps of 30, so a tap
      // on one slot's middle cannot land on its neighbour.
      rect->SetAnchoredPosition({-300.0f + 200.0f * static_cast<float>(i), -600});  // on screen while the bar slides in
      Add<engine::Button>(slot);
      Add<game::ButtonStratagem>(slot, {{"_button", slot},
                                        {"_radialBar", slot + "/Cooldown/Radial"},
                                        {"_timeText", slot + "/Cooldown/Time"},
                                        {"_cooldownContainer", slot + "/Cooldown"},
                                        {"_amountCircle", slot + "/Amount"},
                                        {"_amountCircleText", slot + "/Amount/Count"}});
      // A slot starts out ready, so the cooldown display is hidden until a cooldown begins.
      world.Find(slot + "/Cooldown")->SetActive(false);
      slots.push_back(slot);
    }
    Add<game::ButtonsStratagemContainer>("HUD/Bar", {{"_buttons", slots}, {"_skillsList", "SkillsList"}});

    // Made after the bar, so it is the later child of the HUD and lies over the slots when shown.
    Object("HUD/Overlay").SetActive(false);
    nlohmann::json cards = nlohmann::json::array();
    for (int i = 0; i < CARDS; ++i) {
      const std::string card = CardPath(i);
      Add<engine::Text>(card + "/Title", {{"upperCase", true}});  // as the shipped cards have it
      Add<engine::Text>(card + "/Description");
      Object(card + "/Icon");
      nlohmann::json stars = nlohmann::json::array();
      for (int s = 0; s < STARS; ++s) {
        // The path is stored in the JSON list first and read back as the text for the new star, so
        // the list and the objects cannot differ.
        stars.push_back(card + "/Stars/S" + std::to_string(s));
        Add<engine::Image>(stars.back());
      }
      Add<engine::Button>(card);
      Add<game::UpgradeButton>(card, {{"_titleText", card + "/Title"},
                                      {"_descriptionText", card + "/Description"},
                                      {"_skillIconContainer", card + "/Icon"},
                                      {"_starImages", stars},
                                      {"_starEmpty", "StarEmpty"},
                                      {"_starHalf", "StarHalf"},
                                      {"_starFull", "StarFull"}});
      cards.push_back(card);
    }
    Add<game::UpgradesOverlay>(
        "HUD/Overlay",
        {{"_upgradeButtons", cards}, {"_skillsList", "SkillsList"}, {"_tutorialAbilities", tutorialAbilities}});
    // Comes last, because it refers to the finished bar and overlay.
    hud = &Add<game::GameUI>("HUD", {{"_buttonsStratagemContainer", "HUD/Bar"}, {"_upgradesOverlay", "HUD/Overlay"}});
  }

 protected:
  // Read while the HUD is built, so a test that wants other abilities must set them before
  // StartBattleWithHud.
  nlohmann::json tutorialAbilities = {"Sentry", "Mine", "Barricade", "AcidPool"};

 private:
  // The world owns the prototypes; these pointers only find them by name. Adding a type a second
  // time makes its name lead to the newer icon.
  std::map<std::string, engine::GameObject*> icons_;
  std::map<std::string, std::shared_ptr<engine::DataAsset>> stars_;
};

}  // namespace stratagemtest
