# The window a user starts: the caption's hint, the main menu, About with the version, Escape and
# Enter ignored, and the close button that asks first.

e2e_start
e2e_wait_main_window
e2e_expect_title '^Zudiroroz$'
e2e_screenshot home

# The menu button's hint, then the menu itself.
e2e_move $(e2e_caption_button menu)
sleep 0.4
e2e_screenshot menu-hint
e2e_click_caption menu
sleep 0.4
e2e_screenshot menu
# About is the menu's last entry.
xdotool key Up Return
e2e_wait_dialog 420 233
e2e_screenshot about
e2e_answer_box ok

# Escape and Enter do nothing.
xdotool key Escape Return
sleep 0.3
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape or Enter ended the program"

# The close button asks; "No" keeps the window, "Yes" ends the program.
e2e_click_caption close
e2e_wait_dialog 420 233
e2e_screenshot exit-question
e2e_answer_box no
sleep 0.3
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "answering No ended the program"
e2e_quit
echo "e2e: window basics passed"
