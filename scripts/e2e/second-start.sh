# A second start of the program while the first runs: it says so ("AlreadyRun"), the first
# window comes forward over the window that covered it, and the second ends; the first runs on.

e2e_start
e2e_wait_main_window
first=$E2E_PID

# Another program's window over the left part of ours.
"$E2E_TOOLS/zz_window_demo" >"$E2E_OUT/cover.log" 2>&1 &
cover=$!
e2e_poll 10 0.05 "" xdotool search --onlyvisible --name 'Zudiroroz window demo' >/dev/null 2>&1 ||
  e2e_fail "the covering window did not show"
sleep 0.3
e2e_screenshot covered

"$E2E_PROGRAM" >"$E2E_OUT/second.log" 2>&1 &
second=$!
e2e_wait_dialog 420 233
e2e_screenshot already-running
e2e_answer_box ok
status=0
wait "$second" || status=$?
[ "$status" = 0 ] || e2e_fail "the second start ended with status $status"
sleep 0.3
e2e_use_main
e2e_screenshot raised

# Where the other window covered ours (its rectangle is (100,100)-(740,540) on the screen) our
# window shows again: the caption's colour at its top-left.
e2e_expect_changed covered raised 10 10 500 300 1000
[ "$(e2e_pixel raised 300 20)" = "#1D2432" ] ||
  e2e_fail "the caption is $(e2e_pixel raised 300 20) after the second start, not the window's"
kill -0 "$first" 2>/dev/null || e2e_fail "the first program ended"
[ "$(xdotool search --onlyvisible --name '^Zudiroroz$' | wc -l)" -ge 1 ] || e2e_fail "no window"
kill "$cover"
wait "$cover" 2>/dev/null || true

e2e_quit
echo "e2e: second start passed"
