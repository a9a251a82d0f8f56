#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// INI "profile string" files: "Config.dat" and the language files.
//
//   [section]
//   key=value
//   ; a comment
//
// Section and key names match without regard to ASCII case; the first section of a name is the
// one read and written, and inside it the first line of a key. Names and values are trimmed of
// blanks, and one pair of matching quotes ("..." or '...') around a value is removed. Lines that
// are neither a section, a key with '=', nor a comment are ignored.
//
// Files are read afresh on every call (nothing is cached, so a write is seen by the next read
// anywhere). They may be UTF-8, with or without a byte-order mark, or UTF-16LE with a byte-order
// mark; names and values are UTF-8 on our side. A missing, unreadable or malformed file reads as
// empty; a file larger than 16 MiB is not a profile file and reads as empty too.
//
// All functions may be called from any thread.

namespace platform {

// The value of `key` in `section`, or `defaultValue` when the file, the section or the key is
// missing. A key that is present with an empty value gives the empty text.
std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view defaultValue = {});

// The value of `key` in `section`, or nothing when the file, the section or the key is missing.
std::optional<std::string> FindProfileString(const std::string& path, std::string_view section,
                                             std::string_view key);

// ReadProfileString of a profile held in memory (`bytes`: a file's whole content, in any of the
// encodings above), for a file that was downloaded and never written to disk.
std::string ReadProfileStringFromBytes(std::string_view bytes, std::string_view section,
                                       std::string_view key, std::string_view defaultValue = {});

// The value read like C's atoi: leading blanks, an optional sign, then decimal digits up to
// the first other character ("12abc" is 12, "abc" is 0), clamped to the int32_t range.
// `defaultValue` only when the key is missing.
int32_t ReadProfileInt(const std::string& path, std::string_view section, std::string_view key,
                       int32_t defaultValue);

// `text` read like C's atoi: leading white space, an optional sign, then decimal digits up to
// the first other character ("12abc" is 12, "abc" is 0), clamped to the int32_t range. Profile
// values and the numbers of the skin file are read this way.
int32_t ParseLeadingInt(std::string_view text);

// Sets `key` in `section` to `value`: replaces the key's line where it exists, adds it at the
// end of the section otherwise, and adds the section at the end of the file when it is missing
// (a missing file is created). Every other line, the byte-order mark, the encoding and the line
// ends of the file stay as they were. The file is replaced atomically (a temporary file in the
// same folder, then a rename), so a reader never sees half a file. False when the file cannot
// be written, or when a name or the value would break the file's structure (a line break or
// NUL anywhere, '=' in the key, ']' in the section); nothing is written then.
bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value);

// The one check that a language file loaded, shared by the command line and the window's
// start-up: empty when the file at `path` reads as a profile file with at least one key in its
// section "string"; otherwise one line naming the file and what is wrong ("the language file
// '/opt/zudiroroz/English.dat' is missing", "... cannot be read", "... has no [string]
// section"), for the caller to show before it exits.
std::string CheckLanguageFile(const std::string& path);

}  // namespace platform
