/*
 * Checks the path from shader text to a built program: first the rewriting of the version line,
 * then the compiling of the shipped shader pairs, then the errors for broken ones. The rewriting
 * is plain string work and needs no window. The other tests create an engine::Window first,
 * because building a program needs a live GL context. Broken shaders are written to folders under
 * the system's temporary directory, which the tests remove at their end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderError.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/Window.h"

#include "FrameGrab.h"

using engine::AdaptShaderSource;

TEST(ShaderSource, OneTextServesBothContexts) {
  struct Case {
    const char* source;
    bool desktop;
    const char* expected;
  } cases[] = {
      {"#version 300 es\nvoid main() {}\n", false, "#version 300 es\nvoid main() {}\n"},
      {"#version 300 es\nprecision highp float;\n", true, "#version 330 core\nprecision highp float;\n"},
      {"\n  #version 300 es\n", true, "\n  #version 330 core\n"},
  };
  // Without `desktop` the text comes back unchanged; with it only the version line changes, and
  // leading blank space stays as it was.
  for (const Case& c : cases) EXPECT_EQ(AdaptShaderSource(c.source, c.desktop), c.expected) << c.source;
  // The shaders must be written for \"300 es\": a desktop version line or none at all is refused,
  // whichever context is asked for.
  EXPECT_THROW(AdaptShaderSource("#version 330 core\n", false), engine::RenderError);
  EXPECT_THROW(AdaptShaderSource("void main() {}", true), engine::RenderError);
}

TEST(ShaderSource, ShippedShadersAllBuild) {
  engine::Window window({{64, 64}, "shaders", true, false});
  // Vertex name first, then fragment name, without the .vert and .frag endings. The mesh vertex
  // shader has to fit three different fragment shaders.
  const std::pair<const char*, const char*> programs[] = {
      {"mesh", "lit"},   {"mesh", "unlit"},       {"mesh", "shield"},     {"blob", "blob"},
      {"fullscreen", "shade"}, {"particle", "particle"}, {"line", "line"}, {"ui", "ui"}};
  for (const auto& [vertex, fragment] : programs) {
    EXPECT_NO_THROW(engine::ShaderProgram(DataDir() / "shaders", vertex, fragment)) << vertex << " + " << fragment;
  }
}

TEST(ShaderSource, BrokenShaderNamesItselfAndQuotesTheLog) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "outpost_broken_shaders";
  std::filesystem::create_directories(folder);
  // The vertex shader is a good one, so that the error can only come from the fragment shader.
  // Overwriting allows for a folder left by an earlier run.
  std::filesystem::copy_file(DataDir() / "shaders" / "mesh.vert", folder / "mesh.vert",
                             std::filesystem::copy_options::overwrite_existing);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // program reads it.
  std::ofstream(folder / "broken.frag") << "#version 300 es\nprecision highp float;\nout vec4 c;\nvoid main() { c = undefinedThing; }\n";
  engine::Window window({{64, 64}, "shaders", true, false});
  try {
    engine::ShaderProgram program(folder, "mesh", "broken");
    FAIL() << "a shader that does not compile was accepted";
  } catch (const engine::RenderError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("broken.frag"), std::string::npos) << message;
    EXPECT_NE(message.find("undefinedThing"), std::string::npos) << "the driver's log is quoted: " << message;
  }
  EXPECT_THROW(engine::ShaderProgram(folder, "mesh", "missing"), engine::RenderError);
  std::filesystem::remove_all(folder);
}

// The UI's shaders build after the scene's: a broken one must free what was
// built before it while the window stands, and say which file and why.
TEST(ShaderSource, FailedAttachNamesTheShaderAndLeavesNothingToFreeLater) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "outpost_broken_ui_shader";
  struct Case {
    const char* file;
    const char* text;
    const char* quoted;
  };
  // The two cases fail at different stages: the first in the driver's compiler, the second at the
  // check of the version line.
  const Case cases[] = {
      {"ui.frag", "#version 300 es\nprecision highp float;\nout vec4 c;\nvoid main() { c = undefinedThing; }\n",
       "undefinedThing"},
      {"ui.vert", "void main() {}\n", "must start with"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The copy fails on files that already exist, and the previous case left a broken shader here,
    // so each case starts from an empty place.
    std::filesystem::remove_all(folder);
    std::filesystem::copy(DataDir() / "shaders", folder);
    std::ofstream(folder / c.file, std::ios::trunc) << c.text;
    // Declared outside the inner block so that it outlives the window; its destructor then runs
    // without a GL context.
    engine::FrameRenderer renderer;
    {
      engine::Window window({{64, 64}, "shaders", true, false});
      try {
        renderer.Attach(folder, 1);
        // ADD_FAILURE records the failure and carries on, so the checks and cases after it still
        // run.
        ADD_FAILURE() << "a broken shader was accepted";
      } catch (const engine::RenderError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find((folder / c.file).string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.quoted), std::string::npos) << "the reason is quoted: " << message;
      }
      EXPECT_FALSE(renderer.Attached());
    }
    // The window and its context are gone: a renderer still holding GL objects would abort here.
  }
  std::filesystem::remove_all(folder);
}
