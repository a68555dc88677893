// The scene renderer's light: the mesh programs, one for each look (cut-out, shadow look-up,
// fog, gloss); the sun's shadow map drawn for each camera's view, the sky behind the scene and
// the light, fog and shadow values the mesh shaders read.

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GlShader.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SceneItems.h"
#include "platform/render/ShaderSources.h"

namespace platform::render {

namespace {

// 1024 texels over the 120 m square of the default reach: about 12 cm a texel, enough for a
// figure's shadow. On a software rasterizer a larger map costs memory more than time (its
// binning grows with the map's tiles); the shading of every pixel's look-up is what costs time.
constexpr int kShadowTexels = 1024;
// How far along its normal a surface looks up its shadow, in texels, and the depth a shadow's
// caster must lie in front of it, metres: together they keep a lit face from shadowing itself.
constexpr float kNormalOffsetTexels = 1.0f;
constexpr float kDepthBiasMetres = 0.03f;

}  // namespace

GlShader& SceneRenderer::meshShader(const Item& look) {
  const size_t v =
      size_t((look.cutout ? 1 : 0) | (look.shaded ? 2 : 0) | (look.fogged ? 4 : 0) | (look.glossy ? 8 : 0));
  std::unique_ptr<GlShader>& shader = meshShaders_[v];
  if (!shader) {
    bool cutout = v & 1, shadows = v & 2, fog = v & 4, gloss = v & 8;
    std::string name = std::string(gloss ? "glossy " : "") + (cutout ? "cutout " : "") + "mesh" +
                       (shadows ? " with shadows" : "") + (fog ? " in fog" : "");
    shader = std::make_unique<GlShader>(name.c_str(), ShaderSources::meshVertex().c_str(),
                                        ShaderSources::meshFragment(cutout, shadows, fog, gloss).c_str());
  }
  shader->use();
  if (!(viewReady_ >> v & 1) && viewCamera_) {
    viewReady_ |= 1u << v;
    shader->setMatrix("uViewProjection", viewProjection_.m);
    setLightUniforms(*shader, *viewCamera_, viewLight_);
  }
  if (!(passReady_ >> v & 1)) {
    passReady_ |= 1u << v;
    shader->set("uTransparent", transparentPass_ ? 1 : 0);
  }
  return *shader;
}

void SceneRenderer::setLighting(bool shadows, bool sky) {
  shadowsOn_ = shadows;
  skyOn_ = sky;
}

void SceneRenderer::lightScene(const Light* light) {
  sun_ = light != nullptr;
  if (light) {
    const Light& l = *light;
    toLight_ = -l.transform().forward();
    float k = std::clamp(l.intensity, 0.0f, 8.0f);
    lightColor_ = {l.color.r * k, l.color.g * k, l.color.b * k};
    ambient_ = {l.ambient.r, l.ambient.g, l.ambient.b};
    fog_ = std::max(0.0f, l.fog);
    fogStart_ = std::max(0.0f, l.fogStart);
    shadowStrength_ = std::clamp(l.shadowStrength, 0.0f, 1.0f);
    shadowDistance_ = std::clamp(l.shadowDistance, 10.0f, 400.0f);
    castsShadows_ = shadowsOn_ && l.shadows && shadowStrength_ > 0;
    // The low sun's side of the sky, warmer than its light.
    warm_ = {std::min(1.0f, l.color.r * 1.0f), std::min(1.0f, l.color.g * 0.8f),
             std::min(1.0f, l.color.b * 0.58f)};
  } else {
    toLight_ = Vec3{0.35f, 0.85f, -0.4f}.normalized();
    lightColor_ = {0.95f, 0.92f, 0.86f};
    ambient_ = {0.45f, 0.48f, 0.55f};
    fog_ = 0;
    castsShadows_ = false;
  }
}

SceneRenderer::CameraLight SceneRenderer::lightCamera(const Camera& camera, const Planes& view,
                                                      float smallestSlope, Scene& scene) {
  CameraLight light;
  light.sky = sun_ && camera.sky && skyOn_;
  light.fog = sun_ && camera.sky && fog_ > 0;
  light.shadows = castsShadows_ && camera.sky;
  if (light.shadows) {
    const Transform& t = camera.transform();
    light.fit = fitShadow(t.position(), t.forward(), -toLight_, shadowDistance_, kShadowTexels);
    drawShadowMap(light.fit, camera, view, smallestSlope, scene);
    light.shadows = shadowMap_ != 0;
  }
  return light;
}

void SceneRenderer::drawShadowMap(const ShadowFit& fit, const Camera& camera, const Planes& view,
                                  float smallestSlope, Scene& scene) {
  if (!shadowFbo_) {
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowTexels, kShadowTexels, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      logWarning("the shadow map cannot be drawn here; the sun casts no shadows");
      glDeleteTextures(1, &shadowMap_);
      glDeleteFramebuffers(1, &shadowFbo_);
      shadowMap_ = shadowFbo_ = 0;
      shadowsOn_ = castsShadows_ = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    if (!shadowMap_) return;
  }

  // Casters: anything solid and lit whose shadow can reach the square and fall in the view, at
  // the detail its size in the map's texels needs; smaller than half a texel it would not show.
  // A shadow is taken to reach 20 m and the caster's size beyond it along the light (a tall
  // house's across a street).
  std::vector<Item>& casters = scene.casters;
  casters.clear();
  auto shadowInView = [&](const Item& it) {
    Vec3 tip = it.centre + fit.forward * (20 + 2 * it.radius);
    for (const auto& p : view) {
      float a = p[0] * it.centre.x + p[1] * it.centre.y + p[2] * it.centre.z + p[3];
      float b = p[0] * tip.x + p[1] * tip.y + p[2] * tip.z + p[3];
      if (std::max(a, b) < -it.radius) return false;
    }
    return true;
  };
  // Small far things cast shadows too small to see: the camera's own limit for small things,
  // four times over, leaves them out.
  const Vec3 eye = camera.transform().position(), ahead = camera.transform().forward();
  auto tooSmall = [&](const Item& it) {
    float d = dot(it.centre - eye, ahead);
    return d > it.radius && it.radius < d * smallestSlope * 4;
  };
  for (const Item& it : scene.items) {
    if (!it.casts || it.radius < fit.texel * 0.25f || !fit.mayCast(it.centre, it.radius) || tooSmall(it) ||
        !shadowInView(it))
      continue;
    Item& c = casters.emplace_back(it);
    // A shadow's soft edge hides detail: half the steps round that the map's texels would need.
    if (it.levels) c.mesh = gpuMesh(it.levels->meshFor(it.radius / fit.texel * 0.5f));
  }
  auto key = [](const Item& i) {
    return std::make_tuple(i.cutout, i.cutout ? i.texture->id : 0u, i.doubleSided, i.mesh);
  };
  std::sort(casters.begin(), casters.end(), [&](const Item& a, const Item& b) { return key(a) < key(b); });
  instances_.clear();
  for (const Item& c : casters) instances_.push_back(c.instance);

  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);  // not read while it is drawn
  glActiveTexture(GL_TEXTURE0);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowTexels, kShadowTexels);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  if (!instances_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(MeshInstance)), instances_.data(),
                 GL_STREAM_DRAW);
    // Casters nearer the sun than the square's depth range lie flat on its near side: they
    // still shadow everything behind them.
    glEnable(GL_DEPTH_CLAMP);
    glFrontFace(GL_CW);
    // The faces turned away from the sun make the shadow: a lit face then never meets its own
    // depth in the map, so the road and walls show no speckles and a shadow starts right where
    // its caster stands. Double-sided surfaces have no back; they are pushed back a little.
    glCullFace(GL_FRONT);
    glPolygonOffset(1.5f, 2.0f);
    for (GlShader* shader : {shadowShader_.get(), shadowCutoutShader_.get()}) {
      shader->use();
      shader->setMatrix("uLightViewProjection", fit.toClip.m);
      shader->set("uTexture", 0);
    }
    GlShader* current = nullptr;
    unsigned boundTexture = ~0u;
    int culling = -1;
    for (size_t start = 0; start < casters.size();) {
      size_t end = start + 1;
      while (end < casters.size() && key(casters[end]) == key(casters[start])) ++end;
      const Item& look = casters[start];
      GlShader* shader = look.cutout ? shadowCutoutShader_.get() : shadowShader_.get();
      if (shader != current) (current = shader)->use();
      if (look.cutout && look.texture->id != boundTexture)
        glBindTexture(GL_TEXTURE_2D, boundTexture = look.texture->id);
      int cull = look.doubleSided ? 0 : 1;
      if (cull != culling) {
        culling = cull;
        if (cull)
          glEnable(GL_CULL_FACE), glDisable(GL_POLYGON_OFFSET_FILL);
        else
          glDisable(GL_CULL_FACE), glEnable(GL_POLYGON_OFFSET_FILL);
      }
      int count = int(end - start);
      look.mesh->draw(instanceBuffer_, start, count);
      ++drawCalls_;
      triangles_ += int64_t(count) * look.mesh->triangles();
      start = end;
    }
    glBindVertexArray(0);
    glDisable(GL_DEPTH_CLAMP);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }
  // The map goes to the rasterizer whole: in parts, each would wake every one of its threads
  // for a few triangles.
  sendPart();
  glBindFramebuffer(GL_FRAMEBUFFER, target_);
}

void SceneRenderer::setUpViewPrograms(const Camera& camera, const CameraLight& light,
                                      const Mat4& viewProjection) {
  // A view fades all it draws into fog or none, and looks up shadows for all its lit things or
  // none: its items name only the programs of its own look, each set up when first used.
  viewCamera_ = &camera;
  viewLight_ = light;
  viewProjection_ = viewProjection;
  viewReady_ = 0;
}

void SceneRenderer::setLightUniforms(GlShader& shader, const Camera& camera, const CameraLight& light) {
  Vec3 eye = camera.transform().position();
  Color bg = camera.background, top = light.sky ? camera.skyTop : bg;
  shader.set("uToLight", toLight_.x, toLight_.y, toLight_.z);
  shader.set("uLightColor", lightColor_.x, lightColor_.y, lightColor_.z);
  shader.set("uAmbient", ambient_.x, ambient_.y, ambient_.z);
  shader.set("uCamera", eye.x, eye.y, eye.z);
  shader.set("uHorizon", bg.r, bg.g, bg.b);
  shader.set("uSkyTop", top.r, top.g, top.b);
  shader.set("uSkyWarm", warm_.x, warm_.y, warm_.z, light.sky ? 1.0f : 0.0f);
  // What shiny surfaces mirror below the horizon: streets and grass in this light (a dull,
  // slightly warm grey), darker than the sky above, as chrome shows its lower half.
  const float up = std::max(toLight_.y, 0.0f);
  auto ground = [&](float albedo, float ambient, float sun) {
    return std::min(1.0f, albedo * (ambient + sun * up));
  };
  shader.set("uGround", ground(0.32f, ambient_.x, lightColor_.x), ground(0.30f, ambient_.y, lightColor_.y),
             ground(0.27f, ambient_.z, lightColor_.z));
  shader.set("uFog", light.fog ? fog_ : 0.0f);
  shader.set("uFogStart", fogStart_);
  shader.set("uTexture", 0);
  shader.set("uShadowMap", 1);
  if (light.shadows) {
    shader.setMatrix("uShadowMatrix", light.fit.toMap.m);
    shader.set("uShadowOffset", light.fit.texel * kNormalOffsetTexels);
    shader.set("uShadowStrength", shadowStrength_);
    shader.set("uShadowBias", kDepthBiasMetres / light.fit.depthRange);
  } else {
    shader.setMatrix("uShadowMatrix", Mat4{}.m);
    shader.set("uShadowOffset", 0.0f);
    shader.set("uShadowStrength", 0.0f);
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, light.shadows ? shadowMap_ : 0);
  glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::drawSky(const Camera& camera, float aspect) {
  const Transform& t = camera.transform();
  float slope = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * kDegToRad);
  Vec3 f = t.forward(), r = t.right() * (slope * aspect), u = t.up() * slope;
  Color bg = camera.background, top = camera.skyTop;
  skyShader_->use();
  skyShader_->set("uViewForward", f.x, f.y, f.z);
  skyShader_->set("uViewRight", r.x, r.y, r.z);
  skyShader_->set("uViewUp", u.x, u.y, u.z);
  skyShader_->set("uToLight", toLight_.x, toLight_.y, toLight_.z);
  skyShader_->set("uHorizon", bg.r, bg.g, bg.b);
  skyShader_->set("uSkyTop", top.r, top.g, top.b);
  skyShader_->set("uSkyWarm", warm_.x, warm_.y, warm_.z, 1.0f);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  ++drawCalls_;
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

}  // namespace platform::render
