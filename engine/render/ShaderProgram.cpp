/*
 * Builds a GL program from two shader files and sets its uniforms by name. Each stage is read,
 * adapted to the kind of GL in use and compiled, then both are linked; a failure at any step
 * releases the GL objects made so far and throws. A GL context must be current throughout,
 * destruction included. The setters write to whichever program is bound, so Use has to come before
 * them.
 */
#include "engine/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/RenderError.h"
#include "engine/render/ShaderSource.h"

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // Keeps at least one byte even when the driver reports no log; the padding and the closing
  // newline are trimmed below.
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

GLuint Compile(const std::filesystem::path& path, GLenum stage) {
  const std::string text = ReadShaderFile(path);
  std::string source;
  try {
    source = AdaptShaderSource(text, epoxy_is_desktop_gl());
  } catch (const RenderError& e) {
    // The adapting step sees only text, so the path is added here.
    throw RenderError("shader " + path.string() + ": " + e.what());
  }
  const GLuint shader = glCreateShader(stage);
  const char* sourceText = source.c_str();
  glShaderSource(shader, 1, &sourceText, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log belongs to the shader object and has to be read before the delete.
    const std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw RenderError("shader " + path.string() + " does not compile:\n" + log);
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::filesystem::path& folder, std::string_view vertex, std::string_view fragment) {
  const std::filesystem::path vertexPath = folder / (std::string(vertex) + ".vert");
  const std::filesystem::path fragmentPath = folder / (std::string(fragment) + ".frag");
  const GLuint vertexShader = Compile(vertexPath, GL_VERTEX_SHADER);
  GLuint fragmentShader = 0;
  try {
    fragmentShader = Compile(fragmentPath, GL_FRAGMENT_SHADER);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the first shader must be released
    // by hand.
    glDeleteShader(vertexShader);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertexShader);
  glAttachShader(program_, fragmentShader);
  glLinkProgram(program_);
  // Still attached, the shaders are only marked for deletion here; GL frees them along with the
  // program.
  glDeleteShader(vertexShader);
  glDeleteShader(fragmentShader);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = InfoLog(program_, true);
    glDeleteProgram(program_);
    throw RenderError("shaders " + vertexPath.string() + " and " + fragmentPath.string() + " do not link:\n" + log);
  }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

// Asks the driver once per name. A missing uniform's -1 is cached too, and GL ignores writes to
// that location.
GLint ShaderProgram::Location(const char* name) {
  auto found = locations_.find(name);
  if (found != locations_.end()) return found->second;
  const GLint location = glGetUniformLocation(program_, name);
  locations_.emplace(name, location);
  return location;
}

void ShaderProgram::Set(const char* name, int value) { glUniform1i(Location(name), value); }
void ShaderProgram::Set(const char* name, float value) { glUniform1f(Location(name), value); }
void ShaderProgram::Set(const char* name, const glm::vec2& value) { glUniform2fv(Location(name), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* name, const glm::vec3& value) { glUniform3fv(Location(name), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* name, const glm::vec4& value) { glUniform4fv(Location(name), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* name, const glm::mat4& value) {
  // No transpose is asked for: glm stores matrices column by column, as GL expects.
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::SetArray(const char* name, const glm::vec4* values, int count) {
  // An empty list may come with a null pointer, which must not be dereferenced below. The uniform
  // keeps its earlier values.
  if (count <= 0) return;
  glUniform4fv(Location(name), count, glm::value_ptr(*values));
}
void ShaderProgram::SetArray(const char* name, const glm::vec3* values, int count) {
  if (count <= 0) return;
  glUniform3fv(Location(name), count, glm::value_ptr(*values));
}

}  // namespace engine
