/*
 * Builds one OpenGL program from a vertex and a fragment source and passes uniform values to it by
 * name. All the building happens in the constructor, which throws on failure, so an object that
 * exists holds a linked program until its destructor deletes it. The setters find their location
 * through uniform(), which asks OpenGL once per name and keeps the answer. They write to whichever
 * program is current, so use() has to come first.
 */
#include "platform/render/GlShader.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace platform::render {

namespace {

unsigned compile(const char* name, GLenum kind, const char* source) {
  unsigned s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so log.data() is a valid empty string even when the driver reports
    // no log.
    std::vector<char> log(size_t(std::max(length, 1)));
    glGetShaderInfoLog(s, length, nullptr, log.data());
    glDeleteShader(s);
    throw std::runtime_error(fmt::format("shader \"{}\" ({}) does not compile: {}", name,
                                         kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data()));
  }
  return s;
}

}  // namespace

GlShader::GlShader(const char* name, const char* vertexSource, const char* fragmentSource) {
  unsigned vs = compile(name, GL_VERTEX_SHADER, vertexSource);
  unsigned fs = 0;
  try {
    fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // The vertex shader is only a number here, so nothing else would free it when the second
    // compile throws.
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(size_t(std::max(length, 1)));
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    // A destructor does not run for an object whose constructor throws, so the program is deleted
    // here.
    glDeleteProgram(program_);
    throw std::runtime_error(fmt::format("shader \"{}\" does not link: {}", name, log.data()));
  }
}

GlShader::~GlShader() {
  if (program_) glDeleteProgram(program_);
}

void GlShader::use() const { glUseProgram(program_); }

int GlShader::uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  int loc = glGetUniformLocation(program_, name);
  // A location of -1 is kept too; glUniform calls silently ignore it.
  uniforms_.emplace(name, loc);
  return loc;
}

void GlShader::set(const char* name, int v) { glUniform1i(uniform(name), v); }
void GlShader::set(const char* name, float v) { glUniform1f(uniform(name), v); }
void GlShader::set(const char* name, float x, float y) { glUniform2f(uniform(name), x, y); }
void GlShader::set(const char* name, float x, float y, float z) { glUniform3f(uniform(name), x, y, z); }
void GlShader::set(const char* name, float x, float y, float z, float w) {
  glUniform4f(uniform(name), x, y, z, w);
}
void GlShader::setMatrix(const char* name, const float* m) {
  glUniformMatrix4fv(uniform(name), 1, GL_FALSE, m);
}

}  // namespace platform::render
