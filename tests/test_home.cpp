// Linked into every test program: points the user's folders at the build's own test folder
// before main runs, so that no test reads or writes the settings or the crash dumps of the user
// who runs it, however the test program is started. A test that writes there gives itself a
// folder of its own (platform::SetUserConfigDirectoryOverride, or the variables in a child).

#include <cstdlib>

namespace {

const bool kTestHomeSet = [] {
  setenv("XDG_CONFIG_HOME", ZZ_TEST_HOME "/config", 1);
  setenv("XDG_STATE_HOME", ZZ_TEST_HOME "/state", 1);
  return true;
}();

}  // namespace
