/*
 * Defines the behaviour of the components and assets the data tests load: which JSON keys fill a
 * Mover, what a Probe records when it wakes, and when a WaveTable refuses its values.
 */
#include "TestTypes.h"

#include <stdexcept>

#include "engine/data/ResourceStore.h"

namespace datatest {

void Mover::Reflect(engine::Reflector& r) {
  r.Field("armed", armed);
  r.Field("count", count);
  r.Field("speed", speed);
  r.Field("label", label);
  // Stays a plain name, but one that the loader checks against the scenes it knows.
  r.SceneName("nextScene", nextScene);
  r.TemplateName("effectName", effectName);
  r.Field("gait", gait);
  r.Field("aim", aim);
  r.Field("offset", offset);
  r.Field("color", color);
  r.Field("tilt", tilt);
  r.Field("flags", flags);
  r.Field("stage", stage);
  r.Field("stages", stages);
  r.Field("body", body);
  r.Field("target", target);
  r.Field("spawn", spawn);
  r.Field("spawnBody", spawnBody);
  r.Field("waves", waves);
}

std::vector<std::string>& Probe::Log() {
  static std::vector<std::string> log;
  return log;
}

void Probe::Awake() {
  Log().push_back(label + ".Awake");
  // Copies the label now, so a test can tell whether the peer was already filled in at this
  // moment.
  if (peer) peerLabelAtAwake = peer->label;
}

void WaveTable::OnLoaded() {
  loadedFrom = engine::ResourceStore::Current().DataDir().string();
  // The part before the colon is the field at fault; the loader reports it as assets/Waves.json:
  // /counts: expected at least one count.
  if (counts.empty()) throw std::invalid_argument("counts: expected at least one count");
}

void RegisterTestTypes() {
  // Runs once per test in the same process, so registering a type again has to be harmless.
  auto& registry = engine::TypeRegistry::Instance();
  registry.RegisterComponent<Body>();
  registry.RegisterComponent<Mover>();
  registry.RegisterComponent<Probe>();
  registry.RegisterAsset<WaveTable>();
  registry.RegisterAsset<Note>();
}

}  // namespace datatest
