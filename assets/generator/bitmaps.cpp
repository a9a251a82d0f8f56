// The pictures compiled into the program, by resource id. Push buttons and caption buttons are
// drawn scaled into their item rectangles; pictures drawn with white as the transparent key
// colour have a pure white background and no pure white anywhere else.
#include <cmath>
#include <string>

#include "glyphs.h"
#include "output.h"
#include "palette.h"

namespace zzgen {
namespace {

using namespace palette;

void Save(Output& out, Canvas& c, int id) {
  out.Png(c, std::to_string(id) + ".png");
}

// 256 x 256, with alpha: the window icon; the desktop icon is the same picture.
void DrawProgramIcon(Canvas& c) {
  const double s = c.Width() / 256.0;
  cairo_scale(c.Cr(), s, s);
  c.FillRoundedRectGradient(8, 8, 240, 240, 54, Rgb(0x6E71FA), Rgb(0x3B2FB8));
  c.StrokeRoundedRect(8.5, 8.5, 239, 239, 53.5, 1.5, kWhite.WithAlpha(0.25));
  // Two identical cards: the copy behind, the original in front.
  cairo_save(c.Cr());
  cairo_translate(c.Cr(), 128, 124);
  cairo_rotate(c.Cr(), -0.16);
  c.FillRoundedRect(-78, -84, 104, 134, 14, kWhite.WithAlpha(0.38));
  cairo_restore(c.Cr());
  c.FillRoundedRect(76, 62, 104, 134, 14, Rgb(0xF4F5FF));
  for (int i = 0; i < 4; ++i) {
    double w = i == 3 ? 40 : 64;
    c.Line(96, 92 + i * 22, 96 + w, 92 + i * 22, 9, Rgb(0xB9BCF4));
  }
  // The lens that found them.
  c.FillCircle(166, 166, 40, Rgb(0xFFFFFF, 0.30));
  c.StrokeCircle(166, 166, 40, 15, Rgb(0x24276E));
  c.Line(195, 195, 226, 226, 22, Rgb(0x24276E));
  cairo_identity_matrix(c.Cr());
}

// UiCheckBtn boxes (13 x 13, drawn opaque on a pop-up body): 193 unchecked, 195 checked.
void CheckBoxes(Output& out) {
  Canvas off(13, 13);
  off.Clear(kDialogBody);
  off.FillRoundedRect(0.5, 0.5, 12, 12, 3, Rgb(0x161B26));
  off.StrokeRoundedRect(1, 1, 11, 11, 2.5, 1.2, Rgb(0x56638A));
  Save(out, off, 193);

  Canvas on(13, 13);
  on.Clear(kDialogBody);
  on.FillRoundedRectGradient(0.5, 0.5, 12, 12, 3, kAccentLight, kAccent);
  CheckMark(on, 0.5, 0.5, 12, 1.8, kWhite);
  Save(out, on, 195);
}

// Push buttons, 100 x 36, drawn scaled (or in slices: the left 25 and the right 5 pixels stay,
// the middle is tiled), so the corners are small and the middle is flat along x.
struct ButtonLook {
  Rgb top;
  Rgb bottom;
  Rgb border;
  Rgb highlight;
};

void Button(Canvas& c, const ButtonLook& look) {
  const double w = c.Width();
  const double h = c.Height();
  c.FillRoundedRectGradient(0, 0, w, h, 4, look.top, look.bottom);
  c.StrokeRoundedRect(0.5, 0.5, w - 1, h - 1, 3.5, 1.0, look.border);
  c.Line(3, 1.5, w - 3, 1.5, 1.0, look.highlight);
}

void PushButtons(Output& out) {
  const ButtonLook secondary{kControl.Mix(kWhite, 0.04), kControl, kControlBorder,
                             kWhite.WithAlpha(0.06)};
  const ButtonLook secondaryOver{kControlHover.Mix(kWhite, 0.05), kControlHover,
                                 kControlBorderHover, kWhite.WithAlpha(0.08)};
  const ButtonLook secondaryClick{kControlPressed, kControlPressed.Mix(kWhite, 0.02), kAccent,
                                  kWhite.WithAlpha(0.0)};
  const ButtonLook primary{Rgb(0x6C6FF9), Rgb(0x4E51E6), Rgb(0x7C7FFA), kWhite.WithAlpha(0.22)};
  const ButtonLook primaryOver{Rgb(0x7C7FFB), Rgb(0x5D60F0), Rgb(0x9597FC), kWhite.WithAlpha(0.28)};
  const ButtonLook primaryClick{Rgb(0x3F42C9), Rgb(0x4649D6), Rgb(0x5B5EF7), kWhite.WithAlpha(0.0)};
  const ButtonLook disabled{kDisabled, kDisabled, kDisabledBorder, kWhite.WithAlpha(0.0)};

  // The program swaps whole sets process-wide depending on the last button built, so the twin
  // ids hold the same picture: secondary 204/385, 203/384, 205/386; primary 200/532, 199/531,
  // 201/533; disabled 202/383/530.
  const struct {
    int ids[3];
    const ButtonLook* look;
  } sets[] = {{{204, 385, 0}, &secondary},      {{203, 384, 0}, &secondaryOver},
              {{205, 386, 0}, &secondaryClick}, {{200, 532, 0}, &primary},
              {{199, 531, 0}, &primaryOver},    {{201, 533, 0}, &primaryClick},
              {{202, 383, 530}, &disabled}};
  for (const auto& set : sets) {
    Canvas c(100, 36);
    Button(c, *set.look);
    for (int id : set.ids) {
      if (id != 0) {
        Save(out, c, id);
      }
    }
  }
}

// 347: the update check's animation, 12 frames of 30 x 30 side by side, white as the mask
// colour. Edges are blended towards the dialog body they are drawn on.
void UpdateSpinnerStrip(Output& out) {
  Canvas art(360, 30);
  for (int f = 0; f < 12; ++f) {
    double ox = f * 30;
    for (int spoke = 0; spoke < 12; ++spoke) {
      double age = std::fmod(f - spoke + 12.0, 12.0) / 12.0;
      double angle = spoke * (2 * M_PI / 12) - M_PI / 2;
      art.Line(ox + 15 + 6.5 * std::cos(angle), 15 + 6.5 * std::sin(angle),
               ox + 15 + 12 * std::cos(angle), 15 + 12 * std::sin(angle), 2.6,
               Rgb(0x9A9CFF).WithAlpha(1.0 - 0.85 * age));
    }
  }
  Canvas strip(360, 30);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 360; ++x) {
      uint8_t rgba[4];
      art.PixelRgba(x, y, rgba);
      if (rgba[3] == 0) {
        strip.SetPixelRgb(x, y, 255, 255, 255);
        continue;
      }
      double a = rgba[3] / 255.0;
      auto blend = [a](uint8_t ink, double under) {
        return uint8_t(std::lround(ink * a + under * 255 * (1 - a)));
      };
      strip.SetPixelRgb(x, y, blend(rgba[0], kDialogBody.r), blend(rgba[1], kDialogBody.g),
                        blend(rgba[2], kDialogBody.b));
    }
  }
  Save(out, strip, 347);
}

// 361: the message box's question badge, 52 x 52, for boxes that ask rather than warn.
void QuestionBadge(Output& out) {
  Canvas c(52, 52);
  Badge(c, 26, 26, 21, kAccent);
  c.TextCentred("?", 5, 5, 42, 42, 28, Weight::Bold, kWhite);
  Save(out, c, 361);
}

enum class CaptionGlyph { Menu, Minimize, Maximize, Restore, Close, Help };

void DrawCaptionGlyph(Canvas& c, CaptionGlyph glyph, const Rgb& ink) {
  const double cx = c.Width() / 2.0;
  const double cy = c.Height() / 2.0;
  switch (glyph) {
    case CaptionGlyph::Menu:
      for (int i = -1; i <= 1; ++i) {
        c.Line(cx - 7, cy + i * 5, cx + 7, cy + i * 5, 1.6, ink);
      }
      break;
    case CaptionGlyph::Minimize:
      c.Line(cx - 6, cy + 0.5, cx + 6, cy + 0.5, 1.6, ink);
      break;
    case CaptionGlyph::Maximize:
      c.StrokeRoundedRect(cx - 6, cy - 6, 12, 12, 2, 1.5, ink);
      break;
    case CaptionGlyph::Restore:
      c.StrokeRoundedRect(cx - 6, cy - 3, 9, 9, 1.5, 1.5, ink);
      c.Polyline(
          {cx - 3, cy - 4.5, cx - 3, cy - 6, cx + 6, cy - 6, cx + 6, cy + 3, cx + 4.5, cy + 3}, 1.5,
          ink);
      break;
    case CaptionGlyph::Close:
      CrossMark(c, cx, cy, 10, 1.6, ink);
      break;
    case CaptionGlyph::Help:
      c.StrokeCircle(cx, cy, 8, 1.5, ink);
      c.TextCentred("?", cx - 8, cy - 8.5, 16, 16, 12, Weight::Bold, ink);
      break;
  }
}

// Caption buttons, opaque on their caption band, in the order normal, over, click, disable.
void CaptionButtonSet(Output& out, int firstId, CaptionGlyph glyph, const Rgb& band, int width,
                      int height, bool danger) {
  const Rgb plates[] = {band, danger ? kDanger : Rgb(0x2E3752),
                        danger ? kDangerPressed : Rgb(0x252C43), band};
  const Rgb inks[] = {Rgb(0x8E97C6), kWhite, danger ? Rgb(0xFFE3E4) : kAccentLight, Rgb(0x464E6C)};
  for (int state = 0; state < 4; ++state) {
    Canvas c(width, height);
    c.Clear(band);
    if (state == 1 || state == 2) {
      c.FillRoundedRect(2, 2, width - 4, height - 4, 5, plates[state]);
    }
    DrawCaptionGlyph(c, glyph, inks[state]);
    Save(out, c, firstId + state);
  }
}

void CaptionButtons(Output& out) {
  // Main window caption (40 x 30): menu 560, minimize 564, maximize 568, restore 572,
  // close 576, help 580.
  CaptionButtonSet(out, 560, CaptionGlyph::Menu, kMainCaption, 40, 30, false);
  CaptionButtonSet(out, 564, CaptionGlyph::Minimize, kMainCaption, 40, 30, false);
  CaptionButtonSet(out, 568, CaptionGlyph::Maximize, kMainCaption, 40, 30, false);
  CaptionButtonSet(out, 572, CaptionGlyph::Restore, kMainCaption, 40, 30, false);
  CaptionButtonSet(out, 576, CaptionGlyph::Close, kMainCaption, 40, 30, true);
  CaptionButtonSet(out, 580, CaptionGlyph::Help, kMainCaption, 40, 30, false);

  // Pop-up dialogs always use 550 (normal), 549 (over) and 551 (click) for their close button.
  const Rgb band = kPopCaption;
  const int ids[] = {550, 549, 551};
  const Rgb plates[] = {band, kDanger, kDangerPressed};
  const Rgb inks[] = {Rgb(0x8E97C6), kWhite, Rgb(0xFFE3E4)};
  for (int state = 0; state < 3; ++state) {
    Canvas c(36, 30);
    c.Clear(band);
    if (state > 0) {
      c.FillRoundedRect(2, 2, 32, 26, 5, plates[state]);
    }
    CrossMark(c, 18, 15, 10, 1.6, inks[state]);
    Save(out, c, ids[state]);
  }
}

// Menu entry icons, 13 x 13 on the menu's white: about 590, help 591, update check 592.
void MenuIcons(Output& out) {
  const Rgb ink = kAccentDark;
  Canvas about(13, 13);
  about.Clear(kWhite);
  about.StrokeCircle(6.5, 6.5, 5.6, 1.2, ink);
  about.FillCircle(6.5, 3.9, 0.9, ink);
  about.Line(6.5, 5.9, 6.5, 9.4, 1.4, ink);
  Save(out, about, 590);

  Canvas help(13, 13);
  help.Clear(kWhite);
  help.StrokeCircle(6.5, 6.5, 5.6, 1.2, ink);
  help.TextCentred("?", 1, 0.5, 11, 11, 9, Weight::Bold, ink);
  Save(out, help, 591);

  Canvas update(13, 13);
  update.Clear(kWhite);
  cairo_new_path(update.Cr());
  cairo_arc(update.Cr(), 6.5, 6.5, 4.6, -M_PI * 0.35, M_PI * 1.45);
  update.SetSource(ink);
  cairo_set_line_width(update.Cr(), 1.4);
  cairo_stroke(update.Cr());
  update.Polyline({8.4, 0.9, 10.2, 2.9, 7.6, 3.9}, 1.3, ink);
  Save(out, update, 592);
}

// 1008: the scroll bar skin, 9 x 3 cells of 17 pixels. Columns 0-3 vertical (up, down, thumb,
// track), 4-7 horizontal (left, right, thumb, track), 8 unused; rows normal, hot, pressed.
// The thumb's first and last 3 pixels along the bar are its end caps and the rest is tiled, so
// its middle is the same on every line.
void ScrollBarSkin(Output& out) {
  const int cell = 17;
  const Rgb track = Rgb(0x151A22);
  const Rgb trackRows[] = {track, Rgb(0x181E28), Rgb(0x131820)};
  const Rgb thumbs[] = {Rgb(0x3D4862), Rgb(0x56638A), kAccent};
  const Rgb arrowPlates[] = {track, Rgb(0x28304A), kAccentPressed};
  const Rgb arrowInks[] = {Rgb(0x6E78A0), kGlyphHover, kWhite};
  Canvas c(9 * cell, 3 * cell);
  c.Clear(track);
  for (int row = 0; row < 3; ++row) {
    const double y = row * cell;
    for (int column = 0; column < 9; ++column) {
      const double x = column * cell;
      const bool vertical = column < 4;
      const int part = column % 4;
      cairo_rectangle(c.Cr(), x, y, cell, cell);
      c.SetSource(column == 8 ? track : trackRows[row]);
      cairo_fill(c.Cr());
      if (column == 8) {
        continue;
      }
      if (part == 0 || part == 1) {
        if (row > 0) {
          c.FillRoundedRect(x + 2, y + 2, cell - 4, cell - 4, 3, arrowPlates[row]);
        }
        const double cx = x + cell / 2.0;
        const double cy = y + cell / 2.0;
        const double d = part == 0 ? -1 : 1;  // towards the start or the end of the bar
        if (vertical) {
          c.Polyline({cx - 3.5, cy - d * 1.8, cx, cy + d * 1.8, cx + 3.5, cy - d * 1.8}, 1.5,
                     arrowInks[row]);
        } else {
          c.Polyline({cx - d * 1.8, cy - 3.5, cx + d * 1.8, cy, cx - d * 1.8, cy + 3.5}, 1.5,
                     arrowInks[row]);
        }
      } else if (part == 2) {
        // Caps of radius 3 along the bar; straight, uniform sides in the middle.
        cairo_rectangle(c.Cr(), x, y, cell, cell);
        c.SetSource(trackRows[0]);
        cairo_fill(c.Cr());
        if (vertical) {
          c.FillRoundedRect(x + 5, y, 7, cell, 3, thumbs[row]);
        } else {
          c.FillRoundedRect(x, y + 5, cell, 7, 3, thumbs[row]);
        }
      } else {
        // The track: a faint groove in the middle.
        if (vertical) {
          cairo_rectangle(c.Cr(), x + 8, y, 1, cell);
        } else {
          cairo_rectangle(c.Cr(), x, y + 8, cell, 1);
        }
        c.SetSource(kWhite.WithAlpha(0.035));
        cairo_fill(c.Cr());
      }
    }
  }
  Save(out, c, 1008);
}

}  // namespace

void DrawProgramIconTo(Canvas& c) {
  DrawProgramIcon(c);
}

void DrawBitmaps(Output& out) {
  Canvas icon(256, 256);
  DrawProgramIcon(icon);
  Save(out, icon, 128);
  CheckBoxes(out);
  PushButtons(out);
  UpdateSpinnerStrip(out);
  QuestionBadge(out);
  CaptionButtons(out);
  MenuIcons(out);
  ScrollBarSkin(out);
}

}  // namespace zzgen
