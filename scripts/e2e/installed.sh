# The installed program: `cmake --install` into a prefix, the window started from PREFIX/bin with
# its files from PREFIX/share/zudiroroz; the language chosen in the menu is kept in the user's
# folder and nothing is written into the install.

prefix="$E2E_OUT/prefix"
rm -rf "$prefix"
cmake --install "$E2E_BUILD" --prefix "$prefix" >"$E2E_OUT/install.log" ||
  e2e_fail "cmake --install failed: $(cat "$E2E_OUT/install.log")"
E2E_PROGRAM="$prefix/bin/zudiroroz"
touch "$E2E_OUT/installed"

cd "$E2E_HOME"  # the current folder must not matter
e2e_start
e2e_wait_main_window
e2e_screenshot home

# Menu, Language, the second language (Japanese).
e2e_click_caption menu
sleep 0.3
xdotool key Down Down Down Right
sleep 0.3
e2e_screenshot language-menu
xdotool key Down Return
sleep 0.5
e2e_screenshot japanese
e2e_expect_changed home japanese 150 480 700 60 200  # the option buttons' captions
e2e_expect_setting 'LanguageName=Japanese.dat' 'Language=1'

e2e_quit

# Started again, it speaks Japanese at once.
e2e_start
e2e_wait_main_window
e2e_screenshot japanese-again
e2e_expect_changed home japanese-again 150 480 700 60 200
e2e_quit

changed="$(find "$prefix" -newer "$E2E_OUT/installed" -print)"
[ -z "$changed" ] || e2e_fail "the program wrote into its install: $changed"
echo "e2e: installed program passed"
