/*
 * Tests that usage reports reach the two test plug-ins placed in a program folder. Events arrive
 * at the plug-in read back as r2azare.so and texts at the one read back as zarude.so. Each test
 * reads the records back through PluginRecords, which finds only a library this process has
 * already loaded, so "(not loaded)" shows that a plug-in was never opened.
 */
#include "platform/process/usage_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/fs/program_directory.h"
#include "tests/engine/temp_tree.h"
#include "tests/platform/process/plugin/plugin_records.h"

namespace {

namespace fs = std::filesystem;

// Puts the test plug-in built as `plugin` into `folder`.
void Place(const TempTree& folder, std::string_view plugin) {
  // overwrite_existing lets a test place the same plug-in again without the copy throwing.
  fs::copy_file(std::string(ZZ_TEST_PLUGINS) + "/" + std::string(plugin),
                folder.Path(std::string(plugin)), fs::copy_options::overwrite_existing);
}

TEST(UsageReport, EventsAndTextsReachThePluginsOfTheProgramFolder) {
  TempTree folder;
  Place(folder, platform::kUsageEventPlugin);
  Place(folder, platform::kUsageTextPlugin);
  // The override is cleared with "" once the reports are sent, so later tests see the real program
  // folder.
  platform::SetProgramDirectoryOverride(folder.Root());
  platform::UsageReportEvent(0x2100);
  platform::UsageReportText(0x2007, "1.2.3");
  platform::UsageReportEvent(0x220C);
  platform::SetProgramDirectoryOverride("");
  // Records keep the order of the reports, and the plug-in prints codes with "%x", so 0x220C comes
  // back as "220c".
  EXPECT_EQ(PluginRecords(folder.Path("r2azare.so")), "event 2100\nevent 220c\n");
  EXPECT_EQ(PluginRecords(folder.Path("zarude.so")), "text 2007 1.2.3\n");
}

TEST(UsageReport, TheEventPluginIsLoadedOnceTheTextPluginUntilFound) {
  TempTree folder;
  platform::UsageReporter reporter(folder.Root());
  reporter.ReportEvent(1);  // nothing there: nothing happens
  reporter.ReportText(2, "before");
  Place(folder, platform::kUsageEventPlugin);
  Place(folder, platform::kUsageTextPlugin);
  reporter.ReportEvent(3);
  reporter.ReportText(4, "after");
  // The event plug-in was missing at the first report; it stays unloaded even though it is in
  // place by the time of report 3.
  EXPECT_EQ(PluginRecords(folder.Path("r2azare.so")), "(not loaded)")
      << "a failed load is not retried";
  // The text plug-in is looked for again at every report, so only report 4 ("after") is recorded.
  EXPECT_EQ(PluginRecords(folder.Path("zarude.so")), "text 4 after\n") << "retried at every report";
}

TEST(UsageReport, OnlyAFullPathIsEverLoaded) {
  // The plug-ins lie in the current folder; folders that are not absolute must not reach them.
  TempTree folder;
  Place(folder, platform::kUsageEventPlugin);
  Place(folder, platform::kUsageTextPlugin);
  std::string previous = fs::current_path().string();
  ASSERT_EQ(chdir(folder.Root().c_str()), 0);
  // Each of these names would reach the current folder, where the plug-ins now lie.
  for (const char* given : {"", "./", "."}) {
    SCOPED_TRACE(given);
    platform::UsageReporter reporter(given);
    reporter.ReportEvent(1);
    reporter.ReportText(2, "x");
  }
  // The working folder is restored before the checks, so a failed expectation does not leave later
  // tests running in the temporary folder.
  ASSERT_EQ(chdir(previous.c_str()), 0);
  EXPECT_EQ(PluginRecords(folder.Path("r2azare.so")), "(not loaded)");
  EXPECT_EQ(PluginRecords(folder.Path("zarude.so")), "(not loaded)");
}

}  // namespace
