// Pictures of the results page's parts to be looked at: the ring chart and the dialogs that end
// a removal or a scan without duplicates, drawn from the files the build puts beside the
// program, in English and Japanese, saved as build/gallery/<language>/<name>.png. The checks
// here are only that each picture was drawn and saved.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "dialog_test_support.h"
#include "platform/ui/window_system.h"
#include "results/not_find_file_dlg.h"
#include "results/pie_chart_wnd.h"
#include "results/remove_file_finish_dlg.h"
#include "results_gallery_test.h"

namespace {

using namespace ui;

class ResultsPartsGallery : public ResultsGalleryTest {};

// The chart in the page's left column: the column's colour around the chart rectangle.
TEST_P(ResultsPartsGallery, PieChart) {
  const struct {
    const char* name;
    std::array<int32_t, kCategoryCount> files;
    int64_t bytes;
    int32_t found;
  } charts[] = {
      {"PieChart_5_3_2", {5, 0, 3, 0, 2}, 4096, 10},
      {"PieChart_nothing_found", {0, 0, 0, 0, 0}, 0, 0},
      {"PieChart_all_categories", {412, 120, 96, 35, 18}, 1 << 30, 681},
      {"PieChart_large_count", {1200000, 30000, 250000, 4000, 50000}, int64_t{1} << 40, 1534000},
      {"PieChart_six_digits", {400000, 0, 120000, 0, 0}, int64_t{1} << 36, 520000},
  };
  for (const auto& c : charts) {
    SCOPED_TRACE(c.name);
    ui::testing::RecordingWindow column;
    column.fill = CPieChartWnd::kDefaultBackground;
    ASSERT_TRUE(column.CreateAt({}, {0, 0, 369, 400}));
    CPieChartWnd chart;
    ASSERT_TRUE(chart.Create(column.Handle(), {32, 49, 337, 349}, 1));
    chart.SetBackgroundColor(0x2b211c);
    AddCategorySlices(chart, c.files, c.bytes);
    chart.SetFoundFileCount(c.found);
    Save(column.Handle(), c.name);
  }
}

TEST_P(ResultsPartsGallery, FinishDialogs) {
  auto report = [](std::array<int32_t, kRemovalOutcomeCount> counts) {
    RemovalReport r;
    r.counts = counts;
    return r;
  };
  const struct {
    const char* name;
    RemovalReport report;
  } removals[] = {
      {"RemoveFileFinishDlg_all_trashed", report({5, 0, 0, 0, 0})},
      {"RemoveFileFinishDlg_one_left_of_each_kind", report({6, 1, 1, 1, 1})},
      {"RemoveFileFinishDlg_many_left", report({40, 0, 3, 12, 250})},
      {"RemoveFileFinishDlg_nothing_trashed", report({0, 0, 0, 0, 4})},
  };
  auto save = [&](HomeBaseDialog& dialog, const std::string& name) {
    intptr_t result = RunScripted(
        dialog, [&] { return dialog.DoModal(); },
        [&] {
          Save(dialog.Handle(), name);
          dialog.EndDialog(2);
        });
    EXPECT_EQ(result, 2) << name;
  };
  for (const auto& removal : removals) {
    RemoveFileFinishDlg dialog({});
    dialog.SetReport(removal.report);
    save(dialog, removal.name);
  }
  NotFindFileDlg notFound({});
  save(notFound, "NotFindFileDlg_nothing_found");
}

INSTANTIATE_TEST_SUITE_P(Languages, ResultsPartsGallery, ::testing::ValuesIn(kGalleryLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
