#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

// Components and a data asset with one field of every kind the loader
// reads, for the fixture data folders.
namespace datatest {

enum class Gait : int32_t { Walk, Run, Burrow };

struct Stage {
  float health = 0;
  std::vector<int32_t> counts;
  void Reflect(engine::Reflector& r) {
    r.Field("health", health);
    r.Field("counts", counts);
  }
};

class Body : public engine::Component {
  ENGINE_COMPONENT(Body)
 public:
  float radius = 0.5f;
  void Reflect(engine::Reflector& r) override { r.Field("radius", radius); }
  void OnLoaded() override {
    if (radius <= 0) throw std::invalid_argument("radius: expected a radius above 0");
  }
};

class WaveTable;

class Mover : public engine::Component {
  ENGINE_COMPONENT(Mover)
 public:
  bool armed = false;
  int32_t count = 0;
  float speed = 1;
  std::string label;
  std::string nextScene;   // by plain name, as a button that loads a scene keeps it
  std::string effectName;  // by plain name, as an effect made on demand
  Gait gait = Gait::Walk;
  glm::vec2 aim{0};
  glm::vec3 offset{0};
  glm::vec4 color{1};
  glm::quat tilt{1, 0, 0, 0};
  std::vector<bool> flags;
  Stage stage;
  std::vector<Stage> stages;
  engine::Ref<Body> body;
  engine::Ref<engine::GameObject> target;
  engine::Template<> spawn;
  engine::Template<Body> spawnBody;
  engine::Asset<WaveTable> waves;

  void Reflect(engine::Reflector& r) override;
};

// Writes "<label>.Awake" and "<label>.Start" into one log shared by all.
class Probe : public engine::Component {
  ENGINE_COMPONENT(Probe)
 public:
  static std::vector<std::string>& Log();
  std::string label;
  engine::Ref<Probe> peer;
  std::string peerLabelAtAwake;

  void Reflect(engine::Reflector& r) override {
    r.Field("label", label);
    r.Field("peer", peer);
  }
  void Awake() override;
  void Start() override { Log().push_back(label + ".Start"); }
};

class WaveTable : public engine::DataAsset {
  ENGINE_ASSET(WaveTable)
 public:
  std::vector<int32_t> counts;
  engine::Template<Body> enemy;
  engine::Asset<WaveTable> next;
  std::string loadedFrom;  // the store's data folder, as OnLoaded sees it

  void Reflect(engine::Reflector& r) override {
    r.Field("counts", counts);
    r.Field("enemy", enemy);
    r.Field("next", next);
  }
  void OnLoaded() override;
};

class Note : public engine::DataAsset {
  ENGINE_ASSET(Note)
 public:
  std::string text;
  void Reflect(engine::Reflector& r) override { r.Field("text", text); }
};

void RegisterTestTypes();

}  // namespace datatest

template <>
struct engine::EnumNames<datatest::Gait> {
  static constexpr std::string_view values[] = {"Walk", "Run", "Burrow"};
  static constexpr std::span<const std::string_view> names{values};
};
