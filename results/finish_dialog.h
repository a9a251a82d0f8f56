#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/device_context.h"
#include "platform/ui/geometry.h"
#include "platform/ui/image.h"
#include "uikit/home_base_dialog.h"

// A small skinned dialog that tells how a piece of work ended: a picture on the left, a
// message beside it whose key words may stand out in a colour of their own, notes below the
// message, and the skin's OK button (id 100) in a band along the bottom. Its skin element gives
// the size, the button and the places "Picture" and "Message"; the dialog grows downwards when
// its texts need more room than the message place. Command 100 or 2, and the caption's close
// button, end it with 2. UI thread only.
class FinishDialog : public HomeBaseDialog {
 public:
  static constexpr int32_t kOkId = 100;
  static constexpr int32_t kBandHeight = 68;
  static constexpr int32_t kMessageFontHeight = 16;
  static constexpr int32_t kNoteFontHeight = 14;
  static constexpr int32_t kFontWeight = 400;
  // Between the message and the first note, and between notes.
  static constexpr int32_t kNoteGap = 10;
  static constexpr int32_t kNoteSpacing = 4;

  ~FinishDialog() override;

  const std::string& Message() const { return message; }
  const std::vector<std::string>& Notes() const { return notes; }
  // The highlighted parts of the message (byte ranges).
  const std::vector<ui::TextHighlight>& Highlights() const { return highlights; }
  const std::string& PictureFile() const { return pictureFile; }
  // Where the message and the notes are drawn, in client coordinates; set by OnInitDialog.
  const ui::Rect& MessageRect() const { return messageRect; }
  const std::vector<ui::Rect>& NoteRects() const { return noteRects; }

 protected:
  // `element` names the skin element; `body` fills the client area and `band` its bottom
  // kBandHeight pixels.
  FinishDialog(ui::WindowHandle parent, std::string_view element, ui::ColorRef body,
               ui::ColorRef band);

  // What the dialog shows; set before the dialog lays itself out (in OnInitDialog, before
  // calling this class's).
  void SetPicture(std::string_view file) { pictureFile = std::string(file); }
  void SetMessage(std::string text, ui::ColorRef color);
  // Every place the message holds `words` is drawn in `color`. Words the message does not hold
  // (a translation that words it otherwise) leave it plain.
  void HighlightWords(std::string_view words, ui::ColorRef color);
  void SetNotes(std::vector<std::string> lines, ui::ColorRef color);

  // Lays the dialog out from its element and sizes it to its texts.
  bool OnInitDialog() override;
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override;
  void DrawClient(ui::DeviceContext& dc, const ui::Rect& client) override;

 private:
  std::string element;
  ui::ColorRef body = 0;
  ui::ColorRef band = 0;
  std::string pictureFile;
  ui::Image picture;  // a failed image (none, or missing) draws nothing
  ui::Rect picturePlace;
  std::string message;
  ui::ColorRef messageColor = 0;
  std::vector<ui::TextHighlight> highlights;
  std::vector<std::string> notes;
  ui::ColorRef noteColor = 0;
  ui::Rect messageRect;
  std::vector<ui::Rect> noteRects;
};
