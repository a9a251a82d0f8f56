// Small vector glyphs shared by the pictures: category icons, folder, drive, magnifier, marks.
// Each draws into the box (x, y, size, size) of the canvas.
#pragma once

#include "canvas.h"

namespace zzgen {

void CheckMark(Canvas& c, double x, double y, double size, double lineWidth, const Rgb& colour);
void ChevronRight(Canvas& c, double cx, double cy, double size, double lineWidth,
                  const Rgb& colour);
void ChevronDown(Canvas& c, double cx, double cy, double size, double lineWidth, const Rgb& colour);
void CrossMark(Canvas& c, double cx, double cy, double size, double lineWidth, const Rgb& colour);
void Magnifier(Canvas& c, double cx, double cy, double size, double lineWidth, const Rgb& colour);
void OpenExternal(Canvas& c, double cx, double cy, double size, double lineWidth,
                  const Rgb& colour);

// A round badge: a soft glow, a disc in `colour` and a light-to-dark sheen (the message icons).
void Badge(Canvas& c, double cx, double cy, double radius, const Rgb& colour);

enum class Category { Photo, Video, Document, Music, Other };
// A rounded tile in the category colour with a white symbol.
void CategoryTile(Canvas& c, double x, double y, double size, Category category);
Rgb CategoryColour(Category category);

// A folder in the accent colours, `w` wide and `h` high.
void Folder(Canvas& c, double x, double y, double w, double h);
// A drive: a slab with a front panel and a light.
void Drive(Canvas& c, double x, double y, double w, double h);

}  // namespace zzgen
