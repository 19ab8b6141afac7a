/*
 * Holds the GLSL sources for the lit, depth-only and overlay passes and turns each pair into a
 * linked program object. The three public functions pass their sources to Link, which compiles
 * both stages through Compile, and both steps report failure through ThrowUnless. A caller gets
 * either a linked program, which it then owns, or an exception. Nothing is cached, so every call
 * builds a new program.
 */
#include "engine/render/GlShaders.h"

#include <stdexcept>
#include <string>

#include <epoxy/gl.h>

namespace engine::gl {
namespace {

// Normals have their own matrix because under non-uniform scale the model matrix would tilt them
// off the surface. Their length is not restored here; the fragment shader normalizes after
// interpolation.
const char* LitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormal;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iEmission;
layout(location = 11) in vec4 iParams;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
out vec4 vShadowPos;
out float vReceive;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vNormal = iNormal * aNormal;
    vColor = iColor;
    vEmission = iEmission;
    vReceive = iParams.x;
    vShadowPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// LitShare maps light clip space from -1..1 to 0..1 and counts anything outside the shadow map as
// lit. The small depth offset keeps a surface from shadowing itself. With three of four taps lit
// it returns 0.75, and a strength of 0.6 then scales the direct light by 0.85. uLightDir points
// away from the light, hence the minus sign, and back faces flip their normal so both sides shade
// properly.
const char* LitFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
in vec4 vShadowPos;
in float vReceive;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uShadows;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
float LitShare() {
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    // Four bilinear taps (the sampler compares and filters each) give soft edges cheaply.
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 offset = vec2((i & 1) == 0 ? -0.5 : 0.5, i < 2 ? -0.5 : 0.5) * texel;
        lit += texture(uShadowMap, vec3(p.xy + offset, p.z - 0.0008));
    }
    return lit * 0.25;
}
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float direct = max(dot(n, -uLightDir), 0.0);
    if (uShadows == 1 && vReceive > 0.5 && direct > 0.0) direct *= mix(1.0, LitShare(), uShadowStrength);
    vec3 lit = vColor.rgb * (uAmbient + uLightColor * direct);
    vec3 rgb = (vEmission.w > 0.5 ? lit : vColor.rgb) + vEmission.rgb;
    fragColor = vec4(rgb, vColor.a);
}
)";

// Keeps locations 0 and 2 of the lit shader, so the same vertex arrays can feed both programs.
const char* DepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * iModel * vec4(aPosition, 1.0); }
)";

// Empty because the depth value comes from gl_Position and no colour is written.
const char* DepthFragment = R"(#version 330 core
void main() {}
)";

const char* OverlayVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* OverlayFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Frees the shader or program through `free` and throws with the driver's log unless `ok`.
template <class InfoLog, class Free>
void ThrowUnless(GLint ok, InfoLog infoLog, Free free, const std::string& failure) {
    if (ok) return;
    char log[2048] = {};
    infoLog(log, GLsizei(sizeof log));
    // Runs after the log is read, since deleting the object would lose it, and before the throw,
    // since the caller never receives the name.
    free();
    throw std::runtime_error(failure + log);
}

unsigned Compile(GLenum kind, const char* source, const char* name) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    ThrowUnless(
        ok, [&](char* log, GLsizei size) { glGetShaderInfoLog(shader, size, nullptr, log); },
        [&] { glDeleteShader(shader); }, std::string("GL: the ") + name + " shader does not compile: ");
    return shader;
}

unsigned Link(const char* vertex, const char* fragment, const char* name) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; it goes away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    ThrowUnless(
        ok, [&](char* log, GLsizei size) { glGetProgramInfoLog(program, size, nullptr, log); },
        [&] { glDeleteProgram(program); }, std::string("GL: the ") + name + " program does not link: ");
    return program;
}

} // namespace

unsigned LitProgram() { return Link(LitVertex, LitFragment, "lit"); }
unsigned DepthProgram() { return Link(DepthVertex, DepthFragment, "depth"); }
unsigned OverlayProgram() { return Link(OverlayVertex, OverlayFragment, "overlay"); }

} // namespace engine::gl
