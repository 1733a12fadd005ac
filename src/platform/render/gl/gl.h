#pragma once

#include <GLES3/gl3.h>

#include <string_view>
#include <utility>

namespace vandrell::gl {

/// Owns one OpenGL object.
template <auto Make, auto Free>
class Handle {
public:
    Handle() { Make(1, &name_); }
    Handle(Handle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    Handle& operator=(Handle&& other) noexcept {
        std::swap(name_, other.name_);
        return *this;
    }
    ~Handle() { Free(1, &name_); }
    operator GLuint() const { return name_; }

private:
    GLuint name_ = 0;
};

using Buffer = Handle<glGenBuffers, glDeleteBuffers>;
using VertexArray = Handle<glGenVertexArrays, glDeleteVertexArrays>;
using TextureObject = Handle<glGenTextures, glDeleteTextures>;
using Framebuffer = Handle<glGenFramebuffers, glDeleteFramebuffers>;
using Renderbuffer = Handle<glGenRenderbuffers, glDeleteRenderbuffers>;

inline constexpr int kShadowMapUnit = 1;  ///< Every other texture is on unit 0.

/// The shaders VERTEX.vert and FRAGMENT.frag, with each word of `variant` defined.
/// Throws std::runtime_error when they are missing or do not compile.
class Program {
public:
    Program(std::string_view vertex, std::string_view fragment, std::string_view variant = "");
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() { glDeleteProgram(name_); }

    void Use() const { glUseProgram(name_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(name_, name); }

private:
    GLuint name_;
};

inline void Switch(GLenum feature, bool on) {
    on ? glEnable(feature) : glDisable(feature);
}

/// Blended things leave the depth as it is; the rest write it.
inline void SetBlended(bool blended) {
    Switch(GL_BLEND, blended);
    glDepthMask(!blended);
}

}  // namespace vandrell::gl
