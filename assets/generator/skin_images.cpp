// The images of Res/Eng. Names and roles are fixed by the program; sizes follow the places
// where the code or Resource.xml draws them (see layout.h and the comments below).
#include <cmath>
#include <memory>

#include "glyphs.h"
#include "layout.h"
#include "output.h"
#include "palette.h"

namespace zzgen {
namespace {

using namespace palette;

// Results tree: 18-pixel check boxes (their width sizes every check box area of a row).
void CheckBoxes(Output& out) {
  Canvas off(18, 18);
  off.FillRoundedRect(1, 1, 16, 16, 4, Rgb(0x161B26));
  off.StrokeRoundedRect(1.75, 1.75, 14.5, 14.5, 3.5, 1.5, Rgb(0x56638A));
  out.Png(off, "checkbox_no.png");

  Canvas on(18, 18);
  on.FillRoundedRectGradient(1, 1, 16, 16, 4, kAccentLight, kAccent);
  CheckMark(on, 1, 1, 16, 2.2, kWhite);
  out.Png(on, "checkbox_yes.png");
}

// Expand arrows of a group row: "arrow3" collapsed (pointing right), "arrow2" expanded.
void Arrows(Output& out) {
  struct State {
    const char* suffix;
    Rgb colour;
    bool plate;
  };
  const State states[] = {
      {"normal", kGlyph, false}, {"hover", kGlyphHover, true}, {"press", kAccentLight, true}};
  for (const State& state : states) {
    Canvas collapsed(20, 18);
    Canvas expanded(20, 18);
    if (state.plate) {
      collapsed.FillRoundedRect(3, 1, 16, 16, 4, kWhite.WithAlpha(0.08));
      expanded.FillRoundedRect(3, 1, 16, 16, 4, kWhite.WithAlpha(0.08));
    }
    ChevronRight(collapsed, 11, 9, 8, 1.8, state.colour);
    ChevronDown(expanded, 11, 9, 8, 1.8, state.colour);
    out.Png(collapsed, std::string("arrow3_") + state.suffix + ".png");
    out.Png(expanded, std::string("arrow2_") + state.suffix + ".png");
  }
}

// The open button at the right end of a file row.
void PreviewButtons(Output& out) {
  struct State {
    const char* name;
    Rgb fill;
    Rgb border;
    Rgb glyph;
  };
  const State states[] = {{"preview_normal.png", Rgb(0x000000, 0.0), kControlBorder, kGlyph},
                          {"preview_hover.png", kAccent, kAccentLight, kWhite},
                          {"preview_press.png", kAccentPressed, kAccentDark, Rgb(0xDADBFF)}};
  for (const State& state : states) {
    Canvas c(26, 20);
    c.FillRoundedRect(0.5, 0.5, 25, 19, 5, state.fill);
    c.StrokeRoundedRect(0.75, 0.75, 24.5, 18.5, 5, 1.2, state.border);
    OpenExternal(c, 12.5, 10.5, 8, 1.4, state.glyph);
    out.Png(c, state.name);
  }
}

void CategoryIcons(Output& out) {
  const struct {
    const char* name;
    Category category;
  } icons[] = {{"tree_item_pic.png", Category::Photo},
               {"tree_item_vid.png", Category::Video},
               {"tree_item_doc.png", Category::Document},
               {"tree_item_aud.png", Category::Music},
               {"tree_item_oth.png", Category::Other}};
  for (const auto& icon : icons) {
    Canvas c(20, 20);
    CategoryTile(c, 1, 1, 18, icon.category);
    out.Png(c, icon.name);
  }
}

// Shown inside the progress ring while a drive root or a folder is scanned.
void LocationIcons(Output& out) {
  Canvas disk(layout::kIconWidth, layout::kDiskIconHeight);
  Drive(disk, 10, 14, 85, 52);
  out.Png(disk, "icon_disk.png");

  Canvas folder(layout::kIconWidth, layout::kFolderIconHeight);
  Folder(folder, 14, 6, 77, 58);
  out.Png(folder, "icon_forder.png");

  // The same two at the size of a row of the folder picker's tree.
  Canvas treeDrive(16, 16);
  Drive(treeDrive, 0.5, 3.5, 15, 10);
  out.Png(treeDrive, "tree_drive.png");
  Canvas treeFolder(16, 16);
  Folder(treeFolder, 1, 2, 14, 12);
  out.Png(treeFolder, "tree_folder.png");
}

void HomeBackground(Output& out) {
  Canvas c(layout::kPageWidth, layout::kPageHeight);
  c.Clear(kHomeBase);
  // A quiet top light and a glow behind the scan button; both end above kFlatFromY.
  c.SetVerticalGradient(0, Rgb(0x232A38), 180, kHomeBase);
  cairo_rectangle(c.Cr(), 0, 0, layout::kPageWidth, 180);
  cairo_fill(c.Cr());
  c.Glow(layout::kRingCentreX, layout::kRingCentreY, 250, kAccent.WithAlpha(0.16));
  // Faint concentric guides around the button.
  for (int i = 0; i < 3; ++i) {
    c.StrokeCircle(layout::kRingCentreX, layout::kRingCentreY, 158 + i * 34, 1.0,
                   kAccentLight.WithAlpha(0.07 - i * 0.02));
  }
  // A hairline that separates the options from the stage.
  cairo_pattern_t* line = cairo_pattern_create_linear(180, 0, 834, 0);
  cairo_pattern_add_color_stop_rgba(line, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(line, 0.5, 0.55, 0.6, 0.9, 0.18);
  cairo_pattern_add_color_stop_rgba(line, 1, 1, 1, 1, 0);
  cairo_rectangle(c.Cr(), 180, 470, 654, 1);
  cairo_set_source(c.Cr(), line);
  cairo_fill(c.Cr());
  cairo_pattern_destroy(line);
  out.Png(c, "index_bg.png");
}

// The product name under the scan button. A name reads the same in every language, so this is
// the only text drawn into a picture.
void HomeTitle(Output& out) {
  Canvas c(layout::kTitleWidth, layout::kTitleHeight);
  const std::string name = "Zudiroroz";
  double width = c.TextWidth(name, 38, Weight::Bold);
  double x = (c.Width() - width) / 2;
  cairo_pattern_t* ink = cairo_pattern_create_linear(0, 6, 0, 50);
  cairo_pattern_add_color_stop_rgb(ink, 0, 0.93, 0.94, 1.0);
  cairo_pattern_add_color_stop_rgb(ink, 1, 0.62, 0.65, 0.96);
  cairo_save(c.Cr());
  c.Text(name, x, 2, 38, Weight::Bold, kWhite);  // lays the glyphs down
  cairo_restore(c.Cr());
  // Recolour the glyphs with the gradient, keeping their coverage.
  cairo_set_operator(c.Cr(), CAIRO_OPERATOR_ATOP);
  cairo_set_source(c.Cr(), ink);
  cairo_paint(c.Cr());
  cairo_set_operator(c.Cr(), CAIRO_OPERATOR_OVER);
  cairo_pattern_destroy(ink);
  // Two short rules on either side of the name, fading outwards.
  for (int side = -1; side <= 1; side += 2) {
    double inner = side < 0 ? x - 18 : x + width + 18;
    double outer = inner + side * 90;
    cairo_pattern_t* rule = cairo_pattern_create_linear(inner, 0, outer, 0);
    cairo_pattern_add_color_stop_rgba(rule, 0, 0.49, 0.50, 0.98, 0.7);
    cairo_pattern_add_color_stop_rgba(rule, 1, 0.49, 0.50, 0.98, 0.0);
    cairo_rectangle(c.Cr(), std::min(inner, outer), 26, std::fabs(outer - inner), 1.5);
    cairo_set_source(c.Cr(), rule);
    cairo_fill(c.Cr());
    cairo_pattern_destroy(rule);
  }
  out.Png(c, "index_text.png");
}

// The idle scan button; "scan_b.png" is its brighter blink phase (the page swaps them every
// 1.5 seconds).
void ScanButtons(Output& out) {
  const double cx = layout::kScanButtonWidth / 2.0;
  const double cy = 140;
  for (int phase = 0; phase < 2; ++phase) {
    Canvas c(layout::kScanButtonWidth, layout::kScanButtonHeight);
    double glow = phase == 0 ? 0.30 : 0.55;
    c.Glow(cx, cy, 134, kAccent.WithAlpha(glow));
    // The outer ring matches the progress ring's track, so the scan grows out of the button.
    c.StrokeCircle(cx, cy, 112, 6, kAccent.WithAlpha(phase == 0 ? 0.35 : 0.55));
    // The disc.
    cairo_pattern_t* disc = cairo_pattern_create_radial(cx - 30, cy - 40, 10, cx, cy, 96);
    cairo_pattern_add_color_stop_rgb(disc, 0, 0.50, 0.52, 1.0);
    cairo_pattern_add_color_stop_rgb(disc, 1, 0.24, 0.25, 0.78);
    cairo_new_path(c.Cr());
    cairo_arc(c.Cr(), cx, cy, 92, 0, 2 * M_PI);
    cairo_set_source(c.Cr(), disc);
    cairo_fill(c.Cr());
    cairo_pattern_destroy(disc);
    c.StrokeCircle(cx, cy, 91.5, 1.5, kWhite.WithAlpha(0.22));
    // A folder under a magnifier: "look through a folder".
    Folder(c, cx - 42, cy - 36, 70, 54);
    c.FillCircle(cx + 16, cy + 12, 24, Rgb(0x3436A8).WithAlpha(0.55));
    Magnifier(c, cx + 14, cy + 12, 60, 6, kWhite);
    out.Png(c, phase == 0 ? "scan_a.png" : "scan_b.png");
  }
}

// 45 frames, 100 ms each: a comet arc goes once round the ring in 4.5 seconds, and a softer
// second arc runs against it, so frame 45 flows back into frame 1.
void ProgressFrames(Output& out) {
  const double size = layout::kProgressSize;
  const double c0 = size / 2;
  const double radius = 112;
  for (int frame = 1; frame <= 45; ++frame) {
    Canvas c(layout::kProgressSize, layout::kProgressSize);
    cairo_t* cr = c.Cr();
    c.StrokeCircle(c0, c0, radius, 6, kAccent.WithAlpha(0.16));
    double head = -M_PI / 2 + (frame - 1) * (2 * M_PI / 45);
    const int pieces = 48;
    const double tail = 2.2;  // radians behind the head
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (int i = 0; i < pieces; ++i) {
      double t0 = double(i) / pieces;
      double a0 = head - tail * (1 - t0);
      double a1 = head - tail * (1 - (i + 1.0) / pieces) + 0.004;
      Rgb colour = kAccentDark.Mix(Rgb(0x9EA1FF), t0);
      cairo_new_path(cr);
      cairo_arc(cr, c0, c0, radius, a0, a1);
      c.SetSource(colour.WithAlpha(std::pow(t0, 1.4)));
      cairo_set_line_width(cr, 6);
      cairo_stroke(cr);
    }
    double hx = c0 + radius * std::cos(head);
    double hy = c0 + radius * std::sin(head);
    c.Glow(hx, hy, 14, Rgb(0xB4B6FF).WithAlpha(0.8));
    c.FillCircle(hx, hy, 4.2, Rgb(0xE6E7FF));
    // The counter-running inner arc, one turn per loop as well.
    double inner = -M_PI / 2 - (frame - 1) * (2 * M_PI / 45);
    cairo_new_path(cr);
    cairo_arc(cr, c0, c0, radius - 14, inner, inner + 0.9);
    c.SetSource(kAccentLight.WithAlpha(0.22));
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    out.Png(c, "progress" + std::to_string(frame) + ".png");
  }
}

// Shown centred in the results list when a view has no duplicates.
void EmptyListTip(Output& out) {
  Canvas c(220, 170);
  const double cx = 110;
  const double cy = 78;
  c.Glow(cx, cy, 80, kAccent.WithAlpha(0.18));
  // Two cards, the back one faded: "copies", and a check badge: "none left here".
  c.FillRoundedRect(cx - 46, cy - 48, 66, 84, 8, Rgb(0x2E3650));
  c.StrokeRoundedRect(cx - 46, cy - 48, 66, 84, 8, 1.5, Rgb(0x46507A));
  c.FillRoundedRect(cx - 24, cy - 34, 66, 84, 8, Rgb(0x38426A));
  c.StrokeRoundedRect(cx - 24, cy - 34, 66, 84, 8, 1.5, Rgb(0x5A6698));
  for (int i = 0; i < 4; ++i) {
    double w = i == 3 ? 26 : 42;
    c.Line(cx - 13, cy - 18 + i * 13, cx - 13 + w, cy - 18 + i * 13, 4, Rgb(0x5C6899));
  }
  c.FillCircle(cx + 38, cy + 40, 22, kDocument);
  c.StrokeCircle(cx + 38, cy + 40, 22, 3, kResultsFill);
  CheckMark(c, cx + 24, cy + 26, 28, 3.6, kWhite);
  out.Png(c, "tips.png");
}

// Message box, update check and "nothing found" icon: 52 x 52 (the update check draws it with
// its bottom at 97 from a top of 45).
void Warning(Output& out) {
  Canvas c(52, 52);
  Badge(c, 26, 26, 21, kAccent);
  c.Line(26, 15, 26, 29, 4.4, kWhite);
  c.FillCircle(26, 36.5, 2.7, kWhite);
  out.Png(c, "warning.png");
}

// "Done": the scan-finished picture of the results-building dialog and of the removal finish.
void Finished(Output& out) {
  Canvas c(56, 56);
  Badge(c, 28, 28, 22, kDocument);
  CheckMark(c, 12, 12, 32, 4.2, kWhite);
  out.Png(c, "remove_finished.png");
}

// "loading.gif": the results-building dialog draws it at (238, 51) of its 558-pixel client;
// the visible dots sit in the dialog's bottom band (client rows 82 to 150), centred, and the
// rows above them are transparent so the wrapped message above stays readable.
void LoadingDots(Output& out) {
  const int frames = 12;
  const double bandCentre = 116 - 51;  // band centre in the picture's rows
  std::vector<std::unique_ptr<Canvas>> owned;
  std::vector<Canvas*> list;
  for (int f = 0; f < frames; ++f) {
    auto c = std::make_unique<Canvas>(82, 82);
    for (int dot = 0; dot < 5; ++dot) {
      double phase = std::fmod(f / double(frames) - dot * 0.12 + 1.0, 1.0);
      double pulse = 0.5 - 0.5 * std::cos(phase * 2 * M_PI);
      double radius = 3.0 + 1.6 * pulse;
      c->FillCircle(13 + dot * 14, bandCentre, radius,
                    Rgb(0x8C8EFF).WithAlpha(0.35 + 0.65 * pulse));
    }
    list.push_back(c.get());
    owned.push_back(std::move(c));
  }
  out.Gif("loading.gif", list, GifRamp{kDialogBand, Rgb(0x8C8EFF)}, 10);
}

// "loading_common_tip.gif": the wait tip's spinner, on the tip's body colour.
void LoadingSpinner(Output& out) {
  const int frames = 12;
  std::vector<std::unique_ptr<Canvas>> owned;
  std::vector<Canvas*> list;
  for (int f = 0; f < frames; ++f) {
    auto c = std::make_unique<Canvas>(36, 36);
    for (int spoke = 0; spoke < 12; ++spoke) {
      double age = std::fmod(f - spoke + 12.0, 12.0) / 12.0;  // 0: the brightest spoke
      double angle = spoke * (2 * M_PI / 12) - M_PI / 2;
      double x0 = 18 + 8 * std::cos(angle);
      double y0 = 18 + 8 * std::sin(angle);
      double x1 = 18 + 14.5 * std::cos(angle);
      double y1 = 18 + 14.5 * std::sin(angle);
      c->Line(x0, y0, x1, y1, 3.2, Rgb(0x9A9CFF).WithAlpha(1.0 - 0.85 * age));
    }
    list.push_back(c.get());
    owned.push_back(std::move(c));
  }
  out.Gif("loading_common_tip.gif", list, GifRamp{kDialogBody, Rgb(0x9A9CFF)}, 10);
}

// Backgrounds of UiImgTextBtn items (drawn at their own size, so each is exactly its item's
// size). `fill` may be transparent; the item fills its rectangle with its bgColor first.
struct ButtonLook {
  Rgb top;
  Rgb bottom;
  Rgb border;
};

ButtonLook PillLook(int state) {
  switch (state) {
    case 1:
      return {kControlHover.Mix(kWhite, 0.04), kControlHover, kControlBorderHover};
    case 2:
      return {kControlPressed, kControlPressed, kAccent};
    default:
      return {kControl.Mix(kWhite, 0.03), kControl, kControlBorder};
  }
}

const char* const kStateNames[] = {"normal", "over", "click"};

void Pill(Canvas& c, int state, double radius) {
  ButtonLook look = PillLook(state);
  c.FillRoundedRectGradient(0.5, 0.5, c.Width() - 1, c.Height() - 1, radius, look.top, look.bottom);
  c.StrokeRoundedRect(1, 1, c.Width() - 2, c.Height() - 2, radius - 0.5, 1.0, look.border);
}

// Home page option buttons (230 x 40): the two filter buttons with a chevron, and the hidden
// files pair with a switch (101 off, 102 on).
void HomeOptionButtons(Output& out) {
  for (int state = 0; state < 3; ++state) {
    Rgb glyph = state == 0 ? kGlyph : kGlyphHover;
    Canvas filter(230, 40);
    Pill(filter, state, 20);
    ChevronDown(filter, 206, 20, 8, 1.8, glyph);
    out.Png(filter, std::string("home_option_") + kStateNames[state] + ".png");

    for (int on = 0; on < 2; ++on) {
      Canvas hidden(230, 40);
      Pill(hidden, state, 20);
      double x = 188;
      double y = 13;
      if (on) {
        hidden.FillRoundedRect(x, y, 26, 14, 7, state == 2 ? kAccentPressed : kAccent);
        hidden.FillCircle(x + 19, y + 7, 5, kWhite);
      } else {
        hidden.FillRoundedRect(x, y, 26, 14, 7, Rgb(0x1A2031));
        hidden.StrokeRoundedRect(x + 0.5, y + 0.5, 25, 13, 6.5, 1.0, glyph.WithAlpha(0.7));
        hidden.FillCircle(x + 7, y + 7, 4, glyph);
      }
      out.Png(hidden, std::string(on ? "hidden_on_" : "hidden_off_") + kStateNames[state] + ".png");
    }
  }
}

// The unit boxes of the size dialog (70 x 28) and the view filter of the results page
// (224 x 24): boxes with a chevron that open a drop-down.
void DropDownBoxes(Output& out) {
  for (int state = 0; state < 3; ++state) {
    Rgb glyph = state == 0 ? kGlyph : kGlyphHover;
    Canvas unit(70, 28);
    Pill(unit, state, 5);
    ChevronDown(unit, 57, 14, 7, 1.6, glyph);
    out.Png(unit, std::string("combo_") + kStateNames[state] + ".png");

    Canvas filter(224, 24);
    Pill(filter, state, 12);
    ChevronDown(filter, 206, 12, 7, 1.6, glyph);
    out.Png(filter, std::string("filter_") + kStateNames[state] + ".png");
  }
}

// Category rows under the ring chart (301 x 32): a dot in the slice colour, so the rows are the
// chart's legend as well as its tabs.
void CategoryTabs(Output& out) {
  const struct {
    const char* key;
    Category category;
  } tabs[] = {{"pic", Category::Photo},
              {"vid", Category::Video},
              {"doc", Category::Document},
              {"aud", Category::Music},
              {"oth", Category::Other}};
  for (const auto& tab : tabs) {
    Rgb colour = CategoryColour(tab.category);
    for (int state = 0; state < 3; ++state) {
      Canvas c(301, 32);
      if (state == 0) {
        c.FillRoundedRect(0.5, 0.5, 300, 31, 6, kWhite.WithAlpha(0.025));
      } else {
        c.FillRoundedRect(0.5, 0.5, 300, 31, 6,
                          state == 1 ? Rgb(0x2B3347) : colour.Mix(kResultsColumn, 0.78));
        c.StrokeRoundedRect(1, 1, 299, 30, 5.5, 1.0,
                            state == 1 ? kControlBorder : colour.WithAlpha(0.7));
      }
      c.Glow(14, 16, 9, colour.WithAlpha(state == 0 ? 0.25 : 0.5));
      c.FillCircle(14, 16, 4.5, colour);
      out.Png(c, std::string("tab_") + tab.key + "_" + kStateNames[state] + ".png");
    }
  }
}

// Radio marks of the size dialog (UiImgCheckBtn, 18 x 18, drawn on the dialog's fill).
void Radios(Output& out) {
  Canvas off(18, 18);
  off.FillCircle(9, 9, 8, Rgb(0x161B26));
  off.StrokeCircle(9, 9, 7.25, 1.5, Rgb(0x56638A));
  out.Png(off, "radio_off.png");

  Canvas on(18, 18);
  on.FillCircle(9, 9, 8, kAccent);
  on.StrokeCircle(9, 9, 7.5, 1.0, kAccentLight);
  on.FillCircle(9, 9, 3.4, kWhite);
  out.Png(on, "radio_on.png");
}

// The mark of the chosen entry in the drop-downs.
void MenuCheck(Output& out) {
  Canvas c(16, 16);
  CheckMark(c, 0, 0, 16, 2.0, Rgb(0xB4B6FF));
  out.Png(c, "menu_check.png");
}

}  // namespace

void DrawSkinImages(Output& out) {
  CheckBoxes(out);
  Arrows(out);
  PreviewButtons(out);
  CategoryIcons(out);
  LocationIcons(out);
  HomeBackground(out);
  HomeTitle(out);
  ScanButtons(out);
  ProgressFrames(out);
  EmptyListTip(out);
  Warning(out);
  Finished(out);
  LoadingDots(out);
  LoadingSpinner(out);
  HomeOptionButtons(out);
  DropDownBoxes(out);
  CategoryTabs(out);
  Radios(out);
  MenuCheck(out);
}

}  // namespace zzgen
