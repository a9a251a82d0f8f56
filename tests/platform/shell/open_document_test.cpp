/*
 * Tests DocumentUri and OpenDocument against a temporary program folder. The table shows the
 * rules: http and https addresses pass unchanged, whatever the case of the scheme. A relative path
 * naming an existing file inside the base becomes a file URI. Everything else yields an empty
 * string, including other schemes, blanks, absolute paths, escapes with "..", missing files,
 * folders and text with shell or line-break characters. Next, a recording launcher is installed
 * with SetDocumentLauncherForTesting to capture what OpenDocument passes on, and the empty
 * function then restores the default. The second test launches for real. Private XDG folders
 * register a stub desktop application as the default for HTML and https, and the test polls the
 * stub's record file until both launches have been written.
 */
#include "platform/shell/open_document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/engine/temp_tree.h"

namespace {

TEST(OpenDocument, WhatMayBeOpened) {
  TempTree program;
  program.Write("help/index.html", "<html></html>");
  program.Write("notes.txt", "x");
  program.Folder("folder");
  std::string base = program.Root() + "/";
  std::string fileUri = "file://" + program.Root() + "/help/index.html";
  struct Case {
    const char* name;
    std::string target;
    std::string expected;
  };
  const Case cases[] = {
      {"web address", "https://example.org/help?x=1", "https://example.org/help?x=1"},
      {"plain http", "http://example.org", "http://example.org"},
      {"scheme in capitals", "HTTPS://example.org", "HTTPS://example.org"},
      {"file beside the program", "help/index.html", fileUri},
      {"file name", "notes.txt", "file://" + program.Root() + "/notes.txt"},
      {"empty", "", ""},
      {"scheme without address", "https://", ""},
      {"blank in an address", "https://example.org/a b", ""},
      {"file scheme", "file:///etc/passwd", ""},
      {"other scheme", "javascript:alert(1)", ""},
      {"mail", "mailto:someone@example.org", ""},
      {"absolute path", "/etc/passwd", ""},
      {"leaving the folder", "../secret.txt", ""},
      {"leaving inside", "help/../../secret.txt", ""},
      {"missing file", "help/none.html", ""},
      {"a folder", "folder", ""},
      {"command line", "notes.txt; rm -rf ~", ""},
      {"line break", "notes.txt\nx", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::DocumentUri(c.target, base), c.expected);
  }
  // Without a base folder even an existing name is refused.
  EXPECT_EQ(platform::DocumentUri("notes.txt", ""), "") << "no base folder";

  std::vector<std::string> opened;
  // The recorder reports success without starting anything, so only the decision of OpenDocument
  // is tested here.
  platform::SetDocumentLauncherForTesting([&](const std::string& uri) {
    opened.push_back(uri);
    return true;
  });
  EXPECT_TRUE(platform::OpenDocument("help/index.html", base));
  // A refused target must not reach the launcher; the final comparison checks that only one URI
  // arrived.
  EXPECT_FALSE(platform::OpenDocument("../x", base));
  // The empty function restores the real launcher.
  platform::SetDocumentLauncherForTesting({});
  EXPECT_EQ(opened, std::vector<std::string>{fileUri});
}

// The real launch through the desktop's default application: a stub application registered in
// a private data folder records the address it was given.
TEST(OpenDocument, StartsTheDefaultApplication) {
  TempTree home;
  std::string record = home.Path("opened.txt");
  // The stub appends its first argument as one line to the record file.
  std::string stub = home.Write("stub.sh", "#!/bin/sh\necho \"$1\" >> '" + record + "'\n");
  // The desktop entry can only run the stub if it is executable.
  chmod(stub.c_str(), 0755);
  home.Write("data/applications/zz-stub.desktop",
             "[Desktop Entry]\nType=Application\nName=Stub\nExec=" + stub +
                 " %u\nMimeType=text/html;x-scheme-handler/https;\n");
  // mimeapps.list under the config folder makes the stub the default for both types.
  home.Write("config/mimeapps.list",
             "[Default Applications]\ntext/html=zz-stub.desktop\n"
             "x-scheme-handler/https=zz-stub.desktop\n");
  // Read by GLib at its first use, which is in this test (each test runs in its own process).
  setenv("XDG_DATA_HOME", home.Path("data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", home.Path("config").c_str(), 1);
  home.Write("program/help/index.html", "<html></html>");

  // True only says the launch was handed off; the stub runs on its own, hence the polling below.
  ASSERT_TRUE(platform::OpenDocument("help/index.html", home.Path("program")));
  ASSERT_TRUE(platform::OpenDocument("https://example.org/", home.Path("program")));
  std::string lines;
  // Polls every 20 ms for up to ten seconds.
  for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       std::chrono::steady_clock::now() < deadline;
       std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
    // Until the stub first writes, the file is missing and reads as empty.
    std::ifstream in(record);
    std::stringstream content;
    content << in.rdbuf();
    lines = content.str();
    // Two newlines mean both launches have been recorded.
    if (std::count(lines.begin(), lines.end(), '\n') >= 2) break;
  }
  // A local file may arrive as its path rather than its URI.
  EXPECT_NE(lines.find(home.Path("program/help/index.html")), std::string::npos) << lines;
  EXPECT_NE(lines.find("https://example.org/"), std::string::npos) << lines;
}

}  // namespace
