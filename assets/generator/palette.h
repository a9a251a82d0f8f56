// The program's palette. The code draws with the window fills, frames and text colours below
// (written there as 0x00BBGGRR colour values); the pictures use the same colours so that they sit
// on those fills without seams. Change a colour here and run `regenerate-assets`.
#pragma once

#include "canvas.h"

namespace zzgen::palette {

// Fills the code draws.
constexpr Rgb kPageFill = FromColorRef(0x1C1A17);     // skinned page windows
constexpr Rgb kMainCaption = FromColorRef(0x32241D);  // main window caption band
constexpr Rgb kMainFrame = FromColorRef(0x5E4235);
constexpr Rgb kMainTitle = FromColorRef(0x8E6059);
constexpr Rgb kPopCaption = FromColorRef(0x2B1E17);  // pop-up dialog caption band
constexpr Rgb kPopFrame = FromColorRef(0x41332B);
constexpr Rgb kPopAccent = FromColorRef(0xF74E4B);  // accent line under a pop-up caption
constexpr Rgb kPopTitle = FromColorRef(0xB17E70);
constexpr Rgb kDialogBody = FromColorRef(0x2B1F18);  // message box, wait tip, update check
constexpr Rgb kDialogBand = FromColorRef(0x261B15);  // bottom band of the finish dialogs
constexpr Rgb kNotFoundBody = FromColorRef(0x271F1A);
constexpr Rgb kNotFoundBand = FromColorRef(0x201915);  // also the folder picker's body
constexpr Rgb kResultsFill = FromColorRef(0x2E241E);   // results page background
constexpr Rgb kResultsHeading = FromColorRef(0x281F1A);
constexpr Rgb kResultsColumn = FromColorRef(0x2B211C);  // left column, chart background
constexpr Rgb kResultsLine = FromColorRef(0x3A2E28);
constexpr Rgb kTreeBandA = FromColorRef(0x241C17);
constexpr Rgb kTreeBandB = FromColorRef(0x2B211C);
constexpr Rgb kTreeHover = FromColorRef(0x4F221E);
constexpr Rgb kDropDownFill = FromColorRef(0x48382F);   // drop-down windows
constexpr Rgb kDialogSurface = FromColorRef(0x352B25);  // filter dialogs' inner panels

// Text colours the code draws.
constexpr Rgb kMessageText = FromColorRef(0xDBBAAF);
constexpr Rgb kHeaderText = FromColorRef(0xF6C5C4);
constexpr Rgb kSecondText = FromColorRef(0xB0887E);
constexpr Rgb kFileText = FromColorRef(0xDB9D94);
constexpr Rgb kCountText = FromColorRef(0xEE7775);
constexpr Rgb kLocationText = FromColorRef(0xD1897F);
constexpr Rgb kSummaryText = FromColorRef(0xA27A70);
constexpr Rgb kScanLabel = FromColorRef(0xFF8B89);
constexpr Rgb kScanPercent = FromColorRef(0xAC5654);
constexpr Rgb kScanCount = FromColorRef(0xC17E6C);
constexpr Rgb kTipText = FromColorRef(0xF6C5C5);
constexpr Rgb kFinishText = FromColorRef(0xF1CDC2);
constexpr Rgb kTrashHighlight = FromColorRef(0x5388FF);

// Category colours of the ring chart: 1 Photo, 2 Video, 3 OfficeDoc, 4 Music, 5 Other.
constexpr Rgb kPhoto = FromColorRef(0xF53A58);
constexpr Rgb kVideo = FromColorRef(0x03A6F2);
constexpr Rgb kDocument = FromColorRef(0x75B200);
constexpr Rgb kMusic = FromColorRef(0xFF6C00);
constexpr Rgb kOther = FromColorRef(0xE99400);

// Our own: the accent the pictures build on (the pop-up accent line), and the control surfaces.
constexpr Rgb kAccent = Rgb(0x5B5EF7);
constexpr Rgb kAccentLight = Rgb(0x7C7FFA);
constexpr Rgb kAccentDark = Rgb(0x4346D8);
constexpr Rgb kAccentPressed = Rgb(0x3A3DC0);
constexpr Rgb kControl = Rgb(0x283044);  // secondary buttons, boxes
constexpr Rgb kControlHover = Rgb(0x323C55);
constexpr Rgb kControlPressed = Rgb(0x20273A);
constexpr Rgb kControlBorder = Rgb(0x3D4862);
constexpr Rgb kControlBorderHover = Rgb(0x56638A);
constexpr Rgb kDisabled = Rgb(0x262B36);
constexpr Rgb kDisabledBorder = Rgb(0x30364A);
constexpr Rgb kGlyph = Rgb(0x9AA5D6);  // glyphs on controls
constexpr Rgb kGlyphHover = Rgb(0xD2D6F8);
constexpr Rgb kDanger = Rgb(0xE5484D);
constexpr Rgb kDangerPressed = Rgb(0xC23A3F);
constexpr Rgb kWhite = Rgb(0xFFFFFF);
constexpr Rgb kHomeBase = kResultsColumn;  // the home page background and its items' fill

}  // namespace zzgen::palette
