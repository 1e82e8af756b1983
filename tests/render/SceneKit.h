#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/media/Camera.h"
#include "engine/media/Font.h"
#include "engine/media/Light.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "FrameGrab.h"

// Builds scenes in code for the renderer's tests: materials, primitives, a
// camera rig, a sun, a canvas and its widgets.
class SceneKit {
 public:
  explicit SceneKit(engine::World& world) : world_(world) {}

  static engine::Asset<engine::Material> Material(const std::string& shader, glm::vec4 color);
  // A sprite or font from its data fields, loaded as the data loader would.
  template <class T>
  static std::shared_ptr<T> Load(const nlohmann::json& fields);
  static engine::Asset<engine::Font> MainFont();
  // A sprite of data/assets/ui by name.
  static std::shared_ptr<engine::Sprite> UiSprite(const std::string& name);

  engine::GameObject& Object(const std::string& name, engine::GameObject* parent = nullptr, glm::vec3 position = glm::vec3(0),
                             glm::vec3 eulerDegrees = glm::vec3(0));
  engine::MeshRenderer& Mesh(engine::GameObject* parent, engine::MeshKind kind, glm::vec3 position, glm::vec3 size,
                             const engine::Asset<engine::Material>& material, glm::vec3 eulerDegrees = glm::vec3(0),
                             int32_t segments = 12);
  // Looks down at `target` from the south, `pitch` degrees below level.
  engine::Camera& CameraRig(glm::vec3 target, float distance = 20.0f, float pitch = 55.0f);
  engine::Light& Sun(glm::vec3 eulerDegrees = {50, 125, 0}, glm::vec3 color = {1.0f, 0.88f, 0.72f}, float intensity = 0.95f);

  engine::Canvas& ScreenCanvas();
  engine::RectTransform& Rect(engine::Transform& parent, const std::string& name, glm::vec2 anchoredPosition, glm::vec2 size,
                              glm::vec2 anchor = glm::vec2(0.5f));
  engine::Image& AddImage(engine::RectTransform& rect, const std::shared_ptr<engine::Sprite>& sprite, glm::vec4 color,
                          engine::ImageType type = engine::ImageType::Simple);
  engine::Text& AddText(engine::RectTransform& rect, const std::string& text, float size, glm::vec4 color = glm::vec4(1),
                        engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);

 private:
  engine::World& world_;
};

// Reads `fields` into `asset` as the data loader does.
void ReadFields(engine::DataAsset& asset, const nlohmann::json& fields);

template <class T>
std::shared_ptr<T> SceneKit::Load(const nlohmann::json& fields) {
  auto asset = std::make_shared<T>();
  ReadFields(*asset, fields);
  asset->Load(DataDir());
  return asset;
}
