/*
 * Creates the objects of a test scene and fills in their fields from code. Object makes a named,
 * placed game object, and the mesh, camera, sun and canvas helpers add their component to one. A
 * widget starts with Rect, whose result goes to AddImage or AddText. Fonts and sprites are read
 * from data fields and then load their files from the data folder.
 */
#include "SceneKit.h"

#include <fstream>

#include "engine/data/JsonReader.h"

namespace {

// Answers each lookup with null, so fields read through it cannot be linked to other objects,
// templates or assets. Fields that stand alone, such as a font's file name, do not need it.
struct NothingToResolve : engine::DataResolver {
  engine::GameObject* FindObject(std::string_view) const override { return nullptr; }
  engine::GameObject* FindTemplate(std::string_view) const override { return nullptr; }
  std::shared_ptr<engine::DataAsset> FindAsset(std::string_view) const override { return nullptr; }
  std::string_view PathScope() const override { return "test scene"; }
};

}  // namespace

void ReadFields(engine::DataAsset& asset, const nlohmann::json& fields) {
  NothingToResolve resolver;
  engine::JsonReader::ReadAll(asset, fields, "test scene", resolver);
}

engine::Asset<engine::Material> SceneKit::Material(const std::string& shader, glm::vec4 color) {
  auto material = std::make_shared<engine::Material>();
  // A new material on each call, so meshes share one only when they are handed the same asset.
  material->SetShader(shader);
  material->SetColor(color);
  return engine::Asset<engine::Material>(material);
}

engine::Asset<engine::Font> SceneKit::MainFont() {
  // Loaded on the first call and kept until the program ends, so the labels share one font. The
  // nested braces make a JSON object with one key.
  static const auto font = Load<engine::Font>({{"file", "DejaVuSans-Bold.ttf"}});
  return engine::Asset<engine::Font>(font);
}

std::shared_ptr<engine::Sprite> SceneKit::UiSprite(const std::string& name) {
  std::ifstream in(DataDir() / "assets" / "ui" / (name + ".json"));
  // Throws if the file is missing, since an unopened stream holds no JSON.
  nlohmann::json fields = nlohmann::json::parse(in);
  // The kind of asset is already settled by the call to Load, so this key is dropped before the
  // rest are read as sprite fields.
  fields.erase("type");
  auto sprite = Load<engine::Sprite>(fields);
  sprite->SetAssetName(name);
  return sprite;
}

engine::GameObject& SceneKit::Object(const std::string& name, engine::GameObject* parent, glm::vec3 position,
                                     glm::vec3 eulerDegrees) {
  // Without a parent the object is a root, and the local position and angles set below are also
  // its world ones.
  engine::GameObject& object = world_.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
  object.GetTransform().SetLocalPosition(position);
  object.GetTransform().SetLocalEulerAngles(eulerDegrees);
  return object;
}

engine::MeshRenderer& SceneKit::Mesh(engine::GameObject* parent, engine::MeshKind kind, glm::vec3 position, glm::vec3 size,
                                     const engine::Asset<engine::Material>& material, glm::vec3 eulerDegrees,
                                     int32_t segments) {
  auto& renderer = Object("Mesh", parent, position, eulerDegrees).AddComponent<engine::MeshRenderer>();
  renderer.mesh = kind;
  // The size is kept in the renderer and the transform's scale is left alone.
  renderer.size = size;
  renderer.segments = segments;
  renderer.SetSharedMaterial(material);
  return renderer;
}

engine::Camera& SceneKit::CameraRig(glm::vec3 target, float distance, float pitch) {
  const float radians = glm::radians(pitch);
  // Sine and cosine of one angle keep the camera exactly `distance` away: 20 at 55 degrees is
  // about 16.4 up and 11.5 back along -z. Tilting the rig by the same pitch points it at the
  // target, so the two must change together.
  engine::GameObject& rig = Object("Camera", nullptr, target + distance * glm::vec3(0, std::sin(radians), -std::cos(radians)),
                                   {pitch, 0, 0});
  rig.SetTag(engine::Camera::kMainCameraTag);
  auto& camera = rig.AddComponent<engine::Camera>();
  camera.fieldOfView = 50;
  camera.backgroundColor = {0.42f, 0.33f, 0.27f, 1};
  return camera;
}

engine::Light& SceneKit::Sun(glm::vec3 eulerDegrees, glm::vec3 color, float intensity) {
  // A directional light is defined by its angles, so it can stay at the origin.
  auto& light = Object("Sun", nullptr, glm::vec3(0), eulerDegrees).AddComponent<engine::Light>();
  light.lightType = engine::LightType::Directional;
  light.color = color;
  light.intensity = intensity;
  return light;
}

engine::Canvas& SceneKit::ScreenCanvas() {
  auto& canvas = Object("Canvas").AddComponent<engine::Canvas>();
  canvas.Refresh();
  return canvas;
}

engine::RectTransform& SceneKit::Rect(engine::Transform& parent, const std::string& name, glm::vec2 anchoredPosition,
                                      glm::vec2 size, glm::vec2 anchor) {
  auto& rect = world_.CreateObject(name, &parent).AddComponent<engine::RectTransform>();
  // With both anchors at one point the rectangle does not stretch with its parent: the size delta
  // is its full size, and the position counts from that point.
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(anchoredPosition);
  return rect;
}

engine::Image& SceneKit::AddImage(engine::RectTransform& rect, const std::shared_ptr<engine::Sprite>& sprite, glm::vec4 color,
                                  engine::ImageType type) {
  auto& image = rect.GetGameObject().AddComponent<engine::Image>();
  // A null sprite is allowed and leaves the image without one.
  if (sprite) image.SetSprite(engine::Asset<engine::Sprite>(sprite));
  image.SetColor(color);
  image.SetType(type);
  return image;
}

engine::Text& SceneKit::AddText(engine::RectTransform& rect, const std::string& text, float size, glm::vec4 color,
                                engine::TextAlignment alignment) {
  // Added to the rectangle's own object, so the label's RectTransform can be found from the label.
  auto& label = rect.GetGameObject().AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(alignment);
  label.SetFont(MainFont());
  return label;
}
