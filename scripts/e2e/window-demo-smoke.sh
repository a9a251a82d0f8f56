# Smoke test of the window system's demo program (tests/e2e/window_demo.cpp): a click on the
# button, text typed into the edit field, a tree row expanded by its button, each seen both in
# the program's report and on the screen; then a close request ends the program cleanly.

e2e_start
e2e_wait_window "Zudiroroz window demo"
e2e_expect_output "^ready$"
sleep 0.3
e2e_screenshot before

# The button at (20,20)-(180,60); its counter is drawn at (200,20)-(620,60).
e2e_click 100 40
e2e_expect_output "^clicked 1$"

# The edit field at (20,80)-(360,106) has the focus; a click puts the caret there anyway.
e2e_click 300 93
e2e_type "hello 123"
e2e_expect_output "^text=hello 123$"

# The first tree row's button: the tree starts at (20,130) with 19-pixel indent.
e2e_click $((20 + 9)) $((130 + 10))
e2e_expect_output "^expanded Group 1$"
sleep 0.3
e2e_screenshot after

e2e_expect_changed before after 200 20 420 40 20      # "Clicks: 1"
e2e_expect_changed before after 20 80 340 26 20       # the typed text
e2e_expect_changed before after 20 150 600 80 20      # the rows of the expanded group
[ "$(e2e_pixel after 10 10)" = "#1E242E" ] || e2e_fail "the window background is $(e2e_pixel after 10 10)"

# A polite end: SIGTERM arrives as a close request, which the demo answers by quitting.
kill -TERM "$E2E_PID"
wait "$E2E_PID" || e2e_fail "the program exited with status $?"
grep -q "^closed$" "$E2E_LOG" || e2e_fail "the program did not see the close request"
E2E_PID=""
echo "e2e: window demo smoke test passed"
