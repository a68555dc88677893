/*
 * Collects the interface as coloured, textured triangles in memory and draws them in one pass. A
 * pass runs from begin, which empties the queue, through any number of draw calls to end, which
 * uploads and draws it. Images, texts and plain rectangles all end up in quad, which appends six
 * vertices and either extends the last batch or opens a new one. With no depth test, the order of
 * queueing is the order of painting. Rectangles and the focus ring are given in screen pixels,
 * while widgets go through their placement's transform.
 */
#include "platform/render/CanvasRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlShader.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/ShaderSources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace platform::render {

namespace {

// A first value of 0 means no partial fill, which is why image() adds 1 to the fill method.
constexpr float kNoFill[4] = {0, 0, 0, 1};

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Pixels per unit of a placement's frame (its linear part's mean scale).
float pixelsPerUnit(const ui::Affine2& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

}  // namespace

CanvasRenderer::CanvasRenderer(RenderAssets& assets, FontLibrary& fonts) : assets_(assets), fonts_(fonts) {
  shader_ = std::make_unique<GlShader>("canvas", ShaderSources::uiVertex(), ShaderSources::uiFragment());
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Floats per attribute in the order of Vertex: position, texture coordinates, colour, place
  // within the quad, fill. They add up to the struct's 14 floats, so a change to Vertex needs the
  // same change here and in the shader's inputs.
  const int sizes[5] = {2, 2, 4, 2, 4};
  size_t offset = 0;
  for (GLuint a = 0; a < 5; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
    offset += size_t(sizes[a]) * sizeof(float);
  }
  glBindVertexArray(0);
}

CanvasRenderer::~CanvasRenderer() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void CanvasRenderer::begin(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  drawCalls_ = 0;
  vertices_.clear();
  batches_.clear();
}

void CanvasRenderer::end() {
  if (!vertices_.empty()) send();
  vertices_.clear();
  batches_.clear();
}

void CanvasRenderer::send() {
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage stays right: half-transparent over
  // opaque gives 0.5 + 1 × 0.5 = 1, where the colour factors would leave 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader_->use();
  shader_->set("uScreen", float(width_), float(height_));
  shader_->set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // The whole pass in one upload: a software driver copies every upload a draw still holds, so
  // one per change of texture would keep that many copies alive until the frame is drawn.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  // Neither 0 nor 1, so the first batch sets the uniform whatever an earlier pass left in it.
  int glyphs = -1;
  for (const Batch& b : batches_) {
    glBindTexture(GL_TEXTURE_2D, b.texture);
    if (int g = b.glyphs ? 1 : 0; g != glyphs) shader_->set("uGlyphs", glyphs = g);
    glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
    ++drawCalls_;
  }
  glBindVertexArray(0);
  // The depth mask also governs glClear, so leaving it off would keep a later depth clear from
  // working.
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
}

void CanvasRenderer::quad(const ui::Affine2& m, const ui::Rect& local, const ui::Rect& uv, Color c,
                          unsigned texture, bool glyphs, const float fill[4]) {
  // Quads on textures A, A, B, A make three batches: the second A run cannot join the first
  // without being painted under B. The start index is taken before the vertices are appended
  // below.
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().glyphs != glyphs)
    batches_.push_back({texture, glyphs, vertices_.size(), 0});
  batches_.back().count += 6;
  auto corner = [&](float fx, float fy) {
    Vec2 p = m.apply({lerp(local.min.x, local.max.x, fx), lerp(local.min.y, local.max.y, fy)});
    return Vertex{p.x,
                  p.y,
                  lerp(uv.min.x, uv.max.x, fx),
                  lerp(uv.min.y, uv.max.y, fy),
                  c.r,
                  c.g,
                  c.b,
                  c.a,
                  fx,
                  fy,
                  fill[0],
                  fill[1],
                  fill[2],
                  fill[3]};
  };
  // Two triangles share the diagonal from a to d. The corner fractions fx and fy travel along with
  // the texture coordinates, so a fill is measured across the quad even when uv covers just part
  // of a sprite.
  Vertex a = corner(0, 0), b = corner(0, 1), d = corner(1, 1), e = corner(1, 0);
  vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void CanvasRenderer::drawCanvases(const World& world) {
  ui::UiLayout layout({float(width_), float(height_)});
  layout.walk(world, [&](const SceneObject& o, const ui::Placement& p) {
    for (const auto& c : o.components()) {
      // A disabled component is skipped by itself; the others on the same object still draw.
      if (!c->enabled()) continue;
      if (auto* img = dynamic_cast<const ui::Image*>(c.get()))
        image(*img, p);
      else if (auto* raw = dynamic_cast<const ui::RawImage*>(c.get()))
        rawImage(*raw, p);
      else if (auto* t = dynamic_cast<const ui::Text*>(c.get()))
        text(*t, p);
    }
  });
}

void CanvasRenderer::image(const ui::Image& img, const ui::Placement& p) {
  float amount = std::clamp(img.fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  SpriteLook look = assets_.sprite(img.shownSprite().name);
  Color c = times(img.color, look.tint);
  if (c.a <= 0) return;
  ui::Rect r = p.rect;
  // Taken from the full rectangle, before preserveAspect shrinks it below.
  ui::Rect uv = img.shownUv(r.height() > 0 ? r.width() / r.height() : 0, look.aspect);
  // Fits the picture inside the rectangle round its centre. A square sprite in a 200 × 100 box has
  // 2 > 1, so its width becomes 100 and 50 is left free on either side. A flat rectangle is left
  // out, as its ratio would divide by zero.
  if (img.preserveAspect && !img.coverRect && look.aspect > 0 && r.height() > 0) {
    float have = r.width() / r.height();
    Vec2 mid = r.center();
    if (have > look.aspect) {
      float w = r.height() * look.aspect;
      r.min.x = mid.x - w * 0.5f, r.max.x = mid.x + w * 0.5f;
    } else {
      float h = r.width() / look.aspect;
      r.min.y = mid.y - h * 0.5f, r.max.y = mid.y + h * 0.5f;
    }
  }
  float fill[4] = {0, 0, 0, 1};
  // A full image keeps the no-fill values, whatever its fill method.
  if (amount < 1) {
    fill[0] = float(static_cast<int>(img.fillMethod) + 1);
    fill[1] = float(img.fillOrigin);
    fill[2] = img.fillClockwise ? 1.0f : 0.0f;
    fill[3] = amount;
  }
  quad(p.toScreen, r, uv, c, look.texture->id, false, fill);
}

void CanvasRenderer::rawImage(const ui::RawImage& img, const ui::Placement& p) {
  if (img.color.a <= 0) return;
  // A positive runtime id goes first; when it finds nothing, the named texture is used, and
  // without a name plain white.
  const GpuTexture* t = img.textureId > 0 ? assets_.runtime(img.textureId) : nullptr;
  if (!t) t = img.texture.empty() ? &assets_.white() : &assets_.texture(img.texture);
  quad(p.toScreen, p.rect, {{0, 0}, {1, 1}}, img.color, t->id, false, kNoFill);
}

void CanvasRenderer::text(const ui::Text& t, const ui::Placement& p) {
  if (t.text.empty() || t.color.a <= 0) return;
  // Text is laid out in real pixels and then scaled back to the widget's units, so glyphs are
  // baked near the size they show at. A 20-unit font at k = 1.5 is laid out at 30 px, and a glyph
  // 30 px along lands 20 units from the left edge. A placement collapsed to nothing stops here,
  // before the divisions by k.
  float k = pixelsPerUnit(p.toScreen);
  if (k <= 0) return;
  TextLayout l = fonts_.layout(t.font, t.text, float(t.fontSize) * k, p.rect.width() * k, p.rect.height() * k,
                               t.alignment);
  if (!l.texture) return;
  for (const GlyphQuad& g : l.quads) {
    // The layout counts y down from the top of the box while the rectangle counts up, so y1 gives
    // the lower edge; t0 and t1 are swapped below for the same reason.
    ui::Rect local{{p.rect.min.x + g.x0 / k, p.rect.max.y - g.y1 / k},
                   {p.rect.min.x + g.x1 / k, p.rect.max.y - g.y0 / k}};
    quad(p.toScreen, local, {{g.s0, g.t1}, {g.s1, g.t0}}, t.color, l.texture, true, kNoFill);
  }
}

void CanvasRenderer::drawRect(const ui::Rect& pixels, Color color, const GpuTexture* texture, float sweep) {
  if (sweep <= 0) return;
  // Radial 360 from the top (origin 2), clockwise: the shader's fill of an image.
  const float radial[4] = {3, 2, 1, std::min(1.0f, sweep)};
  quad({}, pixels, {{0, 0}, {1, 1}}, color, texture ? texture->id : assets_.white().id, false,
       sweep < 1 ? radial : kNoFill);
}

void CanvasRenderer::drawText(const ui::Rect& pixels, const std::string& s, float sizePixels, Color color,
                              ui::TextAnchor alignment, const std::string& font) {
  TextLayout l = fonts_.layout(font, s, sizePixels, pixels.width(), pixels.height(), alignment);
  if (!l.texture) return;
  for (const GlyphQuad& g : l.quads) {
    ui::Rect local{{pixels.min.x + g.x0, pixels.max.y - g.y1}, {pixels.min.x + g.x1, pixels.max.y - g.y0}};
    quad({}, local, {{g.s0, g.t1}, {g.s1, g.t0}}, color, l.texture, true, kNoFill);
  }
}

void CanvasRenderer::band(const ui::Rect& o, const ui::Rect& i, Color color) {
  drawRect({{o.min.x, i.max.y}, o.max}, color);               // top
  drawRect({o.min, {o.max.x, i.min.y}}, color);               // bottom
  drawRect({{o.min.x, i.min.y}, {i.min.x, i.max.y}}, color);  // left
  drawRect({{i.max.x, i.min.y}, {o.max.x, i.max.y}}, color);  // right
}

void CanvasRenderer::drawFocusRing(const ui::Rect& widget, double seconds, float scale) {
  // Written as a negated test so that NaN sizes are turned away as well as negative ones.
  if (!(widget.width() >= 0 && widget.height() >= 0)) return;
  auto grown = [&](float px) {
    float g = px * scale;
    return ui::Rect{{widget.min.x - g, widget.min.y - g}, {widget.max.x + g, widget.max.y + g}};
  };
  // A slow breath (1.4 s) of brightness and a pixel of width, enough to catch the eye.
  float breath = 0.5f + 0.5f * float(std::sin(seconds * (2 * kPi / 1.4)));
  float out = 3 + breath;
  // Dark on both sides of the bright band: on a white dialog the dark lines carry it, on the
  // pink and violet buttons the bright one does.
  band(grown(3 + out + 2), grown(1), {0.07f, 0.04f, 0.10f, 0.85f});
  band(grown(3 + out), grown(3), {1.0f, 0.86f, 0.42f, 0.85f + 0.15f * breath});
}

Vec2 CanvasRenderer::measureText(const std::string& s, float sizePixels, const std::string& font) {
  // A zero box width turns wrapping off, so just the text's own line breaks count.
  TextLayout l = fonts_.layout(font, s, sizePixels, 0, 0, ui::TextAnchor::UpperLeft);
  return {l.width, l.height};
}

}  // namespace platform::render
