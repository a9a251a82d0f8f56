# A scan from the start: the folder given on the command line is scanned as soon as the window
# shows, and a folder dropped on the home page is scanned the same way; each ends on the results
# page. A word that is neither a command nor a folder starts nothing.

e2e_fixture

status=0
"$E2E_PROGRAM" "$E2E_OUT/no-such-folder" >"$E2E_OUT/bad-argument.log" 2>&1 || status=$?
[ "$status" = 2 ] || e2e_fail "a missing folder ended with $status"
grep -q 'neither a command nor a folder' "$E2E_OUT/bad-argument.log" ||
  e2e_fail "unexpected message: $(cat "$E2E_OUT/bad-argument.log")"

e2e_start "$E2E_FIXTURE"
e2e_wait_main_window
e2e_wait_results results-by-argument
e2e_quit

# Dropped from a file manager: over the home page, let go in its middle.
e2e_start
e2e_wait_main_window
e2e_screenshot home
e2e_drop_folder "$E2E_FIXTURE"
e2e_wait_results results-by-drop
e2e_quit
echo "e2e: scan passed"
