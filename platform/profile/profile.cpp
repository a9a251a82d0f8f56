/*
 * Reads and edits INI-style profile files stored as UTF-8, UTF-8 with a byte-order mark, or
 * UTF-16LE with one. Each call reads the whole file (up to 16 MiB) and decodes it to UTF-8 text;
 * Find then walks its lines to locate the first section of a name and a key in it, both matched
 * ignoring ASCII case. A write edits that text in place, by replacing the key's line, inserting
 * into the section or appending a new section. It then encodes the text back in the file's own
 * encoding and renames a temporary over the file, so the file is replaced whole.
 */
#include "platform/profile/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <vector>

namespace platform {
namespace {

// Files above this size are not read at all; ReadProfileStringFromBytes applies the same cap to
// bytes it is given.
constexpr size_t kMaxProfileBytes = 16 * 1024 * 1024;

enum class Encoding { Utf8, Utf8WithBom, Utf16LeWithBom };

struct ProfileText {
  // Kept from the read so that Encode writes the file back in the same form.
  Encoding encoding = Encoding::Utf8;
  std::string text;  // UTF-8, without the byte-order mark
};

// --- Reading and writing whole files ---------------------------------------------------------

std::optional<std::string> ReadWholeFile(const std::string& path) {
  // O_NONBLOCK keeps open from blocking on a FIFO, which S_ISREG then rejects; O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (descriptor < 0) return std::nullopt;
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
      static_cast<uint64_t>(status.st_size) > kMaxProfileBytes) {
    close(descriptor);
    return std::nullopt;
  }
  // st_size is only a first guess. When the buffer fills, it grows by 4096 bytes up to the cap,
  // e.g. a 10-byte file that grew to 12 gets a buffer of 4106 and keeps 12 bytes.
  std::string bytes(static_cast<size_t>(status.st_size), '\0');
  size_t done = 0;
  // The file may change size while it is read; read what is there, up to the limit.
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() >= kMaxProfileBytes) break;
      bytes.resize(std::min(kMaxProfileBytes, bytes.size() + 4096));
    }
    ssize_t got = read(descriptor, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    // A read error other than EINTR ends the loop like end of file, and the bytes read so far are
    // returned.
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  close(descriptor);
  bytes.resize(done);
  return bytes;
}

// Writes to a temporary beside path, then renames it over path; on any failure the temporary is
// removed and path keeps its old content.
bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
  struct stat original {};
  bool exists = stat(path.c_str(), &original) == 0;
  // The temporary lies in the same folder as path, so rename stays within one file system.
  std::string temporary = path + ".XXXXXX";
  int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return false;
  bool written = true;
  size_t done = 0;
  while (written && done < bytes.size()) {
    ssize_t put = write(descriptor, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0)
      written = false;
    else
      done += static_cast<size_t>(put);
  }
  // mkostemp creates the file private; keep the permissions a reader of the old file had.
  mode_t mode = exists ? (original.st_mode & 07777) : 0644;
  if (written && fchmod(descriptor, mode) != 0) written = false;
  // fsync runs before rename so that the renamed file already holds its data.
  if (written && fsync(descriptor) != 0) written = false;
  // close runs even after a failure, so the descriptor is always released.
  if (close(descriptor) != 0) written = false;
  if (written && rename(temporary.c_str(), path.c_str()) != 0) written = false;
  if (!written) unlink(temporary.c_str());
  return written;
}

// --- Encodings -------------------------------------------------------------------------------

void AppendUtf8(std::string& out, uint32_t codePoint) {
  // Standard UTF-8 layout by range, e.g. U+00E9 gives 0xC3 0xA9 (0xC0|0x03, then 0x80|0x29).
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

constexpr uint32_t kReplacement = 0xFFFD;

// UTF-16LE without its byte-order mark. Unpaired surrogates and an odd last byte become U+FFFD.
std::string Utf16LeToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](size_t i) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) |
           (static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8);
  };
  size_t i = 0;
  // Each unit is two bytes, low byte first. A high surrogate takes the next unit only when it is a
  // low one, e.g. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
  while (i + 1 < bytes.size()) {
    uint32_t first = unit(i);
    i += 2;
    if (first >= 0xD800 && first < 0xDC00 && i + 1 < bytes.size()) {
      uint32_t second = unit(i);
      if (second >= 0xDC00 && second < 0xE000) {
        i += 2;
        AppendUtf8(out, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
        continue;
      }
    }
    // A high surrogate without its pair, or a low surrogate on its own, becomes U+FFFD; a unit
    // that follows a lone high surrogate is decoded again on its own.
    AppendUtf8(out, first >= 0xD800 && first < 0xE000 ? kReplacement : first);
  }
  if (i < bytes.size()) AppendUtf8(out, kReplacement);
  return out;
}

// Decodes one UTF-8 sequence at `text[i]`; invalid bytes decode one at a time as U+FFFD.
uint32_t NextUtf8(std::string_view text, size_t& i) {
  auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
  uint32_t lead = byte(i);
  // The lead byte's top bits give the length: 110xxxxx two, 1110xxxx three, 11110xxx four; a
  // continuation byte, or 0xF8 and above, gives 0.
  size_t length = lead < 0x80           ? 1
                  : (lead >> 5) == 0x6  ? 2
                  : (lead >> 4) == 0xE  ? 3
                  : (lead >> 3) == 0x1E ? 4
                                        : 0;
  // A sequence cut off by the end of the text skips only its lead byte, so each byte after it is
  // decoded again.
  if (length == 0 || i + length > text.size()) {
    ++i;
    return lead < 0x80 ? lead : kReplacement;
  }
  // Masking with 0x7F >> length keeps the payload bits: 0x1F for two bytes, 0x0F for three, 0x07
  // for four.
  uint32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms (C0 80 for U+0000), values above U+10FFFF and encoded surrogates are rejected,
  // so Utf8ToUtf16Le never writes a lone surrogate.
  static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < kSmallest[length] || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint < 0xE000)) {
    ++i;
    return kReplacement;
  }
  i += length;
  return codePoint;
}

// Each code point at or above U+10000 is split into a surrogate pair; invalid UTF-8 goes out as
// U+FFFD.
std::string Utf8ToUtf16Le(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  auto put = [&](uint32_t unit) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
  };
  size_t i = 0;
  while (i < text.size()) {
    uint32_t codePoint = NextUtf8(text, i);
    if (codePoint >= 0x10000) {
      codePoint -= 0x10000;
      put(0xD800 + (codePoint >> 10));
      put(0xDC00 + (codePoint & 0x3FF));
    } else {
      put(codePoint);
    }
  }
  return out;
}

ProfileText Decode(std::string bytes) {
  ProfileText profile;
  // The UTF-16LE mark is checked first. Text without either mark is taken as UTF-8 and kept byte
  // for byte, unvalidated; only UTF-16 is converted.
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    profile.encoding = Encoding::Utf16LeWithBom;
    profile.text = Utf16LeToUtf8(std::string_view(bytes).substr(2));
  } else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    profile.encoding = Encoding::Utf8WithBom;
    profile.text = bytes.substr(3);
  } else {
    profile.text = std::move(bytes);
  }
  return profile;
}

std::string Encode(const ProfileText& profile) {
  switch (profile.encoding) {
    case Encoding::Utf16LeWithBom:
      // Text read from a UTF-16 file goes back to UTF-16 with its mark, so an edit keeps the
      // file's encoding.
      return "\xFF\xFE" + Utf8ToUtf16Le(profile.text);
    case Encoding::Utf8WithBom:
      return "\xEF\xBB\xBF" + profile.text;
    case Encoding::Utf8:
      break;
  }
  return profile.text;
}

// --- Parsing ---------------------------------------------------------------------------------

bool IsBlank(char c) {
  // '\n' is not blank, because lines are already split at it; a '\r' left from CRLF endings is
  // trimmed here.
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Only ASCII letters are folded; bytes of any other character must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

struct Line {
  size_t begin = 0;  // offset of the line's first byte
  size_t end = 0;    // offset just past its last byte, before the line break
  size_t next = 0;   // offset of the following line
};

enum class LineKind { Other, Section, Key };

struct ParsedLine {
  LineKind kind = LineKind::Other;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // key value, trimmed, quotes not yet removed
};

// A ';' line is a comment, and a '[' line without ']' is neither a section nor a key. Text after
// ']' is ignored, so "[a] x" is section "a"; a key splits at its first '=', so "k=a=b" has value
// "a=b".
ParsedLine ParseLine(std::string_view line) {
  ParsedLine parsed;
  line = Trim(line);
  if (line.empty() || line.front() == ';') return parsed;
  if (line.front() == '[') {
    size_t close = line.find(']');
    if (close == std::string_view::npos) return parsed;
    parsed.kind = LineKind::Section;
    parsed.name = Trim(line.substr(1, close - 1));
    return parsed;
  }
  size_t equals = line.find('=');
  if (equals == std::string_view::npos) return parsed;
  parsed.kind = LineKind::Key;
  parsed.name = Trim(line.substr(0, equals));
  parsed.value = Trim(line.substr(equals + 1));
  return parsed;
}

// Only a matching pair of outer quotes is removed: 'a b' gives a b, while mismatched quotes stay.
std::string_view StripQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Where a section and a key of it stand in a profile text.
struct Location {
  bool sectionFound = false;
  size_t sectionEnd = 0;  // offset just past the section's last non-blank line
  bool keyFound = false;
  Line keyLine;
  std::string_view value;
};

// Lines before the first matching section header are skipped. sectionEnd moves past each non-blank
// line of the section, comments included, so an insertion lands after its last line and before any
// blank lines that part it from the next section.
Location Find(std::string_view text, std::string_view section, std::string_view key) {
  Location location;
  bool inSection = false;
  size_t offset = 0;
  while (offset < text.size()) {
    Line line;
    line.begin = offset;
    const void* newline = std::memchr(text.data() + offset, '\n', text.size() - offset);
    line.end = newline ? static_cast<size_t>(static_cast<const char*>(newline) - text.data())
                       : text.size();
    // The last line may lack '\n'; its next offset is then the end of the text.
    line.next = newline ? line.end + 1 : text.size();
    offset = line.next;

    ParsedLine parsed = ParseLine(text.substr(line.begin, line.end - line.begin));
    if (parsed.kind == LineKind::Section) {
      if (inSection) break;  // only the first section of a name counts
      inSection = EqualsIgnoringCase(parsed.name, section);
      if (inSection) {
        location.sectionFound = true;
        location.sectionEnd = line.next;
      }
      continue;
    }
    if (!inSection) continue;
    if (!Trim(text.substr(line.begin, line.end - line.begin)).empty()) {
      location.sectionEnd = line.next;
    }
    // The first matching key wins; a later duplicate in the same section is never read or changed.
    if (parsed.kind == LineKind::Key && EqualsIgnoringCase(parsed.name, key)) {
      location.keyFound = true;
      location.keyLine = line;
      location.value = StripQuotes(parsed.value);
      return location;
    }
  }
  return location;
}

bool BreaksStructure(std::string_view text) {
  // A NUL, CR or LF in a name or value would cut or split the line it is written to; the view's
  // explicit length includes the NUL.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::optional<std::string> ValueIn(std::string bytes, std::string_view section,
                                   std::string_view key) {
  ProfileText profile = Decode(std::move(bytes));
  Location location = Find(profile.text, section, key);
  if (!location.keyFound) return std::nullopt;
  return std::string(location.value);
}

}  // namespace

std::optional<std::string> FindProfileString(const std::string& path, std::string_view section,
                                             std::string_view key) {
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  return ValueIn(std::move(*bytes), section, key);
}

std::string ReadProfileStringFromBytes(std::string_view bytes, std::string_view section,
                                       std::string_view key, std::string_view defaultValue) {
  // Same cap as for files: larger input gives the default without being parsed.
  if (bytes.size() > kMaxProfileBytes) return std::string(defaultValue);
  return ValueIn(std::string(bytes), section, key).value_or(std::string(defaultValue));
}

std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view defaultValue) {
  return FindProfileString(path, section, key).value_or(std::string(defaultValue));
}

int32_t ReadProfileInt(const std::string& path, std::string_view section, std::string_view key,
                       int32_t defaultValue) {
  std::optional<std::string> value = FindProfileString(path, section, key);
  return value ? ParseLeadingInt(*value) : defaultValue;
}

// Like atoi but clamped. It skips whitespace, takes one sign, then digits, and stops once past
// INT32_MAX + 1 so the int64 cannot overflow. "99999999999" gives INT32_MAX, "-2147483648" gives
// INT32_MIN exactly, and "12ab" gives 12.
int32_t ParseLeadingInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t number = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    number = number * 10 + (text[i] - '0');
    if (number > static_cast<int64_t>(INT32_MAX) + 1) break;
  }
  if (negative) number = -number;
  if (number > INT32_MAX) return INT32_MAX;
  if (number < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(number);
}

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
  // Names are trimmed as the parser trims them, so " k " finds and writes key "k".
  section = Trim(section);
  key = Trim(key);
  // Refuses empty names, line breaks or NUL, a ']' in the section (it would end the header early),
  // and a key the parser would not read back as that key ('=' inside, or a leading '[' or ';').
  if (section.empty() || key.empty() || BreaksStructure(section) || BreaksStructure(key) ||
      BreaksStructure(value) || section.find(']') != std::string_view::npos ||
      key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';') {
    return false;
  }
  ProfileText profile;
  // A file that does not exist starts as empty UTF-8 text without a mark and is created by the
  // write.
  if (std::optional<std::string> bytes = ReadWholeFile(path)) {
    profile = Decode(std::move(*bytes));
  } else {
    struct stat status {};
    // An existing file that cannot be read (or is no profile file) is never overwritten.
    if (stat(path.c_str(), &status) == 0) return false;
  }
  std::string& text = profile.text;
  // New lines follow the file: CRLF when its first line ends in "\r\n", else LF, which includes an
  // empty file.
  size_t firstBreak = text.find('\n');
  std::string lineBreak =
      firstBreak != std::string::npos && firstBreak > 0 && text[firstBreak - 1] == '\r' ? "\r\n"
                                                                                        : "\n";
  std::string keyLine = std::string(key) + "=" + std::string(value);

  Location location = Find(text, section, key);
  if (location.keyFound) {
    // The whole old line, indentation and quotes included, becomes key=value; a '\r' before its
    // '\n' is put back so a CRLF line keeps its ending.
    text.replace(location.keyLine.begin, location.keyLine.end - location.keyLine.begin,
                 keyLine + (location.keyLine.end > location.keyLine.begin &&
                                    text[location.keyLine.end - 1] == '\r'
                                ? "\r"
                                : ""));
  } else if (location.sectionFound) {
    // In "[s]\nA=1\n\n[t]", sectionEnd lies just past "A=1\n", so "B=2\n" goes before the blank
    // line.
    size_t at = location.sectionEnd;
    std::string insertion = keyLine + lineBreak;
    if (at > 0 && text[at - 1] != '\n') insertion = lineBreak + insertion;  // last line unended
    text.insert(at, insertion);
  } else {
    // A new section goes at the end, after a line break is added to a last line that has none.
    if (!text.empty() && text.back() != '\n') text += lineBreak;
    text += "[" + std::string(section) + "]" + lineBreak + keyLine + lineBreak;
  }
  // Encode puts back the mark and the encoding the file was read with.
  return WriteFileAtomically(path, Encode(profile));
}

// Returns an empty string when the first section named "string" (case ignored) holds at least one
// key; otherwise it returns a sentence naming the file and its problem.
std::string CheckLanguageFile(const std::string& path) {
  std::string name = "the language file '" + path + "'";
  struct stat status {};
  // Any other stat failure, such as a denied permission, falls through and is reported as
  // unreadable.
  if (stat(path.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
    return name + " is missing";
  }
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return name + " cannot be read";
  ProfileText profile = Decode(std::move(*bytes));
  std::string_view text = profile.text;
  bool inStrings = false;
  size_t offset = 0;
  while (offset < text.size()) {
    size_t end = text.find('\n', offset);
    if (end == std::string_view::npos) end = text.size();
    ParsedLine parsed = ParseLine(text.substr(offset, end - offset));
    offset = end + 1;
    if (parsed.kind == LineKind::Section) {
      // Only the first section of a name is read, as everywhere else.
      if (inStrings) break;
      inStrings = EqualsIgnoringCase(parsed.name, "string");
    } else if (inStrings && parsed.kind == LineKind::Key) {
      // One key is enough; its value is not checked.
      return {};
    }
  }
  return name + " has no [string] section";
}

}  // namespace platform
