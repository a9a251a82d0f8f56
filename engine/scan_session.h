#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/category_lists.h"
#include "engine/content_check.h"
#include "engine/grouping.h"
#include "engine/left_out.h"
#include "engine/scan_index.h"
#include "engine/scan_options.h"

// Figures of the running scan, for a progress display that polls them on a timer.
struct ScanProgress {
  int64_t scannedBytes = 0;    // ScannedByteTotal: sizes of the files met, before any filter
  int64_t candidateFiles = 0;  // CandidateFileCount
  bool walkCompleted = false;  // ScanCompleted: the walk has ended; the grouping may still run
  // The content check after the grouping: the bytes it compares in all (0 until it starts, and
  // when there is nothing to compare) and the bytes compared so far.
  int64_t confirmBytes = 0;
  int64_t confirmedBytes = 0;
};

// One scan from request to grouped result, for every front end (the home page, the command
// line). It owns the request (ScanOptions, location, category lists), the scan thread, the
// ScanIndex with every FileRecord of the last scan, and the grouped categories.
//
// Process-wide state. Only one session exists at a time: constructing a second one while the
// first lives aborts the program with a message (a programmer error, in every build). The
// constructor points FileFinderFilterProxy at this session's options and FileFinderModelProxy
// at that filter; the destructor clears both, so no return path can leave them dangling.
// While it lives, the session is the only writer of the scan state values (scan_state.h); the
// stop flag may also be set by a signal handler or the window's close sequence.
//
// Threads. Every member is called on the owner's thread (the user-interface thread), except
// Progress(), LeftOut(), RequestStop() and IsRunning(), which any thread may call. Start() starts
// the scan thread: it walks (with three walker threads of its own), groups, and then calls
// `onFinished` on the scan thread. The callback must not touch windows or wait for the owner's
// thread; it posts a message to its window (unless ApplicationClosing is set) and returns.
//
// Lifetime of the results. Results(), Index(), WasStopped() and LeftOut() describe
// the last scan once it has finished: from the callback on (in the thread that receives the
// callback's message) or once IsRunning() is false, until the next Start(). The records the
// category members point at stay at their addresses until the next Start() or the session's
// end, so a results page may keep pointers to them that long.
//
// Destruction while a scan runs requests a stop and joins the scan thread; the callback is not
// called unless it was already under way.
class ScanSession {
 public:
  ScanSession();
  ~ScanSession();
  ScanSession(const ScanSession&) = delete;
  ScanSession& operator=(const ScanSession&) = delete;

  // The options of the next scan; the filter dialogs edit them in place. Must not change
  // while a scan runs.
  ScanOptions& Options() { return options; }
  const ScanOptions& Options() const { return options; }

  // Starts scanning `location` (a folder; the walk resolves links in it) with the category
  // extension lists `lists`. Resets the scan state values, forgets the previous scan's records
  // and results, and starts the scan thread. Refused (false, nothing changes) while a scan
  // runs. A location that cannot be read gives an empty result, not an error.
  bool Start(std::string location, CategoryLists lists, std::function<void()> onFinished = {});

  // How the next scan decides that files are duplicates; ContentCheck::Full unless changed.
  // Not while a scan runs.
  void SetContentCheck(ContentCheck check) { contentCheck = check; }

  // Asks the running scan to end as soon as it can; it then groups what it found so far and
  // finishes as after a full walk. Any thread.
  void RequestStop();

  // True from Start() until the scan has finished, just before the callback is called: a
  // handler of the callback's message already sees false and may start the next scan. Any
  // thread.
  bool IsRunning() const { return scanIdle.load() == 0; }

  // Waits at most `limit` for the running scan to finish; true when it has (or none was
  // started). Owner's thread.
  bool WaitFor(std::chrono::milliseconds limit);

  // The scan idle flag: 0 while IsRunning(), else 1. For a wait dialog that watches a flag.
  const std::atomic<int32_t>& IdleFlag() const { return scanIdle; }

  // The running scan's figures. Any thread.
  ScanProgress Progress() const;

  // The last scan, once it has finished (see the class comment).
  const std::string& Location() const { return location; }
  const CategoryResults& Results() const { return results; }
  const ScanIndex& Index() const { return index; }
  // True when the last scan ended on a stop request rather than at the end of the walk.
  bool WasStopped() const { return stopped; }
  // What the scan left out, and why. While a scan runs, the counts so far (any thread).
  LeftOutFigures LeftOut() const;

 private:
  void RunScanThread();

  ScanOptions options;
  std::string location;
  CategoryLists lists;
  std::function<void()> onFinished;
  ContentCheck contentCheck = ContentCheck::Full;

  ScanIndex index;
  CategoryResults results;
  bool stopped = false;

  std::thread scanThread;
  std::atomic<int32_t> scanIdle{1};
  // False once the destructor has begun: the scan thread no longer calls onFinished.
  std::atomic<bool> callbackWanted{true};
  std::mutex finishLock;
  std::condition_variable finishChanged;
};
