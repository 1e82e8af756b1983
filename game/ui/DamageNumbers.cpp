/*
 * Shows hits on enemies as numbers that rise and fade, using a pool filled once in Awake. Each
 * shown hit takes the next entry in ring order and fixes its start point in this rect's local
 * space. Update ages the active entries and hides them when their time is up; the active flag
 * alone tells whether an entry is in use.
 */
#include "game/ui/DamageNumbers.h"

#include <algorithm>
#include <string>

#include "engine/media/Camera.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/CharacterBase.h"

namespace game {

namespace {
constexpr float kHitHeight = 1.2f;  // metres over the creature's feet
}

size_t DamageNumbers::ShownCount() const {
  return static_cast<size_t>(std::count_if(_pool.begin(), _pool.end(), [](const Number& number) {
    return number.text && number.text->GetGameObject().ActiveSelf();
  }));
}

void DamageNumbers::Awake() {
  if (engine::Text* look = _number.Get()) {
    look->GetGameObject().SetActive(false);
    for (int32_t i = 0; i < _poolSize; ++i) {
      engine::GameObject& made = engine::Instantiate(look->GetGameObject(), &GetTransform());
      _pool.push_back(Number{engine::Ref<engine::Text>(made.GetComponent<engine::Text>())});
    }
  }
  CharacterBase::OnHit().AddListener(*this, [this](glm::vec3 at, int32_t amount, CharacterType side) {
    if (side == CharacterType::Enemy) Show(at, amount);
  });
}

void DamageNumbers::Show(const glm::vec3& at, int32_t amount) {
  // With nothing stored the setting reads as 1, so the numbers are on by default and 0 turns them
  // off.
  if (_pool.empty() || engine::SettingsStore::GetInt(SETTING_KEY, 1) == 0) return;
  const engine::Camera* camera = engine::Camera::Main();
  const engine::RectTransform* area = GetComponent<engine::RectTransform>();
  if (!camera || !area) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(at + glm::vec3(0, kHitHeight, 0));
  // A point level with the camera or behind it has no meaningful place on the screen.
  if (screen.z <= 0) return;
  Number& number = _pool[_next];
  // Wraps round, so when hits come faster than numbers expire, the oldest one is taken over and
  // starts again.
  _next = (_next + 1) % _pool.size();
  engine::Text* text = number.text.Get();
  if (!text) return;
  number.from = area->WorldToLocal(glm::vec2(screen));
  number.age = 0;
  text->SetText(std::to_string(amount));
  text->GetGameObject().SetActive(true);
  Place(number);
}

void DamageNumbers::Update() {
  for (Number& number : _pool) {
    engine::Text* text = number.text.Get();
    if (!text || !text->GetGameObject().ActiveSelf()) continue;
    number.age += engine::Time::DeltaTime();
    if (number.age >= SHOW_SECONDS) {
      text->GetGameObject().SetActive(false);
      continue;
    }
    Place(number);
  }
}

// Both callers have checked that the text is alive, and this relies on it.
void DamageNumbers::Place(Number& number) const {
  engine::Text* text = number.text.Get();
  const float t = number.age / SHOW_SECONDS;
  if (auto* rect = text->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(number.from + glm::vec2(0, RISE * t));
  glm::vec4 color = text->Color();
  // Squaring keeps the number readable early on: halfway through, alpha is still 0.75.
  color.a = 1 - t * t;
  text->SetColor(color);
}

void DamageNumbers::Reflect(engine::Reflector& r) {
  r.Field("_number", _number);
  r.Field("_poolSize", _poolSize);
}

}  // namespace game
