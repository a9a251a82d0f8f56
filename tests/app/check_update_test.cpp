/*
 * Tests the update check in two layers. First EvaluateVersionFile, VersionFileAddress and
 * ParseProductVersion run on plain strings. Then the CheckUpdate dialog runs against a local HTTP
 * server. The fixture writes its version files relative to the running product version, so the
 * cases hold whatever that version is. Each dialog test sets the language file's "UpgradeIni"
 * address, runs the dialog modally with a script inside its loop, and checks the outcome, the
 * message, the buttons and the pages recorded by RecordedLaunches.
 */
#include "app/check_update.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_test_support.h"
#include "dialog_test_support.h"
#include "http_test_server.h"
#include "platform/ui/window_system.h"
#include "product_version.h"
#include "recorded_launches.h"
#include "ui_test_support.h"

namespace {

using namespace ui;

std::string VersionFile(std::string_view version, std::string_view url) {
  return "[VERSION]\nProduct Version=" + std::string(version) + "\nURL=" + std::string(url) + "\n";
}

TEST(UpdateCheck, ReadsTheVersionFileStrictly) {
  const ProductVersion current{{3, 2, 0, 0}};
  const char* page = "https://example.org/download";
  const struct {
    const char* name;
    std::string file;
    UpdateOutcome outcome;
  } cases[] = {
      {"a newer minor version", VersionFile("3.3.0.0", page), UpdateOutcome::Newer},
      {"a newer major version", VersionFile("4.0.0.0", page), UpdateOutcome::Newer},
      {"the same version", VersionFile("3.2.0.0", page), UpdateOutcome::UpToDate},
      {"only the build numbers are newer", VersionFile("3.2.9.9", page), UpdateOutcome::UpToDate},
      {"an older version", VersionFile("2.9.0.0", page), UpdateOutcome::UpToDate},
      {"a plain http page", VersionFile("3.3.0.0", "http://example.org/"), UpdateOutcome::Newer},
      {"keys in any case, blanks around",
       "[version]\n product version = 3.3.0.0 \nurl=\"" + std::string(page) + "\"\n",
       UpdateOutcome::Newer},
      {"a page of 3 characters", VersionFile("3.3.0.0", "a.b"), UpdateOutcome::Failed},
      {"a page that is no web page", VersionFile("3.3.0.0", "file:///etc/passwd"),
       UpdateOutcome::Failed},
      {"another scheme", VersionFile("3.3.0.0", "ftp://example.org/z"), UpdateOutcome::Failed},
      {"no page", "[VERSION]\nProduct Version=3.3.0.0\n", UpdateOutcome::Failed},
      {"no version", "[VERSION]\nURL=https://example.org/\n", UpdateOutcome::Failed},
      {"two numbers only", VersionFile("3.3", page), UpdateOutcome::Failed},
      {"five numbers", VersionFile("3.3.0.0.0", page), UpdateOutcome::Failed},
      // Read as unsigned, -1 would be the newest version there is.
      {"a negative number", VersionFile("-1.0.0.0", page), UpdateOutcome::Failed},
      {"letters in a number", VersionFile("3.x.0.0", page), UpdateOutcome::Failed},
      // sscanf("%d.%d.%d.%d") would stop at the letters and call it 4.0.0.0.
      {"a suffix", VersionFile("4.0.0.0beta", page), UpdateOutcome::Failed},
      {"an empty part", VersionFile("4..0.0", page), UpdateOutcome::Failed},
      {"a number too large", VersionFile("99999999999.0.0.0", page), UpdateOutcome::Failed},
      {"another section", "[OTHER]\nProduct Version=4.0.0.0\nURL=https://example.org/\n",
       UpdateOutcome::Failed},
      {"not a version file", "<html>404 Not Found</html>", UpdateOutcome::Failed},
      {"empty", "", UpdateOutcome::Failed},
  };
  // SCOPED_TRACE puts the case's name into any failure reported inside this iteration.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateCheckResult result = EvaluateVersionFile(c.file, current);
    EXPECT_EQ(result.outcome, c.outcome);
    // A download address comes back exactly when the outcome is Newer, and is empty for UpToDate
    // and Failed.
    EXPECT_EQ(result.downloadAddress.empty(), c.outcome != UpdateOutcome::Newer);
  }
}

TEST(UpdateCheck, AddsAFreshQueryToTheAddress) {
  // k=<number> is added after '?' when the address has no query, after '&' when it has one, and an
  // empty address stays empty.
  EXPECT_EQ(VersionFileAddress("https://example.org/Upgrade.ini", 1234),
            "https://example.org/Upgrade.ini?k=1234");
  EXPECT_EQ(VersionFileAddress("https://example.org/v?product=z", 5),
            "https://example.org/v?product=z&k=5");
  EXPECT_EQ(VersionFileAddress("", 5), "");
  ASSERT_TRUE(ParseProductVersion("1.0.0"));
  // Three numbers are accepted here with a fourth of 0, while a version file with only two fails.
  EXPECT_EQ(ParseProductVersion("1.0.0")->parts, (std::array<uint32_t, 4>{1, 0, 0, 0}));
  // The running version must be kProductVersion as parsed.
  EXPECT_EQ(CurrentProductVersion(), *ParseProductVersion(kProductVersion));
}

class CheckUpdateTest : public ui::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // HttpTestServer needs python3; without it every fixture test stops here.
    ASSERT_TRUE(server.IsRunning()) << "python3 is needed";
    ProductVersion current = CurrentProductVersion();
    auto version = [](uint32_t major, uint32_t minor, uint32_t build) {
      return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build) +
             ".0";
    };
    server.Write("newer.ini", VersionFile(version(current.parts[0], current.parts[1] + 1, 0),
                                          "https://example.org/download"));
    // Same major and minor with build 7, which counts as up to date because build numbers are not
    // compared.
    server.Write("same.ini", VersionFile(version(current.parts[0], current.parts[1], 7),
                                         "https://example.org/download"));
    server.Write("older.ini", VersionFile("0.0.1.0", "https://example.org/download"));
    server.Write("malformed.ini", VersionFile("x.y.z.w", "https://example.org/download"));
    // A newer version whose page uses the file scheme must give Failed, not a download offer.
    server.Write("local-page.ini",
                 VersionFile(version(current.parts[0] + 1, 0, 0), "file:///etc/passwd"));
  }

  // Waits inside the dialog's loop until its result is shown.
  void WaitForResult(CheckUpdate& dialog) {
    // PumpFor returns as soon as the result shows; the assertion after it catches the 20-second
    // limit running out.
    PumpFor(20000, [&] { return dialog.IsResultShown(); });
    ASSERT_TRUE(dialog.IsResultShown());
  }

  ProgramCopy program;
  HttpTestServer server;
  RecordedLaunches launches;
};

TEST_F(CheckUpdateTest, ShowsWhatTheServerSaid) {
  const struct {
    const char* name;
    std::string address;  // "UpgradeIni"
    UpdateOutcome outcome;
    const char* message;
  } cases[] = {
      {"newer", server.Address("/files/newer.ini"), UpdateOutcome::Newer, "Tip2Download"},
      {"same", server.Address("/files/same.ini"), UpdateOutcome::UpToDate, "AlreadyBeNewest"},
      {"older", server.Address("/files/older.ini"), UpdateOutcome::UpToDate, "AlreadyBeNewest"},
      {"malformed", server.Address("/files/malformed.ini"), UpdateOutcome::Failed, "NetFailed"},
      {"a download page that is no web page", server.Address("/files/local-page.ini"),
       UpdateOutcome::Failed, "NetFailed"},
      {"missing on the server", server.Address("/files/none.ini"), UpdateOutcome::Failed,
       "NetFailed"},
      {"server down", UnusedAddress("/files/newer.ini"), UpdateOutcome::Failed, "NetFailed"},
      {"slow server", server.Address("/slow"), UpdateOutcome::Failed, "NetFailed"},
      {"an address that is no web address", "file:///etc/hostname", UpdateOutcome::Failed,
       "NetFailed"},
      {"no address in the language file", "", UpdateOutcome::Failed, "NetFailed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case writes its address into the copied language file before the dialog is made.
    program.SetText("UpgradeIni", c.address);
    CheckUpdate dialog({});
    platform::DownloadLimits limits;
    // With a 700 ms total limit the "/slow" case ends as Failed instead of waiting for the server.
    limits.totalTimeoutMs = 700;
    dialog.SetDownloadLimits(limits);
    intptr_t result = RunScripted(
        dialog, [&] { return dialog.DoModal(); },
        [&] {
          // Looked up first, so the later visibility and caption checks use items that are known
          // to exist.
          UiCtrl::UiItem* download = dialog.GetClientItem(CheckUpdate::kDownloadId);
          UiCtrl::UiItem* close = dialog.GetClientItem(CheckUpdate::kCloseButtonId);
          ASSERT_TRUE(download && close);
          WaitForResult(dialog);
          EXPECT_FALSE(dialog.IsBusy());
          EXPECT_EQ(dialog.Outcome(), c.outcome);
          EXPECT_EQ(dialog.Message(), ProgramCopy::T(c.message));
          bool newer = c.outcome == UpdateOutcome::Newer;
          EXPECT_EQ(download->IsVisible(), newer);
          // Only a Newer outcome carries the page named in the version file.
          EXPECT_EQ(dialog.DownloadAddress(), newer ? "https://example.org/download" : "");
          // The close button reads "Close" beside a download offer and "OK" otherwise.
          EXPECT_EQ(close->GetShownCaption(), ProgramCopy::T(newer ? "Close" : "OK"));
          ClickClientItem(dialog, CheckUpdate::kCloseButtonId);
        });
    // Leaving by the close button makes DoModal return IDCANCEL in every case.
    EXPECT_EQ(result, IDCANCEL);
  }
  // No case's script presses download, so no page may have been opened.
  EXPECT_TRUE(launches.opened.empty());
}

TEST_F(CheckUpdateTest, TheDownloadButtonOpensTheOfferedPage) {
  program.SetText("UpgradeIni", server.Address("/files/newer.ini"));
  CheckUpdate dialog({});
  intptr_t result = RunScripted(
      dialog, [&] { return dialog.DoModal(); },
      [&] {
        WaitForResult(dialog);
        ClickClientItem(dialog, CheckUpdate::kDownloadId);
      });
  EXPECT_EQ(result, IDOK);
  // The download button ends the dialog with IDOK and opens exactly the page that newer.ini
  // offers.
  EXPECT_EQ(launches.opened, std::vector<std::string>{"https://example.org/download"});
}

TEST_F(CheckUpdateTest, DownloadWithoutAnOfferedPageEndsTheDialogAndOpensNothing) {
  program.SetText("UpgradeIni", server.Address("/files/same.ini"));
  CheckUpdate dialog({});
  intptr_t result = RunScripted(
      dialog, [&] { return dialog.DoModal(); },
      [&] {
        WaitForResult(dialog);
        // The button is hidden; its command can still arrive.
        PostMessage(dialog.Handle(), WM_COMMAND, CheckUpdate::kDownloadId);
        PumpUntilIdle();
      });
  // Without an offered page the command still ends the dialog with IDOK, and nothing is opened.
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(launches.opened.empty());
}

TEST_F(CheckUpdateTest, ClosingDuringASlowDownloadCancelsItAndWaitsForTheWorker) {
  program.SetText("UpgradeIni", server.Address("/slow"));
  // Both the caption's close button and the client area's close button are tried.
  const int32_t closers[] = {HomeBaseDialog::kCloseId, CheckUpdate::kCloseButtonId};
  for (int32_t closer : closers) {
    SCOPED_TRACE(closer);
    CheckUpdate dialog({});
    platform::DownloadLimits limits;
    limits.totalTimeoutMs = 600000;  // only the cancel can end it within the test
    dialog.SetDownloadLimits(limits);
    intptr_t result = RunScripted(
        dialog, [&] { return dialog.DoModal(); },
        [&] {
          // The spinner turns while the worker waits for the server.
          int32_t frame = dialog.Frame();
          // A changed spinner frame shows the dialog's loop keeps running while the worker waits
          // for the server.
          PumpFor(20000, [&] { return dialog.Frame() != frame; });
          EXPECT_TRUE(dialog.IsBusy());
          EXPECT_FALSE(dialog.IsResultShown());
          // The message stays empty until a result arrives.
          EXPECT_EQ(dialog.Message(), "");
          if (closer == HomeBaseDialog::kCloseId) {
            ClickCaptionButton(dialog, closer);
          } else {
            ClickClientItem(dialog, closer);
          }
        });
    // DoModal came back: the worker has been joined (a join that waited for the server would
    // have run into the watchdog).
    EXPECT_EQ(result, IDCANCEL);
    // A cancelled download leaves no result shown.
    EXPECT_FALSE(dialog.IsResultShown());
  }
}

}  // namespace
