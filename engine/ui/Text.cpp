/*
 * Keeps what a label is given, its own string or a string table key with arguments, apart from the
 * shown string cached in shown_. Changing the source or the capitals only marks the cache stale;
 * the next GetText works it out again through Resolve. Runs splits that result by size, and both
 * Preferred measurements walk the runs.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/UpperCase.h"

namespace engine {

const std::string& Text::GetText() const {
  Resolve();
  return shown_;
}

void Text::SetText(std::string text) {
  key_.clear();
  args_.clear();
  text_ = std::move(text);
  resolvedRevision_ = kUnresolved;
}

template <class Args>
void Text::AssignKey(std::string_view key, const Args& args) {
  // Arguments are compared in order, so the same pairs in another order count as a change. An
  // empty key never counts as the same, so it goes through and the label falls back to text_.
  const bool same = !key.empty() && key_ == key && std::ranges::equal(args_, args, [](const auto& mine, const auto& given) {
    return mine.first == given.first && mine.second == given.second;
  });
  if (same) return;
  if (key_.capacity() < kKeyRoom) key_.reserve(kKeyRoom);
  key_.assign(key);
  args_.resize(args.size());
  auto mine = args_.begin();
  for (const auto& [name, value] : args) {
    mine->first.assign(name);
    mine->second.assign(value);
    ++mine;
  }
  resolvedRevision_ = kUnresolved;
}

void Text::SetKey(std::string_view key, std::initializer_list<std::pair<std::string_view, std::string_view>> args) {
  AssignKey(key, args);
}

void Text::SetKey(std::string_view key, const TextArgs& args) { AssignKey(key, args); }

void Text::SetUpperCase(bool upper) {
  upperCase_ = upper;
  resolvedRevision_ = kUnresolved;
}

// A text of its own does not follow the table, so any revision will do for it.
void Text::Resolve() const {
  const uint32_t revision = key_.empty() ? 0 : StringTable::Current().Revision();
  if (resolvedRevision_ == revision) return;
  shown_ = key_.empty() ? text_ : StringTable::Current().Format(key_, args_);
  // Capitals come after Format, so the filled-in arguments are raised too.
  if (upperCase_) shown_ = engine::UpperCase(shown_);
  resolvedRevision_ = revision;
}

std::vector<TextRun> Text::Runs() const {
  const std::string& text = GetText();
  if (richText_) return ParseRichText(text, fontSize_);
  if (text.empty()) return {};
  return {TextRun{text, fontSize_}};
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
    // What follows the last newline stays open for the next run: "12" then " pts\nnew" measures
    // "12" plus " pts" as one line and "new" as another.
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
      // A line's height is settled at its newline. With a line height of 40, "a\nb" adds 40 here
      // and 40 at the return, 80 in all.
      height += tallest;
      tallest = font_->LineHeight(run.size);
    }
  }
  return height + tallest;
}

void Text::Reflect(Reflector& r) {
  r.Field("text", text_);
  r.Field("key", key_);
  r.Field("upperCase", upperCase_);
  // The fields above may just have been overwritten, so the cached string must not outlive them.
  resolvedRevision_ = kUnresolved;
  r.Field("fontSize", fontSize_);
  r.Field("alignment", alignment_);
  r.Field("font", font_);
  r.Field("richText", richText_);
  ReflectGraphic(r);
}

}  // namespace engine
