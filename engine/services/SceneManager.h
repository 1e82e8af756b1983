#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subsystem.h"

namespace engine {

// Which scene is showing, and changing it. Scenes come from the current
// World's ResourceStore, in the order of scenes.json:
//   SceneManager::LoadScene("GameScene");
// A load happens at the end of the frame: every object not kept across
// loads goes, then the new scene is built.
class SceneManager final : public Subsystem {
 public:
  // False, with one line on stderr, for a name that is not in the scene list;
  // the current scene then stays.
  static bool LoadScene(std::string_view name);
  static bool LoadScene(int32_t index);
  // Builds a scene at once, into the world as it is: for start-up, outside a frame.
  static bool LoadSceneNow(std::string_view name);

  // "" and -1 until a scene has been built.
  static const std::string& ActiveSceneName();
  static int32_t ActiveSceneIndex();
  static int32_t SceneCount();

  // Called with the scene's name at the start of the first frame after it
  // was built: every Awake of the scene has run, no Start yet.
  static Event<const std::string&>& SceneLoaded();

  // Before anything else sees the frame.
  int Order() const override { return -2000; }
  void ProcessInput(const std::vector<InputEvent>&) override;

 private:
  static SceneManager& Current();
  static bool IsKnown(std::string_view name, std::string_view request);
  void Build(const std::string& name);

  std::string activeName_;
  int32_t activeIndex_ = -1;
  std::vector<std::string> builtSinceLastFrame_;
  Event<const std::string&> sceneLoaded_;
};

}  // namespace engine
