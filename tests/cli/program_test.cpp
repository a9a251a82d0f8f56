// Runs the built program itself, the way a user or a script does.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/engine/temp_tree.h"

namespace {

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
  std::string out = tree.Path("stdout"), err = tree.Path("stderr");
  int status = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
  Outcome run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = Slurp(out);
  run.err = Slurp(err);
  return run;
}

const std::string kProgram = std::string(ZZ_BIN_DIR) + "/zudiroroz";

TEST(Program, WithoutArgumentsPrintsTheUsage) {
  TempTree tree;
  Outcome run = Shell(tree, "'" + kProgram + "'");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out.rfind("usage: zudiroroz scan PATH", 0), 0u) << run.out;
  Outcome unknown = Shell(tree, "'" + kProgram + "' frobnicate");
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find("unknown command"), std::string::npos);
}

TEST(Program, NonUtf8PathsComeBackFromTheJson) {
  if (std::system("python3 -c 'import json, os' 2>/dev/null") != 0) {
    GTEST_SKIP() << "python3 is not installed";
  }
  TempTree tree;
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
  std::string mounts = "mount --bind '" + data + "' '" + data + "/photos/loop' && " +
                       "mount --bind '" + data + "/single.txt' '" + data + "/mirror.txt' && " +
                       "mount -t proc proc '" + data + "/proc'";
  if (Shell(tree, "unshare -m --propagation private sh -c \"" + mounts + "\"").exitCode != 0) {
    GTEST_SKIP() << "no private mount namespace here (needs unshare and CAP_SYS_ADMIN)";
  }
  Outcome run = Shell(tree, "unshare -m --propagation private sh -c \"" + mounts + " && exec '" +
                                kProgram + "' scan --json '" + data + "'\"");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // a.jpg, b.jpg, single.txt and its mounted twin: once each, nothing from proc or the loop.
  EXPECT_NE(run.out.find("\"scanned_bytes\": 82,"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("/loop/"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("\"groups\": [{"), std::string::npos) << "no duplicates: " << run.out;
}

}  // namespace
