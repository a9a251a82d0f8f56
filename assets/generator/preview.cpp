/*
 * Renders PNG previews of the program's windows from Resource.xml, a language file and the
 * generated images, and checks that every text of each language fits its place. RenderPreviews
 * loads the skin and language and hands them to Preview.All. Each screen there builds a Canvas
 * inside a main window or pop-up frame and draws on it through Painter, which imitates DrawTextA
 * with Pango and draws each skin item type. CheckFit runs FitCheck once per language file; it
 * measures texts with Painter::Measure against the widths given by skin items and by fixed
 * rectangles. Images caches every loaded surface, failed ones as null. Painter, Preview and
 * FitCheck hold references, so Images and Language must outlive them.
 */
#include "preview.h"

#include <pango/pangocairo.h>
#include <strings.h>
#include <tinyxml2.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "canvas.h"
#include "palette.h"

namespace zzgen {
namespace {

using namespace palette;

// DrawTextA flags, as the program uses them.
constexpr unsigned kCenter = 0x1;
constexpr unsigned kRight = 0x2;
constexpr unsigned kVCenter = 0x4;
constexpr unsigned kWordBreak = 0x10;
constexpr unsigned kSingleLine = 0x20;
constexpr unsigned kEndEllipsis = 0x8000;

// right and bottom are exclusive edges, so Width and Height are plain differences; nothing stops
// them from going negative.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// The language file: section "string", keys without regard to case, "\n" becomes a line break.
class Language {
 public:
  // Reads the whole file at once, drops a UTF-8 byte order mark and a trailing '\r' on each line,
  // and keeps only key=value lines inside a [string] section. Keys are lowercased, and values are
  // kept verbatim after the first '='. The method returns false only when the file cannot be
  // opened.
  bool Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      return false;
    }
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    // rfind with position 0 matches only at the start of the text, so this is a starts-with test.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
      text.erase(0, 3);
    }
    std::istringstream lines(text);
    std::string line;
    bool inString = false;
    while (std::getline(lines, line)) {
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      if (!line.empty() && line[0] == '[') {
        // Every section header switches the flag. Only an exact "[string]", ignoring case, turns
        // it on, so a header with trailing spaces turns it off.
        inString = strcasecmp(line.c_str(), "[string]") == 0;
        continue;
      }
      size_t equals = line.find('=');
      // When '=' was found the line is not empty, so reading line[0] here is in range. Lines
      // starting with ';' are comments.
      if (!inString || equals == std::string::npos || line[0] == ';') {
        continue;
      }
      std::string key = line.substr(0, equals);
      for (char& ch : key) {
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
      }
      // For a duplicate key the first value wins.
      if (!values.count(key)) {
        values[key] = line.substr(equals + 1);
      }
    }
    return true;
  }
  // Returns an empty string for a null key and for a key not in the file; lookups ignore case.
  std::string Translate(const char* key) const {
    if (key == nullptr) {
      return "";
    }
    std::string lower = key;
    for (char& ch : lower) {
      ch = char(std::tolower(static_cast<unsigned char>(ch)));
    }
    auto found = values.find(lower);
    if (found == values.end()) {
      return "";
    }
    std::string text = found->second;
    // Replaces the two characters backslash and n with a line break. The search resumes at the
    // inserted break, so "A\\nB\\nC" becomes three lines.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at)) {
      text.replace(at, 2, "\n");
    }
    return text;
  }

 private:
  std::map<std::string, std::string> values;
};

// Loads PNGs by skin file name from Res/Eng, or by numeric id from bitmaps. Each surface is kept
// under its full path and destroyed with this object.
class Images {
 public:
  explicit Images(std::string assets) : assets(std::move(assets)) {}
  ~Images() {
    for (auto& entry : cache) {
      if (entry.second != nullptr) {
        cairo_surface_destroy(entry.second);
      }
    }
  }
  cairo_surface_t* File(const char* name) {
    // A null or empty name means no image and skips the lookup.
    return name == nullptr || *name == 0 ? nullptr : Load(assets + "/Res/Eng/" + name);
  }
  cairo_surface_t* Bitmap(int id) {
    // Id 0 means no image, the value Int returns for a missing attribute.
    return id == 0 ? nullptr : Load(assets + "/bitmaps/" + std::to_string(id) + ".png");
  }

 private:
  // A missing or unreadable file is reported once and cached as null, so later requests return
  // null without another message. Every caller must therefore accept null.
  cairo_surface_t* Load(const std::string& path) {
    auto found = cache.find(path);
    if (found != cache.end()) {
      return found->second;
    }
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "preview: missing image %s\n", path.c_str());
      cairo_surface_destroy(surface);
      surface = nullptr;
    }
    cache[path] = surface;
    return surface;
  }

  std::string assets;
  std::map<std::string, cairo_surface_t*> cache;
};

Rgb HexColour(const tinyxml2::XMLElement* e, const char* name, Rgb fallback = Rgb(0x000000)) {
  const char* value = e->Attribute(name);
  if (value == nullptr) {
    return fallback;
  }
  // The attribute is parsed as hex in the 0x00BBGGRR form and converted with FromColorRef. A
  // missing attribute gives `fallback`, and text strtoul cannot parse gives 0, which is black.
  return FromColorRef(uint32_t(std::strtoul(value, nullptr, 16)));
}

int Int(const tinyxml2::XMLElement* e, const char* name) {
  const char* value = e->Attribute(name);
  // A missing or non-numeric attribute reads as 0. The callers treat id 0 as an item to skip.
  return value == nullptr ? 0 : std::atoi(value);
}

Box ItemBox(const tinyxml2::XMLElement* e) {
  return {Int(e, "left"), Int(e, "top"), Int(e, "right"), Int(e, "bottom")};
}

// Draws skin items and DrawTextA-style text onto one Canvas. Japanese previews use a font family
// with Japanese glyphs.
class Painter {
 public:
  Painter(Canvas& canvas, Images& images, const Language& language, bool japanese)
      : c(canvas),
        images(images),
        language(language),
        family(japanese ? "VL PGothic" : "Liberation Sans") {}

  // A layout of `text` in this painter's face at `height` pixels; the caller unrefs it.
  PangoLayout* Layout(const std::string& text, int height, int weight) {
    return MakeTextLayout(c.Cr(), text, height, weight, family);
  }

  // DrawTextA over pango. Returns the width of the longest line.
  double Text(const std::string& text, Box box, const Rgb& colour, int height, int weight,
              unsigned flags, bool underline = false) {
    cairo_t* cr = c.Cr();
    // Each call builds a fresh layout and releases it at the end.
    PangoLayout* layout = Layout(text, height, weight);
    if (underline) {
      PangoAttrList* attributes = pango_attr_list_new();
      pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
      pango_layout_set_attributes(layout, attributes);
      pango_attr_list_unref(attributes);
    }
    // Wrapping takes precedence over ellipsizing, and a single-line flag cancels wrapping. Either
    // way the layout gets the box width, so Pango then handles alignment itself.
    if ((flags & kWordBreak) && !(flags & kSingleLine)) {
      pango_layout_set_width(layout, box.Width() * PANGO_SCALE);
      pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    } else if (flags & kEndEllipsis) {
      pango_layout_set_width(layout, box.Width() * PANGO_SCALE);
      pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    }
    pango_layout_set_alignment(layout, (flags & kCenter)  ? PANGO_ALIGN_CENTER
                                       : (flags & kRight) ? PANGO_ALIGN_RIGHT
                                                          : PANGO_ALIGN_LEFT);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    double x = box.left;
    // A width below zero means no layout width was set, so Pango's alignment has no box to align
    // in. The x position is then computed from the measured width. For example, a 60 px text in a
    // 100 px box with kCenter starts 20 px in.
    if (pango_layout_get_width(layout) < 0) {
      if (flags & kCenter) {
        x = box.left + (box.Width() - logical.width) / 2.0;
      } else if (flags & kRight) {
        x = box.right - logical.width;
      }
    }
    double y = box.top;
    if (flags & kVCenter) {
      // For example, a box 30 px high and a 19 px line give y = top + 5.5. Without kVCenter the
      // text starts at the box top.
      y = box.top + (box.Height() - logical.height) / 2.0;
    }
    cairo_save(cr);
    // The clip stops text at the box's left and right edges. Vertically it extends to the layout's
    // height if that is taller than the box, so the lower lines of wrapped text are not cut at the
    // box bottom.
    cairo_rectangle(cr, box.left, box.top, box.Width(), std::max(box.Height(), logical.height));
    cairo_clip(cr);
    cairo_move_to(cr, x, y);
    c.SetSource(colour);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
    return logical.width;
  }

  // The logical size of `text` in this painter's face; wrapped at `wrapWidth` when positive.
  PangoRectangle Measure(const std::string& text, int height, int weight, int wrapWidth = -1) {
    // Uses the same face and wrapping as Text, so a measured size matches what Text would draw. A
    // wrapWidth of 0 or below measures one unwrapped layout.
    PangoLayout* layout = Layout(text, height, weight);
    if (wrapWidth > 0) {
      pango_layout_set_width(layout, wrapWidth * PANGO_SCALE);
      pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return logical;
  }

  // Paints at the image's natural size. Save and restore keep the surface source from leaking into
  // later drawing.
  void Image(cairo_surface_t* image, double x, double y) {
    if (image == nullptr) {
      return;
    }
    cairo_save(c.Cr());
    cairo_set_source_surface(c.Cr(), image, x, y);
    cairo_paint(c.Cr());
    cairo_restore(c.Cr());
  }

  void ImageScaled(cairo_surface_t* image, Box box) {
    // Null images and empty boxes are skipped, which also avoids scaling by zero.
    if (image == nullptr || box.Width() <= 0 || box.Height() <= 0) {
      return;
    }
    cairo_save(c.Cr());
    cairo_translate(c.Cr(), box.left, box.top);
    cairo_scale(c.Cr(), double(box.Width()) / cairo_image_surface_get_width(image),
                double(box.Height()) / cairo_image_surface_get_height(image));
    cairo_set_source_surface(c.Cr(), image, 0, 0);
    cairo_paint(c.Cr());
    cairo_restore(c.Cr());
  }

  // Slices a button picture as UiBtnWithoutWnd does for wide buttons.
  void SlicedButton(cairo_surface_t* image, Box box, int capWidth) {
    // Stretches the picture to capWidth wide and the box height, then builds the box from that
    // stretched copy: its left 25 px, its strip from 25 to 45 repeated across the middle, and its
    // last 5 px. For example, a 200 px box with capWidth 80 gets a cap at 0–25, tiles at 25, 45 …
    // 185 (the last one 10 px wide) and the end cap at 195–200, taken from x 75.
    if (image == nullptr) {
      return;
    }
    // A box no wider than the caps plus 16 px is simply stretched.
    if (box.Width() <= capWidth + 16) {
      ImageScaled(image, box);
      return;
    }
    Canvas scaled(capWidth, box.Height());
    // This painter only scales an image, so its font choice does not matter.
    Painter inner(scaled, images, language, false);
    inner.ImageScaled(image, {0, 0, capWidth, box.Height()});
    auto copy = [&](double sx, double dx, double w) {
      cairo_save(c.Cr());
      cairo_rectangle(c.Cr(), dx, box.top, w, box.Height());
      cairo_clip(c.Cr());
      // Offsetting the source by dx − sx puts stretched pixel sx at destination dx, and the clip
      // limits the copy to w pixels.
      cairo_set_source_surface(c.Cr(), scaled.Surface(), dx - sx, box.top);
      cairo_paint(c.Cr());
      cairo_restore(c.Cr());
    };
    copy(0, box.left, 25);
    for (int x = box.left + 25; x < box.right - 5; x += 20) {
      copy(25, x, std::min(20, box.right - 5 - x));
    }
    copy(capWidth - 5, box.right - 5, 5);
  }

  void Fill(Box box, const Rgb& colour) {
    cairo_rectangle(c.Cr(), box.left, box.top, box.Width(), box.Height());
    c.SetSource(colour);
    cairo_fill(c.Cr());
  }

  void Frame(Box box, const Rgb& colour) {
    // The half-pixel offset centres the 1 px stroke on pixel centres, so the frame covers exactly
    // the box's outermost ring of pixels.
    cairo_rectangle(c.Cr(), box.left + 0.5, box.top + 0.5, box.Width() - 1, box.Height() - 1);
    c.SetSource(colour);
    cairo_set_line_width(c.Cr(), 1);
    cairo_stroke(c.Cr());
  }

  // One item, in state 0 (normal) unless `state` says otherwise. `text` overrides the caption.
  void Item(const tinyxml2::XMLElement* e, int state = 0, const std::string* text = nullptr,
            bool checked = false) {
    // `type` selects how the item is drawn, and unknown types draw nothing. For types 3 and 11,
    // `state` indexes four-entry tables, so it must be between 0 and 3.
    const int type = Int(e, "type");
    Box box = ItemBox(e);
    std::string caption = text != nullptr ? *text : language.Translate(e->Attribute("caption"));
    switch (type) {
      case 3: {
        const int style = Int(e, "dUserDefine");
        // Bitmap ids by state. Style 1 takes the second set and any other style the first, and
        // both share 202 at state 3.
        static const int setA[] = {204, 203, 205, 202};
        static const int setB[] = {200, 199, 201, 202};
        int id = style == 1 ? setB[state] : setA[state];
        SlicedButton(images.Bitmap(id), box, 80);
        // State 3 draws the caption grey. Style 2 uses 30 px text, and style 1 weighs 600 against
        // 500 for the rest.
        Rgb colour = state == 3 ? Rgb(0xBEBEBE) : kWhite;
        Text(caption, box, colour, style == 2 ? 30 : 16, style == 1 ? 600 : 500,
             kCenter | kVCenter | kSingleLine);
        break;
      }
      case 4: {
        // In state 1 the "over" colour is used, defaulting to FromColorRef(0xFFA200) when the
        // attribute is missing.
        Rgb colour =
            state == 1 ? HexColour(e, "over", FromColorRef(0xFFA200)) : HexColour(e, "color");
        Box textBox = box;
        // A positive MaxRight replaces the text's right edge, whether that is inside or beyond the
        // item box.
        if (Int(e, "MaxRight") > 0) {
          textBox.right = Int(e, "MaxRight");
        }
        Text(caption, textBox, colour, 16, 500, kVCenter | kSingleLine | kEndEllipsis, true);
        break;
      }
      case 5:
        Text(caption, box, HexColour(e, "color"), Int(e, "FontSize"), 400,
             kVCenter | kSingleLine | kEndEllipsis);
        break;
      case 8: {
        // A checked item keeps its hover fill.
        bool hovered = state == 1 || checked;
        Fill(box, HexColour(e, hovered ? "BrushColorHover" : "BrushColor"));
        cairo_surface_t* check = images.File(e->Attribute(checked ? "checkImg" : "nocheckImg"));
        int checkWidth = 0;
        if (check != nullptr) {
          checkWidth = cairo_image_surface_get_width(check);
          Image(check, box.left + 10,
                box.top + (box.Height() - cairo_image_surface_get_height(check)) / 2.0);
        }
        // There is 10 px before the check image and 10 px after it; with no image the text starts
        // 20 px in.
        Box textBox = {box.left + 10 + checkWidth + 10, box.top, box.right - 10, box.bottom};
        std::string main = language.Translate(e->Attribute("Maincaption"));
        double w = Text(main, textBox, HexColour(e, "Maincolor"), 16, 400,
                        kVCenter | kSingleLine | kEndEllipsis);
        // The bracketed caption follows the main caption 6 px after its drawn width, which Text
        // returns.
        textBox.left += int(w) + 6;
        Text("(" + caption + ")", textBox, HexColour(e, "color"), 16, 400,
             kVCenter | kSingleLine | kEndEllipsis);
        break;
      }
      case 9:
        Image(images.File(e->Attribute(state == 1 ? "over" : "normal")), box.left, box.top);
        break;
      case 10: {
        Fill(box, HexColour(e, "bgColor"));
        cairo_surface_t* image = images.File(e->Attribute(checked ? "CheckImg" : "UnCheckImg"));
        int imageWidth = image == nullptr ? 0 : cairo_image_surface_get_width(image);
        Image(image, box.left, box.top);
        // The text starts after the image plus nGapSize, and the image sits at the box's top-left.
        Box textBox = {box.left + imageWidth + Int(e, "nGapSize"), box.top, box.right, box.bottom};
        Text(caption, textBox, HexColour(e, "TextColor"), Int(e, "FontSize"), 400, kSingleLine);
        break;
      }
      case 11: {
        Fill(box, HexColour(e, "bgColor"));
        static const char* const names[] = {"normal", "over", "click", "disable"};
        // The state picks the image attribute: normal, over, click or disable.
        cairo_surface_t* image = images.File(e->Attribute(names[state]));
        int iw = image == nullptr ? 0 : cairo_image_surface_get_width(image);
        int ih = image == nullptr ? 0 : cairo_image_surface_get_height(image);
        const int align = Int(e, "imgAlign");
        const int gap = Int(e, "nGapSize");
        const bool background = Int(e, "isBgImg") != 0;
        // With imgAlign 1 the image hugs the right edge and is offset from the top by icotoTop.
        // Otherwise it sits at the left, centred vertically and moved by icotoTop.
        int imageX = align == 1 ? box.right - iw : box.left;
        int imageY = align == 1 ? box.top + Int(e, "icotoTop")
                                : box.top + (box.Height() - ih) / 2 + Int(e, "icotoTop");
        Image(image, imageX, imageY);
        Rgb colour = HexColour(e, "TextColor");
        if (state == 1 && e->Attribute("TextColorOver") != nullptr) {
          colour = HexColour(e, "TextColorOver");
        }
        Box textBox = box;
        // When the image is a background, the text starts at the box's left instead of after the
        // image and gap.
        textBox.left = background ? box.left : box.left + iw + gap;
        // Moves the text's top down by half of (height − gap), since no vertical centring flag is
        // used here. For example, a box 40 px high with gap 8 starts the text 16 px down.
        textBox.top += (box.Height() - gap) / 2;
        unsigned flags = kSingleLine;
        int weight = 400;
        // Alignment 1 right-aligns the text to end one gap before the image. Alignment 2 centres
        // it in bold.
        if (align == 1) {
          textBox.left = box.left;
          textBox.right = imageX - gap;
          flags |= kRight;
        } else if (align == 2) {
          flags |= kCenter;
          weight = 700;
        }
        Text(caption, textBox, colour, Int(e, "FontSize"), weight, flags);
        break;
      }
      default:
        break;
    }
  }

  // A drop-down entry (FilterKBMBItem, FilterFileTypeItem).
  void Entry(const tinyxml2::XMLElement* e, bool hovered, bool checked) {
    // The check image is placed as if it were 16 px tall, 8 px from the left. The text runs from
    // 30 px in to 6 px short of the right edge, in both hovered and plain colours.
    Box box = ItemBox(e);
    Fill(box, HexColour(e, hovered ? "BrushColorHover" : "BrushColor"));
    if (checked) {
      Image(images.File(e->Attribute("checkImg")), box.left + 8,
            box.top + (box.Height() - 16) / 2.0);
    }
    Text(language.Translate(e->Attribute("caption")),
         {box.left + 30, box.top, box.right - 6, box.bottom},
         HexColour(e, hovered ? "Hovercolor" : "color"), Int(e, "FontSize"), 400,
         kVCenter | kSingleLine | kEndEllipsis);
  }

  // Draws each caption-bar button. Children with show="0" are skipped.
  void CaptionButtons(const tinyxml2::XMLElement* caption, int windowWidth, bool popup) {
    if (caption == nullptr) {
      return;
    }
    for (auto* e = caption->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
      if (e->Attribute("show") != nullptr && Int(e, "show") == 0) {
        continue;
      }
      Box box = ItemBox(e);
      // Catalog="right" boxes are offsets from the window's right edge. For example, left -40 in a
      // 1000 px window lands at 960.
      if (e->Attribute("Catalog") != nullptr && strcmp(e->Attribute("Catalog"), "right") == 0) {
        box.left += windowWidth;
        box.right += windowWidth;
      }
      // Pop-ups use bitmap 550 for every button; the main window uses each item's "normal" id.
      ImageScaled(images.Bitmap(popup ? 550 : Int(e, "normal")), box);
    }
  }

  Canvas& c;
  Images& images;
  const Language& language;
  const char* family;
};

// Holds what every preview screen needs. ok turns false on any missing window element or failed
// write, and RenderPreviews returns it.
struct Preview {
  Images& images;
  const Language& language;
  bool japanese;
  const tinyxml2::XMLElement* root;
  std::string outFolder;
  bool ok = true;

  // A missing element is reported here but returned as null. Dialog, DropDown and Menu test for it
  // before use.
  const tinyxml2::XMLElement* Element(const char* name) const {
    const tinyxml2::XMLElement* e = root->FirstChildElement(name);
    if (e == nullptr) {
      std::fprintf(stderr, "preview: no element %s\n", name);
    }
    return e;
  }

  // Accepts a null parent, so chained lookups on a missing window yield null.
  static const tinyxml2::XMLElement* Child(const tinyxml2::XMLElement* e, const char* name) {
    return e == nullptr ? nullptr : e->FirstChildElement(name);
  }

  // Searches direct children only and returns the first with that id, or null if none has it.
  static const tinyxml2::XMLElement* ById(const tinyxml2::XMLElement* e, int id) {
    for (auto* child = e->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
      if (Int(child, "id") == id) {
        return child;
      }
    }
    return nullptr;
  }

  // The file is named after the window element or screen, with ".png" added.
  void Save(Canvas& canvas, const std::string& name) {
    std::string path = outFolder + "/" + name + ".png";
    if (!canvas.SavePng(path)) {
      std::fprintf(stderr, "preview: cannot write %s\n", path.c_str());
      ok = false;
    }
  }

  // The main window with one page drawn by `page` into its client area.
  template <typename PagePainter>
  void MainWindow(const std::string& name, PagePainter page) {
    // The main window is 1000×647. The page client area of 996×607 is painted at (2, 39), leaving
    // a 39 px caption band above it and 2 px of frame on the left and right.
    Canvas canvas(1000, 647);
    Painter p(canvas, images, language, japanese);
    p.Fill({0, 0, 1000, 647}, kMainCaption);
    p.Frame({0, 0, 1000, 647}, kMainFrame);
    p.CaptionButtons(Element("HomeCaption"), 1000, false);
    p.Text("Zudiroroz", {6, 8, 930, 38}, kMainTitle, 15, 500,
           kVCenter | kEndEllipsis | kSingleLine);
    // The page draws on its own canvas with its own origin, so page coordinates start at 0 and
    // nothing it draws can spill over the frame.
    Canvas client(996, 607);
    Painter pagePainter(client, images, language, japanese);
    pagePainter.Fill({0, 0, 996, 607}, kPageFill);
    page(pagePainter);
    canvas.Paint(client, 2, 39);
    Save(canvas, name);
  }

  // A pop-up dialog frame around `body`, which paints the client area.
  template <typename BodyPainter>
  void Dialog(const char* element, const std::string& title, bool accent, BodyPainter body) {
    const tinyxml2::XMLElement* e = Element(element);
    if (e == nullptr) {
      ok = false;
      return;
    }
    // The window element's width and height attributes give the dialog size.
    int w = Int(e, "width");
    int h = Int(e, "height");
    Canvas canvas(w, h);
    Painter p(canvas, images, language, japanese);
    p.Fill({0, 0, w, h}, kPopCaption);
    p.Frame({0, 0, w, h}, kPopFrame);
    if (accent) {
      // The accent is a 2 px line from y 36 to 38, under the caption.
      p.Fill({1, 36, w, 38}, kPopAccent);
    }
    p.CaptionButtons(Element("PopBaseCaption"), w, true);
    p.Text(title, {6, 8, w - 70, 38}, kPopTitle, 15, 500, kVCenter | kEndEllipsis | kSingleLine);
    // The client area is painted at (1, 38), inside the 1 px frame. For example, a 420×200 dialog
    // gets a 418×161 client.
    Canvas client(w - 2, h - 39);
    Painter clientPainter(client, images, language, japanese);
    body(clientPainter, e);
    canvas.Paint(client, 1, 38);
    Save(canvas, element);
  }

  // Draws every child that has a nonzero id in its normal state.
  void Items(Painter& p, const tinyxml2::XMLElement* e) {
    for (auto* child = e->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
      if (Int(child, "id") != 0) {
        p.Item(child);
      }
    }
  }

  std::string T(const char* key) const { return language.Translate(key); }

  // Draws the home page as idle or as scanning. All skin items come first, and index_bg.png is
  // painted over them. Only the items redrawn afterwards show on top: 100 (hovered), 101 and 103
  // when idle, and 106 while scanning.
  void HomePage(bool scanning) {
    MainWindow(scanning ? "SelFileType-scanning" : "SelFileType-idle", [&](Painter& p) {
      const tinyxml2::XMLElement* e = Element("SelFileType");
      Items(p, e);
      p.Image(images.File("index_bg.png"), 0, 0);
      Box scan = ItemBox(ById(e, 104));
      if (!scanning) {
        p.Image(images.File("index_text.png"), 150, 607 - 205);
        for (int id : {100, 101, 103}) {
          p.Item(ById(e, id), id == 100 ? 1 : 0);
        }
        p.Image(images.File("scan_a.png"), scan.left, scan.top);
        return;
      }
      // A mid-scan progress frame at the offset layout.h gives (+4, +10), and the folder icon at
      // its fixed place.
      p.Image(images.File("progress12.png"), scan.left + 4, scan.top + 10);
      cairo_surface_t* icon = images.File("icon_forder.png");
      p.Image(icon, 454, 139);
      // The label ends 24 px below the icon plus the page's 5 px gap. For example, a 67 px folder
      // icon gives y = 235, so the label box runs from 211 to 235.
      int y = 139 + cairo_image_surface_get_height(icon) + 5 + 24;
      p.Text("Pictures", {434, y - 24, 579, y}, kScanLabel, 18, 400,
             kCenter | kVCenter | kEndEllipsis | kSingleLine);
      char line[256];
      // The language string is the format, and 42.0 is a sample percentage.
      std::snprintf(line, sizeof line, T("Scanning").c_str(), 42.0);
      p.Text(line, {427, y - 3, 579, y + 17}, kScanPercent, 16, 400,
             kCenter | kVCenter | kEndEllipsis | kSingleLine);
      std::snprintf(line, sizeof line, T("Analysis").c_str(), 1284);
      p.Text(line, {0, 408, 996, 428}, kScanCount, 20, 400, kCenter | kVCenter | kSingleLine);
      p.Item(ById(e, 106));
    });
  }

  // Draws the results page with a sample ring chart and tree so that the skin items can be seen
  // among real content.
  void ResultsPage() {
    MainWindow("ScanResultPageWnd", [&](Painter& p) {
      const tinyxml2::XMLElement* e = Element("ScanResultPageWnd");
      p.Fill({0, 0, 996, 607}, kResultsFill);
      p.Fill({31, 19, 969, 50}, kResultsHeading);
      p.Fill({32, 49, 337, 538}, kResultsColumn);
      // A rough ring chart and a few tree rows, so the items can be judged in context.
      const Rgb slices[] = {kPhoto, kVideo, kDocument, kMusic, kOther};
      // The values add up to 100, so the slices fill the ring exactly once.
      const double values[] = {40, 25, 15, 12, 8};
      double angle = -M_PI / 2;
      const double cx = 184.5;
      const double cy = 49 + 40 + 122.5;
      for (int i = 0; i < 5; ++i) {
        // Each slice sweeps its share of a full turn clockwise from the top. The outer arc goes
        // forward at radius 122.5 and the inner arc comes back at radius 49, which closes a ring
        // segment. For example, 40 sweeps 0.8π.
        double sweep = values[i] / 100 * 2 * M_PI;
        cairo_new_path(p.c.Cr());
        cairo_arc(p.c.Cr(), cx, cy, 122.5, angle, angle + sweep);
        cairo_arc_negative(p.c.Cr(), cx, cy, 49, angle + sweep, angle);
        cairo_close_path(p.c.Cr());
        p.c.SetSource(slices[i]);
        cairo_fill(p.c.Cr());
        angle += sweep;
      }
      // The count and the label below it are centred on the ring's integer centre, (184, 211).
      const int ix = int(cx);
      const int iy = int(cy);
      p.Text("1284", {ix - 100, iy - 30, ix + 100, iy + 4}, Rgb(0xF6C5C4), 34, 700,
             kCenter | kVCenter | kSingleLine);
      p.Text(T("FoundFiles"), {ix - 100, iy + 4, ix + 100, iy + 24}, Rgb(0xB68F85), 16, 400,
             kCenter | kVCenter | kSingleLine);
      for (int row = 0; row < 8; ++row) {
        bool header = row % 4 == 0;
        // Two groups of four rows: a 60 px header, then three 40 px files, with groups starting
        // 220 px apart. For example, row 3 starts at 49 + 60 + 80 = 189 and row 5 at 49 + 220 + 60
        // = 329.
        int top = 49 + (row / 4) * 220 + (header ? 0 : 60 + (row % 4 - 1) * 40);
        int height = header ? 60 : 40;
        p.Fill({338, top, 970, top + height}, header ? kTreeBandA : FromColorRef(0x2A1816));
        // Row 1 shows unchecked and the rest checked. Row 0's header uses the arrow2 picture and
        // row 4's the arrow3 picture, and row 2 shows the hovered preview button.
        p.Image(images.File(row == 1 ? "checkbox_no.png" : "checkbox_yes.png"), 368 - 9,
                top + (header ? 20 : 15));
        if (header) {
          p.Image(images.File(row == 0 ? "arrow2_normal.png" : "arrow3_normal.png"), 368 + 9,
                  top + 20);
          p.Text("IMG_2041.jpg", {405, top + 8, 900, top + 28}, kHeaderText, 16, 700, kSingleLine);
          p.Text("7.42 MB(3 " + T("Items") + ")", {405, top + 30, 900, top + 50}, kSecondText, 14,
                 400, kSingleLine);
          p.Text("2", {860, top + 18, 910, top + 40}, kCountText, 16, 400, kRight | kSingleLine);
          p.Text("/ 3", {912, top + 18, 945, top + 40}, kHeaderText, 16, 400, kRight | kSingleLine);
        } else {
          p.Image(images.File("tree_item_pic.png"), 368 + 14, top + 15);
          p.Text("IMG_2041.jpg", {407, top + 3, 507, top + 21}, kFileText, 16, 700,
                 kSingleLine | kEndEllipsis);
          p.Text("2.47 MB", {407, top + 21, 457, top + 38}, kFileText, 14, 400, kSingleLine);
          p.Text("/home/ana/Pictures/2023/Holiday/IMG_2041.jpg", {477, top + 21, 910, top + 38},
                 kFileText, 14, 400, kSingleLine | kEndEllipsis);
          p.Image(images.File(row == 2 ? "preview_hover.png" : "preview_normal.png"), 940 - 26,
                  top + 15);
        }
      }
      Items(p, e);
      // Drawn again after all items so that 104 appears over 101, as on entry to the page.
      p.Item(ById(e, 104));  // shown over 101 at start
      // The frame and dividers come after the items so that no item fill covers them.
      p.Frame({30, 18, 970, 538}, kResultsLine);
      p.Fill({30, 48, 970, 49}, kResultsLine);
      p.Fill({336, 18, 337, 538}, kResultsLine);
      char line[256];
      std::snprintf(line, sizeof line, T("Location").c_str(), "Pictures");
      p.Text(line, {349, 26, 970, 46}, kLocationText, 16, 400, kVCenter | kSingleLine);
      Box unselect = ItemBox(ById(e, 101));
      // The sentence is right-aligned between x 100 and 30 px left of item 101. 6LL is passed as a
      // long long to match the format's count.
      std::snprintf(line, sizeof line, T("SelectItems").c_str(), "14.83 MB", 6LL);
      p.Text(line, {100, unselect.top + 10, unselect.left - 30, unselect.bottom}, kSummaryText, 16,
             400, kRight | kVCenter | kSingleLine);
    });
  }

  // The first child holds the drop-down's size. Every child with an id is drawn as an entry,
  // hovered or checked when its id matches.
  void DropDown(const char* element, int checkedId, int hoveredId) {
    const tinyxml2::XMLElement* e = Element(element);
    if (e == nullptr) {
      ok = false;
      return;
    }
    const tinyxml2::XMLElement* size = e->FirstChildElement();
    int w = Int(size, "width");
    int h = Int(size, "height");
    Canvas canvas(w, h);
    Painter p(canvas, images, language, japanese);
    p.Fill({0, 0, w, h}, kDropDownFill);
    p.Frame({0, 0, w, h}, Rgb(0x3D4862));
    for (auto* child = e->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
      if (Int(child, "id") != 0) {
        p.Entry(child, Int(child, "id") == hoveredId, Int(child, "id") == checkedId);
      }
    }
    Save(canvas, element);
  }

  // Draws a sample context menu on a 420×170 canvas. The main panel has room for four 26 px rows
  // plus 8 px of padding.
  void Menu() {
    const tinyxml2::XMLElement* e = Element("MenuItem");
    if (e == nullptr) {
      ok = false;
      return;
    }
    Canvas canvas(420, 170);
    canvas.Clear(Rgb(0x2B2F38));
    Painter p(canvas, images, language, japanese);
    p.Fill({10, 10, 210, 10 + 4 * 26 + 8}, kWhite);
    p.Frame({10, 10, 210, 10 + 4 * 26 + 8}, Rgb(0xA0A4B0));
    int y = 14;
    const tinyxml2::XMLElement* languages = nullptr;
    for (auto* item = e->FirstChildElement(); item != nullptr; item = item->NextSiblingElement()) {
      std::string label;
      // An element whose name contains "Language" becomes the submenu row: its label is its own
      // element name translated, with an arrow. Other rows use their caption and bitmap icon.
      if (std::strstr(item->Name(), "Language") != nullptr) {
        languages = item;
        label = T(item->Name());
        p.Text("›", {180, y, 204, y + 26}, Rgb(0x202020), 16, 400, kVCenter | kSingleLine);
      } else {
        label = T(item->Attribute("caption"));
        p.Image(images.Bitmap(Int(item, "iconId")), 18, y + 6.5);
      }
      p.Text(label, {38, y, 180, y + 26}, Rgb(0x202020), 15, 400, kVCenter | kSingleLine);
      y += 26;
    }
    if (languages != nullptr) {
      // The submenu opens beside the third row and has room for six languages.
      int top = 10 + 2 * 26;
      p.Fill({212, top, 402, top + 6 * 26 + 8}, kWhite);
      p.Frame({212, top, 402, top + 6 * 26 + 8}, Rgb(0xA0A4B0));
      int ly = top + 4;
      for (auto* item = languages->FirstChildElement(); item != nullptr;
           item = item->NextSiblingElement()) {
        // The current language is found by row position: the first row, or the second for
        // Japanese, is ticked and greyed.
        bool current = ly == top + 4 + (japanese ? 26 : 0);
        if (current) {
          p.Text("✓", {220, ly, 238, ly + 26}, Rgb(0x909090), 15, 400, kVCenter | kSingleLine);
        }
        p.Text(T(item->Attribute("caption")), {240, ly, 398, ly + 26},
               current ? Rgb(0x909090) : Rgb(0x202020), 15, 400, kVCenter | kSingleLine);
        ly += 26;
      }
    }
    Save(canvas, "MenuItem");
  }

  // Draws every preview in turn. A failed screen clears ok but does not stop the rest.
  void All() {
    HomePage(false);
    HomePage(true);
    ResultsPage();
    DropDown("SetKBMBWnd", 101, 102);
    DropDown("SetFilterFileTypeWnd", 100, 103);
    Menu();

    auto messageBody = [&](const std::string& message, const char* icon) {
      // message and icon are copied into the returned painter because the arguments are
      // temporaries; images and Items are reached through this.
      return [=, this](Painter& p, const tinyxml2::XMLElement* e) {
        p.Fill({0, 0, p.c.Width(), p.c.Height()}, kDialogBody);
        p.Image(images.File(icon), 31, 39);
        Box text = {96, 45, 381, 135};
        p.Text(message, text, kMessageText, 17, 300, kWordBreak);
        Items(p, e);
      };
    };
    Dialog("MessageBox", T("caption"), false, messageBody(T("ExitNow"), "warning.png"));
    Dialog("WarmTip", T("caption"), true, [&](Painter& p, const tinyxml2::XMLElement* e) {
      p.Fill({0, 0, p.c.Width(), p.c.Height()}, kDialogBody);
      p.Image(images.File("warning.png"), 31, 39);
      p.Text(T("SelectFirst"), ItemBox(Child(e, "Message")), kMessageText, 17, 300, kWordBreak);
      Items(p, e);
    });
    Dialog("CommonTipDlg", T("caption"), false, [&](Painter& p, const tinyxml2::XMLElement* e) {
      p.Fill({0, 0, p.c.Width(), p.c.Height()}, kDialogBody);
      Box animation = ItemBox(Child(e, "Animation"));
      p.Fill(animation, kDialogBody);
      p.Text("(spinner)", animation, Rgb(0x9A9CFF), 9, 400, kCenter | kVCenter | kSingleLine);
      p.Text(T("Refreshing"), ItemBox(Child(e, "Message")), kTipText, 16, 400,
             kWordBreak | kVCenter);
    });
    Dialog("StartAnalyeDlg", T("caption"), false, [&](Painter& p, const tinyxml2::XMLElement*) {
      int w = p.c.Width();
      int h = p.c.Height();
      p.Fill({0, 0, w, h}, kDialogBody);
      p.Fill({0, h - 68, w, h}, kDialogBand);
      cairo_surface_t* picture = images.File("remove_finished.png");
      p.Image(picture, 20, 22);
      int pw = cairo_image_surface_get_width(picture);
      p.Text(T("BuildingList"), {20 + pw + 5, 27, w - 13, 67}, kFinishText, 18, 400,
             kWordBreak | kVCenter);
      // The first frame of loading.gif is not readable here; draw its dots' place.
      for (int dot = 0; dot < 5; ++dot) {
        p.c.FillCircle(238 + 13 + dot * 14, 51 + 65, 3 + (dot == 2 ? 1.6 : 0),
                       Rgb(0x8C8EFF).WithAlpha(dot == 2 ? 1.0 : 0.5));
      }
    });
    Dialog("SelExportPath", T("Scanadriver"), true, [&](Painter& p, const tinyxml2::XMLElement* e) {
      p.Fill({0, 0, p.c.Width(), p.c.Height()}, kNotFoundBand);
      Box tree = ItemBox(Child(e, "Tree"));
      p.Fill(tree, kWhite);
      const char* rows[] = {"Desktop", "  Home", "  /",
                            "  Data          812.40 GB free of 931.39 GB", "  Pictures"};
      for (int i = 0; i < 5; ++i) {
        p.Text(rows[i], {tree.left + 8, tree.top + 4 + i * 20, tree.right, tree.top + 24 + i * 20},
               Rgb(0x202020), 14, 400, kVCenter | kSingleLine);
      }
      Items(p, e);
    });
    // The inner lambda captures by reference. That holds up because Dialog calls it before
    // `finish` returns.
    auto finish = [&](const char* element, const char* picture, Rgb body, Rgb band,
                      const std::string& message, Rgb ink) {
      Dialog(element, T("caption"), true, [&](Painter& p, const tinyxml2::XMLElement* e) {
        int w = p.c.Width();
        int h = p.c.Height();
        p.Fill({0, 0, w, h}, body);
        p.Fill({0, h - 68, w, h}, band);
        Box at = ItemBox(Child(e, "Picture"));
        p.Image(images.File(picture), at.left, at.top);
        p.Text(message, ItemBox(Child(e, "Message")), ink, 16, 400, kWordBreak | kVCenter);
        Items(p, e);
      });
    };
    finish("RemoveFileFinishDlg", "remove_finished.png", kDialogBody, kDialogBand,
           T("RemovedToTrash"), kFinishText);
    finish("NotFindFileDlg", "warning.png", kNotFoundBody, kNotFoundBand, T("NothingFound"),
           kMessageText);
    Dialog("CheckUpdate", T("TitleUpdate"), true, [&](Painter& p, const tinyxml2::XMLElement* e) {
      // Bitmap 347 is read as a strip of 30 px frames, and frame 3 starts at x 90.
      p.Fill({1, 0, p.c.Width() - 1, p.c.Height()}, kDialogBody);
      cairo_surface_t* strip = images.Bitmap(347);
      if (strip != nullptr) {
        // White is the mask colour: copy only the other pixels of frame 3.
        cairo_surface_flush(strip);
        const unsigned char* data = cairo_image_surface_get_data(strip);
        const int stride = cairo_image_surface_get_stride(strip);
        for (int y = 0; y < 30; ++y) {
          for (int x = 0; x < 30; ++x) {
            // cairo image surfaces store 32 bits per pixel with red in bits 16–23, green in 8–15
            // and blue in 0–7. Only colour bits are compared and copied; alpha is dropped.
            uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + (90 + x) * 4);
            if ((pixel & 0xFFFFFF) != 0xFFFFFF) {
              p.c.SetPixelRgb(34 + x, 45 + y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF,
                              pixel & 0xFF);
            }
          }
        }
      }
      p.Text(T("Wait4Down"), {96, 55, 450, 90}, kMessageText, 17, 500, kWordBreak);
      Items(p, e);
    });
    Dialog("FileSizeFilterWnd", T("TitleFileSize"), true,
           [&](Painter& p, const tinyxml2::XMLElement* e) {
             p.Fill({0, 0, p.c.Width(), p.c.Height()}, kDialogSurface);
             for (const char* edit : {"MinEdit", "MaxEdit"}) {
               Box box = ItemBox(Child(e, edit));
               p.Fill(box, Rgb(0x151A24));
               p.Frame(box, kControlBorder);
               // edit[1] is 'i' only for "MinEdit", so the minimum shows 10 and the maximum 500.
               p.Text(edit[1] == 'i' ? "10" : "500", {box.left + 8, box.top, box.right, box.bottom},
                      Rgb(0xE4E6FA), 14, 400, kVCenter | kSingleLine);
             }
             for (auto* child = e->FirstChildElement(); child != nullptr;
                  child = child->NextSiblingElement()) {
               if (Int(child, "id") != 0) {
                 // Item 101 is drawn checked.
                 p.Item(child, 0, nullptr, Int(child, "id") == 101);
               }
             }
           });
    Dialog("FileTypeFilterWnd", T("TitleFileTypes"), true,
           [&](Painter& p, const tinyxml2::XMLElement* e) {
             p.Fill({0, 0, p.c.Width(), p.c.Height()}, kDialogSurface);
             for (auto* child = e->FirstChildElement(); child != nullptr;
                  child = child->NextSiblingElement()) {
               int id = Int(child, "id");
               if (id == 0) {
                 continue;
               }
               std::string list = ".jpg;.jpeg;.png;.gif;.bmp;";
               bool isBox = id >= 100 && id <= 104;
               // Item 101 is hovered, every item except 103 is checked, and item 100 shows a
               // sample extension list in place of its caption.
               p.Item(child, id == 101 ? 1 : 0, isBox && id == 100 ? &list : nullptr, id != 103);
             }
           });
    Dialog("EditFileTypeItemDlg", T("TitleEditList"), true,
           [&](Painter& p, const tinyxml2::XMLElement* e) {
             p.Fill({0, 0, p.c.Width(), p.c.Height()}, kDialogSurface);
             // The label joins two translated keys with a space, as the list editor shows them.
             p.Text(T("FileType") + " " + T("Photo"), ItemBox(Child(e, "Label")), Rgb(0xE4E6FA), 16,
                    700, kVCenter | kSingleLine);
             p.Text(T("Morefiletypes"), ItemBox(Child(e, "Hint")), kMessageText, 14, 400,
                    kVCenter | kSingleLine | kEndEllipsis);
             p.Text(".jpg;.jpeg;.png;", ItemBox(Child(e, "Example")), Rgb(0x8C96C0), 14, 400,
                    kVCenter | kSingleLine);
             Box edit = ItemBox(Child(e, "Edit"));
             p.Fill(edit, Rgb(0x151A24));
             p.Frame(edit, kControlBorder);
             p.Text(".jpg;.jpeg;.png;.gif;.bmp;.tif;.tiff;.webp;.heic;.heif;.avif;.raw;.cr2;",
                    {edit.left + 8, edit.top + 6, edit.right - 8, edit.bottom}, Rgb(0xE4E6FA), 14,
                    400, kWordBreak);
             Items(p, e);
           });
  }
};

// Checks that every text of one language fits the place the skin or the code gives it.
class FitCheck {
 public:
  // The 4×4 canvas only provides a cairo context for Pango to measure with; nothing is drawn.
  // Japanese font choice follows the language file name.
  FitCheck(const tinyxml2::XMLElement* root, Images& images, const Language& language,
           const std::string& languageName)
      : root(root),
        images(images),
        language(language),
        name(languageName),
        canvas(4, 4),
        p(canvas, images, language, languageName == "Japanese.dat") {}

  // Returns how many texts did not fit, in skin items and in texts placed by code.
  int Run() {
    SkinItems();
    CodeTexts();
    return problems;
  }

 private:
  void Report(const std::string& where, const std::string& text, double need, double room) {
    std::fprintf(stderr, "%s: %s: \"%s\" needs %.0f, has %.0f\n", name.c_str(), where.c_str(),
                 text.c_str(), need, room);
    ++problems;
  }

  void Line(const std::string& where, const std::string& text, int height, int weight,
            double room) {
    // For example, a text measuring 130 px in a room of 120 is reported; a room of 130 passes.
    double need = p.Measure(text, height, weight).width;
    if (need > room) {
      Report(where, text, need, room);
    }
  }

  void Wrapped(const std::string& where, const std::string& text, int height, int weight, int width,
               double rows) {
    // Wraps at `width` and compares the resulting height in pixels with `rows`, which is also in
    // pixels.
    double need = p.Measure(text, height, weight, width).height;
    if (need > rows) {
      Report(where + " (height)", text, need, rows);
    }
  }

  std::string T(const char* key) const { return language.Translate(key); }

  // Room the artwork of a UiImgTextBtn background leaves on each side of centred text.
  static int Clearance(const char* image) {
    // Chooses by file name prefix. A missing image counts as an empty name and gets the default 6.
    std::string file = image == nullptr ? "" : image;
    if (file.rfind("home_option", 0) == 0 || file.rfind("hidden_", 0) == 0) return 44;
    if (file.rfind("filter_", 0) == 0) return 28;
    if (file.rfind("combo_", 0) == 0) return 20;
    if (file.rfind("tab_", 0) == 0) return 26;
    return 6;
  }

  void SkinItems() {
    for (auto* window = root->FirstChildElement(); window != nullptr;
         window = window->NextSiblingElement()) {
      // Drop-down entries are measured as Entry draws them, with the text 30 px from the left and
      // 6 px from the right.
      const bool dropDown = std::strcmp(window->Name(), "SetKBMBWnd") == 0 ||
                            std::strcmp(window->Name(), "SetFilterFileTypeWnd") == 0;
      for (auto* e = window->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
        // Items without an id or caption are skipped, as are the caption bars and the menu, whose
        // texts these rooms do not describe.
        if (Int(e, "id") == 0 || e->Attribute("caption") == nullptr ||
            std::strcmp(window->Name(), "HomeCaption") == 0 ||
            std::strcmp(window->Name(), "PopBaseCaption") == 0 ||
            std::strcmp(window->Name(), "MenuItem") == 0) {
          continue;
        }
        const std::string where = std::string(window->Name()) + "/" + e->Name();
        const std::string text = T(e->Attribute("caption"));
        const Box box = ItemBox(e);
        if (dropDown) {
          Line(where, text, Int(e, "FontSize"), 400, box.Width() - 36);
          continue;
        }
        switch (Int(e, "type")) {
          case 3: {
            const int style = Int(e, "dUserDefine");
            // The room mirrors Item type 3's font and weight, leaving 14 px of margin.
            Line(where, text, style == 2 ? 30 : 16, style == 1 ? 600 : 500, box.Width() - 14);
            break;
          }
          case 4: {
            int right = Int(e, "MaxRight") > 0 ? Int(e, "MaxRight") : box.right;
            Line(where, text, 16, 500, right - box.left);
            break;
          }
          case 5:
            Line(where, text, Int(e, "FontSize"), 400, box.Width());
            break;
          case 8: {
            double main = p.Measure(T(e->Attribute("Maincaption")), 16, 400).width;
            // The room mirrors Item type 8 with an 18 px check image: 10 + 18 + 10 px before the
            // text, 10 px at the right, then the main caption and its 6 px gap.
            Line(where, "(" + text + ")", 16, 400, box.Width() - 10 - 18 - 10 - 10 - main - 6);
            break;
          }
          case 10: {
            cairo_surface_t* image = images.File(e->Attribute("CheckImg"));
            int imageWidth = image == nullptr ? 0 : cairo_image_surface_get_width(image);
            // Only the checked image's width is taken, the same one Item draws for a checked box.
            Line(where, text, Int(e, "FontSize"), 400,
                 box.Width() - imageWidth - Int(e, "nGapSize"));
            break;
          }
          case 11:
            // Only centred type 11 texts are checked, with the background art's clearance taken
            // off both sides.
            if (Int(e, "imgAlign") == 2) {
              Line(where, text, Int(e, "FontSize"), 700,
                   box.Width() - 2 * Clearance(e->Attribute("normal")));
            }
            break;
          default:
            break;
        }
      }
    }
  }

  std::string Format(const char* key, auto... arguments) const {
    char line[1024];
    // Longer results are cut at 1023 characters.
    std::snprintf(line, sizeof line, T(key).c_str(), arguments...);
    return line;
  }

  // Returns an all-zero box when the window or id is missing, so the rooms derived from it come
  // out too small or negative and get reported.
  Box ItemOf(const char* element, int id) const {
    const tinyxml2::XMLElement* window = root->FirstChildElement(element);
    for (auto* e = window == nullptr ? nullptr : window->FirstChildElement(); e != nullptr;
         e = e->NextSiblingElement()) {
      if (Int(e, "id") == id) {
        return ItemBox(e);
      }
    }
    return {};
  }

  // A missing dialog gives width 0, so its title room is negative and any title is reported.
  int DialogWidth(const char* element) const {
    const tinyxml2::XMLElement* e = root->FirstChildElement(element);
    return e == nullptr ? 0 : Int(e, "width");
  }

  // Uses large sample values so that the widest likely numbers are measured. The rooms match the
  // boxes HomePage and ResultsPage draw into: 152 is 579 − 427 and 145 is 579 − 434.
  void CodeTexts() {
    // Home page, fixed rectangles.
    Line("home/Scanning", Format("Scanning", 99.0), 16, 400, 152);
    Line("home/Localdisk", Format("Localdisk", "Data"), 18, 400, 145);
    Line("home/Analysis", Format("Analysis", 1234567), 20, 400, 900);
    // Results page.
    const Box unselect = ItemOf("ScanResultPageWnd", 101);
    // The same span ResultsPage uses, from x 100 to 30 px left of item 101.
    Line("results/SelectItems", Format("SelectItems", "1023.99 MB", 123456LL), 16, 400,
         unselect.left - 30 - 100);
    const Box filter = ItemOf("ScanResultPageWnd", 103);
    for (const char* view : {"AllFiles", "Photo", "Video", "OfficeDoc", "Music", "Other"}) {
      Line(std::string("results/FilterName+") + view, Format("FilterName", T(view).c_str()), 13,
           700, filter.Width() - 2 * 28);
    }
    const Box tabBox = ItemOf("ScanResultPageWnd", 105);
    for (const char* tab : {"PhotoTab", "VideoTab", "OfficeDocTab", "MusicTab", "OtherTab"}) {
      char caption[512];
      std::snprintf(caption, sizeof caption, "%s (%d %s - %s)", T(tab).c_str(), 12345,
                    T("Items").c_str(), "1023.99 GB");
      Line(std::string("results/") + tab, caption, 12, 700, tabBox.Width() - 2 * 26);
    }
    // Under the count in the ring's hole, where the chart makes it smaller to fit: no smaller
    // than 12 pixels in the room the hole leaves below a five-digit count.
    Line("results/FoundFiles", T("FoundFiles"), 12, 400, 75);
    // Message box: (96, 45)-(381, 135).
    for (const char* key :
         {"AlreadyRun", "ExitNow", "SelectFirst", "OpenRefused", "OpenMissing", "OpenFailed"}) {
      // The message box is 285 px wide (381 − 96) and 90 px tall (135 − 45).
      Wrapped(std::string("MessageBox/") + key, T(key), 17, 300, 285, 90);
    }
    // Update check: (96, 55)-(450, 90); the text is clipped there, so two lines at most.
    for (const char* key : {"Wait4Down", "Tip2Download", "AlreadyBeNewest", "NetFailed"}) {
      Wrapped(std::string("CheckUpdate/") + key, T(key), 17, 500, 354, 40);
    }
    // Wait tip, results building, finish dialogs (their Message rectangles).
    for (const char* key : {"ExitWait", "Cleaning", "Refreshing"}) {
      Wrapped(std::string("CommonTipDlg/") + key, T(key), 16, 400, 282, 60);
    }
    Wrapped("StartAnalyeDlg/BuildingList", T("BuildingList"), 18, 400, 464, 55);
    Wrapped("RemoveFileFinishDlg/RemovedToTrash", T("RemovedToTrash"), 16, 400, 362, 58);
    Wrapped("NotFindFileDlg/NothingFound", T("NothingFound"), 16, 400, 362, 58);
    Wrapped("RemoveFileFinishDlg/NothingTrashed", T("NothingTrashed"), 16, 400, 362, 58);
    // The lines under the message about files left in place (the dialog grows to hold them):
    // two lines at most each.
    for (const char* key : {"LeftChangedOne", "LeftDifferentOne", "LeftRefusedOne"}) {
      Wrapped(std::string("RemoveFileFinishDlg/") + key, T(key), 14, 400, 362, 40);
    }
    for (const char* key : {"LeftChangedMany", "LeftDifferentMany", "LeftRefusedMany"}) {
      Wrapped(std::string("RemoveFileFinishDlg/") + key, Format(key, 12345), 14, 400, 362, 40);
    }
    // List editor.
    Line("EditFileTypeItemDlg/Morefiletypes", T("Morefiletypes"), 14, 400, 450);
    Line("EditFileTypeItemDlg/FileType", T("FileType") + " " + T("OfficeDoc"), 16, 700, 450);
    // Dialog titles: (6, 8)-(width - 70, 38).
    const struct {
      const char* key;
      const char* element;
    } titles[] = {{"Scanadriver", "SelExportPath"},
                  {"TitleFileSize", "FileSizeFilterWnd"},
                  {"TitleFileTypes", "FileTypeFilterWnd"},
                  {"TitleEditList", "EditFileTypeItemDlg"},
                  {"TitleUpdate", "CheckUpdate"}};
    for (const auto& title : titles) {
      // The title box runs from 6 to width − 70, which leaves width − 76.
      Line(std::string(title.element) + "/title", T(title.key), 15, 500,
           DialogWidth(title.element) - 76);
    }
  }

  const tinyxml2::XMLElement* root;
  Images& images;
  const Language& language;
  std::string name;
  Canvas canvas;
  Painter p;
  int problems = 0;
};

}  // namespace

// Parses the skin once and shares one image cache across all six languages. A language file that
// cannot be read counts as one problem. Returns true only when no problem is found.
bool CheckFit(const std::string& assetsFolder) {
  tinyxml2::XMLDocument document;
  if (document.LoadFile((assetsFolder + "/Resource.xml").c_str()) != tinyxml2::XML_SUCCESS ||
      document.RootElement() == nullptr) {
    std::fprintf(stderr, "fit: cannot read %s/Resource.xml\n", assetsFolder.c_str());
    return false;
  }
  Images images(assetsFolder);
  int problems = 0;
  for (const char* file : {"English.dat", "Japanese.dat", "Deutsch.dat", "French.dat",
                           "Spanish.dat", "Portuguesa(Br).dat"}) {
    Language language;
    if (!language.Load(assetsFolder + "/" + file)) {
      std::fprintf(stderr, "fit: cannot read %s\n", file);
      ++problems;
      continue;
    }
    problems += FitCheck(document.RootElement(), images, language, file).Run();
  }
  return problems == 0;
}

// Writes one PNG per screen into outFolder and returns false if any screen failed. If the folder
// cannot be created, the failure shows up as write errors from Save.
bool RenderPreviews(const std::string& assetsFolder, const std::string& languageFile,
                    const std::string& outFolder) {
  tinyxml2::XMLDocument document;
  if (document.LoadFile((assetsFolder + "/Resource.xml").c_str()) != tinyxml2::XML_SUCCESS) {
    std::fprintf(stderr, "preview: cannot read %s/Resource.xml: %s\n", assetsFolder.c_str(),
                 document.ErrorStr());
    return false;
  }
  const tinyxml2::XMLElement* root = document.RootElement();
  Language language;
  if (root == nullptr || !language.Load(assetsFolder + "/" + languageFile)) {
    std::fprintf(stderr, "preview: cannot read the skin root or %s\n", languageFile.c_str());
    return false;
  }
  std::error_code error;
  std::filesystem::create_directories(outFolder, error);
  Images images(assetsFolder);
  // Japanese font choice follows the language file name.
  Preview preview{images, language, languageFile == "Japanese.dat", root, outFolder};
  preview.All();
  return preview.ok;
}

}  // namespace zzgen
