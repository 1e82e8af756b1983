/*
 * Builds a complete battle scene out of primitive meshes for the render tests. BuildBattle is the
 * entry point: it seeds the random numbers, lays out the arena, tower, soldier and enemies through
 * the SceneKit, adds effects and lines, and lets BuildHud put the interface on top. What a test
 * may want to reach later is handed back as pointers in a Showcase. The builders share one palette
 * of materials, and each figure is a root object whose parts are placed relative to it.
 */
#include "Showcase.h"

#include <cmath>

#include "engine/core/Random.h"

using engine::MeshKind;

namespace {

// The fourth colour component is alpha, which is why the see-through materials have values below
// 1. The materials are shared by the scenes built in one process, so a change made to one of them
// is not confined to a single scene.
struct Palette {
  engine::Asset<engine::Material> ground = SceneKit::Material("Lit", {0.70f, 0.52f, 0.32f, 1});
  engine::Asset<engine::Material> rust = SceneKit::Material("Lit", {0.58f, 0.31f, 0.18f, 1});
  engine::Asset<engine::Material> rock = SceneKit::Material("Lit", {0.23f, 0.21f, 0.21f, 1});
  engine::Asset<engine::Material> wood = SceneKit::Material("Lit", {0.52f, 0.39f, 0.23f, 1});
  engine::Asset<engine::Material> wreck = SceneKit::Material("Lit", {0.36f, 0.34f, 0.31f, 1});
  engine::Asset<engine::Material> steel = SceneKit::Material("Lit", {0.32f, 0.45f, 0.6f, 1});
  engine::Asset<engine::Material> darkSteel = SceneKit::Material("Lit", {0.2f, 0.26f, 0.34f, 1});
  engine::Asset<engine::Material> glow = SceneKit::Material("Unlit", {0.45f, 0.95f, 1, 1});
  engine::Asset<engine::Material> shield = SceneKit::Material("Shield", {0.2f, 0.9f, 1, 0.3f});
  engine::Asset<engine::Material> olive = SceneKit::Material("Lit", {0.36f, 0.43f, 0.22f, 1});
  engine::Asset<engine::Material> yellow = SceneKit::Material("Lit", {0.98f, 0.8f, 0.15f, 1});
  engine::Asset<engine::Material> gunMetal = SceneKit::Material("Lit", {0.16f, 0.16f, 0.17f, 1});
  engine::Asset<engine::Material> amber = SceneKit::Material("Lit", {0.95f, 0.6f, 0.12f, 1});
  engine::Asset<engine::Material> violet = SceneKit::Material("Lit", {0.55f, 0.3f, 0.82f, 1});
  engine::Asset<engine::Material> crimson = SceneKit::Material("Lit", {0.76f, 0.1f, 0.18f, 1});
  engine::Asset<engine::Material> eyes = SceneKit::Material("Unlit", {1, 0.95f, 0.6f, 1});
  engine::Asset<engine::Material> muzzle = SceneKit::Material("Additive", {1, 0.9f, 0.5f, 1});
  engine::Asset<engine::Material> fire = SceneKit::Material("Additive", {1, 0.55f, 0.1f, 1});
  engine::Asset<engine::Material> ray = SceneKit::Material("Additive", {1, 0.85f, 0.35f, 0.9f});
  engine::Asset<engine::Material> range = SceneKit::Material("Transparent", {1, 0.86f, 0.25f, 0.45f});
  engine::Asset<engine::Material> crater = SceneKit::Material("Transparent", {0.08f, 0.05f, 0.04f, 0.55f});
  engine::Asset<engine::Material> acid = SceneKit::Material("Transparent", {0.45f, 1, 0.2f, 0.55f});
  engine::Asset<engine::Material> warning = SceneKit::Material("Transparent", {1, 0.15f, 0.1f, 0.4f});

  // Runs after the member initialisers, so the materials already exist when their extra shader
  // values are set.
  Palette() {
    ground->SetFloat("grain", 1);
    rust->SetFloat("grain", 1);
    shield->SetFloat("pulseSpeed", 1.5f);
    shield->SetFloat("rimPower", 2.5f);
    shield->SetColor("rimColor", {0.65f, 1, 1, 1});
    shield->SetFloat("_Glow", 1);
    shield->SetFloat("_Dissolve", 1);
    shield->SetFloat("_Recharge", 1);
  }
};

// The palette is made on the first call instead of at program start, so no material is requested
// before main runs.
const Palette& Colors() {
  static const Palette palette;
  return palette;
}

// Draws from the engine's shared random sequence. An extra call moves the numbers that later calls
// receive, and so changes the look of what is built after it.
float Scatter(float low, float high) { return engine::Random::Range(low, high); }

// Adds a particle system with the settings the effects have in common. Particles shrink to a fifth
// of their size and fade out by the end of their life, so they do not vanish abruptly. About rate
// * lifetime of them are alive at once: 80 a second for 0.25 s makes 20. Callers set gravity or
// the emitter's radius on the returned system, as these are left alone here.
engine::ParticleSystem& Effect(engine::GameObject& on, glm::vec4 color, float rate, float speed, float size, float lifetime) {
  auto& system = on.AddComponent<engine::ParticleSystem>();
  system.startColor = color;
  system.rateOverTime = rate;
  system.startSpeed = speed;
  system.startSize = size;
  system.startLifetime = lifetime;
  system.coneAngle = 30;
  system.sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
  system.colorOverLifetime = engine::Gradient({{0, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}});
  return system;
}

}  // namespace

// Parts hang from the root with y = 0 at the ground, so moving or turning the root moves the whole
// enemy. Pairs are made by running `side` over -1 and 1, which mirrors x and the sideways angles.
// A kind without a case of its own would come back as a root with no meshes.
engine::GameObject& BuildEnemy(SceneKit& kit, EnemyKind kind, glm::vec3 position, float yawDegrees) {
  const Palette& c = Colors();
  engine::GameObject& root = kit.Object("Enemy", nullptr, position, {0, yawDegrees, 0});
  auto limb = [&](glm::vec3 at, glm::vec3 size, glm::vec3 euler, const engine::Asset<engine::Material>& material) {
    kit.Mesh(&root, MeshKind::Cylinder, at, size, material, euler, 5);
  };
  switch (kind) {
    case EnemyKind::Scorpion: {
      // Low and wide, the tail raised over its back.
      kit.Mesh(&root, MeshKind::Sphere, {0, 0.38f, 0}, {1.1f, 0.45f, 1.4f}, c.amber, {}, 8);
      kit.Mesh(&root, MeshKind::Sphere, {0, 0.4f, 0.75f}, {0.62f, 0.36f, 0.5f}, c.amber, {}, 7);
      for (float side : {-1.0f, 1.0f}) {
        kit.Mesh(&root, MeshKind::Box, {side * 0.55f, 0.35f, 1.0f}, {0.22f, 0.18f, 0.6f}, c.amber, {0, side * 25, 0});
        kit.Mesh(&root, MeshKind::Cone, {side * 0.68f, 0.35f, 1.4f}, {0.24f, 0.4f, 0.24f}, c.amber, {90, side * 25, 0}, 5);
        for (int leg = 0; leg < 3; ++leg) {
          // The three legs on a side stand at z = 0.35, 0 and -0.35, tipped 65 degrees outwards.
          limb({side * 0.62f, 0.2f, 0.35f - 0.35f * static_cast<float>(leg)}, {0.08f, 0.75f, 0.08f}, {0, 0, side * 65}, c.amber);
        }
      }
      // The tail is three shrinking balls that climb from 0.62 to 1.3 and curve back over the
      // body, ending in the sting, which points forward.
      kit.Mesh(&root, MeshKind::Sphere, {0, 0.62f, -0.78f}, {0.36f, 0.36f, 0.36f}, c.amber, {}, 6);
      kit.Mesh(&root, MeshKind::Sphere, {0, 0.98f, -0.9f}, {0.32f, 0.32f, 0.32f}, c.amber, {}, 6);
      kit.Mesh(&root, MeshKind::Sphere, {0, 1.3f, -0.72f}, {0.28f, 0.28f, 0.28f}, c.amber, {}, 6);
      kit.Mesh(&root, MeshKind::Cone, {0, 1.38f, -0.42f}, {0.18f, 0.45f, 0.18f}, c.gunMetal, {115, 0, 0}, 5);
      break;
    }
    case EnemyKind::Arachnoid: {
      // Tall on thin legs, its body held high.
      kit.Mesh(&root, MeshKind::Sphere, {0, 1.45f, 0}, {0.85f, 0.65f, 0.9f}, c.violet, {}, 8);
      kit.Mesh(&root, MeshKind::Sphere, {0, 1.65f, -0.75f}, {1.05f, 0.95f, 1.15f}, c.violet, {}, 8);
      kit.Mesh(&root, MeshKind::Sphere, {0, 1.4f, 0.55f}, {0.45f, 0.4f, 0.45f}, c.violet, {}, 6);
      for (float side : {-1.0f, 1.0f}) {
        kit.Mesh(&root, MeshKind::Sphere, {side * 0.12f, 1.48f, 0.76f}, {0.1f, 0.1f, 0.1f}, c.eyes, {}, 5);
        for (int leg = 0; leg < 4; ++leg) {
          // From front to back the four legs get z = 0.45, 0.13, -0.19 and -0.51, and splay = 20,
          // 7, -6 and -19 degrees, so they fan out.
          const float z = 0.45f - 0.32f * static_cast<float>(leg);
          const float splay = 20.0f - 13.0f * static_cast<float>(leg);
          // Each leg has two pieces: a short one leaning steeply out from the body and a long,
          // nearly upright one that reaches the ground further out.
          limb({side * 0.62f, 1.72f, z}, {0.07f, 1.0f, 0.07f}, {0, splay * side, side * -55}, c.violet);
          limb({side * 1.08f, 0.9f, z}, {0.06f, 1.8f, 0.06f}, {0, splay * side, side * 12}, c.violet);
        }
      }
      break;
    }
    case EnemyKind::Mantis: {
      // Large and upright with two blades held forward.
      kit.Mesh(&root, MeshKind::Capsule, {0, 1.3f, -0.75f}, {0.8f, 1.7f, 0.8f}, c.crimson, {62, 0, 0}, 8);
      kit.Mesh(&root, MeshKind::Capsule, {0, 2.0f, 0.15f}, {0.55f, 1.4f, 0.55f}, c.crimson, {-18, 0, 0}, 8);
      // A pitch of 200 degrees turns the cone upside down and 20 degrees beyond, so the head
      // narrows downwards.
      kit.Mesh(&root, MeshKind::Cone, {0, 2.85f, 0.42f}, {0.6f, 0.55f, 0.6f}, c.crimson, {200, 0, 0}, 6);
      for (float side : {-1.0f, 1.0f}) {
        kit.Mesh(&root, MeshKind::Sphere, {side * 0.2f, 2.86f, 0.55f}, {0.14f, 0.14f, 0.14f}, c.eyes, {}, 5);
        kit.Mesh(&root, MeshKind::Box, {side * 0.42f, 2.3f, 0.55f}, {0.16f, 0.16f, 0.9f}, c.crimson, {-35, 0, 0});
        kit.Mesh(&root, MeshKind::Box, {side * 0.48f, 2.05f, 1.25f}, {0.07f, 0.28f, 1.3f}, c.gunMetal, {30, side * -8, 0});
        for (int leg = 0; leg < 2; ++leg) {
          const float z = -0.2f - 0.7f * static_cast<float>(leg);
          limb({side * 0.55f, 0.75f, z}, {0.09f, 1.6f, 0.09f}, {0, 0, side * 28}, c.crimson);
        }
      }
      break;
    }
  }
  return root;
}

// The root lies between the feet: legs 0.84 high are centred at 0.42 and so stand on y = 0. Body
// parts overlap or touch to leave no gaps; the torso, for instance, starts at 1.12 - 0.31 = 0.81,
// just below the top of the legs.
engine::GameObject& BuildSoldier(SceneKit& kit, glm::vec3 position, float yawDegrees) {
  const Palette& c = Colors();
  engine::GameObject& root = kit.Object("Soldier", nullptr, position, {0, yawDegrees, 0});
  for (float side : {-1.0f, 1.0f}) {
    kit.Mesh(&root, MeshKind::Box, {side * 0.15f, 0.42f, 0}, {0.22f, 0.84f, 0.26f}, c.olive);
    kit.Mesh(&root, MeshKind::Box, {side * 0.15f, 0.06f, 0.05f}, {0.24f, 0.12f, 0.36f}, c.gunMetal);
  }
  kit.Mesh(&root, MeshKind::Box, {0, 1.12f, 0}, {0.62f, 0.62f, 0.36f}, c.olive);
  // The vest is a little wider and deeper than the torso, so its sides lie outside; faces in the
  // same plane would flicker.
  kit.Mesh(&root, MeshKind::Box, {0, 1.16f, 0.02f}, {0.66f, 0.42f, 0.42f}, c.yellow);
  kit.Mesh(&root, MeshKind::Box, {0, 1.18f, -0.3f}, {0.46f, 0.52f, 0.24f}, c.olive);
  kit.Mesh(&root, MeshKind::Sphere, {0, 1.64f, 0}, {0.4f, 0.38f, 0.42f}, c.yellow, {}, 8);
  kit.Mesh(&root, MeshKind::Box, {0, 1.6f, 0.17f}, {0.3f, 0.1f, 0.1f}, c.gunMetal);
  kit.Mesh(&root, MeshKind::Capsule, {0.36f, 1.12f, 0.2f}, {0.16f, 0.5f, 0.16f}, c.olive, {70, 0, 0}, 6);
  kit.Mesh(&root, MeshKind::Capsule, {-0.3f, 1.12f, 0.25f}, {0.16f, 0.5f, 0.16f}, c.olive, {75, 30, 0}, 6);
  kit.Mesh(&root, MeshKind::Box, {0.2f, 1.12f, 0.55f}, {0.12f, 0.16f, 0.9f}, c.gunMetal);
  return root;
}

// The pieces are stacked with small overlaps: the column spans 0.3 to 3.9, the roof starts at
// 3.85, and the mast runs from 4.8 to 6.4, into the glowing ball.
engine::MeshRenderer& BuildTower(SceneKit& kit, glm::vec3 position) {
  const Palette& c = Colors();
  engine::GameObject& root = kit.Object("Base", nullptr, position);
  kit.Mesh(&root, MeshKind::Cylinder, {0, 0.2f, 0}, {4.2f, 0.4f, 4.2f}, c.darkSteel, {}, 8);
  kit.Mesh(&root, MeshKind::Cylinder, {0, 2.1f, 0}, {2.6f, 3.6f, 2.6f}, c.steel, {0, 22.5f, 0}, 8);
  kit.Mesh(&root, MeshKind::Cylinder, {0, 3.3f, 0}, {3.0f, 0.3f, 3.0f}, c.darkSteel, {0, 22.5f, 0}, 8);
  kit.Mesh(&root, MeshKind::Cone, {0, 4.5f, 0}, {2.7f, 1.3f, 2.7f}, c.steel, {0, 22.5f, 0}, 8);
  kit.Mesh(&root, MeshKind::Cylinder, {0, 5.6f, 0}, {0.14f, 1.6f, 0.14f}, c.darkSteel, {}, 5);
  kit.Mesh(&root, MeshKind::Sphere, {0, 6.45f, 0}, {0.36f, 0.36f, 0.36f}, c.glow, {}, 6);
  for (int side = 0; side < 4; ++side) {
    const float angle = glm::radians(90.0f * static_cast<float>(side));
    // The panels go round in quarter turns, each yawed to face outwards. Side 1 sits at x = 1.22
    // and z = 0, turned by 90 degrees.
    kit.Mesh(&root, MeshKind::Box, {1.22f * std::sin(angle), 2.4f, 1.22f * std::cos(angle)}, {0.7f, 0.32f, 0.1f}, c.glow,
             {0, 90.0f * static_cast<float>(side), 0});
    // 0.785 radians is about 45 degrees, which sets the feet between the panels. The first lands
    // at x = z = 1.63, and its yaw of 45 matches.
    kit.Mesh(&root, MeshKind::Box, {2.3f * std::sin(angle + 0.785f), 0.55f, 2.3f * std::cos(angle + 0.785f)},
             {0.6f, 0.7f, 0.6f}, c.darkSteel, {0, 45 + 90.0f * static_cast<float>(side), 0});
  }
  // The sphere is centred on the ground, so only its upper half shows. It reaches 4.75 high, and
  // the tip of the roof and the mast rise through it.
  engine::MeshRenderer& dome = kit.Mesh(&root, MeshKind::Sphere, {0, 0, 0}, {9.5f, 9.5f, 9.5f}, c.shield, {}, 24);
  // The shell is see-through; casting a shadow, it would darken the tower it encloses.
  dome.castShadows = false;
  return dome;
}

void BuildArena(SceneKit& kit) {
  const Palette& c = Colors();
  kit.Mesh(nullptr, MeshKind::Plane, {0, 0, 0}, {120, 1, 120}, c.ground).castShadows = false;
  // Flat things lie in thin layers so that they do not flicker against each other: the ground at
  // 0, the tops of these patches at 0.02 to 0.022, crater and acid at 0.03, and the warning disc
  // of BuildBattle at 0.04. A new decal needs a height of its own where it overlaps another.
  const glm::vec3 patches[] = {{-9, 0.01f, -4}, {11, 0.01f, 6}, {4, 0.012f, -16}, {-14, 0.01f, 12}, {16, 0.011f, -10}};
  for (const glm::vec3& at : patches) {
    kit.Mesh(nullptr, MeshKind::Cylinder, at, {Scatter(5, 9), 0.02f, Scatter(4, 8)}, c.rust, {0, Scatter(0, 90), 0}, 7).castShadows = false;
  }
  const glm::vec3 rocks[] = {{-8, 0, 3},  {-9.5f, 0, 1.5f}, {9, 0, -3},  {10.5f, 0, -1}, {-6, 0, -13},
                             {7, 0, 11},  {-12, 0, -7},     {13, 0, 4},  {2, 0, 13},     {-3, 0, 15}};
  for (const glm::vec3& at : rocks) {
    const float size = Scatter(1.0f, 2.4f);
    // Rocks are sunk into the ground so that none seems to float. At size 2 the centre is at 0.5
    // and half the height is 0.6 to 0.9, which puts the bottom 0.1 to 0.4 below ground before the
    // slight tilt.
    kit.Mesh(nullptr, MeshKind::Sphere, at + glm::vec3(0, size * 0.25f, 0), {size, size * Scatter(0.6f, 0.9f), size * Scatter(0.8f, 1.2f)},
             c.rock, {Scatter(-10, 10), Scatter(0, 180), Scatter(-10, 10)}, 5);
  }
  for (const glm::vec3& at : {glm::vec3(6, 0, -9), glm::vec3(-10, 0, 8)}) {
    kit.Mesh(nullptr, MeshKind::Box, at + glm::vec3(0, 0.45f, 0), {0.9f, 0.9f, 0.9f}, c.wood, {0, 15, 0});
    kit.Mesh(nullptr, MeshKind::Box, at + glm::vec3(1.0f, 0.4f, 0.3f), {0.8f, 0.8f, 0.8f}, c.wood, {0, -10, 0});
    // The top crate starts at 1.2 - 0.35 = 0.85, slightly inside the larger lower one, which ends
    // at 0.9.
    kit.Mesh(nullptr, MeshKind::Box, at + glm::vec3(0.4f, 1.2f, 0.1f), {0.7f, 0.7f, 0.7f}, c.wood, {0, 35, 0});
  }
  kit.Mesh(nullptr, MeshKind::Box, {-5, 0.5f, 9}, {3.5f, 1.0f, 1.6f}, c.wreck, {8, 30, 12});
  kit.Mesh(nullptr, MeshKind::Cylinder, {-3.6f, 0.6f, 9.8f}, {1.0f, 1.6f, 1.0f}, c.wreck, {0, 0, 80}, 6);
  kit.Mesh(nullptr, MeshKind::Cylinder, {-4.0f, 0.02f, -11}, {2.4f, 0.02f, 2.4f}, c.crater, {}, 9).castShadows = false;
  kit.Mesh(nullptr, MeshKind::Cylinder, {5.5f, 0.02f, -4}, {3.2f, 0.02f, 2.6f}, c.acid, {0, 20, 0}, 10).castShadows = false;
}

// The Showcase holds plain pointers to objects made through `kit`, so it is of use only as long as
// those objects live.
Showcase BuildBattle(SceneKit& kit, int extraEnemies) {
  const Palette& c = Colors();
  // Seeding comes before BuildArena, whose Scatter calls then start from the same state each time,
  // whatever used the random numbers before.
  engine::Random::InitState(7);
  Showcase showcase;
  BuildArena(kit);
  showcase.shield = &BuildTower(kit, {0, 0, 0});
  const glm::vec3 soldierAt(1.0f, 0, -8.0f);
  showcase.soldier = &BuildSoldier(kit, soldierAt, 35);
  // The rig is given the point (1, 0, -4.5), which is 3.5 closer to the base than the soldier.
  showcase.camera = &kit.CameraRig(soldierAt + glm::vec3(0, 0, 3.5f), 26.0f, 55.0f);
  kit.Sun();
  // A child of the soldier, as is the range ring below, so both move along with him.
  auto& follow = kit.Object("FollowLight", showcase.soldier, {0, 3, 0}).AddComponent<engine::Light>();
  follow.lightType = engine::LightType::Point;
  follow.color = {1, 0.85f, 0.6f};
  follow.intensity = 0.6f;
  follow.range = 8;

  kit.Mesh(showcase.soldier, MeshKind::Ring, {0, 0.03f, 0}, {11.8f, 1, 11.8f}, c.range, {}, 48).castShadows = false;
  struct Placed {
    EnemyKind kind;
    glm::vec3 at;
    float yaw;
  };
  const Placed placed[] = {{EnemyKind::Scorpion, {5.5f, 0, -3.5f}, -120}, {EnemyKind::Scorpion, {7.5f, 0, -6.5f}, -100},
                           {EnemyKind::Scorpion, {6.8f, 0, -1.0f}, -140}, {EnemyKind::Arachnoid, {-4.8f, 0, -3.0f}, 110},
                           {EnemyKind::Arachnoid, {-4.0f, 0, 6.5f}, 160},  {EnemyKind::Mantis, {-3.0f, 0, -13.5f}, 35}};
  // The placed enemies go in first, which keeps their indices fixed: the burning effect below
  // relies on enemies[3] being the first arachnoid. The extra ones must stay behind them.
  for (const Placed& p : placed) showcase.enemies.push_back(&BuildEnemy(kit, p.kind, p.at, p.yaw));
  for (int i = 0; i < extraEnemies; ++i) {
    // 2.39996 radians is the golden angle, about 137.5 degrees. Successive enemies land in fresh
    // directions without lining up in spokes.
    const float angle = static_cast<float>(i) * 2.39996f;
    // The square root keeps the crowd from bunching near the inner edge. With 100 extra enemies,
    // number 0 stands at 12, number 25 at 12 + 16 * 0.5 = 20, and the last just short of 28.
    const float radius = 12.0f + 16.0f * std::sqrt(static_cast<float>(i) / static_cast<float>(std::max(extraEnemies, 1)));
    // Takes the kinds in turn and relies on EnemyKind having the values 0 to 2. A fourth kind
    // would need a larger divisor to appear.
    const auto kind = static_cast<EnemyKind>(i % 3);
    // The yaw turns each enemy's front, its +z side, to the base: number 0 stands at x = 12 and
    // gets -90 degrees, which looks along -x.
    showcase.enemies.push_back(&BuildEnemy(kit, kind, {radius * std::cos(angle), 0, radius * std::sin(angle)},
                                           glm::degrees(-angle) - 90));
  }
  // The disc lies under the mantis, whose x and z are repeated here by hand; move both together.
  kit.Mesh(nullptr, MeshKind::Cylinder, {-3.0f, 0.03f, -13.5f}, {3.4f, 0.02f, 3.4f}, c.warning, {}, 24).castShadows = false;

  // The soldier fires at the nearest scorpion: a flash at the muzzle, a trail, sparks and blood where it lands.
  const glm::vec3 muzzle = soldierAt + glm::vec3(0.95f, 1.12f, 0.7f);
  // placed[0] is the nearest: about 6.4 from the soldier, against 6.7 and 9.1 for the other two
  // scorpions. The added 0.5 lifts the hit from the ground to its body. The muzzle's offset is in
  // world axes, so a new yaw for the soldier calls for a new offset.
  const glm::vec3 target = placed[0].at + glm::vec3(0, 0.5f, 0);
  // A particle system draws with the look of the renderer beside it: the glowing core.
  engine::GameObject& flash = kit.Object("MuzzleFlash", nullptr, muzzle, {0, 55, 0});
  auto& glow = flash.AddComponent<engine::MeshRenderer>();
  glow.mesh = MeshKind::Sphere;
  glow.size = {0.35f, 0.35f, 0.5f};
  glow.castShadows = false;
  glow.SetSharedMaterial(c.muzzle);
  showcase.effects.push_back(&Effect(flash, {1, 0.85f, 0.45f, 1}, 80, 4, 0.22f, 0.25f));
  auto& trail = kit.Object("Trail").AddComponent<engine::LineRenderer>();
  trail.SetPositions({muzzle, target});
  trail.width = 0.12f;
  trail.SetSharedMaterial(c.ray);
  auto& blood = Effect(kit.Object("Blood", nullptr, target, {-60, -60, 0}), {0.75f, 0.32f, 0.05f, 1}, 60, 3.5f, 0.3f, 0.5f);
  // Set after Effect, which leaves gravity alone; the sprayed drops then fall back to the ground.
  blood.gravityModifier = 1;
  showcase.effects.push_back(&blood);
  // Parented to the arachnoid at the height of its body, so the fire goes where it goes. The pitch
  // of -90 points the emitter's +z straight up.
  engine::GameObject& burning = kit.Object("Burn", showcase.enemies[3], {0, 1.5f, 0}, {-90, 0, 0});
  auto& core = burning.AddComponent<engine::MeshRenderer>();
  core.mesh = MeshKind::Sphere;
  core.size = glm::vec3(0.5f);
  core.castShadows = false;
  core.SetSharedMaterial(c.fire);
  auto& burn = Effect(burning, {1, 0.6f, 0.2f, 1}, 50, 2.0f, 0.55f, 0.6f);
  burn.shapeRadius = 0.5f;
  showcase.effects.push_back(&burn);

  auto& guide = kit.Object("GuideLine").AddComponent<engine::LineRenderer>();
  // Both ends are raised by 0.2, which keeps the line clear of the ground and its decals on the
  // way from the soldier to the base.
  guide.SetPositions({soldierAt + glm::vec3(0, 0.2f, 0), glm::vec3(0, 0.2f, 0)});
  guide.width = 0.35f;
  guide.SetSharedMaterial(c.range);
  showcase.guideLine = &guide;
  // Comes last and completes `showcase` with the labels and buttons before it is returned.
  BuildHud(kit, showcase);
  return showcase;
}
