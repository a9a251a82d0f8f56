// Gallery-only stand-ins for the program's pages, drop-downs and dialogs that are not built yet.
// Each one is made the way the real window will be (UiSdkWndBase names its skin element and
// Create lays it out through CreateItemsFromXml; a dialog calls LayoutFromSkin) and draws, with
// the toolkit's own calls, what the finished window draws beyond its items, with sample data.
// When a real window lands, the gallery shows it instead and its stand-in goes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/image.h"
#include "uikit/home_base_dialog.h"
#include "uikit/ui_item.h"
#include "uikit/ui_sdk_wnd_base.h"

namespace gallery {

// A pop-up dialog laid out from its skin element, titled, with its body drawn by `paint` and
// any controls made by `init` (both in client coordinates).
class Dialog : public HomeBaseDialog {
 public:
  using Paint = std::function<void(Dialog&, ui::DeviceContext&, const ui::Rect&)>;
  using Init = std::function<void(Dialog&)>;

  Dialog(std::string element, std::string title, Accent accent, Paint paint, Init init = {})
      : HomeBaseDialog(kPopupTemplate, {}, accent),
        element(std::move(element)),
        title(std::move(title)),
        paint(std::move(paint)),
        init(std::move(init)) {}

  // The rectangle of a part the dialog draws itself (a child element without an id).
  ui::Rect Part(std::string_view part) const { return SkinPartRect(element, part, {}); }

 protected:
  bool OnInitDialog() override;
  void DrawClient(ui::DeviceContext& dc, const ui::Rect& client) override;

 private:
  std::string element;
  std::string title;
  Paint paint;
  Init init;
};

}  // namespace gallery
