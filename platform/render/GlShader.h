#pragma once
// One linked OpenGL shader program (GLSL 3.30 core) and its uniforms by name.

#include <string>
#include <unordered_map>

namespace platform::render {

class GlShader {
 public:
  /// Compiles and links; throws std::runtime_error with the compiler's log when it fails.
  GlShader(const char* name, const char* vertexSource, const char* fragmentSource);
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  /// Makes this the current program.
  void use() const;
  /// Location of uniform `name` (−1 when the program has none by that name).
  int uniform(const char* name);
  /// Setters on the current program (use() first).
  void set(const char* name, int v);
  void set(const char* name, float v);
  void set(const char* name, float x, float y);
  void set(const char* name, float x, float y, float z);
  void set(const char* name, float x, float y, float z, float w);
  /// A column-major 4 × 4 matrix.
  void setMatrix(const char* name, const float* m);

 private:
  unsigned program_ = 0;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace platform::render
