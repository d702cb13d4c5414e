/*
 * Turns a component's string into glyph quads on the canvas. A changed string, font size or
 * rectangle sets layout_dirty_; Layout then looks the string up again and builds a TextLayout, and
 * BuildMesh moves its quads into the node's space. Fonts, atlas, translator and render scale are
 * shared, as is the list of live texts through which a new translator reaches them.
 */
#include "engine/canvas/Text.h"
#include "engine/canvas/TextTranslate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace chalk {

REGISTER_COMPONENT(Text);

namespace {
struct Shared {
  FontLibrary fonts;
  GlyphAtlas atlas;
  std::function<std::string(const std::string&)> translator;
  std::vector<Text*> live;
  float render_scale = 1;
  uint32_t scale_generation = 1;
};
Shared* g_shared = nullptr;
Shared& S() {
  if (!g_shared) g_shared = new Shared();  // lives for the process
  return *g_shared;
}

// Red sits in the lowest byte and alpha in the highest. 0x80000040 has red 64 and alpha 128, so
// red comes out as 0.5. Zero alpha returns early because the division would fail.
Color Unpremultiply(uint32_t packed) {
  float r = static_cast<float>(packed & 0xff) / 255.0f, g = static_cast<float>((packed >> 8) & 0xff) / 255.0f;
  float b = static_cast<float>((packed >> 16) & 0xff) / 255.0f, a = static_cast<float>(packed >> 24) / 255.0f;
  if (a <= 0) return Color::Clear();
  return {r / a, g / a, b / a, a};
}
}  // namespace

Text::Text() { S().live.push_back(this); }

Text::~Text() {
  if (g_shared) std::erase(S().live, this);
}

FontLibrary& Text::Fonts() { return S().fonts; }
GlyphAtlas& Text::Atlas() { return S().atlas; }

void Text::SetTranslator(std::function<std::string(const std::string&)> translator) {
  S().translator = std::move(translator);
  RefreshAll();
}

std::string TranslateText(const std::string& id) {
  return S().translator && !id.empty() ? S().translator(id) : id;
}

void Text::RefreshAll() {
  // Refresh calls the translator, which must not create or destroy a text here: that would change
  // the list during the loop.
  for (Text* each : S().live) each->Refresh();
}

void Text::SetRenderScale(float scale) {
  // Quarter steps: a window dragged by a few pixels does not re-rasterise every glyph.
  scale = std::max(0.5f, std::round(scale * 4.0f) / 4.0f);
  if (scale == S().render_scale) return;
  S().render_scale = scale;
  // MeshKey returns this counter, so a new scale changes the key of every text.
  ++S().scale_generation;
}

uint32_t Text::MeshKey() const { return S().scale_generation; }

void Text::Refresh() {
  std::string next = text;
  if (localize && !text.empty() && S().translator) next = S().translator(text);
  if (next == shown_ && !layout_dirty_) return;
  shown_ = std::move(next);
  layout_dirty_ = true;
  SetDirty();
  // A layout or size fitter above may depend on this text's preferred size.
  if (GetNode()) LayoutRebuilder::MarkDirty(GetNode());
}

void Text::OnFieldsLoaded() {
  // Set before Refresh, which would otherwise return early when the string is the same though
  // style fields may differ.
  layout_dirty_ = true;
  Refresh();
  SetDirty();
}

void Text::OnRectChanged() {
  layout_dirty_ = true;
  SetDirty();
}

void Text::SetText(const std::string& value) {
  localize = false;
  // Both are compared because a translated id can differ from what is shown: with id "ok" shown as
  // "Fine", SetText("ok") still has to refresh.
  if (value == text && value == shown_) return;
  text = value;
  Refresh();
}

void Text::SetTextId(const std::string& id) {
  localize = true;
  text = id;
  Refresh();
}

void Text::SetFontSize(float size) {
  if (size == fontSize) return;
  fontSize = size;
  layout_dirty_ = true;
  SetDirty();
  if (GetNode()) LayoutRebuilder::MarkDirty(GetNode());
}

namespace {
TextStyle StyleOf(const Text& t) {
  TextStyle style;
  style.font = t.font;
  style.size = t.fontSize;
  style.color = t.color;
  // The cast goes by number, so TextAnchor and TextAlign must keep the same order.
  style.align = static_cast<TextAlign>(static_cast<int>(t.alignment));
  style.line_spacing = t.lineSpacing;
  style.rich = t.richText;
  style.wrap = t.wrap;
  style.ellipsis = t.ellipsis;
  style.best_fit = t.bestFit;
  style.min_size = t.minSize;
  style.max_size = t.maxSize;
  style.outline_color = t.outlineColor;
  style.outline_width = t.outlineWidth;
  style.bold = t.bold;
  style.italic = t.italic;
  return style;
}
}  // namespace

glm::vec2 Text::GetPreferredSize() const {
  if (S().fonts.Find(font) == nullptr && S().fonts.FindOrDefault(font) == nullptr) return {0, 0};
  float width = wrap ? GetNode()->Size().x : std::numeric_limits<float>::infinity();
  // A wrapped text whose node has no width yet is measured unwrapped.
  if (width <= 0) width = std::numeric_limits<float>::infinity();
  return MeasureText(shown_, StyleOf(*this), S().fonts, width, S().render_scale);
}

const TextLayout& Text::Layout() {
  if (!layout_ || layout_dirty_) {
    Refresh();
    layout_ = std::make_unique<TextLayout>(TextLayout::Build(shown_, StyleOf(*this), GetNode()->Size(),
                                                             S().fonts, &S().atlas, S().render_scale));
    // Cleared only after Refresh, which sets the flag itself. The returned reference lasts until
    // the next rebuild replaces layout_.
    layout_dirty_ = false;
  }
  return *layout_;
}

void Text::BuildMesh(Mesh& mesh) {
  if (!GetNode() || S().fonts.FindOrDefault(font) == nullptr) return;
  layout_dirty_ = true;  // colour and density count too
  const TextLayout& layout = Layout();
  // The layout's origin is the rectangle's bottom-left corner.
  glm::vec2 origin = GetNode()->LocalRect().min;
  for (const TextQuad& quad : layout.quads) {
    Texture* page = layout.pages[quad.page].get();
    mesh.AddQuad(page, Rect{origin + glm::vec2(quad.x0, quad.y0), origin + glm::vec2(quad.x1, quad.y1)},
                 {quad.u0, quad.v0, quad.u1, quad.v1}, Unpremultiply(quad.color));
  }
}

}  // namespace chalk
