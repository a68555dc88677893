/*
 * Holds the GLSL texts of the renderer's programs and makes no OpenGL calls itself. Two snippets
 * are shared: one sky colour function serves the sky, the fog and the mirrored sky, so their
 * colours agree, and one matrix function places an instance alike in the mesh and shadow passes.
 * Variants come from defines put before a common body. Attribute locations, uniform names and the
 * names passed between stages are a contract with the code that fills the buffers and sets the
 * uniforms, so both sides have to change together.
 */
#include "platform/render/ShaderSources.h"

#include <cstdlib>

namespace platform::render {

namespace {

// The sky's colour in world direction `dir` (unit): the horizon colour low down, the top colour
// overhead, warmer toward the sun's side near the horizon and round the sun. The fog fades into
// the same colour, so that the town's edge melts into the sky behind it.
const char* kSkyColor = R"(
uniform vec3 uHorizon;
uniform vec3 uSkyTop;
uniform vec4 uSkyWarm;
uniform vec3 uToLight;
vec3 skyColor(vec3 dir) {
  float y = dir.y;
  vec3 c = mix(uHorizon, uSkyTop, pow(clamp(y, 0.0, 1.0), 0.6));
  vec2 across = dir.xz, sunAcross = uToLight.xz;
  float a = length(across), s = length(sunAcross);
  float side = a > 1e-4 && s > 1e-4 ? dot(across / a, sunAcross / s) * 0.5 + 0.5 : 0.5;
  float band = exp(-abs(y) * 7.0) * side * side * side;
  float glow = max(dot(dir, uToLight), 0.0);
  glow = glow * glow;
  glow *= glow;
  glow *= glow;
  c = mix(c, uSkyWarm.rgb, clamp((band * 0.4 + glow * 0.3) * uSkyWarm.a, 0.0, 1.0));
  return c;
}
)";

// An instance's world matrix. Its bottom row, (0, 0, 0, 1) for every transform the scene has,
// carries the surface's metallic and roughness instead (MeshInstance).
const char* kInstanceMatrix = R"(
mat4 instanceMatrix(vec4 c0, vec4 c1, vec4 c2, vec4 c3) {
  return mat4(vec4(c0.xyz, 0.0), vec4(c1.xyz, 0.0), vec4(c2.xyz, 0.0), vec4(c3.xyz, 1.0));
}
)";

}  // namespace

// Normals go through the inverse transpose of the model matrix, which keeps them square to the
// surface under uneven scale. They leave here at any length, and the fragment shader normalises
// them. Metallic and roughness are read from the w of the first two matrix columns, where
// collect() stored them.
std::string ShaderSources::meshVertex() {
  // For the highlight, roughness 0.5 gives a = 0.25 and power = 2 / 0.0625 - 2 = 30, with a scale
  // of 38 / 25.1327, about 1.5. Roughness 1 gives power 0, and below about 0.2 the limit of 1200
  // takes over. The floor of 1e-6 keeps roughness 0 from dividing by zero.
  return std::string("#version 330 core\n") + kInstanceMatrix + R"(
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
uniform mat4 uShadowMatrix;
uniform float uShadowOffset;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec3 vShadow;
// Metallic, roughness, the highlight's exponent and its scale: one surface per instance, so
// worked out once a vertex instead of once a pixel (a matte program drops them unread).
flat out vec4 vGloss;
void main() {
  mat4 model = instanceMatrix(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vUv = aUv * iUv.xy + iUv.zw;
  vColor = aColor * iColor;
  // Looked up a little off the surface, so that a face never shadows itself where the map's
  // texels are coarse across it. The map is an affine image of the world, so its coordinates
  // interpolate exactly from the corners.
  vec3 n = length(vNormal) > 0.0 ? normalize(vNormal) : vec3(0.0);
  vShadow = (uShadowMatrix * vec4(vWorld + n * uShadowOffset, 1.0)).xyz;
  // A normalised Blinn-Phong lobe as wide as the roughness says (its exponent matches a
  // microfacet lobe of width roughness squared), kept short of a mirror's so that the sun's spot
  // stays a few pixels wide on a coarse mesh instead of flickering between its vertices.
  float metallic = clamp(iModel0.w, 0.0, 1.0), rough = clamp(iModel1.w, 0.0, 1.0);
  float a = rough * rough;
  float power = min(2.0 / max(a * a, 1e-6) - 2.0, 1200.0);
  vGloss = vec4(metallic, rough, power, (power + 8.0) / 25.1327);
  gl_Position = uViewProjection * world;
}
)";
}

std::string ShaderSources::meshFragment(bool cutout, bool shadows, bool fog, bool gloss) {
  // The defines have to follow the version line and precede the body they switch. The sky snippet
  // goes into every variant, even without fog or gloss, because it declares uToLight, which the
  // plain sun term reads. In the gloss branch the final division by alpha undoes the
  // multiplication the blend will do: glass of alpha 0.3 whose mirror hides 0.1 gets 1 - 0.7 * 0.9
  // = 0.37, or more if its brightest channel is higher.
  return std::string("#version 330 core\n") + (cutout ? "#define CUTOUT 1\n" : "") +
         (shadows ? "#define SHADOWS 1\n" : "") + (fog ? "#define FOG 1\n" : "") +
         (gloss ? "#define GLOSS 1\n" : "") + kSkyColor + R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec3 vShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform float uFog;
uniform float uFogStart;
uniform float uShadowStrength;
uniform float uShadowBias;
uniform int uUnlit;
uniform int uTransparent;
out vec4 outColor;
// How much of the sun reaches this point, 0 … 1: one filtered look, which blends the four
// texels round it (a software rasterizer shades every look-up of every pixel, whatever the
// branches say, so more looks cost the whole screen), fading to full light toward the map's edge.
float sunReaching() {
  vec2 uv = vShadow.xy;
  float edge = max(abs(uv.x - 0.5), abs(uv.y - 0.5)) * 2.0;
  if (edge >= 1.0 || vShadow.z >= 1.0) return 1.0;
  float lit = texture(uShadowMap, vec3(uv, vShadow.z - uShadowBias));
  return mix(lit, 1.0, smoothstep(0.8, 1.0, edge));
}
#ifdef GLOSS
flat in vec4 vGloss;  // metallic, roughness, highlight exponent, highlight scale
uniform vec3 uGround;
// What a shiny surface mirrors in direction `r`: the sky above the horizon and the sunlit
// ground below it, parted by a sharp line (chrome's bright top, dark lower half and horizon),
// blurred by roughness toward the mean of sky and ground on that side. Above, never darker
// than the ambient light: under a dark sky (the garage's backdrop) that light comes from
// walls and lamps, which a mirror would show.
vec3 mirrored(vec3 r, float rough) {
  vec3 above = max(skyColor(r), uAmbient);
  vec3 sharp = mix(above, uGround, smoothstep(-0.01, 0.03 + rough * 0.3, -r.y));
  vec3 blurred = mix(uGround, max(mix(uHorizon, uSkyTop, 0.5), uAmbient), clamp(0.5 + r.y, 0.0, 1.0));
  return mix(sharp, blurred, rough);
}
#endif
void main() {
  vec4 base = texture(uTexture, vUv) * vColor;
#ifdef CUTOUT
  if (base.a < 0.5) discard;
#endif
  vec3 rgb = base.rgb;
  float alpha = uTransparent != 0 ? base.a : 1.0;
  if (uUnlit == 0) {
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    float facingSun = max(dot(n, uToLight), 0.0), sun = facingSun;
#ifdef SHADOWS
    float reaching = sunReaching();
    sun *= 1.0 - uShadowStrength * (1.0 - reaching);
#else
    float reaching = 1.0;
#endif
    // A little more light from the sky than from the ground.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    rgb *= ambient + uLightColor * sun;
#ifdef GLOSS
    // Not a full PBR: a Fresnel-weighted mirror of the sky and the sun's highlight. A metal
    // mirrors in its own colour, and its mirror takes the place of most of its diffuse light
    // (a fifth stays, for the sunlit houses and streets it would mirror too, which the sky and
    // ground colours leave out); a smooth non-metal mirrors faintly, most at grazing angles;
    // both fade to the matte look as the roughness reaches 1. The highlight is the sun's own
    // image, so a shadow takes it wholly (the shadow's strength stands for the sky's light,
    // which the mirrored sky brings already).
    float metallic = vGloss.x, rough = vGloss.y, sleek = 1.0 - rough;
    vec3 v = normalize(uCamera - vWorld);
    float facing = max(dot(n, v), 0.0);
    float grazing = 1.0 - facing;
    float g2 = grazing * grazing;
    float fresnel = g2 * g2 * grazing * sleek * sleek;
    vec3 reflectance = mix(vec3(0.04 * sleek), base.rgb, metallic);
    reflectance += (1.0 - reflectance) * fresnel;
    vec3 h = normalize(uToLight + v);
    float highlight = vGloss.w * pow(max(dot(n, h), 1e-4), vGloss.z) * facingSun * reaching;
    // What shades a surface from the sun (a house, a roof) hides much of its sky as well.
    vec3 sky = mirrored(reflect(-v, n), rough) * (0.45 + 0.55 * reaching);
    vec3 shine = reflectance * (sky + uLightColor * highlight);
    // Seen through (glass), the surface's own light covers as much as its alpha says and what
    // it mirrors is added over what lies behind, hiding that much of it; a highlight brighter
    // than the blend can add takes more of the pixel.
    rgb = rgb * ((1.0 - 0.8 * metallic) * (1.0 - fresnel) * alpha) + shine;
    float hides = max(max(reflectance.r, reflectance.g), reflectance.b), brightest = max(max(rgb.r, rgb.g), rgb.b);
    alpha = min(1.0, max(1.0 - (1.0 - alpha) * (1.0 - hides), brightest));
    rgb /= alpha;
#endif
  }
#ifdef FOG
  {
    vec3 ray = vWorld - uCamera;
    float d = max(length(ray) - uFogStart, 0.0) * uFog;
    rgb = mix(skyColor(normalize(ray)), rgb, exp(-d * d));
  }
#endif
  outColor = vec4(rgb, alpha);
}
)";
}

// Keeps the attribute locations of meshVertex(), so the same vertex and instance data can feed it,
// and leaves out normals and colours, which depth does not need. The texture coordinate is there
// for the cut-out variant; the plain fragment shader ignores it.
std::string ShaderSources::shadowVertex() {
  // The matrix has to be rebuilt here as well: with the raw columns, metallic and roughness would
  // leak into w and distort the shadow.
  return std::string("#version 330 core\n") + kInstanceMatrix + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 9) in vec4 iUv;
uniform mat4 uLightViewProjection;
out vec2 vUv;
void main() {
  mat4 model = instanceMatrix(iModel0, iModel1, iModel2, iModel3);
  vUv = aUv * iUv.xy + iUv.zw;
  gl_Position = uLightViewProjection * (model * vec4(aPosition, 1.0));
}
)";
}

std::string ShaderSources::shadowFragment(bool cutout) {
  // Depth is written without any help from the fragment shader, so an empty main is enough, and
  // with no discard the depth test can run before it.
  if (!cutout) return "#version 330 core\nvoid main() {}\n";
  // Holes are cut at alpha 0.5, the level meshFragment() uses, so that light falls through them.
  return R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
void main() {
  if (texture(uTexture, vUv).a < 0.5) discard;
}
)";
}

// Vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), a triangle that holds the
// whole square from -1 to 1. It needs no vertex buffer, only a draw of three vertices.
const char* ShaderSources::skyVertex() {
  // z equal to w puts the triangle at depth 1, which passes a less-or-equal test only where
  // nothing nearer was drawn. The direction at the view's edge is forward plus right or up, so
  // those two vectors must come already scaled to half the view's width and height at a distance
  // of 1.
  return R"(#version 330 core
uniform vec3 uViewForward;
uniform vec3 uViewRight;
uniform vec3 uViewUp;
out vec3 vDir;
// One triangle over the whole view at the far end of the depth range, so that only what the
// scene left empty is shaded.
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vDir = uViewForward + uViewRight * p.x + uViewUp * p.y;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";
}

// The direction is normalised for each pixel, because interpolation does not keep its length and
// skyColor() counts on a unit vector. There the top colour comes in with height to the power 0.6,
// so at y = 0.5 it already makes up 66%, and three squarings turn the glow round the sun into an
// eighth power.
std::string ShaderSources::skyFragment() {
  // The noise spans half a colour level either way and depends only on the pixel's position, so it
  // stands still from frame to frame.
  return std::string("#version 330 core\n") + kSkyColor + R"(
in vec3 vDir;
out vec4 outColor;
void main() {
  // A trace of noise keeps the gentle gradient from showing steps of one colour level.
  float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) - 0.5;
  outColor = vec4(skyColor(normalize(vDir)) + noise / 255.0, 1.0);
}
)";
}

// The quad is spread out in world units before projection, so puffs shrink with distance. With
// size 2, the corner (0.5, 0.5) lies one unit right and one up from the centre and gets the
// texture coordinate (1, 1).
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

// The light tints the colour only; alpha goes to the blend untouched, so a dark scene does not
// make smoke thinner.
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

// Maps positions from 0 to uScreen onto clip space with the origin at the bottom left: on an 800 ×
// 600 screen (0, 0) becomes (-1, -1) and (400, 300) the middle. The fill is flat, taken from one
// vertex of each triangle, so all the corners of a shape should carry the same values.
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

// The first fill component arrives one higher than the method, so a fill of zeros draws
// everything. The radial start is 270, 0, 90 or 180 degrees: bottom, right, top or left. Clockwise
// from the top with amount 0.25, a point to the right has swept 90 degrees and stays, while one to
// the left has swept 270 and is cut.
const char* ShaderSources::uiFragment() {
  // The fill is measured in vLocal, apart from vUv, so the cut does not depend on which piece of
  // the texture is shown. With origin 1 and amount 0.25, the horizontal method keeps uv.x from
  // 0.75 up. For glyphs the texture's red channel is coverage and scales alpha alone.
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
