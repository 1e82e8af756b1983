/*
 * Parses size tags in three passes: Tokenise cuts the text into literals and tags, MatchTags pairs
 * the tags, and ParseRichText walks the tokens with a stack of sizes and joins them into runs.
 * Tokens are views into the caller's text; only the finished runs own their strings.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

constexpr std::string_view kOpen = "<size=";
constexpr std::string_view kClose = "</size>";

struct Token {
  enum Kind { Literal, Open, Close } kind;
  std::string_view text;
  float size = 0;
  bool matched = false;
};

// Digits with at most one point. Read with strtof: the browser build's
// standard library has no from_chars for floats.
std::optional<float> ParseSize(std::string_view value) {
  if (value.ends_with("px")) value.remove_suffix(2);
  const bool digits = !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '.';
  });
  if (!digits || std::count(value.begin(), value.end(), '.') > 1) return std::nullopt;
  // The view has no terminator for strtof to stop at, hence the copy. A lone point gets this far
  // and reads as 0, which the next check refuses.
  const float size = std::strtof(std::string(value).c_str(), nullptr);
  if (!(size > 0)) return std::nullopt;
  return size;
}

std::vector<Token> Tokenise(std::string_view text) {
  std::vector<Token> tokens;
  size_t literalStart = 0;
  auto flushLiteral = [&](size_t end) {
    if (end > literalStart) tokens.push_back({Token::Literal, text.substr(literalStart, end - literalStart)});
  };
  for (size_t i = 0; i < text.size();) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with(kClose)) {
      flushLiteral(i);
      tokens.push_back({Token::Close, rest.substr(0, kClose.size())});
      i += kClose.size();
      literalStart = i;
      continue;
    }
    if (rest.starts_with(kOpen)) {
      const size_t end = rest.find('>');
      if (end != std::string_view::npos) {
        if (auto size = ParseSize(rest.substr(kOpen.size(), end - kOpen.size()))) {
          flushLiteral(i);
          tokens.push_back({Token::Open, rest.substr(0, end + 1), *size});
          i += end + 1;
          literalStart = i;
          continue;
        }
      }
    }
    // A malformed opening tag also lands here and stays in the literal. Moving on by one character
    // means a valid tag that starts inside the broken one is still found.
    ++i;
  }
  flushLiteral(text.size());
  return tokens;
}

// Pairs each closing tag with the nearest open one before it.
void MatchTags(std::vector<Token>& tokens) {
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == Token::Open) {
      open.push_back(i);
    } else if (tokens[i].kind == Token::Close && !open.empty()) {
      // Given a size 10 tag, a size 20 tag, some text and one closing tag, the closing tag takes
      // 20; 10 stays unmatched and is shown as text.
      tokens[open.back()].matched = tokens[i].matched = true;
      open.pop_back();
    }
  }
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, float baseSize) {
  std::vector<Token> tokens = Tokenise(text);
  MatchTags(tokens);
  std::vector<TextRun> runs;
  std::vector<float> sizes{baseSize};
  for (const Token& token : tokens) {
    if (token.matched && token.kind == Token::Open) {
      sizes.push_back(token.size);
    } else if (token.matched && token.kind == Token::Close) {
      // A matched closing tag comes after its own opening one, so the base size at the bottom is
      // never popped.
      sizes.pop_back();
    } else if (!runs.empty() && runs.back().size == sizes.back()) {
      // Unmatched tags arrive here as plain text too. Joining equal sizes keeps a single run where
      // the size does not change.
      runs.back().text += token.text;
    } else {
      runs.push_back({std::string(token.text), sizes.back()});
    }
  }
  return runs;
}

}  // namespace engine
