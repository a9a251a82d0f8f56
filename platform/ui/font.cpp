#include "platform/ui/font.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-font.h>
#include <pango/pangofc-fontmap.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/fs/program_directory.h"
#include "platform/ui/text_engine.h"
#include "platform/ui/text_format.h"

namespace ui {
namespace {

constexpr const char* kDefaultFace = "Arial";

struct FcConfigReleaser {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using UniqueFcConfig = std::unique_ptr<FcConfig, FcConfigReleaser>;

// Everything here belongs to the UI thread; the mutex only keeps a stray call from another
// thread (a test, a late destructor) from corrupting the tables.
struct TextEngine {
  std::mutex mutex;
  bool configTried = false;  // a LoadFontConfig succeeded, or the automatic lookup ran
  uint64_t configGeneration = 1;
  UniqueGObject<PangoFontMap> fontMap;
  UniqueGObject<PangoContext> context;
  using Key = std::tuple<std::string, int32_t, int32_t, bool>;
  std::map<Key, std::shared_ptr<FontData>> fonts;
  uint64_t nextFontId = 1;
};

TextEngine& Engine() {
  static TextEngine* engine = new TextEngine;  // lives to the end of the process
  return *engine;
}

bool ApplyFontConfig(TextEngine& engine, const std::string& path) {
  UniqueFcConfig config(FcInitLoadConfigAndFonts());
  if (!config) return false;
  if (access(path.c_str(), R_OK) != 0 ||
      !FcConfigParseAndLoad(config.get(), reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue)) {
    return false;
  }
  if (!FcConfigSetCurrent(config.get())) return false;
  if (engine.fontMap) {
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(engine.fontMap.get()), config.get());
  }
  ++engine.configGeneration;
  return true;  // fontconfig and the font map hold their own references to the config
}

void EnsureFontConfig(TextEngine& engine) {
  if (engine.configTried) return;
  engine.configTried = true;
  const std::string& directory = platform::RunningShippedFilesDirectory();
  if (!directory.empty()) ApplyFontConfig(engine, directory + "fonts.conf");
}

PangoContext* ContextLocked(TextEngine& engine) {
  if (engine.context) return engine.context.get();
  EnsureFontConfig(engine);
  engine.fontMap.reset(pango_cairo_font_map_new());
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(engine.fontMap.get()), FcConfigGetCurrent());
  engine.context.reset(pango_font_map_create_context(engine.fontMap.get()));
  // Grey anti-aliasing with whole-pixel metrics: crisp text whose measured sizes do not depend
  // on where it is drawn, which the cached layouts rely on.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(engine.context.get(), options);
  cairo_font_options_destroy(options);
  pango_context_set_language(engine.context.get(), pango_language_from_string("en"));
  return engine.context.get();
}

// Windows reads a positive height as the cell height (ascent + descent); pango sizes by the em.
// The face's own ratio of the two turns one into the other.
void Measure(TextEngine& engine, FontData& font) {
  PangoContext* context = ContextLocked(engine);
  font.description.reset(pango_font_description_new());
  pango_font_description_set_family(font.description.get(), font.face.c_str());
  pango_font_description_set_weight(font.description.get(), static_cast<PangoWeight>(font.weight));
  int32_t height = font.height == 0 ? Font::kDefaultHeight : font.height;
  double emPixels = -height;
  if (height > 0) {
    constexpr int32_t kProbePixels = 1000;
    pango_font_description_set_absolute_size(font.description.get(), kProbePixels * PANGO_SCALE);
    PangoFontMetrics* metrics = pango_context_get_metrics(context, font.description.get(), nullptr);
    double cell = pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics);
    pango_font_metrics_unref(metrics);
    double ratio = cell > 0 ? cell / (kProbePixels * PANGO_SCALE) : 1.0;
    emPixels = height / ratio;
  }
  pango_font_description_set_absolute_size(font.description.get(), emPixels * PANGO_SCALE);
  PangoFontMetrics* metrics = pango_context_get_metrics(context, font.description.get(), nullptr);
  font.lineHeight = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(metrics) +
                                      pango_font_metrics_get_descent(metrics));
  pango_font_metrics_unref(metrics);
  font.attributes.reset();
  if (font.underline) {
    font.attributes.reset(pango_attr_list_new());
    pango_attr_list_insert(font.attributes.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  }
  font.configGeneration = engine.configGeneration;
}

std::shared_ptr<FontData> Intern(std::string_view face, int32_t height, int32_t weight,
                                 bool underline) {
  TextEngine& engine = Engine();
  std::lock_guard lock(engine.mutex);
  TextEngine::Key key{std::string(face), height, weight, underline};
  auto found = engine.fonts.find(key);
  if (found != engine.fonts.end()) return found->second;
  auto data = std::make_shared<FontData>();
  data->face = std::string(face);
  data->height = height;
  data->weight = weight;
  data->underline = underline;
  data->id = engine.nextFontId++;
  engine.fonts.emplace(std::move(key), data);
  return data;
}

int32_t ClampWeight(int32_t weight) {
  if (weight <= 0) return Font::kNormalWeight;
  return std::clamp(weight, 100, 1000);
}

// The first run of a one-line layout of `text`.
PangoFont* FirstRunFont(PangoLayout* layout) {
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
  if (!line || !line->runs) return nullptr;
  auto* run = static_cast<PangoGlyphItem*>(line->runs->data);
  return run->item->analysis.font;
}

}  // namespace

Font::Font() : Font(kDefaultFace, kDefaultHeight) {}

Font::Font(std::string_view face, int32_t height, int32_t weight, Underline underline)
    : data(Intern(face.empty() ? std::string_view(kDefaultFace) : face, height, ClampWeight(weight),
                  underline == Underline::Yes)) {}

const std::string& Font::Face() const {
  return data->face;
}
int32_t Font::Height() const {
  return data->height;
}
int32_t Font::Weight() const {
  return data->weight;
}
bool Font::IsUnderlined() const {
  return data->underline;
}
int32_t Font::LineHeight() const {
  return Prepared(*data).lineHeight;
}

PangoContext* SharedPangoContext() {
  TextEngine& engine = Engine();
  std::lock_guard lock(engine.mutex);
  return ContextLocked(engine);
}

const FontData& Prepared(const FontData& font) {
  TextEngine& engine = Engine();
  std::lock_guard lock(engine.mutex);
  if (font.configGeneration != engine.configGeneration) {
    // The interned data is shared and const to its users; only this function fills it in.
    Measure(engine, const_cast<FontData&>(font));
  }
  return font;
}

bool LoadFontConfig(const std::string& path) {
  TextEngine& engine = Engine();
  std::lock_guard lock(engine.mutex);
  // A file that fails to load leaves the automatic lookup in place for the first text use.
  if (!ApplyFontConfig(engine, path)) return false;
  engine.configTried = true;
  return true;
}

std::string FontFileFor(const Font& font, std::string_view text) {
  PangoLayout* layout = CachedLayout(font.Data(), text, DT_SINGLELINE, 0, 0);
  PangoFont* used = FirstRunFont(layout);
  if (!used || !PANGO_IS_FC_FONT(used)) return {};
  FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(used));
  FcChar8* file = nullptr;
  if (!pattern || FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(file);
}

int32_t MissingGlyphCount(const Font& font, std::string_view text) {
  return pango_layout_get_unknown_glyphs_count(
      CachedLayout(font.Data(), text, DT_SINGLELINE, 0, 0));
}

}  // namespace ui
