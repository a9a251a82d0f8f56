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

}  // namespace

// --- ResultsPage ---

namespace {

constexpr Rect kFrame{30, 18, 970, 538};
constexpr Rect kRightHeading{336, 28, 970, 48};
constexpr Rect kLeftColumn{32, 49, 337, 538};
constexpr Rect kList{338, 49, 970, 537};
constexpr ui::ColorRef kLineColor = 0x3A2E28;

}  // namespace

void ResultsPage::OnCreateItems() {
  tips = SkinResources::LoadSkinImageFile("tips.png");
  // After auto-select: the unselect button in place of the auto-select button.
  ShowItem(101, true);
  ShowItem(104, false);
  const struct {
    int32_t id;
    const char* name;
    int32_t files;
    const char* size;
  } tabs[] = {{105, "PhotoTab", 1284, "2.71 GB"},
              {106, "VideoTab", 36, "14.82 GB"},
              {107, "OfficeDocTab", 412, "386.40 MB"},
              {108, "MusicTab", 0, "0 KB"},
              {109, "OtherTab", 58, "1.07 GB"}};
  for (const auto& tab : tabs) {
    if (UiCtrl::UiItem* item = GetItem(tab.id)) {
      item->SetShownCaption(
          FormatTranslated("%s (%d %s - %s)", T(tab.name), tab.files, T("Items"), tab.size));
    }
  }
  if (UiCtrl::UiItem* filter = GetItem(103)) {
    filter->SetShownCaption(FormatTranslated(T("FilterName"), T("AllFiles")));
  }
}

void ResultsPage::DrawBackground(DeviceContext& dc) {
  dc.FillRect(ui::GetClientRect(Handle()), 0x2E241E);
  dc.FillRect({kFrame.left + 1, kFrame.top + 1, kFrame.right - 1, kFrame.top + 32}, 0x281F1A);
  dc.FillRect(kLeftColumn, 0x2B211C);
  SkinResources::DrawSkinImage(tips, dc, kList.left + (kList.Width() - tips.Width()) / 2,
                               kList.top + (kList.Height() - tips.Height()) / 2);
}

void ResultsPage::DrawForeground(DeviceContext& dc) {
  dc.FrameRect(kFrame, kLineColor);
  dc.DrawLine({kFrame.left, 48}, {kFrame.right, 48}, kLineColor);
  dc.DrawLine({336, 18}, {336, 538}, kLineColor);
  Skin().DrawSkinText(dc, FormatTranslated(T("Location"), "Pictures"), 0xD1897F, 16, 400,
                      {kRightHeading.left + 13, 26, kRightHeading.right, 46},
                      ui::DT_VCENTER | ui::DT_SINGLELINE | ui::DT_END_ELLIPSIS);
  Rect unselect = ItemRect(101);
  Skin().DrawSkinText(dc, FormatTranslated(T("SelectItems"), "14.83 MB", int64_t{6}), 0xA27A70, 16,
                      400, {100, unselect.top + 10, unselect.left - 30, unselect.bottom},
                      ui::DT_RIGHT | ui::DT_VCENTER | ui::DT_SINGLELINE);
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
