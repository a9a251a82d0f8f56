/*
 * Checks IsExcludedPath against a table of paths and hidden flags. Windows system folder names
 * match case-sensitively anywhere in the path, while Unix system roots match only at the start.
 */
#include "engine/excluded_path.h"

#include <gtest/gtest.h>

namespace {

TEST(IsExcludedPath, SystemFolders) {
  struct Case {
    const char* path;
    bool hidden;
    bool excluded;
  };
  // Under /run, removable media and a gvfs mount below /run/user/<id> stay in. Other entries, such
  // as /run/user/<id>/doc, /run/user/<id>/gvfsd and /run/user/gvfs, are excluded. D:\Boot counts
  // only for a hidden file.
  const Case cases[] = {
      {"C:\\Windows\\notepad.exe", false, true},
      {"c:\\windows\\notepad.exe", false, false},  // exact case only
      {"D:\\Windows\\x.txt", false, false},
      {"D:\\Boot\\bcd", true, true},
      {"D:\\Boot\\bcd", false, false},
      {"C:\\a\\b.cd", false, false},  // nine characters: never
      {"C:\\Windows.old2\\a.txt", false, true},
      {"C:\\Program Files (x86)\\a.txt", false, true},
      {"/mnt/win/C:\\Program Files\\x", false, true},  // anywhere in the path
      {"/usr/share/doc/a.txt", false, true},
      {"/bin/ls", false, true},  // system roots whatever the length
      {"/var/lib/x/y", false, true},
      {"/var/tmp/x/y", false, false},
      {"/home/u/usr/a.txt", false, false},  // only at the start
      {"/usrdata/a.txt", false, false},
      {"/home/u/.hidden/Boot/a", true, false},
      {"/run/lock/x.pid", false, true},
      {"/run/user/1000/doc/1a2b/a.jpg", false, true},        // the portal's view of other files
      {"/run/media/me/USB STICK/DCIM/a.jpg", false, false},  // removable media
      {"/run/user/1000/gvfs/smb-share:server=nas,share=photos/a.jpg", false, false},
      {"/run/user/1000/gvfsd/x", false, true},
      {"/run/user/gvfs/x", false, true},
      {"/run/mediax/a", false, true},
      {"/media/me/USB/a.jpg", false, false},
      {"/mnt/data/a.jpg", false, false},
      {"/home/me/a.jpg", false, false},
      {"/srv/share/a.jpg", false, false},
      {"/opt/a.jpg", false, false},
      {"/var/tmp/a.jpg", false, false},
      {"/tmp/a.jpg", false, false},
  };
  // SCOPED_TRACE labels a failure with its path, since every case goes through the same EXPECT.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(IsExcludedPath(c.path, c.hidden), c.excluded);
  }
}

}  // namespace
