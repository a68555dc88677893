#pragma once
// Fonts for the user interface: TrueType files of the DejaVu family found at run time (the
// Debian package fonts-dejavu-core), rasterised with stb_truetype into one glyph atlas per font
// and pixel size, and text laid out in a box: words wrapped at its width, lines at '\n', placed
// by a TextAnchor. Font names: "" or "Regular" (DejaVu Sans), "Bold" (DejaVu Sans Bold), or the
// file name of any font in the searched folders ("DejaVuSansMono"). The folders searched:
// $LIMO_FONT_DIR, then /usr/share/fonts/truetype/dejavu, /usr/share/fonts/TTF,
// /usr/share/fonts/dejavu, /usr/local/share/fonts. When no font is found, text is not drawn and
// one error line says what to install.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Text.h"

namespace platform::render {

/// One glyph of laid-out text: its box in pixels from the text box's top-left corner (y down)
/// and its place in the atlas (0 … 1, t down).
struct GlyphQuad {
  float x0, y0, x1, y1;
  float s0, t0, s1, t1;
};

/// Text ready to draw.
struct TextLayout {
  std::vector<GlyphQuad> quads;
  /// Atlas texture (one channel: coverage); 0 when nothing can be drawn.
  unsigned texture = 0;
  /// Size the lines take, pixels.
  float width = 0, height = 0;
};

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// File of font `name`, or empty when none is found (logs the error once).
  std::filesystem::path fontFile(const std::string& name);
  /// Lays out UTF-8 `text` at `pixels` (em size, 4 … 400) in a box of `boxWidth` × `boxHeight`
  /// pixels (a width ≤ 0 never wraps).
  TextLayout layout(const std::string& font, const std::string& text, float pixels, float boxWidth,
                    float boxHeight, ui::TextAnchor alignment);
  /// The folders searched, in order.
  static std::vector<std::filesystem::path> searchFolders();

 private:
  struct Face;
  struct Atlas;
  Face* face(const std::string& name);
  Atlas* atlas(Face& face, int pixels);

  std::map<std::string, std::unique_ptr<Face>> faces_;
  std::map<std::pair<std::string, int>, std::unique_ptr<Atlas>> atlases_;
  bool reportedMissing_ = false;
};

}  // namespace platform::render
