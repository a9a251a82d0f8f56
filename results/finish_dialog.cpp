/*
 * Shows how a piece of work ended: the subclass calls the setters before OnInitDialog,
 * OnInitDialog measures the message and notes once and fixes their rectangles, and DrawClient
 * paints them into those rectangles. Measuring and drawing use the same flags and fonts, so the
 * heights found at layout match what is drawn. When the texts need more room than the "Message"
 * place, the window and its OK button grow downwards by the difference.
 */
#include "results/finish_dialog.h"

#include <algorithm>

#include "platform/ui/surface.h"
#include "platform/ui/text_format.h"
#include "platform/ui/window_system.h"
#include "uikit/skin_resources.h"

using namespace ui;

namespace {

// Where the skin element does not say.
constexpr Rect kDefaultPicturePlace{24, 18, 80, 74};
constexpr Rect kDefaultMessagePlace{96, 20, 458, 78};

// Used for both measuring and drawing, so a measured height matches the drawn one.
constexpr uint32_t kWrapped = DT_WORDBREAK | DT_NOPREFIX;

}  // namespace

FinishDialog::FinishDialog(WindowHandle parent, std::string_view element, ColorRef body,
                           ColorRef band)
    : HomeBaseDialog(kPopupTemplate, parent), element(element), body(body), band(band) {}

FinishDialog::~FinishDialog() = default;

void FinishDialog::SetMessage(std::string text, ColorRef color) {
  message = std::move(text);
  messageColor = color;
  // Highlight ranges are byte offsets into the old message, so HighlightWords must come after
  // SetMessage.
  highlights.clear();
}

void FinishDialog::HighlightWords(std::string_view words, ColorRef color) {
  if (words.empty()) return;
  // The search resumes past each match, so matches never overlap: "aa" in "aaa" gives only [0,2).
  for (size_t at = message.find(words); at != std::string::npos;
       at = message.find(words, at + words.size())) {
    highlights.push_back({at, at + words.size(), ToArgb(color)});
  }
}

void FinishDialog::SetNotes(std::vector<std::string> lines, ColorRef color) {
  notes = std::move(lines);
  noteColor = color;
}

bool FinishDialog::OnInitDialog() {
  HomeBaseDialog::OnInitDialog();
  LayoutFromSkin(element);
  SkinResources& skin = SkinResources::Instance();
  SetWindowText(Handle(), skin.TranslateCaption("caption"));
  picturePlace = SkinPartRect(element, "Picture", kDefaultPicturePlace);
  Rect place = SkinPartRect(element, "Message", kDefaultMessagePlace);
  // Only a file named by SetPicture before layout is loaded.
  if (!pictureFile.empty()) picture = SkinResources::LoadSkinImageFile(pictureFile);

  // Measure the message and the notes at the place's width.
  Surface scratch(1, 1);
  DeviceContext measure(scratch);
  auto heightOf = [&](const std::string& text, int32_t fontHeight) {
    FontScope font(measure, skin.GetFont(fontHeight, kFontWeight, Underline::No));
    // Zero height at the place's width; DT_CALCRECT grows the bottom to fit the wrapped text.
    Rect rect{place.left, 0, place.right, 0};
    measure.DrawText(text, rect, kWrapped | DT_CALCRECT);
    return rect.Height();
  };
  int32_t messageHeight = heightOf(message, kMessageFontHeight);
  std::vector<int32_t> noteHeights;
  int32_t block = messageHeight;
  for (const std::string& note : notes) {
    noteHeights.push_back(heightOf(note, kNoteFontHeight));
    // Example: a message of 40 with notes of 20 and 18 gives 40+10+20+4+18 = 92.
    block += (noteHeights.size() == 1 ? kNoteGap : kNoteSpacing) + noteHeights.back();
  }

  // A block that fits is centred in the place; a taller one starts at its top and the dialog,
  // with its button, grows by what the place lacks.
  int32_t top = place.top + std::max(0, (place.Height() - block) / 2);
  // With a place from 20 to 78 (height 58), a block of 92 grows the dialog by 34 and starts at 20;
  // a block of 40 starts at 20+9 = 29.
  int32_t growth = std::max(0, block - place.Height());
  if (growth > 0) {
    Rect window = GetWindowRect(Handle());
    SetWindowPos(Handle(), HWND_TOP, 0, 0, window.Width(), window.Height() + growth,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Keeps the button in the bottom band after the window grows.
    if (UiCtrl::UiItem* ok = GetClientItem(kOkId)) ok->SetRect(ok->GetRect().Offset(0, growth));
  }
  messageRect = {place.left, top, place.right, top + messageHeight};
  noteRects.clear();
  // Follows the same gaps as the block sum, so the last note ends where the block ends.
  top = messageRect.bottom + kNoteGap;
  for (int32_t height : noteHeights) {
    noteRects.push_back({place.left, top, place.right, top + height});
    top += height + kNoteSpacing;
  }
  return true;
}

LResult FinishDialog::WindowProc(uint32_t msg, WParam wParam, LParam lParam) {
  if (msg == WM_COMMAND && (LoWord(wParam) == kOkId || LoWord(wParam) == IDCANCEL)) {
    // OK and cancel both end the dialog with IDCANCEL.
    EndDialog(IDCANCEL);
    return 0;
  }
  return HomeBaseDialog::WindowProc(msg, wParam, lParam);
}

void FinishDialog::DrawClient(DeviceContext& dc, const Rect& client) {
  dc.FillRect(client, body);
  dc.FillRect({client.left, client.bottom - kBandHeight, client.right, client.bottom}, band);
  if (picture.IsValid()) {
    // Centred in its place, whatever the picture's own size.
    int32_t x = picturePlace.left + (picturePlace.Width() - picture.Width()) / 2;
    int32_t y = picturePlace.top + (picturePlace.Height() - picture.Height()) / 2;
    SkinResources::DrawSkinImage(picture, dc, x, y);
  }
  SkinResources& skin = SkinResources::Instance();
  {
    // Scoped so the note font replaces it below.
    FontScope font(dc, skin.GetFont(kMessageFontHeight, kFontWeight, Underline::No), messageColor);
    dc.DrawText(message, messageRect, kWrapped, highlights);
  }
  FontScope font(dc, skin.GetFont(kNoteFontHeight, kFontWeight, Underline::No), noteColor);
  // Only notes that were given a rectangle in OnInitDialog are drawn.
  for (size_t i = 0; i < notes.size() && i < noteRects.size(); ++i) {
    dc.DrawText(notes[i], noteRects[i], kWrapped);
  }
}
