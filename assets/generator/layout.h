// Positions that the pictures and Resource.xml share. The home page draws its scan button, the
// progress frames, the drive and folder icons and the texts at fixed places around one centre;
// the pictures are sized so that all of them sit on that centre.
#pragma once

namespace zzgen::layout {

// Centre of the scan button and of the progress ring, in home page pixels.
constexpr int kRingCentreX = 507;
constexpr int kRingCentreY = 195;
// Item 104 (the scan button) has its top-left here; "scan_a.png" is drawn there and the progress
// frames at (+4, +10).
constexpr int kScanItemLeft = kRingCentreX - 134;
constexpr int kScanItemTop = kRingCentreY - 140;
constexpr int kScanButtonWidth = 268;
constexpr int kScanButtonHeight = 280;
constexpr int kProgressSize = 260;  // frames are drawn at (item left + 4, item top + 10)
// The drive or folder icon is drawn at (454, 139) and the location text is centred on x 506.5.
constexpr int kIconWidth = 105;
constexpr int kDiskIconHeight = 72;
constexpr int kFolderIconHeight = 67;  // the page adds 5 below a folder icon

// The home page background covers the whole page.
constexpr int kPageWidth = 1000;
constexpr int kPageHeight = 610;
// Below this line the background is flat kHomeBase, so the option buttons' fill matches it.
constexpr int kFlatFromY = 460;

// "index_text.png" is drawn at (150, page bottom - 205) and centred on the ring.
constexpr int kTitleWidth = 2 * (kRingCentreX - 150);
constexpr int kTitleHeight = 60;

}  // namespace zzgen::layout
