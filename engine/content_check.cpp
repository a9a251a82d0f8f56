#include "engine/content_check.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/fingerprint.h"
#include "engine/scan_state.h"
#include "platform/digest/content_digest.h"
#include "platform/fs/folder_handle.h"
#include "platform/fs/input_file.h"

namespace {

// Most files that only look alike differ in their first block. A file of up to one block is
// read whole at once, so its group needs no lockstep: such files are read folder by folder,
// each folder looked up once. Larger blocks would save few calls and cost memory on every
// checking thread.
constexpr int64_t kBlock = 64 * 1024;

// A group with more files than this closes each one after every block and opens it again for
// the next: three checking threads must stay well inside the descriptor limit.
constexpr size_t kMostFilesKeptOpen = 32;

// Files of one-block groups taken by a checking thread at a time.
constexpr size_t kSmallFilesPerTask = 256;

// ConfirmedByteTotal is shared by the checking threads; each adds its bytes in batches.
constexpr int64_t kBytesPerProgressFlush = 4 * 1024 * 1024;

// Outcomes of members before their group is split: read and digested (the same value as
// part 0), or not yet.
constexpr int32_t kRead = 0;
constexpr int32_t kNotRead = -2;
// And after: the member's part, or this when it left its group.
constexpr int32_t kLeft = -1;

// One group. Its members stay where they are, in the category's CategoryMembers, which
// nothing changes until the threads are joined.
struct Job {
  CategoryResult* category = nullptr;
  CategoryMembers::iterator first;  // the group's first member; the others follow
  uint32_t count = 0;
  uint32_t firstMember = 0;  // the group's first member in the tables of a Plan

  const GroupKey& Key() const { return first->first; }
  bool IsLarge() const { return Key().size > kBlock; }
  int64_t Bytes() const { return Key().size * static_cast<int64_t>(count); }
};

// Everything the checking threads share: the groups of every category in key order, and their
// members, group by group, in member order.
struct Plan {
  std::vector<Job> jobs;
  std::vector<uint32_t> largeJobs;                // jobs of more than one block, largest first
  std::vector<uint8_t> checked;                   // per job; a large one's written by its thread
  std::vector<const FileRecord*> records;         // per member
  std::vector<int32_t> outcomes;                  // per member; each written by one thread
  std::vector<platform::ContentDigest> digests;   // per member, of its whole file when small
  std::vector<uint32_t> smallFilesInFilingOrder;  // members of one-block groups

  size_t SmallTaskCount() const {
    return (smallFilesInFilingOrder.size() + kSmallFilesPerTask - 1) / kSmallFilesPerTask;
  }
};

// Sorts `ids` by digest, members of one digest in member (id) order, and calls
// run(begin, end) for every run of equal digests.
template <typename DigestOf, typename Run>
void ForEachRunOfEqualDigests(std::vector<uint32_t>& ids, const DigestOf& digestOf,
                              const Run& run) {
  std::sort(ids.begin(), ids.end(), [&](uint32_t a, uint32_t b) {
    if (digestOf(a) != digestOf(b)) return digestOf(a) < digestOf(b);
    return a < b;
  });
  for (size_t begin = 0; begin < ids.size();) {
    size_t end = begin + 1;
    while (end < ids.size() && digestOf(ids[end]) == digestOf(ids[begin])) ++end;
    run(ids.begin() + static_cast<std::ptrdiff_t>(begin),
        ids.begin() + static_cast<std::ptrdiff_t>(end));
    begin = end;
  }
}

// Numbers the parts of a group in the order of their first members, so that the outcome does
// not depend on the order in which they were found; gives CandidateFileCount back the files
// that no longer join a file with the same bytes.
void NumberParts(std::vector<std::vector<uint32_t>>& parts, int32_t* outcomes, size_t count) {
  std::sort(parts.begin(), parts.end(),
            [](const auto& a, const auto& b) { return a.front() < b.front(); });
  std::fill(outcomes, outcomes + count, kLeft);
  int64_t joined = 0;
  for (size_t part = 0; part < parts.size(); ++part) {
    for (uint32_t id : parts[part]) outcomes[id] = static_cast<int32_t>(part);
    joined += static_cast<int64_t>(parts[part].size()) - 1;
  }
  CandidateFileCount.fetch_sub(static_cast<int64_t>(count) - 1 - joined);
}

// The work of one checking thread, task after task.
class Checker {
 public:
  Checker() : buffer(std::make_unique_for_overwrite<unsigned char[]>(kBlock + 1)) {}
  ~Checker() { FlushProgress(); }
  Checker(const Checker&) = delete;
  Checker& operator=(const Checker&) = delete;

  // Compares the files of a group of more than one block in lockstep and fills its outcomes;
  // false when a stop came first.
  bool CheckLargeGroup(const Job& job, Plan& plan);
  // Reads and digests files of one-block groups, plan.smallFilesInFilingOrder[begin, end),
  // opening each folder once; false when a stop came first.
  bool ReadSmallFiles(Plan& plan, size_t begin, size_t end);

  int64_t BytesRead() const { return bytesRead; }

 private:
  struct Member {
    const FileRecord* record = nullptr;
    platform::InputFile file;
    bool mayHaveHoles = false;
    platform::ContentDigest digest;
  };
  // Files whose bytes agree up to `offset`; they are compared from there on.
  struct Subset {
    std::vector<uint32_t> ids;
    int64_t offset = 0;
  };

  bool Open(Member& member, int64_t size);
  // Where the next compared bytes of `subset` start and end: holes that every member has there
  // are passed over. An empty range: only such holes are left.
  std::pair<int64_t, int64_t> NextRange(std::vector<Member>& members, const Subset& subset,
                                        int64_t size);
  // Reads [start, end) of a file whose size must be `size`, and digests it. At the end of the
  // file one byte more is asked for: a file that has grown meanwhile returns it.
  bool ReadAndDigest(const platform::InputFile& file, int64_t start, int64_t end, int64_t size,
                     platform::ContentDigest& digest);
  void AddProgress(int64_t bytes);
  void FlushProgress();

  std::unique_ptr<unsigned char[]> buffer;  // one block, and a byte to catch a grown file
  int64_t pendingProgress = 0;              // not yet added to ConfirmedByteTotal
  int64_t bytesRead = 0;
  std::string folderPath;  // of the open folder of ReadSmallFiles
};

bool Checker::Open(Member& member, int64_t size) {
  if (member.file.IsOpen()) return true;
  platform::FileStatus status;
  if (!OpenRecordedFile(*member.record, member.file, &status)) return false;
  if (status.size != size) {
    member.file = platform::InputFile();
    return false;
  }
  member.mayHaveHoles = status.allocatedBytes < size;
  return true;
}

bool Checker::ReadAndDigest(const platform::InputFile& file, int64_t start, int64_t end,
                            int64_t size, platform::ContentDigest& digest) {
  auto length = static_cast<size_t>(end - start) + (end == size ? 1 : 0);
  int64_t got = file.ReadAt(start, buffer.get(), length);
  if (got > 0) bytesRead += got;
  if (got != end - start) return false;
  digest = platform::DigestOf(buffer.get(), static_cast<size_t>(got));
  return true;
}

std::pair<int64_t, int64_t> Checker::NextRange(std::vector<Member>& members, const Subset& subset,
                                               int64_t size) {
  int64_t start = subset.offset;
  bool anyHoles = std::any_of(subset.ids.begin(), subset.ids.end(),
                              [&](uint32_t id) { return members[id].mayHaveHoles; });
  if (anyHoles) {
    // A hole reads as zeros: where every member has one, all agree without reading.
    start = platform::InputFile::kNoMoreData;
    for (uint32_t id : subset.ids) {
      Member& member = members[id];
      start = std::min(start,
                       member.mayHaveHoles ? member.file.NextData(subset.offset) : subset.offset);
    }
    if (start >= size) return {size, size};
  }
  int64_t end = std::min(size, start + kBlock);
  if (anyHoles) {
    // Stop where a hole starts in every member, so that the next range can pass it over.
    int64_t holeEnd = start;
    for (uint32_t id : subset.ids) {
      Member& member = members[id];
      holeEnd = std::max(holeEnd, member.mayHaveHoles ? member.file.NextHole(start)
                                                      : platform::InputFile::kNoMoreData);
    }
    if (holeEnd > start) end = std::min(end, holeEnd);
  }
  return {start, end};
}

bool Checker::CheckLargeGroup(const Job& job, Plan& plan) {
  const int64_t size = job.Key().size;
  const size_t count = job.count;
  const bool keepOpen = count <= kMostFilesKeptOpen;
  std::vector<Member> members(count);
  for (size_t i = 0; i < count; ++i) members[i].record = plan.records[job.firstMember + i];

  auto leave = [&](uint32_t id, int64_t offset) {
    members[id].file = platform::InputFile();
    AddProgress(size - offset);
  };

  std::vector<std::vector<uint32_t>> parts;  // files with equal bytes throughout
  std::vector<Subset> pending(1);
  pending[0].ids.resize(count);
  std::iota(pending[0].ids.begin(), pending[0].ids.end(), 0u);
  std::vector<uint32_t> alike;
  while (!pending.empty()) {
    Subset subset = std::move(pending.back());
    pending.pop_back();
    std::erase_if(subset.ids, [&](uint32_t id) {
      if (Open(members[id], size)) return false;
      leave(id, subset.offset);
      return true;
    });
    if (subset.ids.size() < 2) {
      for (uint32_t id : subset.ids) leave(id, subset.offset);
      continue;
    }

    auto [start, end] = NextRange(members, subset, size);
    bool last = end == size;
    alike.clear();
    for (uint32_t id : subset.ids) {
      if (ScanStopRequested.load() != 0) return false;
      Member& member = members[id];
      bool usable;
      if (start == end) {
        // Only holes were left to compare; the file must still end where it did.
        std::optional<platform::FileStatus> status = member.file.Status();
        usable = status && status->size == size;
        member.digest = {};
      } else {
        usable = ReadAndDigest(member.file, start, end, size, member.digest);
      }
      if (!usable) {
        leave(id, subset.offset);
        continue;
      }
      AddProgress(end - subset.offset);
      alike.push_back(id);
      if (!keepOpen || last) member.file = platform::InputFile();
    }

    ForEachRunOfEqualDigests(
        alike, [&](uint32_t id) { return members[id].digest; },
        [&](auto begin, auto stop) {
          if (stop - begin == 1) {
            leave(*begin, end);
          } else if (last) {
            parts.emplace_back(begin, stop);
          } else {
            pending.push_back(Subset{std::vector<uint32_t>(begin, stop), end});
          }
        });
  }

  NumberParts(parts, plan.outcomes.data() + job.firstMember, count);
  FlushProgress();
  return true;
}

bool Checker::ReadSmallFiles(Plan& plan, size_t begin, size_t end) {
  platform::FolderHandle folder;
  const char* folderBytes = nullptr;  // the open folder's bytes in the index
  for (size_t i = begin; i < end; ++i) {
    if (ScanStopRequested.load() != 0) return false;
    uint32_t id = plan.smallFilesInFilingOrder[i];
    const FileRecord& record = *plan.records[id];
    if (record.folder.data() != folderBytes) {
      folderBytes = record.folder.data();
      folderPath.assign(record.folder);
      folder.Open(folderPath);
    }
    platform::InputFile file;
    platform::FileStatus status;
    bool usable = folder.IsOpen() && OpenRecordedFile(record, file, &status, &folder) &&
                  status.size == record.size &&
                  ReadAndDigest(file, 0, record.size, record.size, plan.digests[id]);
    plan.outcomes[id] = usable ? kRead : kLeft;
    AddProgress(record.size);
  }
  return true;
}

void Checker::AddProgress(int64_t bytes) {
  pendingProgress += bytes;
  if (pendingProgress >= kBytesPerProgressFlush) FlushProgress();
}

void Checker::FlushProgress() {
  if (pendingProgress != 0) ConfirmedByteTotal.fetch_add(pendingProgress);
  pendingProgress = 0;
}

Plan MakePlan(CategoryResults& results) {
  Plan plan;
  // Every table is allocated once at its size.
  size_t jobCount = 0, memberCount = 0;
  for (const CategoryResult& category : results.categories) {
    jobCount += category.groupSizes.size();
    memberCount += category.members.size();
  }
  plan.jobs.reserve(jobCount);
  plan.records.reserve(memberCount);
  for (CategoryResult& category : results.categories) {
    category.confirmedGroups.clear();
    // Both containers are in key order: each group's members are the next run of members.
    auto member = category.members.begin();
    for (const auto& [key, size] : category.groupSizes) {
      while (member != category.members.end() && member->first < key) ++member;
      Job job{&category, member, 0, static_cast<uint32_t>(plan.records.size())};
      for (; member != category.members.end() && member->first == key; ++member, ++job.count) {
        plan.records.push_back(member->second);
      }
      if (job.count == 0) continue;
      if (job.IsLarge()) plan.largeJobs.push_back(static_cast<uint32_t>(plan.jobs.size()));
      plan.jobs.push_back(job);
    }
  }
  // The largest groups first: the threads then end close together.
  std::stable_sort(plan.largeJobs.begin(), plan.largeJobs.end(), [&](uint32_t a, uint32_t b) {
    return plan.jobs[a].Bytes() > plan.jobs[b].Bytes();
  });
  plan.checked.assign(plan.jobs.size(), 0);
  plan.outcomes.assign(plan.records.size(), kNotRead);
  plan.digests.resize(plan.records.size());

  for (const Job& job : plan.jobs) {
    if (job.IsLarge()) continue;
    for (uint32_t i = 0; i < job.count; ++i)
      plan.smallFilesInFilingOrder.push_back(job.firstMember + i);
  }
  // The index keeps records in the order the walk filed them, a folder's files together, in
  // batches: in that order the files of a folder come together, and roughly in the disk's order.
  std::sort(plan.smallFilesInFilingOrder.begin(), plan.smallFilesInFilingOrder.end(),
            [&](uint32_t a, uint32_t b) {
              return std::less<const FileRecord*>{}(plan.records[a], plan.records[b]);
            });
  return plan;
}

// Splits a one-block group by the digests its files were read into; false when a stop left
// one of them unread.
bool SplitSmallGroup(const Job& job, Plan& plan) {
  int32_t* outcomes = plan.outcomes.data() + job.firstMember;
  const platform::ContentDigest* digests = plan.digests.data() + job.firstMember;
  bool copies = true;  // every file read, all alike: the usual case, with nothing to sort
  for (uint32_t i = 0; i < job.count; ++i) {
    if (outcomes[i] == kNotRead) return false;
    copies = copies && outcomes[i] == kRead && digests[i] == digests[0];
  }
  if (copies) return true;  // each outcome already reads part 0

  std::vector<uint32_t> read;
  for (uint32_t i = 0; i < job.count; ++i) {
    if (outcomes[i] == kRead) read.push_back(i);
  }
  std::vector<std::vector<uint32_t>> parts;
  ForEachRunOfEqualDigests(
      read, [&](uint32_t i) { return digests[i]; },
      [&](auto begin, auto end) {
        if (end - begin > 1) parts.emplace_back(begin, end);
      });
  NumberParts(parts, outcomes, job.count);
  return true;
}

// Moves the members of a checked group to the keys of their parts; members that left go.
void ApplyOutcome(const Job& job, const Plan& plan) {
  CategoryResult& category = *job.category;
  const GroupKey key = job.Key();
  const int32_t* outcomes = plan.outcomes.data() + job.firstMember;
  if (std::all_of(outcomes, outcomes + job.count, [](int32_t part) { return part == 0; })) {
    category.confirmedGroups.push_back(key);  // copies throughout: nothing moves
    return;
  }
  std::vector<CategoryMembers::node_type> nodes;
  for (auto member = job.first; nodes.size() < job.count;) {
    nodes.push_back(category.members.extract(member++));
  }
  category.groupSizes.erase(key);

  uint32_t parts = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    int32_t part = outcomes[i];
    if (part < 0) {
      category.totals.fileCount -= 1;
      category.totals.byteTotal -= key.size;
      continue;
    }
    nodes[i].key().part = static_cast<uint32_t>(part);
    parts = std::max(parts, nodes[i].key().part + 1);
    category.members.insert(std::move(nodes[i]));  // after members with that key: order kept
  }
  for (uint32_t part = 0; part < parts; ++part) {
    GroupKey partKey{key.fingerprint, key.size, part};
    category.groupSizes[partKey] = key.size;
    category.confirmedGroups.push_back(partKey);
  }
}

}  // namespace

ContentCheckReport ConfirmZudirorozs(CategoryResults& results, const ContentCheckOptions& options) {
  Plan plan = MakePlan(results);
  int64_t toConfirm = 0;
  for (const Job& job : plan.jobs) toConfirm += job.Bytes();
  ConfirmByteTotal.store(toConfirm);

  // Tasks: the groups of more than one block, largest first, then the one-block files in
  // slices. Each task goes to exactly one thread through nextTask.
  const size_t largeTasks = plan.largeJobs.size();
  const size_t taskCount = largeTasks + plan.SmallTaskCount();
  std::atomic<size_t> nextTask{0};
  std::atomic<int64_t> bytesRead{0};
  auto work = [&] {
    Checker checker;
    for (size_t task; (task = nextTask.fetch_add(1)) < taskCount;) {
      if (ScanStopRequested.load() != 0) break;
      bool finished;
      if (task < largeTasks) {
        uint32_t job = plan.largeJobs[task];
        finished = checker.CheckLargeGroup(plan.jobs[job], plan);
        plan.checked[job] = finished ? 1 : 0;
      } else {
        size_t begin = (task - largeTasks) * kSmallFilesPerTask;
        finished = checker.ReadSmallFiles(
            plan, begin, std::min(begin + kSmallFilesPerTask, plan.smallFilesInFilingOrder.size()));
      }
      if (!finished) break;
      if (options.afterEachTask) options.afterEachTask();
    }
    bytesRead.fetch_add(checker.BytesRead());
  };
  // The calling thread is one of the checking threads.
  std::vector<std::thread> helpers;
  size_t threadCount = std::min(taskCount, static_cast<size_t>(std::max(1, options.threadCount)));
  for (size_t t = 1; t < threadCount; ++t) helpers.emplace_back(work);
  if (taskCount > 0) work();
  for (std::thread& helper : helpers) helper.join();

  ContentCheckReport report;
  report.bytesRead = bytesRead.load();
  // What only the threads needed goes before the results grow: the check runs when the scan
  // holds the most memory.
  plan.records = {};
  plan.smallFilesInFilingOrder = {};
  for (size_t i = 0; i < plan.jobs.size(); ++i) {
    if (!plan.jobs[i].IsLarge()) plan.checked[i] = SplitSmallGroup(plan.jobs[i], plan) ? 1 : 0;
  }
  plan.digests = {};
  for (CategoryResult& category : results.categories) {
    category.confirmedGroups.reserve(category.groupSizes.size());
  }
  for (size_t i = 0; i < plan.jobs.size(); ++i) {
    if (plan.checked[i] == 0) {
      ++report.groupsLeftUnchecked;
      continue;
    }
    ++report.groupsChecked;
    ApplyOutcome(plan.jobs[i], plan);
  }
  for (CategoryResult& category : results.categories) {
    std::sort(category.confirmedGroups.begin(), category.confirmedGroups.end());
  }
  return report;
}
