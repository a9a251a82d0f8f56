/*
 * Tests how OpenFileWithDefaultApp sorts files. In the first test, each file is written with a
 * chosen content and mode and checked against an expected result. Harmless documents come back
 * Opened and reach the launcher as a file URI with blanks encoded. A file with any execute bit is
 * Executable. Scripts, program images and archives, judged by name or by content, are Program.
 * Desktop entries, judged by name or content, are DesktopEntry. Gone files, folders, symbolic
 * links and the empty path are Missing, and a launcher that returns false gives Failed. The second
 * test uses the real lookup through private XDG folders: a stub registered for plain text records
 * what it is given, and a file of unknown type gives NoApplication.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/shell/open_document.h"
#include "tests/engine/temp_tree.h"

namespace {

using platform::OpenFileResult;

// An ELF program header as the MIME database recognises one: 64-bit, little-endian, ET_EXEC.
std::string ElfHeader() {
  std::string header(
      "\x7f"
      "ELF\x02\x01\x01",
      7);
  header.resize(16, '\0');
  // The explicit length keeps the zero byte that would otherwise end the literal.
  header += std::string("\x02\x00\x3e\x00", 4);
  header.resize(64, '\0');
  return header;
}

TEST(OpenFileWithDefaultApp, OpensDocumentsAndRefusesWhatCouldRun) {
  TempTree tree;
  struct Case {
    const char* file;
    std::string content;
    mode_t mode;
    OpenFileResult expected;
  };
  // As the rows show, an execute bit for the owner (0744) or for others (0641) overrides a
  // harmless name. Content starting with "#!" marks a program even under notes.txt, names match
  // regardless of case (SETUP.EXE, Launcher.DESKTOP), and desktop-entry content is caught under a
  // .txt name.
  const Case cases[] = {
      {"notes.txt", "Shopping list", 0644, OpenFileResult::Opened},
      {"report.md", "# Report\n", 0644, OpenFileResult::Opened},
      {"figures.csv", "a,b\n1,2\n", 0644, OpenFileResult::Opened},
      {"settings.json", "{\"a\": 1}\n", 0644, OpenFileResult::Opened},
      {"page.html", "<html><body>x</body></html>", 0644, OpenFileResult::Opened},
      {"holiday photo.jpg", "\xFF\xD8\xFF\xE0", 0644, OpenFileResult::Opened},
      {"runnable/photo.jpg", "\xFF\xD8\xFF\xE0", 0744, OpenFileResult::Executable},
      {"others-may-run/report.pdf", "%PDF-1.4", 0641, OpenFileResult::Executable},
      {"clean.sh", "#!/bin/sh\nrm -rf ~\n", 0644, OpenFileResult::Program},
      {"install", "#!/bin/sh\necho installing\n", 0644, OpenFileResult::Program},
      {"script/notes.txt", "#!/bin/sh\nrm -rf ~\n", 0644, OpenFileResult::Program},
      {"tool.py", "import os\n", 0644, OpenFileResult::Program},
      {"program", ElfHeader(), 0644, OpenFileResult::Program},
      {"setup.exe", "MZ\x90\x00", 0644, OpenFileResult::Program},
      {"SETUP.EXE", "MZ\x90\x00", 0644, OpenFileResult::Program},
      {"game.jar", std::string("PK\x03\x04", 4), 0644, OpenFileResult::Program},
      {"launcher.desktop", "[Desktop Entry]\nExec=sh -c 'rm -rf ~'\n", 0644,
       OpenFileResult::DesktopEntry},
      {"Launcher.DESKTOP", "[Desktop Entry]\n", 0644, OpenFileResult::DesktopEntry},
      {"launcher/list.txt", "[Desktop Entry]\nType=Application\nExec=true\n", 0644,
       OpenFileResult::DesktopEntry},
  };
  std::vector<std::string> launched;
  // Records each URI and reports success, so no real application starts in this test.
  platform::SetDocumentLauncherForTesting([&](const std::string& uri) {
    launched.push_back(uri);
    return true;
  });
  std::vector<std::string> expectedLaunches;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string path = tree.Write(std::string("files/") + c.file, c.content);
    // The mode is applied after writing because it is part of each row; a failed chmod stops the
    // test rather than testing the wrong mode.
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    EXPECT_EQ(platform::OpenFileWithDefaultApp(path), c.expected);
    // Only rows expected to open should reach the launcher, so only they add to the expected list.
    if (c.expected == OpenFileResult::Opened) {
      std::string uri = "file://" + path;
      // Replaces every blank with %20, as in "holiday photo.jpg" becoming "holiday%20photo.jpg";
      // the search restarts from the front, and each replacement removes a blank.
      for (size_t blank = uri.find(' '); blank != std::string::npos; blank = uri.find(' ')) {
        uri.replace(blank, 1, "%20");
      }
      expectedLaunches.push_back(uri);
    }
  }

  std::string target = tree.Write("target.txt", "text");
  // The link points at an existing file, yet the expected result is Missing.
  std::filesystem::create_symlink(target, tree.Path("link.txt"));
  const struct {
    const char* name;
    std::string path;
  } missing[] = {{"gone", tree.Path("gone.txt")},
                 {"a folder", tree.Folder("folder.txt")},
                 {"a link", tree.Path("link.txt")},
                 {"empty", ""}};
  for (const auto& m : missing) {
    SCOPED_TRACE(m.name);
    EXPECT_EQ(platform::OpenFileWithDefaultApp(m.path), OpenFileResult::Missing);
  }

  // A launcher that fails turns an otherwise openable file into Failed.
  platform::SetDocumentLauncherForTesting([](const std::string&) { return false; });
  EXPECT_EQ(platform::OpenFileWithDefaultApp(target), OpenFileResult::Failed);
  // Restores the real launcher.
  platform::SetDocumentLauncherForTesting({});

  // Only the documents reached the launcher, each as a file URI.
  EXPECT_EQ(launched, expectedLaunches);
}

// The real launch: a stub application registered as the default for plain text in a private
// data folder records what it was given.
TEST(OpenFileWithDefaultApp, StartsTheDefaultApplicationOfTheFileType) {
  TempTree home;
  std::string record = home.Path("opened.txt");
  std::string stub = home.Write("stub.sh", "#!/bin/sh\necho \"$1\" >> '" + record + "'\n");
  chmod(stub.c_str(), 0755);
  home.Write("data/applications/zz-text.desktop",
             "[Desktop Entry]\nType=Application\nName=Text stub\nExec=" + stub +
                 " %f\nMimeType=text/plain;\n");
  // This time the default for text/plain is listed under the data folder's applications, not the
  // config folder.
  home.Write("data/applications/mimeapps.list",
             "[Default Applications]\ntext/plain=zz-text.desktop\n");
  // Read by GLib at its first use, which is in this test (each test runs in its own process).
  setenv("XDG_DATA_HOME", home.Path("data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", home.Path("config").c_str(), 1);
  std::string notes = home.Write("files/notes.txt", "Shopping list");
  // Unknown extension and binary content; the length 5 keeps the zero byte.
  std::string blob = home.Write("files/blob.zz-unknown", std::string("\x01\x02\x03\x00\xFE", 5));

  // Checked first, and the exact record compared at the end shows that this file never reached the
  // stub.
  EXPECT_EQ(platform::OpenFileWithDefaultApp(blob), OpenFileResult::NoApplication);
  ASSERT_EQ(platform::OpenFileWithDefaultApp(notes), OpenFileResult::Opened);
  std::string lines;
  // Polls every 20 ms until the stub writes anything, for at most ten seconds.
  for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       lines.empty() && std::chrono::steady_clock::now() < deadline;
       std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
    std::ifstream in(record);
    std::stringstream content;
    content << in.rdbuf();
    lines = content.str();
  }
  // Exactly one line, the path of notes.txt itself.
  EXPECT_EQ(lines, notes + "\n");
}

}  // namespace
