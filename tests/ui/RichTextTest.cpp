/*
 * Checks how size tags split a text into runs, each with its own font size, first in the parser
 * alone and then through a Text label that can turn the tags off.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

struct RichCase {
  const char* text;
  std::vector<TextRun> runs;
};

TEST(RichTextTest, SizeTagsCutTheTextIntoRuns) {
  // The base size is 80. A closing tag ends the innermost open one and returns to the size around
  // it, and a tag pair with nothing inside yields no run. In the last case only the inner pair is
  // closed, so the outer tag is plain text at 80.
  const RichCase cases[] = {
      {"plain", {{"plain", 80}}},
      {"12<size=66>s</size>", {{"12", 80}, {"s", 66}}},
      {"<size=40>a<size=20>b</size>c</size>d", {{"a", 40}, {"b", 20}, {"c", 40}, {"d", 80}}},
      {"<size=30px>x</size>", {{"x", 30}}},
      {"<size=50></size>", {}},
      // Malformed tags are shown as written.
      {"12<size=66>s", {{"12<size=66>s", 80}}},
      {"a</size>b", {{"a</size>b", 80}}},
      {"<size=big>x</size>", {{"<size=big>x</size>", 80}}},
      {"<size=-5>x</size>", {{"<size=-5>x</size>", 80}}},
      {"<size=40x", {{"<size=40x", 80}}},
      {"<size=40>a<size=20>b</size>", {{"<size=40>a", 80}, {"b", 20}}},
  };
  for (const RichCase& c : cases) EXPECT_EQ(ParseRichText(c.text, 80), c.runs) << c.text;
}

TEST(RichTextTest, TextShowsTagsLiterallyWithRichTextOff) {
  World world;
  Text text;
  text.SetFontSize(50);
  text.SetText("9<size=20>s</size>");
  EXPECT_EQ(text.Runs(), (std::vector<TextRun>{{"9", 50}, {"s", 20}}));
  text.SetRichText(false);
  EXPECT_EQ(text.Runs(), (std::vector<TextRun>{{"9<size=20>s</size>", 50}}));
}

}  // namespace
