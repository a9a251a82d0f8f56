# Closing the window while work runs ends the program cleanly: the work is stopped and its
# threads joined before the windows go, the program ends with status 0 and shows nothing more.
# The walk is slowed down (a preloaded fstatat that waits) so that the scan is still running
# when the close comes.

e2e_fixture
mkdir -p "$E2E_FIXTURE/Many"
for i in $(seq 1 300); do echo "entry $i" >"$E2E_FIXTURE/Many/file$i.txt"; done
E2E_PROGRAM_WRAPPER=(env SDL_VIDEODRIVER=x11 DBUS_SESSION_BUS_ADDRESS=disabled: LD_PRELOAD="$E2E_TOOLS/zz_slow_walk.so" E2E_SLOW_WALK_MS=10)

# stopped by: the caption's close button (asks first), or the session ending (SIGTERM)
for how in button signal; do
  e2e_start "$E2E_FIXTURE"
  e2e_wait_main_window
  # The scan's percentage in the title: it runs.
  e2e_wait_title '^[0-9]+% - Zudiroroz$' 10
  e2e_screenshot "scanning-$how"
  start=$(e2e_now_ms)
  if [ "$how" = button ]; then
    e2e_click_caption close
    e2e_answer_box yes
  else
    kill -TERM "$E2E_PID"
  fi
  e2e_wait_exit 10 0
  echo "e2e: closed during a scan ($how) in $(($(e2e_now_ms) - start)) ms"
done
echo "e2e: close during work passed"
