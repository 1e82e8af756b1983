/*
 * Makes the game's own types known to the engine's type registry, which is shared through
 * TypeRegistry::Instance. Components and assets listed here are registered one by one; larger
 * areas such as the player, enemies and missions bring their own registration functions, which are
 * called at the end.
 */
#include "game/GameModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/audio/SoundCueTable.h"
#include "game/camera/CameraFollow.h"
#include "game/defence/DefenceTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/flow/ConsentChoice.h"
#include "game/flow/GameManager.h"
#include "game/flow/GetWebPage.h"
#include "game/flow/MetaManager.h"
#include "game/progression/MetaUiManager.h"
#include "game/missions/MissionTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/progression/LevelUpManager.h"
#include "game/progression/LevelXpTable.h"
#include "game/progression/MetaUpgradeListSO.h"
#include "game/progression/MetaUpgradeSO.h"
#include "game/progression/MetaUpgradeScreenManager.h"
#include "game/progression/MoneyPanelController.h"
#include "game/progression/UpgradeNodeController.h"
#include "game/progression/UpgradeNodePopupController.h"
#include "game/stratagems/StratagemTypes.h"
#include "game/tutorial/TutorialTypes.h"
#include "game/ui/AppearTween.h"
#include "game/ui/BaseHealthBar.h"
#include "game/ui/ButtonStratagem.h"
#include "game/ui/ButtonsStratagemContainer.h"
#include "game/ui/DamageNumbers.h"
#include "game/ui/FaceCamera.h"
#include "game/ui/GameUI.h"
#include "game/ui/ConfirmDialog.h"
#include "game/ui/HudWidgetTypes.h"
#include "game/ui/KeyPress.h"
#include "game/ui/LoadScene.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SettingRow.h"
#include "game/ui/SettingsButton.h"
#include "game/ui/SettingsScreen.h"
#include "game/ui/LoadSceneButton.h"
#include "game/ui/ResumeBattleButton.h"
#include "game/ui/MessageController.h"
#include "game/ui/SummaryLook.h"
#include "game/ui/SummaryScreenController.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradesOverlay.h"
#include "game/ui/XpBarController.h"

namespace game {

// Call this before loading scene data that names these types, as the fuzz target for scene files
// does: it registers the engine's types first, then the game's, and only then loads. A new type
// needs its header included above and a line here, unless one of the group functions at the end
// takes it in.
void RegisterGameTypes() {
  engine::TypeRegistry& types = engine::TypeRegistry::Instance();
  types.RegisterComponent<LevelUpManager>();
  // Data types go through RegisterAsset and behaviours through RegisterComponent, so a type's line
  // has to match its kind. SoundCueTable is the table that GameSound::Install is handed; GameSound
  // itself is not listed here, since Install adds it to an object in code.
  types.RegisterAsset<SoundCueTable>();
  types.RegisterAsset<LevelXpTable>();
  types.RegisterAsset<MetaUpgradeSO>();
  types.RegisterAsset<MetaUpgradeListSO>();
  types.RegisterComponent<GameManager>();
  types.RegisterComponent<CameraFollow>();
  types.RegisterComponent<MetaManager>();
  types.RegisterComponent<MetaUiManager>();
  types.RegisterComponent<MetaUpgradeScreenManager>();
  types.RegisterComponent<UpgradeNodeController>();
  types.RegisterComponent<UpgradeNodePopupController>();
  types.RegisterComponent<LoadScene>();
  types.RegisterComponent<ConsentChoice>();
  types.RegisterComponent<GetWebPage>();
  types.RegisterComponent<GameUI>();
  types.RegisterComponent<AppearTween>();
  types.RegisterComponent<BaseHealthBar>();
  types.RegisterComponent<DamageNumbers>();
  types.RegisterComponent<FaceCamera>();
  types.RegisterComponent<KeyPress>();
  types.RegisterComponent<ConfirmDialog>();
  types.RegisterComponent<PauseMenu>();
  types.RegisterComponent<SettingRow>();
  types.RegisterComponent<SettingsButton>();
  types.RegisterComponent<SettingsScreen>();
  types.RegisterComponent<SummaryLook>();
  types.RegisterComponent<ButtonsStratagemContainer>();
  types.RegisterComponent<ButtonStratagem>();
  types.RegisterComponent<UpgradesOverlay>();
  types.RegisterComponent<UpgradeButton>();
  types.RegisterComponent<MessageController>();
  types.RegisterComponent<XpBarController>();
  types.RegisterComponent<SummaryScreenController>();
  types.RegisterComponent<MoneyPanelController>();
  types.RegisterComponent<LoadSceneButton>();
  types.RegisterComponent<ResumeBattleButton>();
  // These take no registry argument, so the local reference above is not passed on to them. A type
  // that belongs to one of these areas is best looked for in its group function before a line is
  // added above.
  RegisterPlayerTypes();
  RegisterEnemyTypes();
  RegisterMissionTypes();
  RegisterDefenceTypes();
  RegisterStratagemTypes();
  RegisterTutorialTypes();
  RegisterHudWidgetTypes();
}

}  // namespace game
