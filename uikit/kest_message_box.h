#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/color.h"
#include "platform/ui/geometry.h"
#include "platform/ui/image.h"
#include "uikit/home_base_dialog.h"

// Message box types, as the callers write them: the buttons in the low bits, the icon above.
constexpr uint32_t MB_OK = 0x0;
constexpr uint32_t MB_YESNO = 0x4;
constexpr uint32_t MB_ICONQUESTION = 0x20;
constexpr uint32_t MB_ICONINFORMATION = 0x40;

// The skinned message box (skin element "MessageBox"): an icon, the message and one, two or
// three buttons. The caller fills it in before DoModal. Results:
//   1  the first button (id 501),
//   2  the second button (id 500), or the caption's close button of a box with one or two,
//   3  the third button (id 502), or the close button of a box with three; ClosedFromCaption()
//      then tells the two apart.
// A one-button box (MB_OK) says the translated "OK", a two-button box (MB_YESNO) "YES" and
// "NO", unless the caller gives texts of its own; three texts make three buttons. The icon is
// the question badge (picture 361) for MB_ICONQUESTION, the program's icon (picture 128) for
// MB_ICONINFORMATION and "warning.png" otherwise, drawn into kIconSize. UI thread only; Show
// runs one from any thread.
class KestMessageBox : public HomeBaseDialog {
 public:
  static constexpr int32_t kFirstButtonId = 501;
  static constexpr int32_t kSecondButtonId = 500;
  static constexpr int32_t kThirdButtonId = 502;
  static constexpr ui::ColorRef kDefaultTextColor = 0xDBBAAF;
  static constexpr ui::ColorRef kBodyFill = 0x2B1F18;
  // The message: measured in the wrapped rectangle; a text less than kOneLineHeight high is
  // drawn in the one-line rectangle instead, centred on the icon.
  static constexpr ui::Rect kWrappedRect{96, 45, 381, 135};
  static constexpr ui::Rect kOneLineRect{96, 55, 381, 75};
  static constexpr int32_t kOneLineHeight = 30;
  static constexpr ui::Point kIconPosition{31, 39};
  // A larger picture is scaled down to this square.
  static constexpr int32_t kIconSize = 52;

  // `textColor` 0 takes kDefaultTextColor.
  explicit KestMessageBox(ui::WindowHandle parent, ui::ColorRef textColor = 0);
  ~KestMessageBox() override;

  void SetMessage(std::string_view text) { message = std::string(text); }
  const std::string& Message() const { return message; }
  // The title shown in the caption band.
  void SetTitle(std::string_view text) { title = std::string(text); }
  // MB_OK or MB_YESNO, with MB_ICONQUESTION, MB_ICONINFORMATION or neither.
  void SetType(uint32_t value) { type = value; }
  // Texts of the buttons in their order; empty ones keep the defaults. All three given make a
  // three-button box.
  void SetButtonTexts(std::string_view first, std::string_view second = {},
                      std::string_view third = {});
  // True when the caption's close button ended a three-button box (result 3).
  bool ClosedFromCaption() const { return closedFromCaption; }
  // Where the message was drawn at the last paint, in client coordinates.
  const ui::Rect& MessageRect() const { return messageRect; }

  // Shows a box owned by `parent` and returns its result. Any thread: a worker's call runs on
  // the UI thread and waits for the answer.
  static intptr_t Show(ui::WindowHandle parent, std::string_view message, std::string_view title,
                       uint32_t type, ui::ColorRef textColor = 0);

 protected:
  bool OnInitDialog() override;
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override;
  void DrawClient(ui::DeviceContext& dc, const ui::Rect& client) override;

 private:
  bool HasThreeButtons() const { return !buttonTexts[2].empty(); }
  void SetUpButtons();

  std::string message;
  std::string title;
  uint32_t type = MB_YESNO;
  std::array<std::string, 3> buttonTexts;
  ui::ColorRef textColor = kDefaultTextColor;
  std::shared_ptr<const ui::Image> icon;  // warning.png, picture 361 or picture 128
  bool closedFromCaption = false;
  ui::Rect messageRect;
};
