// Writes a benchmark tree of ordinary-looking files: nested folders, common extensions,
// log-normal sizes (median about 2 KB, capped at 8 MB), about 15% copies of earlier files and
// about 1% files that only share an earlier file's size and extension. Every other file gets a
// (size, extension) pair of its own (a drawn size already taken moves up to the next free
// one), so that same-size files are the copies and the few look-alikes, as the composition
// above says, and not an accident of packing 400,000 small files into a narrow size range.
// The same seed always gives the same tree.
//
//   zz_make_tree FOLDER FILE_COUNT [SEED]

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

struct Kind {
  const char* prefix;
  const char* extension;
  double medianBytes;
};

// Extensions weighted by how often they turn up in a home folder.
const Kind kKinds[] = {
    {"IMG_", "jpg", 3000},        {"IMG_", "jpg", 3000},    {"DSC", "JPG", 3500},
    {"screenshot-", "png", 2500}, {"scan", "pdf", 4000},    {"report-", "docx", 2500},
    {"notes ", "txt", 600},       {"track", "mp3", 6000},   {"clip", "mp4", 9000},
    {"data_", "csv", 1500},       {"backup-", "zip", 7000}, {"main", "c", 800},
    {"module_", "py", 700},       {"index", "html", 900},   {"style", "css", 500},
    {"README", "", 400},          {"config", "json", 300},  {"sheet", "xlsx", 2500},
};

struct Content {
  uint64_t seed;
  int64_t size;
  int kind;
};

// Kinds that share an extension up to case share one key: the scan lower-cases extensions.
uint64_t SizeKey(int64_t size, int kind) {
  std::string extension = kKinds[kind].extension;
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return static_cast<uint64_t>(size) * 64 + std::hash<std::string>{}(extension) % 64;
}

void Fill(std::string& buffer, uint64_t seed, int64_t size) {
  buffer.resize(static_cast<size_t>(size));
  uint64_t x = seed * 0x9E3779B97F4A7C15ULL + 1;
  size_t i = 0;
  for (; i + 8 <= buffer.size(); i += 8) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    for (int k = 0; k < 8; ++k) buffer[i + k] = static_cast<char>(x >> (8 * k));
  }
  for (; i < buffer.size(); ++i) buffer[i] = static_cast<char>(x >> (8 * (i % 8)));
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: zz_make_tree FOLDER FILE_COUNT [SEED]\n");
    return 2;
  }
  std::string root = argv[1];
  long count = std::strtol(argv[2], nullptr, 10);
  uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 20240611;
  if (count <= 0) {
    std::fprintf(stderr, "zz_make_tree: FILE_COUNT must be a positive number\n");
    return 2;
  }
  if (mkdir(root.c_str(), 0755) != 0 && errno != EEXIST) {
    std::perror(root.c_str());
    return 1;
  }

  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::normal_distribution<double> normal(0.0, 1.5);
  std::vector<std::string> folders = {root};
  std::vector<Content> written;
  written.reserve(static_cast<size_t>(count));
  std::unordered_set<uint64_t> taken;  // (size, extension) pairs of the unique files
  std::string buffer;
  int filesInFolder = 0;
  std::string folder = root;
  long copies = 0, sameSize = 0;
  for (long n = 0; n < count; ++n) {
    // About 25 files per folder; a new folder goes under a random earlier one, at most six
    // levels deep.
    if (filesInFolder == 0 || unit(random) < 0.04) {
      const std::string& parent = folders[random() % folders.size()];
      long depth = std::count(parent.begin() + static_cast<long>(root.size()), parent.end(), '/');
      std::string base = depth >= 6 ? root : parent;
      static const char* kFolderNames[] = {"Photos", "Documents", "Music",   "Projects", "2019",
                                           "2020",   "2021",      "Holiday", "Work",     "old"};
      folder = base + "/" + kFolderNames[random() % 10] + "-" + std::to_string(folders.size());
      if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        std::perror(folder.c_str());
        return 1;
      }
      folders.push_back(folder);
      filesInFolder = 0;
    }
    ++filesInFolder;

    Content content;
    double roll = unit(random);
    if (!written.empty() && roll < 0.15) {
      content = written[random() % written.size()];  // a copy
      ++copies;
    } else if (!written.empty() && roll < 0.16) {
      content = written[random() % written.size()];  // same size and type, other bytes
      content.seed = random();
      ++sameSize;
    } else {
      content.kind = static_cast<int>(random() % (sizeof kKinds / sizeof kKinds[0]));
      double size = kKinds[content.kind].medianBytes * std::exp(normal(random));
      content.size = std::clamp<int64_t>(static_cast<int64_t>(size), 1, 8 << 20);
      while (!taken.insert(SizeKey(content.size, content.kind)).second) ++content.size;
      content.seed = random();
      written.push_back(content);
    }
    const Kind& kind = kKinds[content.kind];
    std::string path = folder + "/" + kind.prefix + std::to_string(n);
    if (kind.extension[0]) path += std::string(".") + kind.extension;
    Fill(buffer, content.seed, content.size);
    if (!WriteFile(path, buffer)) {
      std::perror(path.c_str());
      return 1;
    }
  }
  std::printf("zz_make_tree: %ld files (%ld copies, %ld same-size others) in %zu folders\n", count,
              copies, sameSize, folders.size());
  return 0;
}
