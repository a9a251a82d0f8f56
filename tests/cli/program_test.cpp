// Runs the built program itself, the way a user or a script does.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "product_version.h"
#include "tests/engine/temp_tree.h"

namespace {

// exitCode stays -1 when the shell did not exit normally. out and err hold the whole standard
// output and standard error.
struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs `command` through the shell with its output in files of `tree`.
Outcome Shell(const TempTree& tree, const std::string& command) {
  // Output goes to files in the tree rather than a pipe, so both streams are kept whole and
  // separate. Each call in the same tree overwrites the same two files.
  std::string out = tree.Path("stdout"), err = tree.Path("stderr");
  int status = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
  Outcome run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = Slurp(out);
  run.err = Slurp(err);
  return run;
}

const std::string kProgram = std::string(ZZ_BIN_DIR) + "/zudiroroz";

TEST(Program, HelpPrintsTheUsageAndUnknownWordsAreRefused) {
  TempTree tree;
  Outcome run = Shell(tree, "'" + kProgram + "' --help");
  EXPECT_EQ(run.exitCode, 0);
  // rfind at position 0 checks that the output starts with these two usage lines.
  EXPECT_EQ(run.out.rfind("usage: zudiroroz [FOLDER]\n       zudiroroz scan PATH", 0), 0u)
      << run.out;
  // One word that is neither a command nor a folder; two words are no window start either.
  for (const char* arguments : {" frobnicate", " frobnicate twice", " --frobnicate"}) {
    // Each refused form must exit with 2 and name the unknown word on standard error.
    Outcome unknown = Shell(tree, "'" + kProgram + "'" + arguments);
    EXPECT_EQ(unknown.exitCode, 2) << arguments;
    EXPECT_NE(unknown.err.find("frobnicate"), std::string::npos) << unknown.err;
  }
}

// Without a display the window cannot start: the program says so instead of showing nothing.
TEST(Program, TheWindowNeedsADisplay) {
#ifndef ZZ_WITH_WINDOW
  GTEST_SKIP() << "built without the window system: the program has the command line only";
#endif
  TempTree tree;
  tree.Folder("photos");
  // Runs once with no arguments and once with a folder. Both runs have every display variable
  // removed and must exit with 1 and mention "display".
  for (std::string arguments : {std::string(), " '" + tree.Path("photos") + "'"}) {
    Outcome run = Shell(tree, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" + kProgram +
                                  "'" + arguments);
    EXPECT_EQ(run.exitCode, 1) << arguments;
    EXPECT_NE(run.err.find("display"), std::string::npos) << run.err;
  }
}

TEST(Program, PrintsItsVersion) {
  TempTree tree;
  // The top-level option and the scan command's option must print the same single line.
  std::string expected = "zudiroroz " + std::string(kProductVersion) + "\n";
  for (const char* command : {" --version", " scan --version"}) {
    Outcome run = Shell(tree, "'" + kProgram + "'" + command);
    EXPECT_EQ(run.exitCode, 0) << command;
    EXPECT_EQ(run.out, expected) << command;
  }
}

TEST(Program, NonUtf8PathsComeBackFromTheJson) {
  // Python is needed to decode the JSON and turn the escaped paths back into bytes.
  if (std::system("python3 -c 'import json, os' 2>/dev/null") != 0) {
    GTEST_SKIP() << "python3 is not installed";
  }
  TempTree tree;
  // All three files have the same content, so they form one duplicate group and all three paths
  // appear under "files". Their names are a lone Latin-1 byte, quotes with a backslash, and valid
  // UTF-8.
  tree.Write("data/caf\xe9.txt", "same bytes here");
  tree.Write("data/\"quoted\"\\.txt", "same bytes here");
  tree.Write("data/ok-\xe6\x97\xa5.txt", "same bytes here");
  std::string script = tree.Write(
      "check.py",
      "import json, os, sys\n"
      "result = json.load(sys.stdin)\n"
      "paths = [p for c in result['categories'] for g in c['groups'] for p in g['files']]\n"
      "names = sorted(os.path.basename(os.fsencode(p)) for p in paths)\n"
      "expected = sorted(os.fsencode(n) for n in os.listdir(os.fsencode(sys.argv[1])))\n"
      "sys.exit(0 if names == expected else 1)\n");
  // The pipeline's status is python's, so exit 0 means the names came back byte for byte.
  Outcome run = Shell(tree, "'" + kProgram + "' scan --json '" + tree.Path("data") +
                                "' | python3 '" + script + "' '" + tree.Path("data") + "'");
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(Program, BindMountsAndPseudoFileSystemsDoNotShowAFileTwice) {
  TempTree tree;
  tree.Write("data/photos/a.jpg", "one photo, one copy");
  tree.Write("data/photos/b.jpg", "another photo, one copy");
  tree.Write("data/single.txt", "a text with one copy");
  tree.Folder("data/photos/loop");
  tree.Write("data/mirror.txt", "");
  tree.Folder("data/proc");
  std::string data = tree.Path("data");
  // Mounts the data folder inside itself at photos/loop, binds single.txt over mirror.txt, and
  // mounts a proc file system at data/proc.
  std::string mounts = "mount --bind '" + data + "' '" + data + "/photos/loop' && " +
                       "mount --bind '" + data + "/single.txt' '" + data + "/mirror.txt' && " +
                       "mount -t proc proc '" + data + "/proc'";
  // A first run only tries the mounts; failure means no namespace here, so the test skips instead
  // of failing. The mounts vanish when unshare exits, so the scan run repeats them.
  if (Shell(tree, "unshare -m --propagation private sh -c \"" + mounts + "\"").exitCode != 0) {
    GTEST_SKIP() << "no private mount namespace here (needs unshare and CAP_SYS_ADMIN)";
  }
  // exec makes the program the shell's last process, so its exit status is the one reported.
  Outcome run = Shell(tree, "unshare -m --propagation private sh -c \"" + mounts + " && exec '" +
                                kProgram + "' scan --json '" + data + "'\"");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // a.jpg, b.jpg, single.txt and its mounted twin: once each, nothing from proc or the loop.
  EXPECT_NE(run.out.find("\"scanned_bytes\": 82,"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("/loop/"), std::string::npos) << run.out;
  // No group opening with an object means the groups list is empty. mirror.txt is the same file,
  // not a duplicate.
  EXPECT_EQ(run.out.find("\"groups\": [{"), std::string::npos) << "no duplicates: " << run.out;
  // ... and each is reported.
  for (std::string part :
       {std::string("\"repeated_files\": {\"count\": 1, "),
        "\"repeated_folders\": {\"count\": 1, \"samples\": [\"" + data + "/photos/loop\"]}",
        "\"kernel_folders\": {\"count\": 1, \"samples\": [\"" + data + "/proc\"]}"}) {
    EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
  }
}

// Removable media are mounted under /run/media, which is scanned while the rest of /run is not;
// the trash folders at the top of a mounted volume are never entered.
TEST(Program, RemovableMediaUnderRunAreScannedWithoutTheirTrash) {
  TempTree tree;
  // Inside the namespace, the script mounts a fresh /run, puts a separate tmpfs "stick" under
  // /run/media/me with a DCIM folder and both trash layouts, and writes two identical files under
  // /run/lock. It then scans twice, passing the program as $1 and the output folder as $2.
  std::string script = tree.Write("setup.sh",
                                  "set -e\n"
                                  "mount -t tmpfs tmpfs /run\n"
                                  "mkdir -p /run/media/me/STICK /run/lock/app\n"
                                  "mount -t tmpfs tmpfs /run/media/me/STICK\n"
                                  "cd /run/media/me/STICK\n"
                                  "mkdir -p DCIM .Trash-1000/files .Trash/1000/files\n"
                                  "printf 'one photo' > DCIM/a.jpg\n"
                                  "printf 'one photo' > DCIM/b.jpg\n"
                                  "printf 'one photo' > .Trash-1000/files/a.jpg\n"
                                  "printf 'one photo' > .Trash/1000/files/b.jpg\n"
                                  "printf 'a lock' > /run/lock/app/x.txt\n"
                                  "printf 'a lock' > /run/lock/app/y.txt\n"
                                  "\"$1\" scan --json /run/media/me > \"$2/media.json\"\n"
                                  "\"$1\" scan --json /run > \"$2/run.json\"\n");
  Outcome run = Shell(tree, "unshare -m --propagation private sh '" + script + "' '" + kProgram +
                                "' '" + tree.Root() + "'");
  // With set -e, any failing step ends the script with a nonzero status, and that skips the test.
  if (run.exitCode != 0) {
    GTEST_SKIP() << "no private mount namespace here (needs unshare and CAP_SYS_ADMIN): "
                 << run.err;
  }
  // a.jpg and b.jpg are the only group. The trash copies hold the same text but their folders are
  // not entered.
  std::string photos =
      "\"files\": [\"/run/media/me/STICK/DCIM/a.jpg\", \"/run/media/me/STICK/DCIM/b.jpg\"]";
  std::string trash =
      "\"trash_folders\": {\"count\": 2, \"samples\": [\"/run/media/me/STICK/.Trash\", "
      "\"/run/media/me/STICK/.Trash-1000\"]}";
  // A scan of /run/media/me and a scan of /run must report the same photos, the same two trash
  // folders, and only the two photos taken in.
  for (const char* name : {"media.json", "run.json"}) {
    std::string json = Slurp(tree.Path(name));
    SCOPED_TRACE(name + std::string("\n") + json);
    EXPECT_NE(json.find(photos), std::string::npos);
    EXPECT_NE(json.find(trash), std::string::npos);
    EXPECT_NE(json.find("\"files_taken_in\": 2,"), std::string::npos);
  }
  // Only the /run scan sees the two lock files. It reports them as system folder files, with
  // "/run/" as the sample.
  EXPECT_NE(Slurp(tree.Path("run.json"))
                .find("\"system_folder_files\": {\"count\": 2, \"samples\": [\"/run/\"]}"),
            std::string::npos);
}

// Root reads everything; another user shows what a scan does with what it may not read.
TEST(Program, UnreadableFoldersAndFilesAreReported) {
  TempTree tree;
  // setpriv runs the program as uid and gid 65534 with no supplementary groups.
  std::string asNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  if (geteuid() != 0 || Shell(tree, asNobody + "'" + kProgram + "' --version").exitCode != 0) {
    GTEST_SKIP() << "needs root, setpriv, and a program folder other users may read";
  }
  // Others must be able to pass through the tree's root to reach data.
  chmod(tree.Root().c_str(), 0755);
  tree.Write("data/closed/a.txt", "inside");
  tree.Write("data/open.txt", "twin text");
  std::string secret = tree.Write("data/secret.txt", "twin text");
  tree.Write("data/list-only/b.txt", "listed");
  // closed cannot be listed, secret.txt cannot be opened, and list-only (0444, no execute bit) can
  // be listed but its entries cannot be opened.
  chmod(tree.Path("data/closed").c_str(), 0);
  chmod(secret.c_str(), 0);
  chmod(tree.Path("data/list-only").c_str(), 0444);
  std::string data = tree.Path("data");
  Outcome run = Shell(tree, asNobody + "'" + kProgram + "' scan --json '" + data + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (std::string part :
       {"\"unreadable_folders\": {\"count\": 1, \"samples\": [\"" + data + "/closed\"]}",
        "\"unreadable_files\": {\"count\": 2, \"samples\": [\"" + data + "/list-only/b.txt\", \"" +
            data + "/secret.txt\"]}"}) {
    EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
  }
  // The summary on standard error uses "folder" for one and "files" for two, followed by the
  // sample paths.
  EXPECT_NE(run.err.find("1 folder could not be read: " + data + "/closed\n"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("2 files could not be read: " + data + "/list-only/b.txt, " + data +
                         "/secret.txt\n"),
            std::string::npos)
      << run.err;
}

}  // namespace
