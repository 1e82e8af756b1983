#pragma once

#include <memory>
#include <string>

#include "FieldSetter.h"
#include "engine/core/Engine.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/Crater.h"
#include "game/player/Explosion.h"

// Blast templates built as the shipped one is: a kinematic body, an effect,
// a crater whose own material is half transparent, and a trigger volume on
// the "Trigger" layer reaching REACH metres at size 1. Without `hurts` there
// is no damage volume.
struct ExplosionTemplate {
  static constexpr float REACH = 2;
  static constexpr glm::vec4 CRATER_COLOR{0.2f, 0.1f, 0.05f, 0.5f};

  // The shipped layers' terms: blasts and mines are triggers that meet
  // bodies, never each other. Call before building templates.
  static void ConfigureLayers() {
    engine::Layers::Configure({"Default", "Player", "Enemy", "Trigger"}, {{"Trigger", "Trigger"}});
  }

  static game::Explosion& Make(engine::World& world, const std::string& name, bool hurts) {
    engine::GameObject& root = world.CreatePrototype(name);
    root.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    auto& explosion = root.AddComponent<game::Explosion>();
    engine::GameObject& effect = world.CreatePrototype("Effect", &root.GetTransform());
    engine::GameObject& crater = world.CreatePrototype("Crater", &root.GetTransform());
    auto scorch = std::make_shared<engine::Material>();
    scorch->SetShader("Transparent");
    scorch->SetColor(CRATER_COLOR);
    FieldSetter::Set(crater.AddComponent<engine::MeshRenderer>(), "material", scorch);
    crater.AddComponent<game::Crater>();
    FieldSetter::Set(explosion, "_explosionEffect", effect);
    FieldSetter::Set(explosion, "_crater", crater);
    if (hurts) {
      engine::GameObject& volume = world.CreatePrototype("DamageVolume", &root.GetTransform());
      volume.SetLayer(engine::Layers::NameToLayer("Trigger"));
      auto& trigger = volume.AddComponent<engine::SphereCollider>();
      trigger.SetRadius(REACH);
      trigger.SetIsTrigger(true);
      FieldSetter::Set(explosion, "_damageCollider", volume);
    }
    return explosion;
  }
};
