#pragma once

#include "engine/services/SettingsStore.h"

namespace engine {

// While one lives, the settings store keeps changes in memory; when the
// outermost goes, they are written in one go. An outcome that sets several
// keys through separate calls (a won battle's level and money) is saved
// whole or not at all:
//   { SettingsBatch oneWrite; SetLevel(...); SetMoney(...); }
class SettingsBatch {
 public:
  SettingsBatch() { SettingsStore::BeginBatch(); }
  ~SettingsBatch() { SettingsStore::EndBatch(); }
  SettingsBatch(const SettingsBatch&) = delete;
  SettingsBatch& operator=(const SettingsBatch&) = delete;
};

}  // namespace engine
