#pragma once

#include <cstdint>
#include <optional>

#include "engine/file_record.h"

namespace platform {
class FolderHandle;
class FolderReader;
class InputFile;
struct FileStatus;
}  // namespace platform

// The sampled 64-bit fingerprint of the file at record->folder + record->name, whose size is
// `size`: the first two bytes, five bytes at the middle and five at four fifths of the file
// (one open; three reads of at most six bytes, or a single read of the first few kilobytes
// when every sample lies there). Empty when `record` is null or the file cannot be opened or
// read, or is no longer the file the record describes (another device or inode; a record with
// inode 0 is not checked): such a file is never grouped. A file shorter than `size` by now
// reads as zeros where it ends. Safe to call from several threads at once.
std::optional<int64_t> ComputeFingerprint(int64_t size, const FileRecord* record);

// Opens the file at record.folder + record.name into `file`. False when it cannot be opened or
// is no longer the file the record describes (another device or inode; a record with inode 0
// is not checked). `status`, when given, receives the opened file's status. `folder`, when
// given, is the record's folder, open: only the name is looked up in it. Safe to call from
// several threads at once.
bool OpenRecordedFile(const FileRecord& record, platform::InputFile& file,
                      platform::FileStatus* status = nullptr,
                      const platform::FolderHandle* folder = nullptr);

// The fingerprint of an open file of `size` bytes.
std::optional<int64_t> SampleFingerprint(const platform::InputFile& file, int64_t size);

// Takes the record's fingerprint and stores it with its state. The second form opens the
// record's file through `folder`, the record's folder while it is being listed, right after
// the walk has seen the entry: the name is looked up once and the file is not checked again.
void TakeFingerprint(FileRecord& record);
void TakeFingerprint(FileRecord& record, const platform::FolderReader& folder);
