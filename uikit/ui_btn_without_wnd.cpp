/*
 * Draws and drives the skinned push button. Each constructor reloads the two process-wide shared
 * picture sets for its own style. CreateFromXml reads the button's own pictures, state colours and
 * caption. Draw picks a picture for the current state, slices it across wide buttons and centres
 * the caption over it. The shared sets and capWidth are file-level globals, so the last button
 * constructed and the first button drawn affect every other button. A release posts (id, 0) only
 * while the button is enabled.
 */
#include "uikit/ui_btn_without_wnd.h"

#include <algorithm>

#include "platform/ui/device_context.h"
#include "uikit/skin_attributes.h"
#include "uikit/skin_resources.h"

namespace UiCtrl {

namespace {

constexpr ui::ColorRef kWhite = 0xFFFFFF;
constexpr ui::ColorRef kDisabledText = 0xBEBEBE;
// The sliced drawing copies the first 25 and the last 5 pixels of the picture as its ends and
// repeats 20-pixel pieces between them.
constexpr int32_t kLeftEnd = 25;
constexpr int32_t kRightEnd = 5;
constexpr int32_t kPiece = 20;

// The two shared sets of every push button. Each constructor loads them for its own style, so
// the last button made decides them for all; the skin gives the twin ids the same pictures.
StateBitmaps sharedSetA;
StateBitmaps sharedSetB;
// Fixed by the first button drawn; 0 until then.
int32_t capWidth = 0;

// Overwrites both shared sets in place: styles 0 and 2 take the plain ids, and any other style
// takes the other ids. The fourth entry is the same id in both plain sets.
void LoadSharedSets(int32_t style) {
  static constexpr int32_t kPlainA[4] = {204, 203, 205, 202};
  static constexpr int32_t kPlainB[4] = {200, 199, 201, 202};
  static constexpr int32_t kOtherA[4] = {385, 384, 386, 383};
  static constexpr int32_t kOtherB[4] = {532, 531, 533, 530};
  bool plain = style == 0 || style == 2;
  const int32_t* idsA = plain ? kPlainA : kOtherA;
  const int32_t* idsB = plain ? kPlainB : kOtherB;
  SkinResources& skin = SkinResources::Instance();
  for (size_t i = 0; i < 4; ++i) {
    sharedSetA[i] = skin.LoadBitmapResource(SkinResources::kBitmapType, idsA[i]);
    sharedSetB[i] = skin.LoadBitmapResource(SkinResources::kBitmapType, idsB[i]);
  }
}

}  // namespace

UiBtnWithoutWnd::UiBtnWithoutWnd(int32_t style) : style(style) {
  LoadSharedSets(style);
}

int32_t UiBtnWithoutWnd::CapWidth() {
  return capWidth;
}

bool UiBtnWithoutWnd::CreateFromXml(ui::WindowHandle newOwner, int32_t newId,
                                    const ui::Rect& newRect, const tinyxml2::XMLElement& element) {
  UiItem::CreateFromXml(newOwner, newId, newRect, element);
  TranslateCaptionKey(element);
  // Own pictures are loaded only when both "normal" and "over" are non-zero. Otherwise ownPictures
  // stays empty and StatePicture falls back to the shared sets.
  if (ReadIntAttribute(element, "normal") != 0 && ReadIntAttribute(element, "over") != 0) {
    ownPictures = LoadStateBitmaps(element);
  }
  static constexpr const char* kColors[4] = {"nColor", "hColor", "pColor", "dColor"};
  // A colour of 0 means "none": Draw then uses white, and a non-zero "nColor" also moves the
  // caption.
  for (size_t i = 0; i < stateColors.size(); ++i) {
    stateColors[i] = static_cast<ui::ColorRef>(ReadIntAttribute(element, kColors[i]));
  }
  return true;
}

// A disabled style-0 button always uses set A, even when it has its own pictures. Otherwise a
// missing own picture falls back to set B for style 1 and to set A for every other style.
const ui::Image* UiBtnWithoutWnd::StatePicture() const {
  auto index = static_cast<size_t>(state);
  if (style == 0 && state == ItemState::Disable) return sharedSetA[index].get();
  if (ownPictures[index]) return ownPictures[index].get();
  return (style == 1 ? sharedSetB : sharedSetA)[index].get();
}

void UiBtnWithoutWnd::Draw(ui::DeviceContext& dc) {
  if (!visible) return;
  // A disabled button is forced into the Disable state before the index is taken, so its picture
  // and text colour both match that state.
  if (!enabled) state = ItemState::Disable;
  auto index = static_cast<size_t>(state);
  ui::ColorRef textColor;
  int32_t weight;
  if (style == 1) {
    textColor = state == ItemState::Disable ? kDisabledText : kWhite;
    weight = 600;
  } else {
    textColor = stateColors[index] != 0 ? stateColors[index] : kWhite;
    weight = 500;
  }
  // capWidth is shared by the whole process: the first button drawn fixes it from its own style,
  // and later buttons of other styles reuse that width. For example, if a style-0 button draws
  // first, capWidth becomes 80, and a style-1 button drawn later also slices with 80.
  if (capWidth == 0) capWidth = style == 1 ? 110 : style == 2 ? 120 : 80;

  if (const ui::Image* picture = StatePicture()) {
    // With capWidth 80, a 97-pixel-wide button is sliced and a 96-pixel-wide one is drawn whole
    // into its rect. Style 2 is never sliced.
    if (rect.Width() > capWidth + 16 && style != 2) {
      DrawSliced(dc, *picture, capWidth);
    } else {
      SkinResources::DrawPicture(&dc, picture, rect.left, rect.top, rect.right, rect.bottom, 0);
    }
  }

  ui::Rect textRect = rect;
  // A non-zero normal colour moves the text rect's left edge 20 pixels right, so the centred
  // caption shifts 10 pixels.
  if (stateColors[0] != 0) textRect.left += 20;
  SkinResources::Instance().DrawSkinText(dc, shownCaption, textColor, style == 2 ? 30 : 16, weight,
                                         textRect,
                                         ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE);
}

// Renders the picture into a cap × height surface, then blends three parts from it: its first 25
// columns on the left, repeated copies of columns 25 to 45 across the middle, and its last 5
// columns on the right. For a 200-wide rect, the middle runs from offset 25 to 195 as eight
// 20-pixel pieces and one 10-pixel piece.
void UiBtnWithoutWnd::DrawSliced(ui::DeviceContext& dc, const ui::Image& picture,
                                 int32_t cap) const {
  int32_t height = rect.Height();
  // Starts transparent: the pictures have transparent rounded corners, which must stay so.
  ui::Surface piece(cap, height);
  ui::DeviceContext pieceDc(piece);
  pieceDc.DrawImage(picture, ui::Rect{0, 0, cap, height});
  dc.AlphaBlend({rect.left, rect.top, rect.left + kLeftEnd, rect.bottom}, pieceDc,
                {0, 0, kLeftEnd, height});
  for (int32_t x = rect.left + kLeftEnd; x < rect.right - kRightEnd; x += kPiece) {
    // The last middle piece is cut short so it stops where the right end begins.
    int32_t width = std::min(kPiece, rect.right - kRightEnd - x);
    dc.AlphaBlend({x, rect.top, x + width, rect.bottom}, pieceDc,
                  {kLeftEnd, 0, kLeftEnd + width, height});
  }
  dc.AlphaBlend({rect.right - kRightEnd, rect.top, rect.right, rect.bottom}, pieceDc,
                {cap - kRightEnd, 0, cap, height});
}

void UiBtnWithoutWnd::OnMouseLBtnUp(ui::WParam, ui::Point) {
  // Posts wherever the release happens; no hit test on the point.
  if (enabled) PostCommand(0);
}

bool UiBtnWithoutWnd::ReloadCaption() {
  return TranslateAgain();
}

}  // namespace UiCtrl
