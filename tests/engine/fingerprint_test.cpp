/*
 * Checks ComputeFingerprint, which reads a few fixed bytes of the file a FileRecord names and
 * folds them into one 64-bit value, against an independent model of the sampling rules. Files are
 * written into a TempTree. The cases cover every size up to 130 bytes and larger sizes around the
 * read-size threshold, and they check which bytes are and are not sampled. Further cases use
 * offsets past 4 GiB in a sparse file, files that cannot be read or are not the recorded file, and
 * a file shorter than its recorded size.
 */
#include "engine/fingerprint.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "temp_tree.h"

namespace {

FileRecord RecordFor(const std::string& path, int64_t size) {
  FileRecord record;
  // Splits at the last '/', keeping it on the folder. With no '/', rfind gives npos, npos + 1
  // wraps to 0, and the folder is empty while the whole path becomes the name.
  size_t slash = path.rfind('/');
  record.folder = std::string_view(path).substr(0, slash + 1);
  record.name = std::string_view(path).substr(slash + 1);
  record.size = size;
  return record;
}

// The fingerprint as a sum of little-endian runs: bytes 0 and 1, then five bytes from the
// first sample offset shifted by 24 bits, plus, for 51 bytes and more, five bytes from four
// fifths on. Bytes past the end of `content` count as zero.
uint64_t Expected(const std::string& content, int64_t size) {
  auto at = [&](int64_t offset) -> uint64_t {
    return offset < static_cast<int64_t>(content.size())
               ? static_cast<unsigned char>(content[static_cast<size_t>(offset)])
               : 0;
  };
  auto run = [&](int64_t offset, int64_t length) {
    uint64_t value = 0;
    // Builds the value from the highest offset down, so the byte at `offset` ends up in the lowest
    // eight bits.
    for (int64_t i = length - 1; i >= 0; --i) value = (value << 8) | at(offset + i);
    return value;
  };
  // A size of 1 or 2 is just those bytes, so "A" gives 0x41.
  if (size <= 2) return run(0, size);
  uint64_t head = at(0) | (at(1) << 8);
  // For sizes 3 to 8 the run starts at byte 0 and takes size - 2 bytes, at most five: size 5 reads
  // 3 bytes. Sizes 9 to 17 take five bytes from byte 0.
  if (size <= 8) return head + (run(0, std::min<int64_t>(size - 2, 5)) << 24);
  if (size <= 17) return head + (run(0, 5) << 24);
  // From 18 bytes the run starts at size / 2, which for size 100 is bytes 50 to 54. From 51 bytes
  // a second run at (4 * size) / 5 is added, bytes 80 to 84 for size 100. The arithmetic is
  // uint64_t, so the sum wraps modulo 2^64.
  uint64_t sum = head + (run(size / 2, 5) << 24);
  if (size >= 51) sum += run((4 * size) / 5, 5) << 24;
  return sum;
}

TEST(ComputeFingerprint, MatchesTheSampleRulesForEverySmallSizeAndAroundOnePage) {
  TempTree tree;
  // The fixed seed makes mt19937 produce the same contents on every run, so a failure reproduces.
  std::mt19937 random(7);
  std::vector<int64_t> sizes;
  for (int64_t size = 1; size <= 130; ++size) sizes.push_back(size);
  // Around the size up to which one read replaces the three.
  for (int64_t size : {3410, 3411, 5117, 5118, 5119, 5120, 5121, 8192, 100000})
    sizes.push_back(size);
  for (int64_t size : sizes) {
    SCOPED_TRACE("size " + std::to_string(size));
    std::string content(static_cast<size_t>(size), '\0');
    for (char& c : content) c = static_cast<char>(random());
    std::string path = tree.Write("f" + std::to_string(size), content);
    FileRecord record = RecordFor(path, size);
    std::optional<int64_t> fingerprint = ComputeFingerprint(size, &record);
    ASSERT_TRUE(fingerprint);
    // Compared as uint64_t so that the model's unsigned sum and the signed result match bit for
    // bit.
    EXPECT_EQ(static_cast<uint64_t>(*fingerprint), Expected(content, size));
  }
}

TEST(ComputeFingerprint, SamplesOnlyFixedPositions) {
  TempTree tree;
  struct Case {
    const char* name;
    std::string a, b;
    bool same;
  };
  std::string base(1000, 'x');
  std::string at10 = base, at500 = base;
  at10[10] = 'y';
  at500[500] = 'y';
  // At 1000 bytes the sampled bytes are 0 and 1, 500 to 504 and 800 to 804, so byte 10 is never
  // read. The last case shows the size is not mixed in: 0x41 alone and 0x41 0x00 give the same
  // value.
  Case cases[] = {
      {"1000 bytes differing at byte 10 (not sampled)", base, at10, true},
      {"1000 bytes differing at byte 500 (the middle)", base, at500, false},
      {"1 byte 0x41 and 2 bytes 0x41 0x00 (same value)", "A", std::string("A\0", 2), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pathA = tree.Write("a", c.a);
    std::string pathB = tree.Write("b", c.b);
    FileRecord a = RecordFor(pathA, static_cast<int64_t>(c.a.size()));
    FileRecord b = RecordFor(pathB, static_cast<int64_t>(c.b.size()));
    std::optional<int64_t> fa = ComputeFingerprint(a.size, &a);
    std::optional<int64_t> fb = ComputeFingerprint(b.size, &b);
    ASSERT_TRUE(fa && fb);
    EXPECT_EQ(*fa == *fb, c.same);
  }
}

TEST(ComputeFingerprint, ReadsAtTrueOffsetsOfMultiGigabyteFiles) {
  TempTree tree;
  // For this size, size / 2 is 2684354621, past 2^31, and (4 * size) / 5 is 4294967394, past 2^32.
  // An offset cut to 32 bits would read the wrong bytes.
  const int64_t size = 5LL * 1024 * 1024 * 1024 + 123;  // sparse: takes no disk space
  std::string path = tree.Write("big.bin", "");
  int file = open(path.c_str(), O_WRONLY);
  ASSERT_GE(file, 0);
  ASSERT_EQ(ftruncate(file, size), 0);
  const char middle[] = "MIDDLE", late[] = "LATE!!";
  // Six bytes are written at each sample offset, though only five are read there. Everything else
  // reads as zeros.
  ASSERT_EQ(pwrite(file, "ab", 2, 0), 2);
  ASSERT_EQ(pwrite(file, middle, 6, size / 2), 6);
  ASSERT_EQ(pwrite(file, late, 6, (4 * size) / 5), 6);
  close(file);

  FileRecord record = RecordFor(path, size);
  std::optional<int64_t> fingerprint = ComputeFingerprint(size, &record);
  ASSERT_TRUE(fingerprint);
  std::string known(2, '\0');
  known[0] = 'a';
  known[1] = 'b';
  auto run = [](const char* text) {
    uint64_t value = 0;
    for (int i = 4; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(text[i]);
    return value;
  };
  // Bytes 0 and 1 are 'a' and 'b', plus "MIDDL" and "LATE!" as little-endian runs, each shifted
  // left by 24.
  uint64_t expected = 'a' + ('b' << 8) + (run(middle) << 24) + (run(late) << 24);
  EXPECT_EQ(static_cast<uint64_t>(*fingerprint), expected);
}

TEST(ComputeFingerprint, FailsWhenTheFileCannotBeRead) {
  TempTree tree;
  std::string kept = tree.Write("kept.txt", "some content of the file");
  std::string gone = tree.Write("gone.txt", "some content of the file");
  std::filesystem::remove(gone);
  std::string fifo = tree.Path("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::string link = tree.Path("link.txt");
  std::filesystem::create_symlink(kept, link);

  FileRecord vanished = RecordFor(gone, 24);
  FileRecord pipe = RecordFor(fifo, 24);
  FileRecord symlink = RecordFor(link, 24);
  FileRecord replaced = RecordFor(kept, 24);
  // Device and inode 1 differ from the real file's identity, so the file found at that path counts
  // as a different file.
  replaced.device = 1;  // not the file that is there now
  replaced.inode = 1;
  EXPECT_FALSE(ComputeFingerprint(24, nullptr));
  EXPECT_FALSE(ComputeFingerprint(24, &vanished));
  EXPECT_FALSE(ComputeFingerprint(24, &pipe)) << "a FIFO is never read (nor waited on)";
  EXPECT_FALSE(ComputeFingerprint(24, &symlink)) << "links are not followed";
  EXPECT_FALSE(ComputeFingerprint(24, &replaced));

  // TakeFingerprint records the failed read in the record's state instead of returning it.
  TakeFingerprint(vanished);
  EXPECT_EQ(vanished.fingerprintState, FingerprintState::Unreadable);
}

TEST(ComputeFingerprint, AFileThatShrankReadsZerosWhereItEnds) {
  TempTree tree;
  std::string content(60, 'q');
  std::string path = tree.Write("short", content);
  // The record claims 200 bytes but only 60 exist. Offsets 100 and 160 lie past the end and read
  // as zeros, so the result is just 'q' | 'q' << 8 from bytes 0 and 1.
  FileRecord record = RecordFor(path, 200);
  std::optional<int64_t> fingerprint = ComputeFingerprint(200, &record);
  ASSERT_TRUE(fingerprint);
  EXPECT_EQ(static_cast<uint64_t>(*fingerprint), Expected(content, 200));
}

}  // namespace
