/*
 * Builds the TreeItemInfo records for the results tree: a header row for a group and a row for
 * each file. Each record gets its colours, its two texts, the file pointer and the category. The
 * file also computes the hidden padded text that fixes a row's width. HeaderItemInfo takes its
 * second text from HeaderSecondText, so a header built here and one whose text is rewritten later
 * read alike.
 */
#include "results/tree_item_info.h"

#include "engine/size_text.h"

TreeItemInfo HeaderItemInfo(FileRecord* first, int64_t groupBytes, int32_t fileCount,
                            int32_t category, ui::ColorRef shade, std::string_view itemsWord) {
  TreeItemInfo info;
  info.textColor = kHeaderTextColor;
  info.secondTextColor = kHeaderSecondTextColor;
  info.rowShade = shade;
  info.hoverShade = kHoverShade;
  // A null `first` still gives a header, with empty firstText and a null file, so FileRemoved and
  // HasListedFile both report false for it.
  if (first) info.firstText = std::string(first->name);
  info.secondText = HeaderSecondText(groupBytes, fileCount, itemsWord);
  info.file = first;
  info.isHeader = true;
  info.category = category;
  // A new header starts collapsed, with checkedCount and removedCount left at zero.
  info.collapsed = true;
  info.fileCount = fileCount;
  return info;
}

std::string HeaderSecondText(int64_t groupBytes, int32_t fileCount, std::string_view itemsWord) {
  std::string text = SizeText(groupBytes);
  text += '(';
  text += std::to_string(fileCount);
  text += ' ';
  text += itemsWord;
  text += ')';
  return text;
}

TreeItemInfo FileItemInfo(FileRecord* file, int32_t category) {
  TreeItemInfo info;
  info.textColor = kFileTextColor;
  info.secondTextColor = 0;
  info.rowShade = kFileShade;
  info.hoverShade = kHoverShade;
  info.firstText = std::string(file->name);
  // The raw byte count, not SizeText: a 2048-byte file in folder /home/a gives "2048   /home/a".
  info.secondText = std::to_string(file->size);
  info.secondText += "   ";
  info.secondText += file->folder;
  info.file = file;
  info.category = category;
  return info;
}

int32_t RowTextPadding(size_t characters) {
  // Padding drops in steps of ten characters: 10 characters give 64, 11 give 51, 25 give 38, and
  // 51 or more give none.
  if (characters >= 51) return 0;
  if (characters >= 41) return 14;
  if (characters >= 31) return 25;
  if (characters >= 21) return 38;
  if (characters >= 11) return 51;
  return 64;
}

std::string PaddedRowText(std::string_view firstText) {
  // Characters, not bytes: UTF-8 continuation bytes do not start one.
  size_t characters = 0;
  for (char c : firstText) {
    // "Café" is 5 bytes but 4 characters, so it gets 64 '0' characters appended.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  }
  std::string text;
  int32_t padding = RowTextPadding(characters);
  text.reserve(firstText.size() + static_cast<size_t>(padding));
  text.append(firstText);
  text.append(static_cast<size_t>(padding), '0');
  return text;
}
