# Crashes of the running program, provoked by the test-only trigger once its window is up: each
# leaves "Kestdump0.dmp" (the user's only) in $XDG_STATE_HOME/zudiroroz/ that gdb reads with
# the crashing thread's stack, and posts its semaphore. Running out of memory first shows the
# translated "WithoutMem" in a plain box.

probe="$E2E_TOOLS/zz_semaphore_probe"
crash_event='Kest_Crash_{FC1A0E29-3523-4152-B110-3340363E5DB7}'
memory_event='Kest_Memory_Crash_{c3d61a40-a3e6-402b-b373-fd90d30893c8}'
dumps="$XDG_STATE_HOME/zudiroroz"
# The plain box: the line of xwininfo's tree of a "Zudiroroz" window that is not the main one.
found_box() {
  box=$(xwininfo -root -tree | awk '/"Zudiroroz"/ && !/ 1000x647\+/ && !found {print; found=1}') &&
    [ -n "$box" ]
}
command -v gdb >/dev/null || e2e_fail "gdb is missing (scripts/install-deps)"

# trigger, exit status (128 + signal), signal as gdb names it, a frame of the crashing thread,
# the semaphore posted
while read -r trigger status signal frame event; do
  "$probe" "$crash_event" drain && "$probe" "$memory_event" drain || e2e_fail "no semaphores"
  rm -rf "$dumps"
  ZUDIROROZ_TEST_CRASH=$trigger e2e_start
  if [ "$trigger" = oom ]; then
    # The system's plain box, before the dump: it names what happened in the user's language.
    # SDL draws it as a plain X window: found by its title, answered with a click on its button.
    e2e_poll 10 0.1 "" found_box || e2e_fail "no out-of-memory box"
    sleep 0.3
    e2e_screenshot "$trigger-box"
    read -r width height x y <<<"$(sed -E 's/.* ([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+) .*/\1 \2 \3 \4/' <<<"$box")"
    # Its one button sits in the middle of its bottom row.
    xdotool mousemove --sync $((x + width / 2)) $((y + height - 27)) click 1
  fi
  e2e_wait_exit 20 "$status"
  dump="$dumps/Kestdump0.dmp"
  [ -f "$dump" ] || e2e_fail "$trigger: no dump in $dumps"
  [ "$(stat -c %a "$dump")" = 600 ] || e2e_fail "$trigger: the dump is mode $(stat -c %a "$dump")"
  gdb -nx -batch -ex bt "$E2E_PROGRAM" "$dump" >"$E2E_OUT/$trigger-bt.txt" 2>&1
  grep -q "Program terminated with signal $signal" "$E2E_OUT/$trigger-bt.txt" ||
    e2e_fail "$trigger: gdb does not see $signal: $(cat "$E2E_OUT/$trigger-bt.txt")"
  grep -q "$frame" "$E2E_OUT/$trigger-bt.txt" ||
    e2e_fail "$trigger: $frame is not on the stack: $(cat "$E2E_OUT/$trigger-bt.txt")"
  if [ "$event" = crash ]; then posted=$crash_event other=$memory_event; else
    posted=$memory_event other=$crash_event; fi
  "$probe" "$posted" take || e2e_fail "$trigger: the semaphore $posted was not posted"
  "$probe" "$other" take && e2e_fail "$trigger: the semaphore $other was posted too"
  echo "e2e: $trigger: dump read by gdb, $event semaphore posted"
done <<'CASES'
segv 139 SIGSEGV CrashBySegmentationFault crash
terminate 134 SIGABRT ThrowOutOfThread crash
oom 134 SIGABRT CrashByOutOfMemory memory
CASES
echo "e2e: crash passed"
