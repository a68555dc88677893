#include "platform/render/ShaderSources.h"

namespace platform::render {

const char* ShaderSources::meshVertex() {
  return R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iUv;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vUv = aUv * iUv.xy + iUv.zw;
  vColor = aColor * iColor;
  gl_Position = uViewProjection * world;
}
)";
}

std::string ShaderSources::meshFragment(bool cutout) {
  return std::string("#version 330 core\n") + (cutout ? "#define CUTOUT 1\n" : "") + R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform float uFog;
uniform int uUnlit;
uniform int uTransparent;
out vec4 outColor;
void main() {
  vec4 base = texture(uTexture, vUv) * vColor;
#ifdef CUTOUT
  if (base.a < 0.5) discard;
#endif
  vec3 rgb = base.rgb;
  if (uUnlit == 0) {
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    float sun = max(dot(n, uToLight), 0.0);
    // A little more light from the sky than from the ground.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    rgb *= ambient + uLightColor * sun;
  }
  if (uFog > 0.0) {
    float d = distance(vWorld, uCamera);
    rgb = mix(uFogColor, rgb, exp(-uFog * d));
  }
  outColor = vec4(rgb, uTransparent != 0 ? base.a : 1.0);
}
)";
}

const char* ShaderSources::particleVertex() {
  return R"(#version 330 core
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec3 p = aCentre + (uRight * aCorner.x + uUp * aCorner.y) * aSize;
  vUv = aCorner + vec2(0.5);
  vColor = aColor;
  gl_Position = uViewProjection * vec4(p, 1.0);
}
)";
}

const char* ShaderSources::particleFragment() {
  return R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uLight;
out vec4 outColor;
void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  outColor = vec4(c.rgb * uLight, c.a);
}
)";
}

const char* ShaderSources::uiVertex() {
  return R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vFill = aFill;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

const char* ShaderSources::uiFragment() {
  return R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vFill;
uniform sampler2D uTexture;
uniform int uGlyphs;
out vec4 outColor;
// vFill: method (-1 none, 0 horizontal, 1 vertical, 2 radial 360), origin, clockwise, amount.
bool filled(vec2 uv) {
  int method = int(vFill.x + 0.5) - 1;
  if (method < 0) return true;
  float amount = clamp(vFill.w, 0.0, 1.0);
  int origin = int(vFill.y + 0.5);
  if (method == 0) return origin == 1 ? uv.x >= 1.0 - amount : uv.x <= amount;
  if (method == 1) return origin == 1 ? uv.y >= 1.0 - amount : uv.y <= amount;
  vec2 p = uv - vec2(0.5);
  float start = origin == 0 ? 270.0 : origin == 1 ? 0.0 : origin == 2 ? 90.0 : 180.0;
  float angle = degrees(atan(p.y, p.x));
  float swept = mod(vFill.z > 0.5 ? start - angle : angle - start, 360.0);
  return swept <= amount * 360.0;
}
void main() {
  if (!filled(vLocal)) discard;
  vec4 t = texture(uTexture, vUv);
  outColor = uGlyphs != 0 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
}
)";
}

}  // namespace platform::render
