#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/fs/unique_descriptor.h"

// One running copy of the program per user. The first start holds an abstract UNIX socket whose
// name is made of the program's instance name and the user's id, and answers on it; a later
// start of the same user finds it there, shows "AlreadyRun", asks the first to bring its window
// forward and ends. Abstract sockets vanish with their process, so a crashed first instance
// leaves nothing stale behind.
//
// Abstract socket names are open to every user of the machine, so both sides check the other's
// credentials (SO_PEERCRED): a request from another user is never acted on, and a socket held
// by another user under our name is not taken for a running copy of ours. A first instance that
// does not answer in time (hung, or not ours) lets the later start run normally, alone.
//
// Start-up, in this order:
//
//   platform::SingleInstance instance;
//   if (instance.GetRole() == platform::SingleInstance::Role::Second) {
//     ShowAlreadyRunBox();            // "AlreadyRun", modal, no parent
//     instance.RequestRaise();
//     return 0;
//   }
//   ... create the main window ...
//   instance.SetRaiseHandler([window] { ui::PostMessage(window, kMsgRestoreAndRaise); });
//   ... run it; before the window goes: instance.SetRaiseHandler({});

namespace platform {

inline constexpr std::string_view kSingleInstanceName =
    "QuorvikDumplicateFile_Mutex_410000_LOWMARKET";
inline constexpr std::chrono::milliseconds kInstanceAnswerTimeout{2000};

// The abstract socket name (without its leading NUL) of `name` for the user `uid`.
std::string SingleInstanceSocketName(std::string_view name, uint32_t uid);

class SingleInstance {
 public:
  enum class Role {
    First,   // this process is the one copy (listening, or alone when it could not be)
    Second,  // another copy of this user answered: ask it to raise its window and end
  };

  // Claims `name` for the calling user (see above); waits at most `answerTimeout` for a first
  // instance to answer. UI thread, once at start-up.
  explicit SingleInstance(std::string_view name = kSingleInstanceName,
                          std::chrono::milliseconds answerTimeout = kInstanceAnswerTimeout);
  // Stops the listener and waits for it.
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  Role GetRole() const { return role; }
  // True for a first instance that holds the name and answers later starts.
  bool IsListening() const { return static_cast<bool>(listener); }

  // First instance: `handler` runs for every later start of this user, on the listener thread.
  // It must only hand the request to the UI thread (PostMessage, CallOnUiThread) and return: it
  // runs under a lock that SetRaiseHandler takes too, so once SetRaiseHandler has returned the
  // old handler is neither running nor called again. A request that came while there was no
  // handler is kept (one) and handed to the next handler set, from SetRaiseHandler itself. An
  // empty handler stops the hand-over (the main window does this before it goes). Any thread.
  void SetRaiseHandler(std::function<void()> handler);

  // Second instance: asks the first to restore and raise its window. True when it confirmed
  // (within the answer time-out); false when it is gone or does not answer.
  bool RequestRaise();

 private:
  void Listen();
  void Serve(const UniqueDescriptor& connection);

  std::string socketName;
  std::chrono::milliseconds answerTimeout;
  Role role = Role::First;
  UniqueDescriptor listener;  // none: not listening
  UniqueDescriptor wakeRead;  // a byte on this pipe stops the listener
  UniqueDescriptor wakeWrite;
  std::mutex handlerLock;
  std::function<void()> raiseHandler;  // empty: none yet (requests are kept)
  bool raisePending = false;
  std::thread listenerThread;
};

}  // namespace platform
