/*
 * Builds a shader program by putting a generated preamble and the common source before each
 * stage's own text, then compiling and linking; a step that fails throws. A finished program is
 * left in use.
 */
#include "platform/render/gl/gl.h"

#include <fmt/core.h>

#include <array>
#include <sstream>
#include <stdexcept>

#include "platform/base/assets.h"

namespace vandrell::gl {
namespace {

std::string Source(const std::string& file) {
    auto text = ReadFile(AssetPath("shaders/" + file));
    if (!text) throw std::runtime_error("cannot read the shader " + file);
    return *text;
}

void Attach(GLuint program, GLenum stage, const std::string& file, const std::string& preamble) {
    const std::string source = preamble + Source(file);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    std::array<char, 512> reason{};
    glGetShaderInfoLog(shader, reason.size(), nullptr, reason.data());
    glAttachShader(program, shader);
    // The program still holds the shader, so this only marks it, to be freed once it is no longer
    // attached.
    glDeleteShader(shader);
    if (!compiled) throw std::runtime_error(fmt::format("shader {}: {}", file, reason.data()));
}

}  // namespace

Program::Program(std::string_view vertex, std::string_view fragment, std::string_view variant)
    : name_(glCreateProgram()) {
    // The version has to come first in a shader, so everything else is added behind it. The
    // variant "TEXTURED SHADOWED" adds two defines, an empty one none.
    std::string preamble = "#version 300 es\n";
    std::istringstream words{std::string(variant)};
    for (std::string word; words >> word;) preamble += "#define " + word + "\n";
    // Restarting the count makes the line numbers in compile errors those of the stage's own file.
    const std::string common = Source("common.glsl") + "#line 1\n";
    Attach(name_, GL_VERTEX_SHADER, fmt::format("{}.vert", vertex), preamble + common);
    Attach(name_, GL_FRAGMENT_SHADER, fmt::format("{}.frag", fragment),
           preamble + "#define FRAGMENT\n" + common);
    glLinkProgram(name_);
    GLint linked = 0;
    glGetProgramiv(name_, GL_LINK_STATUS, &linked);
    if (!linked) throw std::runtime_error(fmt::format("the shader {} does not link", fragment));
    Use();
    // This sets the uniform of the program in use, hence the call before it. The value stays with
    // the program, so it is set just once.
    glUniform1i(Uniform("uShadowMap"), kShadowMapUnit);
}

}  // namespace vandrell::gl
