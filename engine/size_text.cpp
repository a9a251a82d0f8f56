/*
 * Formats a byte count in the largest unit of 1024 that stays at or below it, with the precision
 * that unit takes.
 */
#include "engine/size_text.h"

#include <cstdio>

std::string SizeText(int64_t bytes) {
  constexpr int64_t kKilo = 1024;
  constexpr int64_t kMega = kKilo * 1024;
  constexpr int64_t kGiga = kMega * 1024;
  constexpr int64_t kTera = kGiga * 1024;
  char text[64];
  auto value = static_cast<double>(bytes);
  if (bytes < kKilo) {
    std::snprintf(text, sizeof text, "%.01f B", value);
  } else if (bytes < kMega) {
    std::snprintf(text, sizeof text, "%.01f KB", value / kKilo);
  } else if (bytes < kGiga) {
    // Example: 1536000 bytes is at least kMega (1048576), so it prints 1536000 / 1048576 = "1.46
    // MB".
    std::snprintf(text, sizeof text, "%.02f MB", value / kMega);
  } else if (bytes < kTera) {
    std::snprintf(text, sizeof text, "%.02f GB", value / kGiga);
  } else {
    std::snprintf(text, sizeof text, "%.02f TB", value / kTera);
  }
  return text;
}
