/*
 * Fills a translated format text with the caller's arguments without passing that text to printf.
 * FormatTranslated walks the format, copying plain text and turning "%%" into one percent sign. At
 * each other '%' it asks ReadDirective which conversion starts there, asks Fits whether the next
 * unused argument has a matching type, and lets Append write it. Arguments are used strictly in
 * order, and one is used up only when its conversion is filled in.
 */
#include "uikit/format_translated.h"

#include <cstdio>

namespace {

enum class Conversion { Text, Integer, Real, Unknown };

struct Directive {
  Conversion conversion = Conversion::Unknown;
  int precision = 6;
  // Unknown keeps length 1, so only the '%' is stepped over and the characters after it are copied
  // as text.
  size_t length = 1;  // characters of the format the conversion takes, '%' included
};

// Reads the conversion that starts at format[at] == '%'.
Directive ReadDirective(std::string_view format, size_t at) {
  std::string_view rest = format.substr(at + 1);
  auto startsWith = [&](std::string_view prefix) {
    return rest.substr(0, prefix.size()) == prefix;
  };
  if (startsWith("s")) return {Conversion::Text, 0, 2};
  if (startsWith("d") || startsWith("i")) return {Conversion::Integer, 0, 2};
  // Tested after "d" and "i", which cannot match here because rest starts with 'l'.
  if (startsWith("lld") || startsWith("lli")) return {Conversion::Integer, 0, 4};
  if (startsWith("f")) return {Conversion::Real, 6, 2};
  // Only one precision digit is read: "%.12f" falls to Unknown.
  if (rest.size() >= 3 && rest[0] == '.' && rest[1] >= '0' && rest[1] <= '9' && rest[2] == 'f') {
    return {Conversion::Real, rest[1] - '0', 4};
  }
  return {};
}

bool Fits(Conversion conversion, const FormatArgument& argument) {
  switch (conversion) {
    case Conversion::Text:
      return std::holds_alternative<std::string_view>(argument);
    case Conversion::Integer:
      return std::holds_alternative<int32_t>(argument) || std::holds_alternative<int64_t>(argument);
    case Conversion::Real:
      return std::holds_alternative<double>(argument);
    case Conversion::Unknown:
      return false;
  }
  return false;
}

void Append(std::string& out, const Directive& directive, const FormatArgument& argument) {
  // The widest text written is "%.9f" of the largest double, about 320 characters, so it fits.
  char buffer[400];
  switch (directive.conversion) {
    case Conversion::Text:
      out += std::get<std::string_view>(argument);
      return;
    case Conversion::Integer: {
      long long value = std::holds_alternative<int32_t>(argument) ? std::get<int32_t>(argument)
                                                                  : std::get<int64_t>(argument);
      std::snprintf(buffer, sizeof buffer, "%lld", value);
      out += buffer;
      return;
    }
    case Conversion::Real:
      std::snprintf(buffer, sizeof buffer, "%.*f", directive.precision, std::get<double>(argument));
      out += buffer;
      return;
    case Conversion::Unknown:
      return;
  }
}

}  // namespace

std::string FormatTranslated(std::string_view format, std::initializer_list<FormatArgument> args) {
  const FormatArgument* arguments = args.begin();
  std::string out;
  out.reserve(format.size() + 16);
  size_t next = 0;
  size_t at = 0;
  while (at < format.size()) {
    size_t percent = format.find('%', at);
    if (percent == std::string_view::npos) {
      out += format.substr(at);
      break;
    }
    out += format.substr(at, percent - at);
    if (percent + 1 < format.size() && format[percent + 1] == '%') {
      out += '%';
      at = percent + 2;
      continue;
    }
    Directive directive = ReadDirective(format, percent);
    // A conversion that does not fit leaves the argument for the next one. For example, "%d %s"
    // with the single argument "a": %d does not fit text and is shown as written, then %s takes
    // "a", giving "%d a".
    if (next < args.size() && Fits(directive.conversion, arguments[next])) {
      Append(out, directive, arguments[next++]);
      at = percent + directive.length;
    } else {
      // A trailing lone '%' gets here with an empty rest, and the loop then ends.
      out += '%';  // shown as written; the characters after it follow as plain text
      at = percent + 1;
    }
  }
  return out;
}
