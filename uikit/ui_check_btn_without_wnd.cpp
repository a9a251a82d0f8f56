/*
 * Builds and draws an entry of a light list. CreateFromXml reads two caption keys and up to four
 * box pictures, filling the unchecked and checked boxes with the shared pictures 193 and 195 when
 * they are not given. Draw paints the hover or radio highlight, the "over" picture, the box and
 * both captions. A press toggles the entry at once and posts (id, 0). ReloadCaption translates
 * both captions again.
 */
#include "uikit/ui_check_btn_without_wnd.h"

#include "platform/ui/device_context.h"
#include "uikit/skin_attributes.h"
#include "uikit/skin_resources.h"

namespace UiCtrl {

namespace {

constexpr int32_t kPadding = 4;
constexpr ui::ColorRef kTextOnLight = 0x1C212B;
constexpr ui::ColorRef kTextOnDark = 0xC9CEEE;

// An id of 0 yields null, so the shared fallback pictures can take its place.
std::shared_ptr<const ui::Image> Bitmap(int32_t id) {
  if (id == 0) return nullptr;
  return SkinResources::Instance().LoadBitmapResource(SkinResources::kBitmapType, id);
}

}  // namespace

bool UiCheckBtnWithoutWnd::CreateFromXml(ui::WindowHandle newOwner, int32_t newId,
                                         const ui::Rect& newRect,
                                         const tinyxml2::XMLElement& element) {
  UiItem::CreateFromXml(newOwner, newId, newRect, element);
  SkinResources& skin = SkinResources::Instance();
  captionKey = ReadTextAttribute(element, "caption1");
  shownCaption = skin.TranslateCaption(captionKey);
  secondCaptionKey = ReadTextAttribute(element, "caption2");
  secondCaption = skin.TranslateCaption(secondCaptionKey);
  overPicture = Bitmap(ReadIntAttribute(element, "over"));
  uncheckedPicture = Bitmap(ReadIntAttribute(element, "normal"));
  radio = ReadIntAttribute(element, "radio") != 0;
  root = ReadIntAttribute(element, "root");
  // Without "bUser", the checked box is always 195 and there is no disabled picture, so a disabled
  // entry shows the box for its check state.
  if (ReadIntAttribute(element, "bUser") != 0) {
    checkedPicture = Bitmap(ReadIntAttribute(element, "press"));
    disabledPicture = Bitmap(ReadIntAttribute(element, "disable"));
  }
  if (!uncheckedPicture) uncheckedPicture = Bitmap(193);
  if (!checkedPicture) checkedPicture = Bitmap(195);
  return true;
}

void UiCheckBtnWithoutWnd::Draw(ui::DeviceContext& dc) {
  if (!visible) return;
  bool hovered = state == ItemState::Over;
  // A lit entry gets a fill and frame, and its text switches to the dark colour.
  bool lit = hovered || (radio && checked);
  if (lit) {
    dc.FillRect(rect, hovered ? kHoverFill : kRadioFill);
    dc.FrameRect(rect, hovered ? kHoverFrame : kRadioFrame);
  }

  // The disabled picture wins only when one exists; otherwise the check state chooses the box.
  const ui::Image* box = !enabled && disabledPicture ? disabledPicture.get()
                         : checked                   ? checkedPicture.get()
                                                     : uncheckedPicture.get();
  // A null box has a zero size, so the box rect collapses and the text starts 8 pixels past the
  // left padding.
  ui::Size size = box ? box->GetSize() : ui::Size{};
  // The box is centred vertically: in a 30-pixel row a 13-pixel box starts 8 pixels down (integer
  // division).
  ui::Rect boxRect = ui::Rect::FromSize(
      {rect.left + kPadding, rect.top + (rect.Height() - size.height) / 2}, size);
  // The "over" picture is drawn first, so the box stays on top of it.
  if (hovered && overPicture) {
    ui::Size overSize = overPicture->GetSize();
    ui::Rect overRect = ui::Rect::FromSize(
        {rect.left + kPadding, rect.top + (rect.Height() - overSize.height) / 2}, overSize);
    SkinResources::DrawPicture(&dc, overPicture.get(), overRect.left, overRect.top, overRect.right,
                               overRect.bottom, 0);
  }
  SkinResources::DrawPicture(&dc, box, boxRect.left, boxRect.top, boxRect.right, boxRect.bottom,
                             kKeyColor);

  SkinResources& skin = SkinResources::Instance();
  ui::ColorRef textColor = lit ? kTextOnLight : kTextOnDark;
  ui::Rect textRect{boxRect.right + 2 * kPadding, rect.top, rect.right - kPadding, rect.bottom};
  uint32_t format = ui::DT_VCENTER | ui::DT_SINGLELINE | ui::DT_END_ELLIPSIS;
  // Both captions share one rect: the second is drawn right-aligned at size 14, then the first
  // left-aligned at size 16.
  skin.DrawSkinText(dc, secondCaption, textColor, 14, 400, textRect, format | ui::DT_RIGHT);
  skin.DrawSkinText(dc, shownCaption, textColor, 16, 400, textRect, format);
}

void UiCheckBtnWithoutWnd::OnMouseLBtnDown(ui::WParam, ui::Point) {
  checked = !checked;
  // The toggle happens on press, wherever in the item it lands.
  PostCommand(0);
}

bool UiCheckBtnWithoutWnd::ReloadCaption() {
  SkinResources& skin = SkinResources::Instance();
  secondCaption = skin.TranslateCaption(secondCaptionKey);
  // Reports a change whenever there is a second caption key, even when the first caption is
  // unchanged.
  return TranslateAgain() || !secondCaptionKey.empty();
}

}  // namespace UiCtrl
