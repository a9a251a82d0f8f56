#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/profile/layered_profile.h"

// The settings file "Config.dat" and the choice of the language file. The program ships a
// "Config.dat" with its defaults; what the program writes goes to the user's copy, and a key is
// read from the user's copy first (platform::LayeredProfile). Every read and write goes to the
// files (nothing is cached), so a change made anywhere is seen by the next read everywhere. A
// missing file reads as the defaults; a write that fails (a user folder that cannot be written)
// is ignored and the defaults stay in force.

struct LanguageEntry {
  // The installer's name of the language, matched byte for byte.
  std::string_view installerValue;
  std::string_view fileName;
  std::string_view fontFace;
};

// Indexed by the "Language" value of "Config.dat".
inline constexpr std::array<LanguageEntry, 6> LanguageTable{{
    {"English", "English.dat", "Arial"},
    {"Japanese", "Japanese.dat", "Meiryo UI"},
    {"Deutsch", "Deutsch.dat", "Arial"},
    {"French", "French.dat", "Arial"},
    {"Spanish", "Spanish.dat", "Arial"},
    {"BrazilianPortuguese", "Portuguesa(Br).dat", "Arial"},
}};

// "Config.dat": the user's copy over the shipped defaults.
platform::LayeredProfile ConfigFile();

// The language file to load at start. On the first start ("ReadReg" is 0) the installer's
// language is imported once: "ReadReg" becomes 1 whatever happens, and when the installer's
// value is one of LanguageTable's (exact case) its index and file name are written as
// "Language" and "LanguageName". Then returns "LanguageName" (default "English.dat").
// `readInstallerValue` answers the installer's value, or nothing when there is none.
std::string ChooseLanguageFile(
    const std::function<std::optional<std::string>()>& readInstallerValue);
// The same with the installer's value of this machine (platform::ReadInstallerLanguage).
std::string ChooseLanguageFile();

// "Language" of section "register", 0 when missing.
int32_t ReadLanguageIndex();

// Writes "LanguageName" = `fileName` and "Language" = `index`. Returns -1 and writes nothing
// when the index is not one of LanguageTable's, else 0 (also when the file cannot be written).
int32_t SaveLanguageChoice(int32_t index, std::string_view fileName);

// "CanSwitchLanguage": non-zero lets the main menu offer the language submenu.
bool CanSwitchLanguage();

// The user's own texts (the "...User" extension lists, the names given to the file-type rows)
// are written to the user's copy of "English.dat" whatever the current language; they are read
// back from there, then from the shipped "English.dat".
platform::LayeredProfile UserTextFile();
std::string ReadUserText(std::string_view key);
// False when the file cannot be written or the key or value cannot be stored.
bool WriteUserText(std::string_view key, std::string_view value);
