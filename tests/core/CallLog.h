/*
 * Turns lifecycle calls into lines such as "log.Awake", so that a test can compare their order
 * across several components by giving each its own label.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"

// A component that writes each lifecycle call it gets into a shared log.
class CallLog : public engine::Component {
  ENGINE_COMPONENT(CallLog)
 public:
  static std::vector<std::string>& Log() {
    // One list for the whole process: entries stay until a test clears them.
    static std::vector<std::string> log;
    return log;
  }
  std::string label = "log";

  void Awake() override { Write("Awake"); }
  void OnEnable() override { Write("OnEnable"); }
  void Start() override { Write("Start"); }
  void Update() override { Write("Update"); }
  void LateUpdate() override { Write("LateUpdate"); }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override { Write("OnDestroy"); }

 private:
  void Write(const char* call) { Log().push_back(label + "." + call); }
};
