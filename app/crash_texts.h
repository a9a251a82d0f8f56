#pragma once

// Gives the crash path the out-of-memory box in the current language: the product's name as
// its title and the translated "WithoutMem", shown in the system's plain message box. The texts
// are copied now, since nothing may be translated once memory has run out; start-up calls it
// after loading the language and the language menu after each switch. UI thread.
void InstallCrashTexts();
