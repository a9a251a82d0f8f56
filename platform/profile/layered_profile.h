#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A profile file that exists in two copies of the same name: the one shipped with the program
// (in ShippedFilesDirectory(), read-only) and the user's own (in UserConfigDirectory()), which
// takes every write. A key is read from the user's copy first, then from the shipped file, so
// the shipped file holds the defaults and the user's copy only what the user changed. The
// shipped file is never written. Both files are read afresh on every call, with the rules of
// profile.h. Safe to call from any thread.

namespace platform {

class LayeredProfile {
 public:
  // The two copies of `fileName` on this machine. A name that is not a plain file name
  // (IsPlainFileName) names no file: every read gives its default and every write fails.
  explicit LayeredProfile(std::string_view fileName);
  // Two given files; an empty path stands for a missing file.
  LayeredProfile(std::string userPath, std::string shippedPath);

  // The user's value of `key` when the user's copy has the key (an empty value included), else
  // the shipped value, else `defaultValue`.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}) const;
  // The same value read like C's atoi (ParseLeadingInt).
  int32_t ReadInt(std::string_view section, std::string_view key, int32_t defaultValue) const;

  // Sets `key` in the user's copy, creating the user's folder (private to the user) and the
  // file when they are missing; the other keys of the user's copy stay. False when nothing was
  // written (no user folder, a folder that cannot be made or written, a value that would break
  // the file, see WriteProfileString).
  bool WriteString(std::string_view section, std::string_view key, std::string_view value) const;

  const std::string& UserPath() const { return userPath; }
  const std::string& ShippedPath() const { return shippedPath; }

 private:
  std::string userPath;     // empty: the user has no folder
  std::string shippedPath;  // empty: nothing shipped
};

}  // namespace platform
