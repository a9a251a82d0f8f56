#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/file_record.h"
#include "platform/ui/color.h"

namespace ui {
class Image;
}

// Colours of the rows (0x00BBGGRR).
constexpr ui::ColorRef kHeaderTextColor = 0xf6c5c4;
constexpr ui::ColorRef kHeaderSecondTextColor = 0xb0887e;
constexpr ui::ColorRef kHeaderShade = 0x2b211c;
constexpr ui::ColorRef kHeaderShadeAlternate = 0x241c17;
constexpr ui::ColorRef kFileTextColor = 0xdb9d94;
constexpr ui::ColorRef kFileShade = 0x2a1816;
constexpr ui::ColorRef kHoverShade = 0x4f221e;

// What one row of a results tree shows and records: a group header (a root row) or one file of
// the group (a child of its header). A default TreeItemInfo is what a lookup of a row without
// an entry gives: no file, so nothing is done to it.
struct TreeItemInfo {
  ui::ColorRef textColor = kHeaderTextColor;
  ui::ColorRef secondTextColor = 0;
  ui::ColorRef rowShade = kHeaderShade;
  ui::ColorRef hoverShade = kHoverShade;
  // Header: the name of the group's first shown file. File: the file's name.
  std::string firstText;
  // Header: "<size of the group>(<files> <"Items">)". File: "<size in bytes>   <folder>".
  std::string secondText;
  // Header: the group's first shown file; file row: its file. Owned by the scan's index, which
  // outlives the rows; null in a default entry.
  FileRecord* file = nullptr;
  // Header: some unremoved file of the group is marked. File: marked for removal.
  bool checked = false;
  bool isHeader = false;
  int32_t category = 5;
  // Headers: the group's files are hidden. Kept in step with the row's real expanded state.
  bool collapsed = true;
  // Headers: the group's files were compared in full. False for a group the scan matched by
  // sampled bytes only (it was stopped before it compared them): it may hold different files.
  bool confirmed = true;
  // Headers only: files of the group, files marked, files marked removed.
  int32_t fileCount = 0;
  int32_t checkedCount = 0;
  int32_t removedCount = 0;
  // File rows: the open button's picture, none until the mouse first passes over the row.
  // Owned by the tree.
  const ui::Image* openButton = nullptr;

  // The row's file has gone to the trash (or was already gone) and awaits the purge.
  bool FileRemoved() const { return file && (file->flags & kRecordRemoved) != 0; }
  // The row has a file that is still listed: one that counts, can be opened and removed.
  bool HasListedFile() const { return file && !FileRemoved(); }
};

// The header row of a group: `first` names it, `groupBytes` is the sum of its files' sizes,
// `itemsWord` the translated "Items". Any thread.
TreeItemInfo HeaderItemInfo(FileRecord* first, int64_t groupBytes, int32_t fileCount,
                            int32_t category, ui::ColorRef shade, std::string_view itemsWord);
// The second text of a header: "<SizeText(groupBytes)>(<fileCount> <itemsWord>)".
std::string HeaderSecondText(int64_t groupBytes, int32_t fileCount, std::string_view itemsWord);
// The row of one file. Any thread.
TreeItemInfo FileItemInfo(FileRecord* file, int32_t category);

// The text the tree control keeps for a row: `firstText` followed by as many '0' as its length
// in characters asks for (64 for 10 characters or fewer, down to none for 51 or more). It is
// never shown; it only gives the row its width.
std::string PaddedRowText(std::string_view firstText);
// The padding PaddedRowText adds for a text of `characters` characters.
int32_t RowTextPadding(size_t characters);
