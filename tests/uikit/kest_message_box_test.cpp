/*
 * Runs KestMessageBox modally through RunScripted and drives it with clicks on its client items or
 * its caption's close button. The tests check the result of each button and of the close button,
 * where the buttons go for one to three of them and which texts they show, where the message is
 * drawn, which icon is drawn for the type flags, and Show called from a worker thread. Client-area
 * positions are offset by (1, 38) to reach window coordinates: a 1-pixel frame and a 38-pixel
 * caption band.
 */
#include "uikit/kest_message_box.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "dialog_test_support.h"
#include "platform/ui/device_context.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/surface.h"
#include "platform/ui/window_system.h"
#include "uikit/skin_resources.h"

namespace {

using namespace ui;
using ui::testing::PixelOf;

class KestMessageBoxTest : public ui::testing::UiTest {
 protected:
  DialogTestFolder folder;
};

// The close button gives 2 with one or two buttons, even though the single button gives 1. With
// three buttons it gives 3, the same as the third button, and only ClosedFromCaption tells the two
// apart.
TEST_F(KestMessageBoxTest, ResultsOfEachButtonAndOfTheCloseButton) {
  struct Case {
    const char* name;
    uint32_t type;
    bool threeTexts;
    int32_t clicked;  // a client item, or the caption's close button
    intptr_t result;
    // Expected value of ClosedFromCaption after the box has ended.
    bool closedFromCaption;
  };
  constexpr int32_t kClose = HomeBaseDialog::kCloseId;
  const Case cases[] = {
      {"one button", MB_OK, false, KestMessageBox::kFirstButtonId, 1, false},
      {"one button, closed", MB_OK, false, kClose, 2, false},
      {"two buttons, first", MB_YESNO, false, KestMessageBox::kFirstButtonId, 1, false},
      {"two buttons, second", MB_YESNO, false, KestMessageBox::kSecondButtonId, 2, false},
      {"two buttons, closed", MB_YESNO, false, kClose, 2, false},
      {"three buttons, first", MB_YESNO, true, KestMessageBox::kFirstButtonId, 1, false},
      {"three buttons, second", MB_YESNO, true, KestMessageBox::kSecondButtonId, 2, false},
      {"three buttons, third", MB_YESNO, true, KestMessageBox::kThirdButtonId, 3, false},
      {"three buttons, closed: 3, told apart by the flag", MB_YESNO, true, kClose, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KestMessageBox box({});
    box.SetMessage("Remove the marked files?");
    box.SetType(c.type);
    // Three texts make the box show a third button, even with MB_YESNO.
    if (c.threeTexts) box.SetButtonTexts("Keep", "Remove", "Later");
    intptr_t result = RunScripted(
        box, [&] { return box.DoModal(); },
        [&] {
          if (c.clicked == kClose) {
            ClickCaptionButton(box, kClose);
          } else {
            ClickClientItem(box, c.clicked);
          }
        });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(box.ClosedFromCaption(), c.closedFromCaption);
  }
}

TEST_F(KestMessageBoxTest, ButtonsTakeTheirPlacesAndTexts) {
  struct Case {
    const char* name;
    uint32_t type;
    std::array<const char*, 3> texts;
    // Visible buttons by id with their left edge and caption.
    std::vector<std::tuple<int32_t, int32_t, std::string>> buttons;
  };
  // Every button is 120 wide, and the places are 128 apart: 34, 162 and 290. The last place is
  // always 290. A single button keeps the id 501 but stands in that last place. Empty texts fall
  // back to OK, or to Yes and No.
  const Case cases[] = {
      {"one button stands in the last place", MB_OK, {"", "", ""}, {{501, 290, "OK"}}},
      {"two buttons: Yes and No", MB_YESNO, {"", "", ""}, {{501, 162, "Yes"}, {500, 290, "No"}}},
      {"own texts for two",
       MB_YESNO,
       {"Quit", "Stay", ""},
       {{501, 162, "Quit"}, {500, 290, "Stay"}}},
      {"three buttons move left to make room",
       MB_YESNO,
       {"Keep", "Remove", "Later"},
       {{501, 34, "Keep"}, {500, 162, "Remove"}, {502, 290, "Later"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KestMessageBox box({});
    box.SetType(c.type);
    box.SetButtonTexts(c.texts[0], c.texts[1], c.texts[2]);
    RunScripted(
        box, [&] { return box.DoModal(); },
        [&] {
          size_t visible = 0;
          // Counts every visible client item, so an extra visible item fails the test even when
          // the listed ones are right.
          for (auto& [id, item] : box.ClientItems()) visible += item->IsVisible() ? 1 : 0;
          EXPECT_EQ(visible, c.buttons.size());
          for (const auto& [id, left, caption] : c.buttons) {
            UiCtrl::UiItem* item = box.GetClientItem(id);
            ASSERT_NE(item, nullptr) << id;
            EXPECT_TRUE(item->IsVisible()) << id;
            EXPECT_EQ(item->GetRect().left, left) << id;
            EXPECT_EQ(item->GetRect().Width(), 120) << id;
            EXPECT_EQ(item->GetShownCaption(), caption) << id;
          }
          // Ends the box so the next case can start.
          box.EndDialog(0);
        });
  }
}

// A short message is drawn in kOneLineRect and a long one in kWrappedRect, in the caller's colour.
TEST_F(KestMessageBoxTest, AShortMessageIsCentredOnOneLineALongOneWraps) {
  struct Case {
    const char* name;
    const char* message;
    Rect drawnIn;
  };
  const Case cases[] = {
      {"one line", "Do you want to quit?", KestMessageBox::kOneLineRect},
      {"wrapped",
       "Zudiroroz files are removed to the trash. You can restore them from there, "
       "or delete them for good.",
       KestMessageBox::kWrappedRect},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The colour is given as 0xBBGGRR: 0x00FFFF has red and green full and blue zero, and reads
    // back as the ARGB value 0xFFFFFF00 checked below.
    KestMessageBox box({}, 0x00FFFF);  // yellow text
    box.SetMessage(c.message);
    box.SetTitle("Zudiroroz");
    RunScripted(
        box, [&] { return box.DoModal(); },
        [&] {
          EXPECT_EQ(box.MessageRect(), c.drawnIn);
          // Some text is drawn in the caller's colour inside that rectangle, none above or below.
          Rect onWindow = c.drawnIn.Offset(1, 38);
          auto hasText = [&](const Rect& area) {
            for (int32_t y = area.top; y < area.bottom; ++y) {
              for (int32_t x = area.left; x < area.right; ++x) {
                if (PixelOf(box.Handle(), {x, y}) == 0xFFFFFF00) return true;
              }
            }
            return false;
          };
          EXPECT_TRUE(hasText(onWindow));
          // This checks only the 44 rows from the client's top edge, over the same columns as the
          // message rectangle.
          EXPECT_FALSE(hasText({onWindow.left, 38, onWindow.right, 38 + 44}));
          SaveWindowPng(
              box.Handle(),
              ui::testing::ScreenPath(
                  std::string("kest_message_box_") +
                  (c.drawnIn == KestMessageBox::kOneLineRect ? "one_line.png" : "wrapped.png")));
          box.EndDialog(0);
        });
  }
}

// MB_ICONQUESTION draws picture 361 and MB_ICONINFORMATION draws 128, each scaled into the icon
// square. With neither flag the box draws the warning image from the skin folder.
TEST_F(KestMessageBoxTest, TheIconAsksInformsOrWarns) {
  for (uint32_t type : {MB_YESNO, MB_YESNO | MB_ICONQUESTION, MB_OK | MB_ICONINFORMATION}) {
    SCOPED_TRACE(type);
    KestMessageBox box({});
    box.SetType(type);
    box.SetMessage("Sure?");
    RunScripted(
        box, [&] { return box.DoModal(); },
        [&] {
          constexpr int32_t kHalf = KestMessageBox::kIconSize / 2;
          Point middle{1 + KestMessageBox::kIconPosition.x + kHalf,
                       38 + KestMessageBox::kIconPosition.y + kHalf};
          Argb expected = 0xFF20C040;  // the fixture's warning.png
          // Question is tested before information, so a type with both flags would expect 361.
          int32_t picture = (type & MB_ICONQUESTION) ? 361 : (type & MB_ICONINFORMATION) ? 128 : 0;
          if (picture != 0) {
            auto icon =
                SkinResources::Instance().LoadBitmapResource(SkinResources::kBitmapType, picture);
            ASSERT_NE(icon, nullptr);
            // The program's icon is larger than the box's square and is scaled into it.
            Surface square(KestMessageBox::kIconSize, KestMessageBox::kIconSize);
            DeviceContext dc(square);
            // Filled with the body colour first so the expected pixel blends the same way the
            // box's scaled drawing does.
            dc.FillRect({0, 0, square.Width(), square.Height()}, KestMessageBox::kBodyFill);
            dc.DrawImage(*icon, Rect{0, 0, square.Width(), square.Height()});
            expected = square.PixelAt(kHalf, kHalf);
          }
          EXPECT_EQ(PixelOf(box.Handle(), middle), expected);
          box.EndDialog(0);
        });
  }
}

// Without warning.png the icon's square shows only the body fill, and the box still answers 1 from
// its first button.
TEST_F(KestMessageBoxTest, AMissingIconDrawsNothingInItsPlace) {
  std::filesystem::remove(folder.Root() + "Res/Eng/warning.png");
  KestMessageBox box({});
  box.SetMessage("Sure?");
  intptr_t result = RunScripted(
      box, [&] { return box.DoModal(); },
      [&] {
        Point middle{1 + KestMessageBox::kIconPosition.x + 26,
                     38 + KestMessageBox::kIconPosition.y + 26};
        EXPECT_EQ(PixelOf(box.Handle(), middle), ToArgb(KestMessageBox::kBodyFill));
        ClickClientItem(box, KestMessageBox::kFirstButtonId);
      });
  EXPECT_EQ(result, 1);
}

TEST_F(KestMessageBoxTest, AWorkerThreadAsksThroughTheUiThread) {
  ui::testing::RecordingWindow owner;
  ASSERT_TRUE(owner.CreateAt({}, {0, 0, 600, 400}));
  // The box runs its loop on the UI thread; a timer of the owner, served by that loop, answers
  // it once it shows.
  WindowHandle box;
  bool ownerEnabled = true;
  // Acts on the first WM_TIMER after some other window has become active. It takes that window to
  // be the box, records whether the owner was enabled at that moment, and clicks the second
  // button.
  owner.hook = [&](uint32_t message, WParam, LParam) -> std::optional<LResult> {
    WindowHandle active = GetActiveWindow();
    // The box check makes the hook act only once; later timers pass through to the default
    // handling.
    if (message != WM_TIMER || box || !active || active == owner.Handle()) return std::nullopt;
    box = active;
    ownerEnabled = IsWindowEnabled(owner.Handle());
    // The second of two buttons, in the client area under the caption band.
    inject::Click(box, {1 + 350, 38 + 162});
    return 0;
  };
  SetTimer(owner.Handle(), 1, 10);
  std::atomic<bool> done{false};
  std::atomic<intptr_t> answer{-1};
  std::thread worker([&] {
    // Called off the UI thread. The box itself is served by the loop that PumpFor runs below.
    answer = KestMessageBox::Show(owner.Handle(), "Continue?", "Zudiroroz", MB_YESNO);
    done = true;
  });
  // The UI thread keeps pumping until the worker has its answer. Without this the timer and the
  // box would never run.
  PumpFor(20000, [&] { return done.load(); });
  worker.join();
  EXPECT_TRUE(box);
  // The owner was disabled while the box was up and is enabled again after it ends.
  EXPECT_FALSE(ownerEnabled);
  EXPECT_EQ(answer.load(), 2);
  EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
}

}  // namespace
