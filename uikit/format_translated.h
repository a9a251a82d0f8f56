#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// Formatting with a format text that comes from a language file. The translation is outside
// input, so it never reaches printf: only the conversions that fit the caller's arguments are
// filled in, and everything else is shown as it stands.
//
// Conversions are matched with the arguments in order:
//   %s          text
//   %d, %i      a whole number (32 or 64 bits)
//   %lld, %lli  the same
//   %f, %.Nf    a floating-point number, N (0 to 9) digits after the point (%f: 6)
//   %%          a percent sign
// A conversion that is not in this list, that does not fit the next argument's type, or that
// has no argument left is copied to the result unchanged and takes no argument ("%n", "%x",
// "%5d" and a lone "%" all show as written). Arguments left over are ignored.

using FormatArgument = std::variant<std::string_view, int32_t, int64_t, double>;

std::string FormatTranslated(std::string_view format, std::initializer_list<FormatArgument> args);

template <typename... Args>
std::string FormatTranslated(std::string_view format, const Args&... args) {
  return FormatTranslated(format, {FormatArgument(args)...});
}
