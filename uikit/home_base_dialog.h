#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/color.h"
#include "platform/ui/dialog.h"
#include "platform/ui/image.h"
#include "uikit/skin_pictures.h"
#include "uikit/ui_item.h"
#include "uikit/ui_sdk_wnd_base.h"

// The base of every skinned dialog, the main window included: a borderless top-level window
// whose whole surface is drawn by the program. Its top kCaptionHeight pixels are the caption
// band with the title and the caption buttons of the skin element "HomeCaption" (main window)
// or "PopBaseCaption" (pop-ups); a one-pixel border runs round it; the rest is the client area.
//
// The client area is a child window of its own, ClientWindow(): the dialog's client items
// (LayoutFromSkin) and any control a dialog adds live there, in the client coordinates the skin
// file writes. Their commands and notifications reach the dialog's WindowProc. The caption band
// drags the window; its buttons send 133 (maximize), 136 (restore), 139 (minimize) and 148
// (close: a pop-up ends with 2). Escape and Enter never close a skinned dialog; F1 opens the
// translated "helpUrl". UI thread only.
//
// How a dialog is made (as KestMessageBox and CommonTipDlg are):
//
//   class NotFindFileDlg : public HomeBaseDialog {
//    public:
//     explicit NotFindFileDlg(ui::WindowHandle parent) : HomeBaseDialog(kPopupTemplate, parent) {}
//    protected:
//     bool OnInitDialog() override {
//       HomeBaseDialog::OnInitDialog();
//       LayoutFromSkin("NotFindFileDlg");  // client items and the window's size from the skin
//       return true;                       // then: GetClientItem(id), SkinPartRect(...)
//     }
//     ui::LResult WindowProc(uint32_t message, ui::WParam, ui::LParam) override;  // WM_COMMAND
//     void DrawClient(ui::DeviceContext& dc, const ui::Rect& client) override;    // the body
//   };
//   intptr_t result = dialog.DoModal();  // from a worker: RunModalOnUiThread
class HomeBaseDialog : public ui::Dialog {
 public:
  static constexpr int32_t kHomeTemplate = 102;
  static constexpr int32_t kPopupTemplate = 227;
  static constexpr int32_t kCaptionHeight = 38;
  static constexpr int32_t kBorder = 1;

  // Caption commands.
  static constexpr int32_t kMaximizeId = 133;
  static constexpr int32_t kRestoreId = 136;
  static constexpr int32_t kMinimizeId = 139;
  static constexpr int32_t kCloseId = 148;
  // The main window's restored size.
  static constexpr int32_t kRestoredWidth = 1000;
  static constexpr int32_t kRestoredHeight = 647;

  // Frame colours: main window, pop-up, and the pop-up's accent line under the caption.
  static constexpr ui::ColorRef kHomeFill = 0x32241D;
  static constexpr ui::ColorRef kHomeFrame = 0x5E4235;
  static constexpr ui::ColorRef kHomeTitle = 0x8E6059;
  static constexpr ui::ColorRef kPopupFill = 0x2B1E17;
  static constexpr ui::ColorRef kPopupFrame = 0x41332B;
  static constexpr ui::ColorRef kPopupTitle = 0xB17E70;
  static constexpr ui::ColorRef kAccent = 0xF74E4B;

  // A button of the caption band, drawn from four embedded pictures. Its rectangle is in window
  // coordinates; a button whose "Catalog" is "right" counts its left and right from the
  // window's right edge, so that it follows the window's width.
  class CaptionItem : public UiCtrl::UiItem {
   public:
    // Reads "normal", "over", "click", "disable" (bitmap ids), "show", "Catalog" and the
    // translated "caption".
    bool CreateFromXml(ui::WindowHandle owner, int32_t id, const ui::Rect& rect,
                       const tinyxml2::XMLElement& element) override;
    // The picture for the state scaled into the rectangle; a missing picture draws nothing.
    void Draw(ui::DeviceContext& dc) override;
    void SetState(UiCtrl::ItemState newState, ui::DeviceContext* dc) override;
    // Sends the command to the dialog when released over an enabled button.
    void OnMouseLBtnUp(ui::WParam keyFlags, ui::Point point) override;
    // The caption (the button's tooltip) translated again, stored as the item's text.
    bool ReloadCaption() override;

    // Pictures in state order (normal, over, click, disable); null entries draw nothing.
    void SetPictures(UiCtrl::StateBitmaps pictures) { this->pictures = std::move(pictures); }
    const std::string& Catalog() const { return catalog; }
    bool IsRightAnchored() const { return catalog == "right"; }
    // The rectangle as the skin writes it; Layout turns it into window coordinates.
    const ui::Rect& SkinRect() const { return skinRect; }
    void Layout(int32_t windowWidth);

   private:
    UiCtrl::StateBitmaps pictures;
    std::string catalog;
    ui::Rect skinRect;
  };

  // Whether a pop-up draws the accent line under its caption.
  enum class Accent { No, Yes };

  // `templateId` kHomeTemplate makes the main window, any other a pop-up; `parent` owns the
  // dialog while it runs.
  HomeBaseDialog(int32_t templateId, ui::WindowHandle parent = {}, Accent accent = Accent::No);
  ~HomeBaseDialog() override;

  using ui::Dialog::DoModal;
  // Runs the dialog owned by the parent given at construction.
  intptr_t DoModal() { return Dialog::DoModal(parent); }

  int32_t TemplateId() const { return templateId; }
  bool IsHome() const { return home; }
  bool IsMaximized() const { return maximized; }
  ui::WindowHandle Parent() const { return parent; }
  // The child window of the client area, null until the dialog runs.
  ui::WindowHandle ClientWindow() const;
  // The client area's rectangle in window coordinates.
  ui::Rect ClientArea() const;

  // The caption buttons and the client items by id; null when there is none.
  CaptionItem* GetCaptionItem(int32_t id) const;
  UiCtrl::UiItem* GetClientItem(int32_t id) const;
  const UiCtrl::ItemTable& CaptionItems() const;
  const UiCtrl::ItemTable& ClientItems() const;
  // Adds a client item the dialog makes itself (in client coordinates), replacing any of its
  // id; returns it, owned by the dialog.
  UiCtrl::UiItem* AddClientItem(std::unique_ptr<UiCtrl::UiItem> item);
  // Translates every caption button and client item again (after a language change) and
  // repaints.
  void ReloadCaptions();
  // Redraws the caption band (title and buttons).
  void RedrawCaption();

 protected:
  ui::CreateParams DialogParams() override;
  // Makes the caption band and the client area and builds the caption buttons.
  bool OnInitDialog() override;
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override;
  bool PreTranslateMessage(const ui::Message& message) override;

  // The layout step of a dialog: its client items from the skin element `elementName`, and
  // the window sized to the element's "width" and "height" (the whole window) when both are
  // given. -1 when the skin has no such element (the dialog keeps its size, without items).
  int32_t LayoutFromSkin(std::string_view elementName);
  // The rectangle of a child element of `elementName` (one without "id": a part the dialog
  // draws itself), or `fallback` when the skin lacks it.
  static ui::Rect SkinPartRect(std::string_view elementName, std::string_view part,
                               const ui::Rect& fallback);

  // Paints the client area (in client coordinates) before the client items are drawn; it is
  // filled with the frame's colour first. The base draws nothing more.
  virtual void DrawClient(ui::DeviceContext& dc, const ui::Rect& client);
  // Caption commands 133 to 148.
  virtual void OnCaptionCommand(int32_t id);
  enum class Tip { Hide, Show };
  enum class TipPlace { Below, Above };
  // Shows (or hides) the hint of a caption button under the mouse: `x` is the button's middle
  // and `y` its bottom (or top, with TipPlace::Above), in window coordinates. The base has no
  // tooltip and returns false.
  virtual bool ShowTrackingTip(int32_t x, int32_t y, Tip show, std::string_view text,
                               TipPlace place);
  // F1: opens the translated "helpUrl" (a web address, or a page beside the program).
  virtual void OpenHelp();

 private:
  class CaptionBand;
  class ClientPane;

  // The frame in window coordinates: fill, border, accent line, caption buttons, title.
  void DrawFrame(ui::DeviceContext& dc);
  void LayoutChildren();
  void BuildCaptionItems();
  void SetMaximized(bool maximize);

  int32_t templateId = kPopupTemplate;
  bool home = false;
  Accent accent = Accent::No;
  bool maximized = false;
  ui::WindowHandle parent;
  std::unique_ptr<CaptionBand> caption;
  std::unique_ptr<ClientPane> client;
};

// Runs `dialog` (a function that makes and runs one modal dialog, and returns its result) on
// the UI thread: at once on the UI thread, otherwise as a task the UI thread serves while the
// calling thread waits, as a worker thread shows its wait dialog. Returns 0 when the window
// system stops before it ran. Any thread.
intptr_t RunModalOnUiThread(const std::function<intptr_t()>& dialog);
