#pragma once

#include <cstdint>
#include <optional>

#include "engine/file_record.h"

// The sampled 64-bit fingerprint of the file at record->folder + record->name, whose size is
// `size`: the first two bytes, a few bytes at the middle and a few at four fifths of the file
// (at most three reads of at most six bytes, one open). Empty when `record` is null or the
// file cannot be opened or read, or is no longer the file the record describes (another
// device or inode; a record with inode 0 is not checked): such a file is never grouped. A file shorter than `size` by now reads as
// zeros where it ends. Safe to call from several threads at once.
std::optional<int64_t> ComputeFingerprint(int64_t size, const FileRecord* record);

// Takes the record's fingerprint and stores it with its state.
void TakeFingerprint(FileRecord& record);
