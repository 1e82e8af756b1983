/*
 * Changes scenes for the current World and announces those that were built. LoadScene checks the
 * request against the store's scene list and queues a call to Build with the world, while
 * LoadSceneNow runs Build at once between BeginLoad and EndLoad. Both ways end in Build, which
 * records the active scene and queues its name for ProcessInput to pass to the SceneLoaded
 * listeners.
 */
#include "engine/services/SceneManager.h"

#include <algorithm>
#include <iostream>

#include "engine/core/World.h"
#include "engine/data/ResourceStore.h"

namespace engine {
namespace {

std::string SceneList(const std::vector<std::string>& names) {
  if (names.empty()) return "scenes.json lists none";
  std::string list = "the scenes are";
  // Comparing addresses, not text, finds the first entry even when a name repeats: A, B gives "the
  // scenes are A, B".
  for (const std::string& name : names) list += (&name == &names.front() ? " " : ", ") + name;
  return list;
}

}  // namespace

SceneManager& SceneManager::Current() { return World::Current().GetSubsystem<SceneManager>(); }

bool SceneManager::IsKnown(std::string_view name, std::string_view request) {
  const std::vector<std::string>& names = ResourceStore::Current().SceneNames();
  if (std::find(names.begin(), names.end(), name) != names.end()) return true;
  std::cerr << "SceneManager: cannot load " << request << ": no scene '" << name << "' in scenes.json ("
            << SceneList(names) << "); the current scene stays\n";
  return false;
}

bool SceneManager::LoadScene(std::string_view name) {
  if (!IsKnown(name, "'" + std::string(name) + "'")) return false;
  // The lambda owns a copy of the name, since the caller's view may be gone when the change runs.
  World::Current().RequestSceneChange([name = std::string(name)] { Current().Build(name); });
  return true;
}

bool SceneManager::LoadScene(int32_t index) {
  const std::vector<std::string>& names = ResourceStore::Current().SceneNames();
  if (index < 0 || static_cast<size_t>(index) >= names.size()) {
    std::cerr << "SceneManager: cannot load scene " << index << ": the scene list has " << names.size() << " ("
              << SceneList(names) << "); the current scene stays\n";
    return false;
  }
  return LoadScene(names[static_cast<size_t>(index)]);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  if (!IsKnown(name, "'" + std::string(name) + "'")) return false;
  World& world = World::Current();
  world.BeginLoad();
  try {
    Current().Build(std::string(name));
  } catch (...) {
    // A failed build must still close the load before the exception goes on to the caller.
    world.EndLoad();
    throw;
  }
  world.EndLoad();
  return true;
}

void SceneManager::Build(const std::string& name) {
  ResourceStore& store = ResourceStore::Current();
  store.BuildScene(name);
  const std::vector<std::string>& names = store.SceneNames();
  activeName_ = name;
  // This finds the first match, so with the list A, B, A, loading index 2 reports index 0.
  activeIndex_ = static_cast<int32_t>(std::find(names.begin(), names.end(), name) - names.begin());
  builtSinceLastFrame_.push_back(name);
}

const std::string& SceneManager::ActiveSceneName() { return Current().activeName_; }

int32_t SceneManager::ActiveSceneIndex() { return Current().activeIndex_; }

int32_t SceneManager::SceneCount() { return static_cast<int32_t>(ResourceStore::Current().SceneNames().size()); }

Event<const std::string&>& SceneManager::SceneLoaded() { return Current().sceneLoaded_; }

void SceneManager::ProcessInput(const std::vector<InputEvent>&) {
  std::vector<std::string> built;
  // Emptying the queue first lets a listener build another scene: its name waits for the next call
  // instead of growing the vector being looped over.
  built.swap(builtSinceLastFrame_);
  for (const std::string& name : built) sceneLoaded_.Invoke(name);
}

}  // namespace engine
