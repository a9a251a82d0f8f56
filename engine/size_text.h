#pragma once

#include <cstdint>
#include <string>

// A byte count for people: "1023.0 B", "1.0 KB", "1.00 MB", "1.00 GB", "1.00 TB" (units of
// 1024; one decimal below a megabyte, two from there on). Negative counts read as bytes.
std::string SizeText(int64_t bytes);
