# Closing the window while work runs ends the program cleanly: the work is stopped and its
# threads joined before the windows go, and the program ends with status 0 within 2 s of the
# close. The work is slowed down so that it still runs when the close comes: the walk and the
# trash by a preloaded library that makes their calls wait, the results build by the program's
# test variable ZUDIROROZ_TEST_SLOW_FILL_MS.

e2e_fixture
mkdir -p "$E2E_FIXTURE/Many"
for i in $(seq 1 300); do echo "entry $i" >"$E2E_FIXTURE/Many/file$i.txt"; done
quiet=(env SDL_VIDEODRIVER=x11 DBUS_SESSION_BUS_ADDRESS=disabled:)
slow=(LD_PRELOAD="$E2E_TOOLS/zz_slow_walk.so")

# During a scan, stopped by the caption's close button (asks first) or the session ending
# (SIGTERM). The home page says it is stopping the scan while it waits for it.
E2E_PROGRAM_WRAPPER=("${quiet[@]}" "${slow[@]}" E2E_SLOW_WALK_MS=10)
for how in button signal; do
  e2e_start "$E2E_FIXTURE"
  e2e_wait_main_window
  # The scan's percentage in the title: it runs.
  e2e_wait_title '^[0-9]+% - Zudiroroz$' 10
  e2e_screenshot "scanning-$how"
  if [ "$how" = button ]; then
    e2e_click_caption close
    e2e_wait_dialog 420 233
    start=$(e2e_now_ms)
    e2e_click 215 200  # yes
  else
    start=$(e2e_now_ms)
    kill -TERM "$E2E_PID"
  fi
  e2e_wait_clean_exit "$start"
done

# During the results build: the wait dialog (560 x 189) runs over the window and takes its
# input, so the close comes from the session. Nothing opens after it.
E2E_PROGRAM_WRAPPER=("${quiet[@]}" ZUDIROROZ_TEST_SLOW_FILL_MS=2000)
e2e_start "$E2E_FIXTURE"
e2e_wait_main_window
e2e_wait_dialog 560 189 20
e2e_screenshot building
e2e_remember_windows
start=$(e2e_now_ms)
kill -TERM "$E2E_PID"
e2e_wait_clean_exit "$start"

# During a removal: every copy but one of each group marked, the remove button, and the close
# while the "Cleaning" wait (380 x 140) shows. The file being moved is finished, the rest stay
# where they are, and neither the finish dialog nor the refresh opens.
E2E_PROGRAM_WRAPPER=("${quiet[@]}" "${slow[@]}" E2E_SLOW_TRASH_MS=500)
e2e_start "$E2E_FIXTURE"
e2e_wait_main_window
e2e_wait_results results
e2e_click 707 608  # auto-select
sleep 0.3
e2e_click 887 608  # remove
e2e_wait_dialog 380 140 10
e2e_screenshot cleaning
e2e_remember_windows
start=$(e2e_now_ms)
kill -TERM "$E2E_PID"
e2e_wait_clean_exit "$start"
trash="$XDG_DATA_HOME/Trash"
trashed=$(find "$trash/files" -type f 2>/dev/null | wc -l)
infos=$(find "$trash/info" -name '*.trashinfo' 2>/dev/null | wc -l)
[ "$trashed" = "$infos" ] || e2e_fail "$trashed files in the trash but $infos records"
# Seven copies were marked (2 + 1 + 1 + 1 + 1 + 1); the close came before the last.
[ "$trashed" -lt 7 ] || e2e_fail "the removal went on after the close ($trashed trashed)"
left=$(find "$E2E_FIXTURE" -type f \( -name 'beach*' -o -name 'cat*' -o -name 'report*' \
  -o -name 'song*' -o -name 'holiday*' -o -name 'notes*' \) | wc -l)
[ $((left + trashed)) = 13 ] || e2e_fail "files lost: $left in place and $trashed in the trash of 13"
echo "e2e: close during work passed ($trashed files trashed before the close)"
