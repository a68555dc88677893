/*
 * Turns a string into glyph rectangles on a baked texture. layout() finds the font through face(),
 * picks a baked size, gets the glyph texture from atlas(), then breaks the text into lines and
 * places the glyphs. Faces and atlases are cached for the library's lifetime, failures included as
 * null, so a bad font is not tried again for every text. Baking and destroying an atlas call
 * OpenGL, so both need the context to be current.
 */
#include "platform/render/FontLibrary.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace platform::render {

namespace {

// The characters baked into each atlas: Latin-1, typographic quotes and dashes, the ellipsis,
// the euro sign, stars and arrows.
constexpr std::pair<int, int> kRanges[] = {{32, 95},    {160, 96},   {0x2013, 2}, {0x2018, 8},
                                           {0x2026, 1}, {0x20AC, 1}, {0x2190, 4}, {0x2605, 2}};
// Larger text uses the 160 px atlas scaled up: 240 px draws at k = 1.5.
constexpr int kMaxAtlasPixels = 160;

std::vector<int> decodeUtf8(const std::string& s) {
  std::vector<int> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // A byte that cannot start a sequence comes out as a question mark, and decoding goes on with
    // the next byte.
    int cp = '?', extra = 0;
    if (c < 0x80)
      cp = c;
    else if ((c >> 5) == 6)
      cp = c & 0x1f, extra = 1;
    else if ((c >> 4) == 14)
      cp = c & 0x0f, extra = 2;
    else if ((c >> 3) == 30)
      cp = c & 0x07, extra = 3;
    ++i;
    // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC, the euro
    // sign. A sequence cut off by the end of the string stops there.
    for (int k = 0; k < extra && i < s.size(); ++k, ++i)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3f);
    out.push_back(cp);
  }
  return out;
}

}  // namespace

// One font file in memory. info points into data, so data must stay unchanged and in place once
// stbtt_InitFont has run.
struct FontLibrary::Face {
  std::string key;
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

// One font file baked at one pixel size. Its metrics are in pixels of that size, and layout()
// scales them to the size asked for. It owns its texture.
struct FontLibrary::Atlas {
  unsigned texture = 0;
  int width = 0, height = 0;
  float scale = 1, ascent = 0, lineHeight = 0;
  std::vector<std::pair<int, int>> ranges;  // first codepoint, index of its first char
  std::vector<stbtt_packedchar> chars;
  ~Atlas() {
    if (texture) glDeleteTextures(1, &texture);
  }
  // The ranges run parallel to kRanges. The first holds 95 characters, so code 233 in the second
  // gets 95 + 233 - 160 = 168. A character that was not baked gives -1.
  int index(int cp) const {
    for (size_t r = 0; r < ranges.size(); ++r)
      if (cp >= kRanges[r].first && cp < kRanges[r].first + kRanges[r].second)
        return ranges[r].second + cp - kRanges[r].first;
    return -1;
  }
};

FontLibrary::FontLibrary() = default;
// Defined here because the unique_ptrs to Face and Atlas need the complete types to delete them.
FontLibrary::~FontLibrary() = default;

std::vector<std::filesystem::path> FontLibrary::searchFolders() {
  std::vector<std::filesystem::path> dirs;
  // Comes first, so a font in this folder wins over a system one of the same name.
  if (const char* own = std::getenv("LIMO_FONT_DIR"); own && *own) dirs.emplace_back(own);
  for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
                        "/usr/local/share/fonts"})
    dirs.emplace_back(d);
  return dirs;
}

std::filesystem::path FontLibrary::fontFile(const std::string& name) {
  std::string file = name.empty() || name == "Regular" ? "DejaVuSans"
                     : name == "Bold"                  ? "DejaVuSans-Bold"
                                                       : name;
  if (!file.ends_with(".ttf")) file += ".ttf";
  // With an error code, a folder that does not exist counts as "not there" instead of throwing.
  std::error_code ec;
  for (const auto& dir : searchFolders())
    if (std::filesystem::is_regular_file(dir / file, ec)) return dir / file;
  // A font the scene names but the machine lacks falls back to the regular face.
  if (file != "DejaVuSans.ttf") return fontFile("");
  // Reached just for the regular face, since other names have gone back through fontFile("")
  // above. The flag keeps the message from repeating for other names; the empty path tells face()
  // there is no font.
  if (!reportedMissing_) {
    reportedMissing_ = true;
    std::string where;
    for (const auto& dir : searchFolders()) where += (where.empty() ? "" : ", ") + dir.string();
    logError(
        "no font for the user interface: DejaVuSans.ttf is in none of {} (install the Debian package "
        "fonts-dejavu-core, or set LIMO_FONT_DIR); texts are not drawn",
        where);
  }
  return {};
}

FontLibrary::Face* FontLibrary::face(const std::string& name) {
  // A stored null is returned as well, so a font that failed to load is not read again.
  if (auto it = faces_.find(name); it != faces_.end()) return it->second.get();
  std::filesystem::path file = fontFile(name);
  std::unique_ptr<Face> f;
  if (!file.empty()) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    f = std::make_unique<Face>();
    f->key = file.string();
    // Read at its exact size: the face keeps the whole file for as long as it draws.
    auto size = in ? std::streamoff(in.tellg()) : std::streamoff(0);
    f->data.resize(size_t(std::max<std::streamoff>(size, 0)));
    // A short read empties the buffer, so half a file never gets to the parser.
    if (size <= 0 || !in.seekg(0).read(reinterpret_cast<char*>(f->data.data()), size)) f->data.clear();
    if (f->data.empty() ||
        !stbtt_InitFont(&f->info, f->data.data(), stbtt_GetFontOffsetForIndex(f->data.data(), 0))) {
      logError("font file {} cannot be read as TrueType", file.string());
      f.reset();
    }
  }
  Face* raw = f.get();
  faces_[name] = std::move(f);
  return raw;
}

FontLibrary::Atlas* FontLibrary::atlas(Face& f, int pixels) {
  // Keyed by file path rather than by font name: "" and "Regular" are separate faces but share
  // their atlases.
  auto key = std::make_pair(f.key, pixels);
  if (auto it = atlases_.find(key); it != atlases_.end()) return it->second.get();
  auto a = std::make_unique<Atlas>();
  int count = 0;
  for (auto [first, n] : kRanges) {
    // Records where each range starts in chars: 0, 95, 191 and so on, up to 209 characters in all.
    a->ranges.push_back({first, count});
    count += n;
  }
  a->chars.resize(size_t(count));
  // Glyph boxes cover about a third of an em square each (twice that when small sizes are
  // sampled twice across), so the atlas starts near that area and doubles, one side at a time,
  // until every glyph fits: a texture kept for the whole run is not four times too big.
  const int oversample = pixels < 24 ? 2 : 1;
  // At 20 px the need is 209 × 400 × 2 = 167200, under 256 × 256 × 3 = 196608, so the smallest
  // size will do. At 40 px it is 334400, so the width doubles to 512 first.
  int width = 256, height = 256;
  auto grow = [&] { (width > height ? height : width) *= 2; };
  while (width * height * 3 < count * pixels * pixels * oversample) grow();
  std::vector<unsigned char> bitmap;
  bool packed = false;
  // grow() runs once more after a successful pass, before the loop's test ends it. That is why the
  // size that fitted is saved inside the loop; from then on width and height no longer match the
  // bitmap.
  for (; width <= 4096 && !packed; grow()) {
    bitmap.assign(size_t(width) * size_t(height), 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, bitmap.data(), width, height, 0, 1, nullptr)) break;
    stbtt_PackSetOversampling(&pc, oversample, 1);
    std::vector<stbtt_pack_range> ranges;
    for (size_t r = 0; r < std::size(kRanges); ++r) {
      stbtt_pack_range pr{};
      // STBTT_POINT_SIZE makes the size mean the em square, not ascent to descent. The scale taken
      // further down uses the same measure, so kerning and line height agree with the glyphs.
      pr.font_size = STBTT_POINT_SIZE(float(pixels));
      pr.first_unicode_codepoint_in_range = kRanges[r].first;
      pr.num_chars = kRanges[r].second;
      // Every range writes to its own stretch of chars, the one index() later reads from.
      pr.chardata_for_range = a->chars.data() + a->ranges[r].second;
      ranges.push_back(pr);
    }
    packed = stbtt_PackFontRanges(&pc, f.data.data(), 0, ranges.data(), int(ranges.size())) != 0;
    stbtt_PackEnd(&pc);
    if (packed) {
      a->width = width;
      a->height = height;
    }
  }
  if (!packed) {
    logError("font {} at {} px does not fit a glyph atlas", f.key, pixels);
    // Remembers the failure, so the packing is not tried and logged again for each text.
    atlases_[key] = nullptr;
    return nullptr;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
  a->scale = stbtt_ScaleForMappingEmToPixels(&f.info, float(pixels));
  a->ascent = float(ascent) * a->scale;
  // The descent is negative in the font's metrics, so subtracting it adds the part below the
  // baseline.
  a->lineHeight = float(ascent - descent + gap) * a->scale;
  glGenTextures(1, &a->texture);
  glBindTexture(GL_TEXTURE_2D, a->texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, a->width, a->height, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  Atlas* raw = a.get();
  atlases_[key] = std::move(a);
  return raw;
}

TextLayout FontLibrary::layout(const std::string& font, const std::string& text, float pixels, float boxWidth,
                               float boxHeight, ui::TextAnchor alignment) {
  TextLayout out;
  if (text.empty()) return out;
  Face* f = face(font);
  if (!f) return out;
  float want = std::clamp(pixels, 4.0f, 400.0f);
  // Sizes above 24 px bake on a ladder of steps 12 % apart, so that text a tween grows or
  // shrinks reuses a few atlases (drawn slightly scaled) instead of baking one per frame.
  int baked = static_cast<int>(std::lround(want));
  // For 100 px the nearest step is the 13th: 24 × 1.12^13 is about 104.7, so 105 is baked and
  // drawn at k = 100 / 105, about 0.95.
  if (want > 24)
    baked = static_cast<int>(
        std::lround(24 * std::pow(1.12f, std::round(std::log(want / 24) / std::log(1.12f)))));
  baked = std::min(baked, kMaxAtlasPixels);
  Atlas* a = atlas(*f, baked);
  if (!a) return out;
  float k = want / float(baked);  // beyond the largest atlas, glyphs are scaled up

  std::vector<int> cps = decodeUtf8(text);
  // Unbaked characters show as a question mark, which lies in the first range, so the index is
  // valid for any character.
  auto glyphOf = [&](int cp) {
    int i = a->index(cp);
    return i >= 0 ? i : a->index('?');
  };
  auto advance = [&](int cp, int next) {
    float adv = a->chars[size_t(glyphOf(cp))].xadvance;
    // Kerning comes in font units: a->scale brings it to baked pixels, and k then takes the sum to
    // the size asked for.
    if (next > 0) adv += float(stbtt_GetCodepointKernAdvance(&f->info, cp, next)) * a->scale;
    return adv * k;
  };
  auto measure = [&](const std::vector<int>& line) {
    float w = 0;
    for (size_t i = 0; i < line.size(); ++i) w += advance(line[i], i + 1 < line.size() ? line[i + 1] : 0);
    return w;
  };

  // Lines: hard breaks at '\n', soft breaks at the last space that keeps the line in the box.
  std::vector<std::vector<int>> lines(1);
  for (size_t i = 0; i < cps.size(); ++i) {
    int cp = cps[i];
    if (cp == '\r') continue;
    if (cp == '\n') {
      lines.emplace_back();
      continue;
    }
    std::vector<int>& line = lines.back();
    line.push_back(cp);
    // A box width of 0 turns wrapping off, and half a pixel of slack keeps rounding from breaking
    // a line that just fits. Spaces do not trigger a break, as those at a line's end are dropped
    // later. A word with no space before it runs over the edge rather than being split.
    if (boxWidth > 0 && cp != ' ' && measure(line) > boxWidth + 0.5f) {
      auto space = std::find(line.rbegin(), line.rend(), ' ');
      if (space != line.rend()) {
        // Turns the reverse iterator into the index of the space: in "ab cd" it gives 3 - 1 = 2,
        // so the line keeps "ab", "cd" moves on and the space goes.
        size_t at = size_t(line.rend() - space) - 1;
        std::vector<int> rest(line.begin() + long(at) + 1, line.end());
        // Must come before the push_back, which may move the lines in memory and leave this
        // reference dangling.
        line.resize(at);
        lines.push_back(std::move(rest));
      }
    }
  }

  float lineHeight = a->lineHeight * k;
  out.height = lineHeight * float(lines.size());
  // The anchors count along rows of three: value 5 gives column 2 and row 1, the right edge at
  // middle height.
  int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  // Text taller than its box runs out evenly when centred: 140 in a box of 100 starts at -20.
  float top = row == 0 ? 0 : row == 1 ? (boxHeight - out.height) * 0.5f : boxHeight - out.height;
  out.texture = a->texture;
  for (size_t l = 0; l < lines.size(); ++l) {
    std::vector<int>& line = lines[l];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Measured after the trailing spaces are gone, so they do not push centred or right-aligned
    // text to the left.
    float w = measure(line);
    out.width = std::max(out.width, w);
    float x = column == 0 ? 0 : column == 1 ? (boxWidth - w) * 0.5f : boxWidth - w;
    float baseline = top + float(l) * lineHeight + a->ascent * k;
    for (size_t i = 0; i < line.size(); ++i) {
      const stbtt_packedchar& c = a->chars[size_t(glyphOf(line[i]))];
      if (line[i] != ' ') {
        GlyphQuad q;
        q.x0 = x + c.xoff * k, q.y0 = baseline + c.yoff * k, q.x1 = x + c.xoff2 * k,
        q.y1 = baseline + c.yoff2 * k;
        q.s0 = float(c.x0) / float(a->width), q.t0 = float(c.y0) / float(a->height);
        q.s1 = float(c.x1) / float(a->width), q.t1 = float(c.y1) / float(a->height);
        out.quads.push_back(q);
      }
      // Spaces add no quad but still move the pen, with the same kerned advance that measure()
      // adds up, so the drawn line is as wide as the measured one.
      x += advance(line[i], i + 1 < line.size() ? line[i + 1] : 0);
    }
  }
  return out;
}

}  // namespace platform::render
