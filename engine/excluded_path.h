#pragma once

#include <string_view>

// True when the file at `path` lies in an operating-system folder and is left out of a scan.
// Two rules:
// - Linux system roots, matched at the start of the path whatever its length: /proc/ /sys/
//   /dev/ /run/ /usr/ /bin/ /sbin/ /lib/ /lib32/ /lib64/ /libx32/ /etc/ /boot/ /snap/
//   /var/lib/ /var/cache/ /var/log/. Never a folder users keep files in: /run/media/ (removable
//   media) and /run/user/UID/gvfs/ (network shares and phones the file manager mounted) are
//   not system folders.
// - For paths of 10 characters or more, the Windows system folders anywhere in the path and
//   with exact case ("C:\Windows\", "C:\Program Files\", ...), and "\Boot\" when `hidden`.
//   They only match names that carry backslashes, e.g. files copied from a Windows disk.
// The walk still enters these folders and counts their files' bytes; only the files are
// dropped. A plain function, safe from any thread.
bool IsExcludedPath(std::string_view path, bool hidden);

// The first rule alone, for a folder path with its trailing '/': every file directly in such
// a folder is excluded. The walk asks once per folder instead of once per file.
bool IsUnderSystemRoot(std::string_view folder);
// The system root `folder` lies under ("/usr/"), or empty.
std::string_view SystemRootOf(std::string_view folder);
