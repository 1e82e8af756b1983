#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

std::vector<TextRun> Text::Runs() const {
  if (richText_) return ParseRichText(text_, fontSize_);
  if (text_.empty()) return {};
  return {TextRun{text_, fontSize_}};
}

float Text::PreferredWidth() const {
  if (!font_) return 0;
  float widest = 0, line = 0;
  for (const TextRun& run : Runs()) {
    // A run may end one line and start the next.
    std::string_view rest = run.text;
    for (size_t newline; (newline = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(newline + 1)) {
      widest = std::max(widest, line + font_->MeasureWidth(rest.substr(0, newline), run.size));
      line = 0;
    }
    line += font_->MeasureWidth(rest, run.size);
  }
  return std::max(widest, line);
}

float Text::PreferredHeight() const {
  if (!font_) return 0;
  float height = 0, tallest = 0;
  for (const TextRun& run : Runs()) {
    tallest = std::max(tallest, font_->LineHeight(run.size));
    for (char c : run.text) {
      if (c != '\n') continue;
      height += tallest;
      tallest = font_->LineHeight(run.size);
    }
  }
  return height + tallest;
}

void Text::Reflect(Reflector& r) {
  r.Field("text", text_);
  r.Field("fontSize", fontSize_);
  r.Field("alignment", alignment_);
  r.Field("font", font_);
  r.Field("richText", richText_);
  ReflectGraphic(r);
}

}  // namespace engine
