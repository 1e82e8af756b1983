#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/data/StringTable.h"
#include "engine/media/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAlignment : int32_t {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
template <>
struct EnumNames<TextAlignment> {
  static constexpr std::string_view names[] = {"UpperLeft",   "UpperCenter",  "UpperRight",
                                               "MiddleLeft",  "MiddleCenter", "MiddleRight",
                                               "LowerLeft",   "LowerCenter",  "LowerRight"};
};

// A label: a string in a font at a size, placed in the rectangle by its
// alignment. With rich text on, `<size=N>…</size>` changes the size of a
// stretch (a smaller unit after a number).
//
// With a key, the label shows that key's text from the string table in the
// current language, its placeholders filled from the key's arguments, and
// follows a change of language at once.
class Text final : public Graphic {
  ENGINE_COMPONENT(Text)

 public:
  const std::string& GetText() const;
  // A text of its own: no key any more.
  void SetText(std::string text);
  // The string table's text of `key`, filled with `args`. The key and the
  // arguments are copied into the label's own strings, which keep their
  // room, and the same key with the same arguments changes nothing.
  void SetKey(std::string_view key, std::initializer_list<std::pair<std::string_view, std::string_view>> args = {});
  void SetKey(std::string_view key, const TextArgs& args);
  const std::string& Key() const { return key_; }
  const TextArgs& KeyArgs() const { return args_; }
  // Shown in capitals, whatever the text or the language.
  bool UpperCase() const { return upperCase_; }
  void SetUpperCase(bool upper);
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  const Asset<engine::Font>& Font() const { return font_; }
  void SetFont(Asset<engine::Font> font) { font_ = std::move(font); }
  bool RichText() const { return richText_; }
  void SetRichText(bool rich) { richText_ = rich; }

  // The text in runs of one size each, tags removed.
  std::vector<TextRun> Runs() const;
  // The widest line and the height of all lines, in canvas units, measured
  // with the font; zero without a font.
  float PreferredWidth() const;
  float PreferredHeight() const;

  void Reflect(Reflector& r) override;

 private:
  // What a key shows is worked out again when the table's revision moves on.
  void Resolve() const;
  template <class Args>
  void AssignKey(std::string_view key, const Args& args);

  std::string text_;
  std::string key_;
  static constexpr size_t kKeyRoom = 64;  // taken at the first key, so the longer keys that follow grow nothing
  mutable std::string shown_;
  TextArgs args_;
  bool upperCase_ = false;
  static constexpr uint32_t kUnresolved = UINT32_MAX;
  mutable uint32_t resolvedRevision_ = kUnresolved;
  float fontSize_ = 36;
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
  Asset<engine::Font> font_;
  bool richText_ = true;
};

}  // namespace engine
