#include "engine/content_check.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <numeric>
#include <thread>
#include <utility>
#include <vector>

#include "engine/fingerprint.h"
#include "engine/scan_state.h"
#include "platform/digest/content_digest.h"
#include "platform/fs/input_file.h"

namespace {

// Most files that only look alike differ in their first block; a small file is read whole in
// it. Larger blocks would save few calls and cost memory on every checking thread.
constexpr int64_t kFirstBlock = 64 * 1024;
constexpr int64_t kLargestBlock = 128 * 1024;

// A group with more files than this closes each one after every block and opens it again for
// the next: three checking threads must stay well inside the descriptor limit.
constexpr size_t kMostFilesKeptOpen = 32;

// ConfirmedByteTotal is shared by the checking threads; each adds its bytes in batches.
constexpr int64_t kBytesPerProgressFlush = 4 * 1024 * 1024;

int64_t BlockLength(int round) {
  return round == 0 ? kFirstBlock : kLargestBlock;
}

// One group, as the checking threads see it. The members stay where they are, in the
// category's CategoryMembers, which nothing changes until the threads are joined.
struct Job {
  CategoryResult* category = nullptr;
  CategoryMembers::iterator first;  // the group's first member; the others follow
  uint32_t count = 0;
  uint32_t outcome = 0;  // where the group's members start in the outcome table
  // Written by the one thread that takes the job, read after the threads are joined.
  bool checked = false;

  const GroupKey& Key() const { return first->first; }
  int64_t Bytes() const { return Key().size * static_cast<int64_t>(count); }
};

// Per member of every group, in member order: its part, or -1 when it left the group.
using Outcomes = std::vector<int32_t>;

// Compares the files of one group; one per checking thread, used for group after group.
class GroupChecker {
 public:
  GroupChecker() : buffer(std::make_unique_for_overwrite<unsigned char[]>(kLargestBlock + 1)) {}
  ~GroupChecker() { FlushProgress(); }
  GroupChecker(const GroupChecker&) = delete;
  GroupChecker& operator=(const GroupChecker&) = delete;

  // Fills the job's outcomes and sets job.checked; false when a stop came first.
  bool Check(Job& job, Outcomes& outcomes);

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
    int round = 0;
  };

  bool Open(Member& member, int64_t size);
  // Where the next compared bytes of `subset` start and end: holes that every member has there
  // are passed over. An empty range: only such holes are left.
  std::pair<int64_t, int64_t> NextRange(std::vector<Member>& members, const Subset& subset,
                                        int64_t size);
  void AddProgress(int64_t bytes);
  void FlushProgress();

  std::unique_ptr<unsigned char[]> buffer;  // one block, and a byte to catch a grown file
  int64_t pendingProgress = 0;              // not yet added to ConfirmedByteTotal
  int64_t bytesRead = 0;
};

bool GroupChecker::Open(Member& member, int64_t size) {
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

std::pair<int64_t, int64_t> GroupChecker::NextRange(std::vector<Member>& members,
                                                    const Subset& subset, int64_t size) {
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
  int64_t end = std::min(size, start + BlockLength(subset.round));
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

bool GroupChecker::Check(Job& job, Outcomes& outcomes) {
  const int64_t size = job.Key().size;
  const size_t count = job.count;
  const bool keepOpen = count <= kMostFilesKeptOpen;
  std::vector<Member> members(count);
  auto member = job.first;
  for (size_t i = 0; i < count; ++i, ++member) members[i].record = member->second;
  int32_t* partOf = outcomes.data() + job.outcome;

  auto leave = [&](uint32_t id, int64_t offset) {
    members[id].file = platform::InputFile();
    AddProgress(size - offset);
  };

  std::vector<std::vector<uint32_t>> finished;  // classes of files with equal bytes
  std::vector<Subset> pending(1);
  pending[0].ids.resize(count);
  std::iota(pending[0].ids.begin(), pending[0].ids.end(), 0u);
  std::vector<uint32_t> readable;
  while (!pending.empty()) {
    Subset subset = std::move(pending.back());
    pending.pop_back();

    readable.clear();
    for (uint32_t id : subset.ids) {
      if (Open(members[id], size)) {
        readable.push_back(id);
      } else {
        leave(id, subset.offset);
      }
    }
    subset.ids.swap(readable);
    if (subset.ids.size() < 2) {
      for (uint32_t id : subset.ids) leave(id, subset.offset);
      continue;
    }

    auto [start, end] = NextRange(members, subset, size);
    bool last = end == size;
    readable.clear();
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
        // At the end, one byte more: a file that has grown meanwhile reads it.
        auto length = static_cast<size_t>(end - start) + (last ? 1 : 0);
        int64_t got = member.file.ReadAt(start, buffer.get(), length);
        usable = got == end - start;
        if (got > 0) bytesRead += got;
        if (usable) member.digest = platform::DigestOf(buffer.get(), static_cast<size_t>(got));
      }
      if (!usable) {
        leave(id, subset.offset);
        continue;
      }
      AddProgress(end - subset.offset);
      readable.push_back(id);
      if (!keepOpen || last) member.file = platform::InputFile();
    }

    // Files with the same digest stay together, in member order.
    std::sort(readable.begin(), readable.end(), [&](uint32_t a, uint32_t b) {
      if (members[a].digest != members[b].digest) return members[a].digest < members[b].digest;
      return a < b;
    });
    for (size_t begin = 0; begin < readable.size();) {
      size_t stop = begin + 1;
      while (stop < readable.size() &&
             members[readable[stop]].digest == members[readable[begin]].digest) {
        ++stop;
      }
      if (stop - begin == 1) {
        leave(readable[begin], end);
      } else if (last) {
        finished.emplace_back(readable.begin() + static_cast<std::ptrdiff_t>(begin),
                              readable.begin() + static_cast<std::ptrdiff_t>(stop));
      } else {
        Subset& next = pending.emplace_back();
        next.ids.assign(readable.begin() + static_cast<std::ptrdiff_t>(begin),
                        readable.begin() + static_cast<std::ptrdiff_t>(stop));
        next.offset = end;
        next.round = subset.round + 1;
      }
      begin = stop;
    }
  }

  // Parts in the order of their first members, so the outcome does not depend on the order
  // in which the subsets were taken.
  std::sort(finished.begin(), finished.end(),
            [](const auto& a, const auto& b) { return a.front() < b.front(); });
  int64_t joined = 0;  // files that join a file with the same bytes
  for (size_t part = 0; part < finished.size(); ++part) {
    for (uint32_t id : finished[part]) partOf[id] = static_cast<int32_t>(part);
    joined += static_cast<int64_t>(finished[part].size()) - 1;
  }
  CandidateFileCount.fetch_sub(static_cast<int64_t>(count) - 1 - joined);
  job.checked = true;
  FlushProgress();
  return true;
}

void GroupChecker::AddProgress(int64_t bytes) {
  pendingProgress += bytes;
  if (pendingProgress >= kBytesPerProgressFlush) FlushProgress();
}

void GroupChecker::FlushProgress() {
  if (pendingProgress != 0) ConfirmedByteTotal.fetch_add(pendingProgress);
  pendingProgress = 0;
}

std::vector<Job> CollectJobs(CategoryResults& results, size_t& memberCount) {
  std::vector<Job> jobs;
  memberCount = 0;
  for (CategoryResult& category : results.categories) {
    category.confirmedGroups.clear();
    for (const auto& [key, size] : category.groupSizes) {
      Job& job = jobs.emplace_back();
      job.category = &category;
      auto [begin, end] = category.members.equal_range(key);
      job.first = begin;
      job.count = static_cast<uint32_t>(std::distance(begin, end));
      job.outcome = static_cast<uint32_t>(memberCount);
      memberCount += job.count;
    }
  }
  // The largest groups first: the threads then end close together.
  std::stable_sort(jobs.begin(), jobs.end(),
                   [](const Job& a, const Job& b) { return a.Bytes() > b.Bytes(); });
  return jobs;
}

// Moves the members of a checked group to the keys of their parts; members that left go.
void ApplyOutcome(const Job& job, const Outcomes& outcomes) {
  CategoryResult& category = *job.category;
  const GroupKey key = job.Key();
  std::vector<CategoryMembers::node_type> nodes;
  for (auto member = job.first; nodes.size() < job.count;) {
    nodes.push_back(category.members.extract(member++));
  }
  category.groupSizes.erase(key);

  uint32_t parts = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    int32_t part = outcomes[job.outcome + i];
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
  size_t memberCount = 0;
  std::vector<Job> jobs = CollectJobs(results, memberCount);
  Outcomes outcomes(memberCount, -1);
  int64_t toConfirm = 0;
  for (const Job& job : jobs) toConfirm += job.Bytes();
  ConfirmByteTotal.store(toConfirm);

  std::atomic<size_t> nextJob{0};
  std::atomic<int64_t> bytesRead{0};
  auto work = [&] {
    GroupChecker checker;
    // Each job goes to exactly one thread through nextJob; its outcome is read after the join.
    for (size_t i; (i = nextJob.fetch_add(1)) < jobs.size();) {
      if (ScanStopRequested.load() != 0 || !checker.Check(jobs[i], outcomes)) break;
      if (options.afterEachGroup) options.afterEachGroup();
    }
    bytesRead.fetch_add(checker.BytesRead());
  };
  std::vector<std::thread> threads;
  int threadCount = std::max(1, options.threadCount);
  for (size_t t = 0; t < std::min(jobs.size(), static_cast<size_t>(threadCount)); ++t) {
    threads.emplace_back(work);
  }
  for (std::thread& thread : threads) thread.join();

  ContentCheckReport report;
  report.bytesRead = bytesRead.load();
  for (Job& job : jobs) {
    if (!job.checked) {
      ++report.groupsLeftUnchecked;
      continue;
    }
    ++report.groupsChecked;
    ApplyOutcome(job, outcomes);
  }
  for (CategoryResult& category : results.categories) {
    std::sort(category.confirmedGroups.begin(), category.confirmedGroups.end());
  }
  return report;
}
