#pragma once

#include <vector>

#include "engine/media/LineRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "SceneKit.h"

// A battle built from primitives the way the game's templates build it, to
// look at every part of the renderer in one frame: the arena and its props,
// the base and its shield, the soldier, the three enemies, effects, and a
// HUD with bars, buttons, a joystick and text.
struct Showcase {
  engine::Camera* camera = nullptr;
  engine::MeshRenderer* shield = nullptr;
  engine::GameObject* soldier = nullptr;
  std::vector<engine::GameObject*> enemies;
  engine::LineRenderer* guideLine = nullptr;
  engine::Text* waveLabel = nullptr;
  engine::Text* moneyLabel = nullptr;
  std::vector<engine::Button*> buttons;
  std::vector<engine::ParticleSystem*> effects;
};

enum class EnemyKind { Scorpion, Arachnoid, Mantis };

engine::GameObject& BuildEnemy(SceneKit& kit, EnemyKind kind, glm::vec3 position, float yawDegrees);
engine::GameObject& BuildSoldier(SceneKit& kit, glm::vec3 position, float yawDegrees);
// The base tower and its shield dome; returns the dome.
engine::MeshRenderer& BuildTower(SceneKit& kit, glm::vec3 position);
void BuildArena(SceneKit& kit);

// The whole battle; `extraEnemies` more enemies ring the base (a stress crowd).
Showcase BuildBattle(SceneKit& kit, int extraEnemies = 0);
void BuildHud(SceneKit& kit, Showcase& showcase);
