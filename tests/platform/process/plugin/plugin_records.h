#pragma once

// Reads back what the recording usage-report plug-in (usage_plugin.c) was told by this process.

#include <dlfcn.h>

#include <string>

// The records of the plug-in loaded from `path`; "(not loaded)" when the program did not load it.
inline std::string PluginRecords(const std::string& path) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!library) return "(not loaded)";
  auto records = reinterpret_cast<const char* (*)()>(dlsym(library, "ZzTestRecords"));
  std::string text = records ? records() : "(no records)";
  dlclose(library);
  return text;
}
