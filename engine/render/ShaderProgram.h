#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace engine {

// A linked vertex and fragment shader pair read from `<folder>/<vertex>.vert`
// and `<folder>/<fragment>.frag`. Failing to compile or link throws
// RenderError naming the file and quoting the driver's log.
class ShaderProgram {
 public:
  ShaderProgram(const std::filesystem::path& folder, std::string_view vertex, std::string_view fragment);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const { glUseProgram(program_); }
  // Uniforms by name; a name the shader does not use is ignored, as GL does.
  void Set(const char* name, int value);
  void Set(const char* name, float value);
  void Set(const char* name, const glm::vec2& value);
  void Set(const char* name, const glm::vec3& value);
  void Set(const char* name, const glm::vec4& value);
  void Set(const char* name, const glm::mat4& value);
  void SetArray(const char* name, const glm::vec4* values, int count);
  void SetArray(const char* name, const glm::vec3* values, int count);

 private:
  GLint Location(const char* name);

  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
