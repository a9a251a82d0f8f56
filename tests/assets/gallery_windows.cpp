#include "gallery_windows.h"

#include <tinyxml2.h>

#include "platform/ui/device_context.h"
#include "platform/ui/text_format.h"
#include "uikit/format_translated.h"
#include "uikit/skin_attributes.h"
#include "uikit/skin_resources.h"

namespace gallery {
namespace {

using ui::DeviceContext;
using ui::Rect;

SkinResources& Skin() {
  return SkinResources::Instance();
}
std::string T(std::string_view key) {
  return Skin().TranslateCaption(key);
}

// One entry of a drop-down, as the element writes it.
class DropEntry : public UiCtrl::UiItem {
 public:
  bool CreateFromXml(ui::WindowHandle newOwner, int32_t newId, const Rect& newRect,
                     const tinyxml2::XMLElement& element) override {
    owner = newOwner;
    id = newId;
    rect = newRect;
    color = UiCtrl::ReadHexColorAttribute(element, "color");
    hoverColor = UiCtrl::ReadHexColorAttribute(element, "Hovercolor");
    brush = UiCtrl::ReadHexColorAttribute(element, "BrushColor");
    hoverBrush = UiCtrl::ReadHexColorAttribute(element, "BrushColorHover");
    fontSize = UiCtrl::ReadIntAttribute(element, "FontSize", 14);
    checkImage = SkinResources::LoadSkinImageFile(UiCtrl::ReadTextAttribute(element, "checkImg"));
    uncheckImage =
        SkinResources::LoadSkinImageFile(UiCtrl::ReadTextAttribute(element, "nocheckImg"));
    TranslateCaptionKey(element);
    return true;
  }

  void Draw(DeviceContext& dc) override {
    bool hovered = state == UiCtrl::ItemState::Over;
    dc.FillRect(rect, hovered ? hoverBrush : brush);
    const ui::Image& mark = checked ? checkImage : uncheckImage;
    if (mark.IsValid()) {
      SkinResources::DrawSkinImage(mark, dc, rect.left + 8,
                                   rect.top + (rect.Height() - mark.Height()) / 2);
    }
    Skin().DrawSkinText(dc, shownCaption, hovered ? hoverColor : color, fontSize, 400,
                        {rect.left + 30, rect.top, rect.right - 6, rect.bottom},
                        ui::DT_VCENTER | ui::DT_SINGLELINE | ui::DT_END_ELLIPSIS);
  }

  bool checked = false;

 private:
  ui::ColorRef color = 0;
  ui::ColorRef hoverColor = 0;
  ui::ColorRef brush = 0;
  ui::ColorRef hoverBrush = 0;
  int32_t fontSize = 14;
  ui::Image checkImage;
  ui::Image uncheckImage;
};

}  // namespace

// --- HomePage ---

void HomePage::OnCreateItems() {
  background = SkinResources::LoadSkinImageFile("index_bg.png");
  title = SkinResources::LoadSkinImageFile("index_text.png");
  locationIcon = SkinResources::LoadSkinImageFile(mode == Mode::ScanningDrive ? "icon_disk.png"
                                                                              : "icon_forder.png");
  scanButton = SkinResources::LoadSkinImageFile("scan_a.png");
  progressFrame = SkinResources::LoadSkinImageFile("progress12.png");
  bool scanning = mode != Mode::Idle;
  for (int32_t id : {100, 101, 103}) ShowItem(id, !scanning);
  ShowItem(102, false);
  ShowItem(106, scanning);
}

void HomePage::DrawForeground(DeviceContext& dc) {
  Rect client = ui::GetClientRect(Handle());
  SkinResources::DrawSkinImage(background, dc, client.left, client.top);
  Rect scan = ItemRect(104);
  if (mode == Mode::Idle) {
    SkinResources::DrawSkinImage(title, dc, client.left + 150, client.bottom - 205);
    for (int32_t id : {100, 101, 102, 103}) DrawItem(id, dc);
    SkinResources::DrawSkinImage(scanButton, dc, scan.left, scan.top);
    return;
  }
  SkinResources::DrawSkinImage(progressFrame, dc, scan.left + 4, scan.top + 10);
  SkinResources::DrawSkinImage(locationIcon, dc, 454, 139);
  bool drive = mode == Mode::ScanningDrive;
  int32_t y = 139 + locationIcon.Height() + (drive ? 0 : 5) + 24;
  std::string label = drive ? FormatTranslated(T("Localdisk"), "D") : std::string("Pictures");
  constexpr uint32_t kCentredLine = ui::DT_END_ELLIPSIS | ui::DT_VCENTER | ui::DT_CENTER;
  Skin().DrawSkinText(dc, label, 0xFF8B89, 18, 400, {434, y - 24, 579, y}, kCentredLine);
  Skin().DrawSkinText(dc, FormatTranslated(T("Scanning"), 37.4), 0xAC5654, 16, 400,
                      {427, y - 3, 579, y + 17}, kCentredLine);
  Skin().DrawSkinText(dc, FormatTranslated(T("Analysis"), int32_t{2871}), 0xC17E6C, 20, 400,
                      {client.left, 408, client.right, 428}, ui::DT_VCENTER | ui::DT_CENTER);
  DrawItem(106, dc);
}

// --- DropDown ---

ui::Size DropDown::SkinSize() const {
  const tinyxml2::XMLElement* window = SkinElement();
  const tinyxml2::XMLElement* size = window ? window->FirstChildElement() : nullptr;
  if (!size) return {};
  return {UiCtrl::ReadIntAttribute(*size, "width"), UiCtrl::ReadIntAttribute(*size, "height")};
}

std::unique_ptr<UiCtrl::UiItem> DropDown::CreateItem(int32_t type, int32_t style) {
  if (type == 1) return std::make_unique<DropEntry>();
  return UiSdkWndBase::CreateItem(type, style);
}

void DropDown::SetChecked(int32_t id) {
  for (const auto& [entryId, entry] : Items()) {
    if (auto* dropEntry = dynamic_cast<DropEntry*>(entry.get())) dropEntry->checked = entryId == id;
  }
}

void DropDown::DrawBackground(DeviceContext& dc) {
  dc.FillRect(ui::GetClientRect(Handle()), kFill);
}

// --- Dialog ---

bool Dialog::OnInitDialog() {
  bool result = HomeBaseDialog::OnInitDialog();
  LayoutFromSkin(element);
  ui::SetWindowText(Handle(), title);
  if (init) init(*this);
  return result;
}

void Dialog::DrawClient(DeviceContext& dc, const Rect& client) {
  HomeBaseDialog::DrawClient(dc, client);
  if (paint) paint(*this, dc, client);
}

}  // namespace gallery
