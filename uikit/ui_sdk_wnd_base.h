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

namespace tinyxml2 {
class XMLElement;
}

namespace UiCtrl {

// Items by id, ascending: the order of drawing and of hit testing.
using ItemTable = std::map<int32_t, std::unique_ptr<UiItem>>;

// What DrawBackground's default draws in the bottom kBandHeight pixels.
enum class Band { None, Gradient };

// A skinned page: one child window that draws a table of windowless items through one
// off-screen buffer the size of its client area, works out the item under the mouse and hands
// it hover, press and release. UI thread only.
//
// How a page is made (the one way; the gallery and the tests make theirs so too):
//
//   class ResultsPage : public UiCtrl::UiSdkWndBase {
//    public:
//     ResultsPage() : UiSdkWndBase("ScanResultPageWnd", "ScanResultPageWnd") {}
//    protected:
//     void OnCreateItems() override;   // first states, captions set by the page, own pictures
//     ui::LResult WindowProc(uint32_t message, ui::WParam, ui::LParam) override;  // WM_COMMAND
//     void DrawBackground(ui::DeviceContext&) override;  // what the page draws below its items
//     void DrawForeground(ui::DeviceContext&) override;  // ... and over them
//   };
//   page.Create(parent, rect, ui::WS_VISIBLE);
//
// The page names its skin element; Create makes the window and lays it out from the skin: every
// item, with its rectangle, pictures, colours and caption, comes from that element of
// "Resource.xml" through CreateItemsFromXml (CreateItem makes each one; a window with entries of
// its own kind, a drop-down's, overrides it). Then OnCreateItems lets the page finish what only
// it knows. Parts the page draws itself are child elements without an "id"; SkinPartRect reads
// their rectangles. The item table is the page's own: the page reaches items by id (GetItem,
// GetItemAs, ShowItem, ItemRect), and items post their commands (WM_COMMAND with their id) to
// the page's WindowProc, which handles them and calls this one for everything else.
class UiSdkWndBase : public ui::Window {
 public:
  // The fill and frame of every page.
  static constexpr ui::ColorRef kWindowFill = 0x1C1A17;
  static constexpr ui::ColorRef kWindowFrame = 0x000000;
  // The height of the band at the bottom of the client area.
  static constexpr int32_t kBandHeight = 50;

  // `className` names the kind of page ("SelFileTypeWnd", "FilterDropWnd"); `elementName` the
  // skin element its items come from (empty: a window whose items are added by its owner, as
  // the parts of a dialog are); `band` what DrawBackground draws in the bottom band.
  UiSdkWndBase(std::string_view className, std::string_view elementName, Band band = Band::None);
  ~UiSdkWndBase() override;

  // Makes the child window at `rect` of `parent` (WS_CHILD and WS_CLIPSIBLINGS are added to
  // `style`) and its buffer, then lays it out from its skin element (CreateItemsFromXml, then
  // OnCreateItems). On a window that exists already, only lays the buffer out again. False when
  // the window cannot be made; a skin without the element leaves the window without items
  // (SkinElement() is null then), and it still paints its background.
  virtual bool Create(ui::WindowHandle parent, const ui::Rect& rect, uint32_t style = 0);
  // Translates the items again after a language change. The base does nothing and returns 0;
  // pages that show translated items override it (see ReloadItemCaptions).
  virtual int32_t ReloadLanguage();

  const std::string& ClassName() const { return className; }
  const std::string& ElementName() const { return elementName; }
  // The page's element of the skin file, or null when the skin lacks it.
  const tinyxml2::XMLElement* SkinElement() const;
  // The rectangle of a child element of the page's element without an "id" (a part the page
  // draws itself), or `fallback` when the skin lacks it.
  ui::Rect SkinPartRect(std::string_view part, const ui::Rect& fallback = {}) const;

  // The item of an id, or null.
  UiItem* GetItem(int32_t id) const;
  // The item of an id as its class, or null when there is none of that class.
  template <typename Item>
  Item* GetItemAs(int32_t id) const {
    return dynamic_cast<Item*>(GetItem(id));
  }
  // Shows or hides the item of an id, if there is one.
  void ShowItem(int32_t id, bool show);
  // The item's rectangle, empty when there is no such item.
  ui::Rect ItemRect(int32_t id) const;
  // Every item, ascending by id, to read (the table itself belongs to the page).
  const ItemTable& Items() const { return itemTable; }
  // Adds an item the page (or its owner) makes itself, replacing any item of the same id.
  // Returns the item, owned by the page.
  UiItem* AddItem(std::unique_ptr<UiItem> item);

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

  // Makes the item of a skin "type" (`style` is "dUserDefine"). The base makes the toolkit's
  // types 2 to 11 and nothing else (null skips the element).
  virtual std::unique_ptr<UiItem> CreateItem(int32_t type, int32_t style);
  // Called once by Create after the items were made from the skin: the page sets first states,
  // captions it fills in itself, and loads what it draws beyond its items. The base does
  // nothing.
  virtual void OnCreateItems();
  // Changes the element the window lays itself out from; before Create only. For windows of
  // one class that show several elements (the drop-downs).
  void SetElementName(std::string_view name) { elementName = std::string(name); }
  // Adds the items of the skin element `name` through CreateItemsFromXml, each made by
  // CreateItem and owned by this window; the result of CreateItemsFromXml (-1 when the skin
  // lacks the element). Create runs it for the page's own element; a dialog's client area runs
  // it for the dialog's.
  int32_t CreateItemsFrom(std::string_view name);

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

  // Draws the item of an id (when it is visible) again: over a picture DrawForeground put on
  // top of it.
  void DrawItem(int32_t id, ui::DeviceContext& dc) const;
  // ReloadCaption of every item in id order; the number of items that translated.
  int32_t ReloadItemCaptions();

 private:
  ItemTable itemTable;
  std::string className;
  std::string elementName;  // empty: the owner adds the items
  Band band = Band::None;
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
