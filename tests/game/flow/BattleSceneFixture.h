#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/data/DataResolver.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/JsonReader.h"
#include "engine/services/Analytics.h"
#include "engine/services/SettingsStore.h"

// A World for the battle's flow, with the shipped texts, the player's settings in memory and
// the publisher's events written to a scratch folder where a test can count
// them. Fields are set from JSON as the loader sets them (Refs by path).
class BattleSceneFixture : public ::testing::Test, private engine::DataResolver {
 protected:
  BattleSceneFixture() {
    engine::SettingsStore::OpenInMemory();
    std::string pattern = (std::filesystem::temp_directory_path() / "outpost-flow-XXXXXX").string();
    scratch_ = ::mkdtemp(pattern.data());
    engine::Analytics::Open(scratch_);
    engine::ResourceStore::Current().Strings().Load(OUTPOST_DATA_DIR);  // the shipped texts, in English
  }
  ~BattleSceneFixture() override {
    engine::Time::SetTimeScale(1);
    engine::SettingsStore::OpenInMemory();
    std::filesystem::remove_all(scratch_);
  }

  // The object at `path` ("HUD/Summary"), made with its parents when missing.
  engine::GameObject& Object(const std::string& path) {
    if (engine::GameObject* found = world.Find(path)) return *found;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return world.CreateObject(path);
    return world.CreateObject(path.substr(slash + 1), &Object(path.substr(0, slash)).GetTransform());
  }
  template <class T>
  T& Add(const std::string& path, const std::string& json = "{}") {
    T& component = Object(path).AddComponent<T>();
    Configure(component, json);
    return component;
  }
  template <class T>
  void Configure(T& target, const std::string& json) {
    engine::JsonReader::ReadAll(target, nlohmann::json::parse(json), "fixture", *this);
  }

  // How many times the publisher has heard of `event` so far.
  int EventCount(const std::string& event) const {
    std::ifstream lines(scratch_ / engine::Analytics::kFileName);
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += nlohmann::json::parse(line)["event"] == event;
    return count;
  }
  nlohmann::json LastEvent(const std::string& event) const {
    std::ifstream lines(scratch_ / engine::Analytics::kFileName);
    nlohmann::json last;
    for (std::string line; std::getline(lines, line);) {
      nlohmann::json parsed = nlohmann::json::parse(line);
      if (parsed["event"] == event) last = parsed;
    }
    return last;
  }

  void RunSeconds(double seconds) { world.RunFrames(static_cast<uint64_t>(seconds * 60 + 0.5)); }

  engine::World world;

 private:
  engine::GameObject* FindObject(std::string_view path) const override { return world.Find(path); }
  engine::GameObject* FindTemplate(std::string_view) const override { return nullptr; }
  std::shared_ptr<engine::DataAsset> FindAsset(std::string_view) const override { return nullptr; }
  std::string_view PathScope() const override { return "the test world"; }

  std::filesystem::path scratch_;
};
