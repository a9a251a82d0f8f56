#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/color.h"
#include "platform/ui/image.h"
#include "platform/ui/surface.h"
#include "platform/ui/window.h"
#include "uikit/ui_item.h"

namespace UiCtrl {

// Items by id, ascending: the order of drawing and of hit testing.
using ItemTable = std::map<int32_t, std::unique_ptr<UiItem>>;

// A skinned page: one child window that draws a table of windowless items through one
// off-screen buffer the size of its client area, works out the item under the mouse and hands
// it hover, press and release. Pages derive from it, override WindowProc for their commands
// (calling this one for the rest) and DrawBackground / DrawForeground for what they draw
// themselves. UI thread only.
class UiSdkWndBase : public ui::Window {
 public:
  // The fill and frame of every page.
  static constexpr ui::ColorRef kWindowFill = 0x1C1A17;
  static constexpr ui::ColorRef kWindowFrame = 0x000000;
  // The height of the band at the bottom of the client area.
  static constexpr int32_t kBandHeight = 50;

  // `className` names the kind of page ("SelFileTypeWnd", "FilterDropWnd"); with
  // `bandGradient` DrawBackground fills the bottom band with the default gradient.
  UiSdkWndBase(std::string_view className, bool bandGradient);
  ~UiSdkWndBase() override;

  // Makes the child window at `rect` of `parent` (WS_CHILD and WS_CLIPSIBLINGS are added to
  // `style`) and its buffer. On a window that exists already, only lays the buffer out again.
  // False when the window cannot be made.
  virtual bool Create(ui::WindowHandle parent, const ui::Rect& rect, uint32_t style = 0);
  // Translates the items again after a language change. The base does nothing and returns 0;
  // pages that show translated items override it (see ReloadItemCaptions).
  virtual int32_t ReloadLanguage();

  const std::string& ClassName() const { return className; }
  // The item of an id, or null.
  UiItem* GetItem(int32_t id) const;
  ItemTable& Items() { return itemTable; }
  const ItemTable& Items() const { return itemTable; }
  // The first visible item whose rectangle holds `point`, in ascending id order (so the smaller
  // id wins where items overlap); disabled items are hit too. Null when none.
  UiItem* HitTest(ui::Point point) const;
  // The item under the mouse, or null.
  UiItem* HoveredItem() const { return GetItem(hoveredId); }
  // Invalidates the whole window without erasing; the paint goes through the buffer.
  void Repaint();
  // A picture band for DrawForeground's default: the first picture is drawn into the bottom
  // band with the window fill as key colour. Null pictures switch the band off.
  void SetBandPictures(std::shared_ptr<const ui::Image> first,
                       std::shared_ptr<const ui::Image> second);

 protected:
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override;

  virtual ui::LResult OnLButtonDown(ui::WParam keyFlags, ui::Point point);
  virtual ui::LResult OnLButtonUp(ui::WParam keyFlags, ui::Point point);
  virtual ui::LResult OnMouseMove(ui::WParam keyFlags, ui::Point point);
  virtual ui::LResult OnMouseLeave();
  // The base does nothing and returns 1; the turn then goes on to the parent.
  virtual ui::LResult OnMouseWheel(ui::WParam wParam, ui::LParam lParam);
  // Makes the buffer the size of the client area. A zero-sized client area keeps the old
  // buffer and returns 0.
  virtual ui::LResult OnSize();
  virtual ui::LResult OnPaint();
  // Drawn over the window fill, before the items.
  virtual void DrawBackground(ui::DeviceContext& dc);
  // Drawn after the items.
  virtual void DrawForeground(ui::DeviceContext& dc);

  // ReloadCaption of every item in id order; the number of items that translated.
  int32_t ReloadItemCaptions();

  ItemTable itemTable;

 private:
  std::string className;
  bool bandGradient = false;
  // True while a WM_MOUSELEAVE is asked for.
  bool tracking = false;
  // Null until the window has a client area of at least one pixel.
  std::unique_ptr<ui::Surface> buffer;
  // The item under the mouse by id, so that an item taken out of the table is never reached
  // through a stale pointer. 0: none (items never have id 0).
  int32_t hoveredId = 0;
  std::shared_ptr<const ui::Image> bandPictures[2];
};

}  // namespace UiCtrl
