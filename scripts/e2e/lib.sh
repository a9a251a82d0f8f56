# Helpers for end-to-end scenarios; sourced by scripts/e2e/run inside the virtual display.
# Coordinates are relative to the program's window unless a helper says otherwise.

E2E_PID=""
E2E_WINDOW=""
E2E_LOG="$E2E_OUT/program.log"

# The user's folders of the scenario, on disk under OUTDIR (the trash must not be on tmpfs),
# fresh for each run: settings, dumps and the trash never touch the real user's.
E2E_HOME="$E2E_OUT/home"
rm -rf "$E2E_HOME"
mkdir -p "$E2E_HOME"
export HOME="$E2E_HOME"
export XDG_CONFIG_HOME="$E2E_HOME/.config"
export XDG_STATE_HOME="$E2E_HOME/.local/state"
export XDG_DATA_HOME="$E2E_HOME/.local/share"
export XDG_CACHE_HOME="$E2E_HOME/.cache"
# The program's settings file in the user's folder.
E2E_CONFIG="$XDG_CONFIG_HOME/zudiroroz/Config.dat"

e2e_fail() {
  echo "e2e: FAILED: $*" >&2
  if [ -n "$E2E_PID" ] && ! kill -0 "$E2E_PID" 2>/dev/null; then
    local status=0
    wait "$E2E_PID" 2>/dev/null || status=$?
    echo "e2e: the program had ended, with status $status" >&2
    E2E_PID=""
  fi
  if [ -f "$E2E_LOG" ]; then
    echo "e2e: program output:" >&2
    sed 's/^/  | /' "$E2E_LOG" >&2
  fi
  exit 1
}

# Starts the program (extra arguments are passed on) with its output in program.log. A command
# in the array E2E_PROGRAM_WRAPPER (env VAR=...) runs it.
E2E_PROGRAM_WRAPPER=()
e2e_start() {
  : >"$E2E_LOG"
  "${E2E_PROGRAM_WRAPPER[@]}" "$E2E_PROGRAM" "$@" >"$E2E_LOG" 2>&1 &
  E2E_PID=$!
}

# Fails unless the user's settings have a line that starts with each pattern given.
e2e_expect_setting() {
  local line
  for line in "$@"; do
    grep -q "^$line" "$E2E_CONFIG" || e2e_fail "Config.dat: $(cat "$E2E_CONFIG")"
  done
}

# Ends the program if it still runs.
e2e_stop() {
  if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then
    kill "$E2E_PID" 2>/dev/null || true
    wait "$E2E_PID" 2>/dev/null || true
  fi
}

# Runs COMMAND (with its arguments) every PAUSE seconds until it succeeds or LIMIT seconds have
# passed; returns 1 then. With a non-empty DURING it fails at once, "the program ended DURING",
# when the program ends in between. COMMAND runs in the caller's scope: it may set the caller's
# locals, for the caller's message.
#   e2e_poll LIMIT PAUSE DURING COMMAND...
e2e_poll() {
  local limit="$1" pause="$2" during="$3" deadline
  shift 3
  deadline=$((SECONDS + limit))
  while [ $SECONDS -lt "$deadline" ]; do
    "$@" && return 0
    [ -z "$during" ] || kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended $during"
    sleep "$pause"
  done
  return 1
}

# Waits (at most 20 s) for a visible window whose title matches, and remembers it.
e2e_wait_window() {
  local title="$1"
  e2e_poll 20 0.1 "before showing '$title'" e2e_settled_window "$title" ||
    e2e_fail "no window '$title' within 20 s"
}
e2e_settled_window() {
  local again
  E2E_WINDOW=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
  [ -n "$E2E_WINDOW" ] || return 1
  # Settled: still the same window a moment later.
  sleep 0.2
  again=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
  [ "$again" = "$E2E_WINDOW" ]
}

# Waits (at most 10 s) until the program's output has a line matching the pattern.
e2e_expect_output() {
  e2e_poll 10 0.05 "" grep -qE -- "$1" "$E2E_LOG" || e2e_fail "the program never reported /$1/"
}

# The window's top-left corner on the screen: "X Y".
e2e_window_origin() {
  xdotool getwindowgeometry --shell "$E2E_WINDOW" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}'
}

e2e_move() {
  local origin x y X Y
  read -r -a origin <<<"$(e2e_window_origin)"
  x=$((origin[0] + $1))
  y=$((origin[1] + $2))
  # --sync waits for the pointer to move, which it never does when it is there already.
  eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^[XY]=')"
  if [ "$X" = "$x" ] && [ "$Y" = "$y" ]; then return 0; fi
  xdotool mousemove --sync "$x" "$y"
}

e2e_click() {
  e2e_move "$1" "$2"
  xdotool click 1
}

e2e_type() {
  xdotool type --delay 40 -- "$1"
}

e2e_key() {
  xdotool key -- "$1"
}

# A picture of the whole screen, OUTDIR/NAME.png.
e2e_screenshot() {
  import -window root "$E2E_OUT/$1.png"
}

# The colour of a screen pixel of a screenshot, relative to the window: "#RRGGBB".
e2e_pixel() {
  local origin
  read -r -a origin <<<"$(e2e_window_origin)"
  convert "$E2E_OUT/$1.png" -format "%[hex:p{$((origin[0] + $2)),$((origin[1] + $3))}]" info: |
    cut -c1-6 | sed 's/^/#/'
}

# The window's rectangle X Y W H on the screen, as a crop geometry: "WxH+X+Y".
e2e_screen_rect() {
  local origin
  read -r -a origin <<<"$(e2e_window_origin)"
  echo "${3}x${4}+$((origin[0] + $1))+$((origin[1] + $2))"
}

# Crops screenshot NAME to CROP (e2e_screen_rect) into the file OUT.
e2e_crop() {
  convert "$E2E_OUT/$1.png" -crop "$2" +repage "$3"
}

# The number of pixels in which two pictures of one size differ.
e2e_differing_pixels() {
  local changed
  # compare prints the number of differing pixels on stderr and exits 1 when they differ.
  changed=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  echo "${changed%% *}"
}

# Fails unless two screenshots differ in at least MIN pixels inside the window's rectangle
# X Y W H (relative to the window).
e2e_expect_changed() {
  local before="$1" after="$2" min="${7:-1}" crop changed
  local first="$E2E_OUT/.crop-$before.png" second="$E2E_OUT/.crop-$after.png"
  crop=$(e2e_screen_rect "$3" "$4" "$5" "$6")
  e2e_crop "$before" "$crop" "$first"
  e2e_crop "$after" "$crop" "$second"
  changed=$(e2e_differing_pixels "$first" "$second")
  rm -f "$first" "$second"
  [ "${changed%.*}" -ge "$min" ] 2>/dev/null ||
    e2e_fail "screenshots $before and $after do not differ in $crop (changed: $changed)"
}

# --- The program's own windows ---------------------------------------------------------------

# The main window is 1000 x 647; its caption buttons, from the right edge: close, maximize,
# minimize, menu, help (each 40 wide, 4..34 high).
e2e_caption_button() {
  case "$1" in
    close) echo "$((1000 - 24)) 19" ;;
    maximize) echo "$((1000 - 64)) 19" ;;
    minimize) echo "$((1000 - 104)) 19" ;;
    menu) echo "$((1000 - 148)) 19" ;;
    help) echo "$((1000 - 188)) 19" ;;
  esac
}

# Waits (at most 20 s) for the program's main window (1000 x 647) and remembers it.
e2e_wait_main_window() {
  e2e_poll 20 0.1 "before showing its window" e2e_found_window 1000 647 ||
    e2e_fail "no main window within 20 s"
  E2E_MAIN=$E2E_WINDOW
  sleep 0.2
}

# The first visible window of exactly W x H pixels, or nothing.
e2e_window_of_size() {
  local id
  for id in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
    if xdotool getwindowgeometry "$id" 2>/dev/null | grep -q "Geometry: $1x$2\$"; then
      echo "$id"
      return 0
    fi
  done
}

# Whether a visible window of W x H is shown; it becomes the current window.
e2e_found_window() {
  local id
  id=$(e2e_window_of_size "$1" "$2")
  [ -n "$id" ] && E2E_WINDOW=$id
}
e2e_no_window() {
  [ -z "$(e2e_window_of_size "$1" "$2")" ]
}

# Waits (at most 10 s, or $3) for a visible window of W x H and makes it the current window,
# so that e2e_click and friends aim at it. The main window stays in $E2E_MAIN.
e2e_wait_dialog() {
  e2e_poll "${3:-10}" 0.05 "" e2e_found_window "$1" "$2" ||
    e2e_fail "no $1 x $2 window within ${3:-10} s"
  sleep 0.2
}

# Fails when a window of W x H is still shown after at most 10 s.
e2e_wait_dialog_gone() {
  e2e_poll 10 0.05 "" e2e_no_window "$1" "$2" || e2e_fail "the $1 x $2 window is still shown"
}

# Aims the helpers at the main window again.
e2e_use_main() {
  E2E_WINDOW=$E2E_MAIN
}

# Drops FOLDER on the main window's middle, as a file manager does.
e2e_drop_folder() {
  local x y
  e2e_use_main
  e2e_move 500 300
  read -r x y <<<"$(e2e_window_origin)"
  "$E2E_TOOLS/zz_xdnd_drop" "$E2E_MAIN" $((x + 500)) $((y + 300)) "$1" ||
    e2e_fail "the window did not take the drop"
}

e2e_click_caption() {
  e2e_use_main
  # shellcheck disable=SC2046
  e2e_click $(e2e_caption_button "$1")
}

# The skinned message box (420 x 233): Yes, No, or the one button of a box with one (OK), which
# takes the second button's place.
e2e_answer_box() {
  e2e_wait_dialog 420 233
  case "$1" in
    yes) e2e_click 215 200 ;;
    no | ok) e2e_click 343 200 ;;
  esac
  e2e_wait_dialog_gone 420 233
  e2e_use_main
}

# Closes the program as a user does: the caption's close button, "Yes", and the end with status
# 0 within 5 s.
e2e_quit() {
  e2e_click_caption close
  e2e_answer_box yes
  e2e_wait_exit 5 0
}

# Waits (at most $1 s, default 10) for the program to end; fails unless its status is $2 (0).
e2e_wait_exit() {
  local limit="${1:-10}" expected="${2:-0}" deadline status=0
  deadline=$((SECONDS + limit))
  while kill -0 "$E2E_PID" 2>/dev/null; do
    [ $SECONDS -lt "$deadline" ] || e2e_fail "the program did not end within $limit s"
    sleep 0.05
  done
  wait "$E2E_PID" || status=$?
  E2E_PID=""
  [ "$status" = "$expected" ] || e2e_fail "the program ended with status $status, not $expected"
}

# Fails unless the window's title (xdotool getwindowname) matches the pattern.
e2e_expect_title() {
  local title
  title=$(xdotool getwindowname "$E2E_MAIN")
  [[ "$title" =~ $1 ]] || e2e_fail "the title is '$title', not /$1/"
}

# Waits (at most $4 s, default 20) until the window's pixel at X Y is COLOR ("#RRGGBB"); the
# screenshot that showed it is kept as NAME ($5, default: none kept).
e2e_wait_pixel() {
  local x="$1" y="$2" color="$3" limit="${4:-20}" name="${5:-.poll}" seen=""
  e2e_poll "$limit" 0.1 "while waiting for $color at $x,$y" e2e_pixel_is ||
    e2e_fail "the pixel at $x,$y is $seen, not $color, after $limit s"
}
e2e_pixel_is() {
  e2e_screenshot "$name"
  seen=$(e2e_pixel "$name" "$x" "$y")
  [ "$seen" = "$color" ]
}

# A small tree of duplicates in every category, in $E2E_FIXTURE: two photos, a document, a song
# and a video with one copy each (the photo with two), a file of a type of its own with a copy,
# and files of their own.
e2e_fixture() {
  E2E_FIXTURE="$E2E_OUT/fixture"
  rm -rf "$E2E_FIXTURE"
  mkdir -p "$E2E_FIXTURE"/{Photos,Backup,Documents,Music,Videos,Misc}
  local f="$E2E_FIXTURE"
  yes 'a beach at dawn' | head -c 40000 >"$f/Photos/beach.jpg"
  cp "$f/Photos/beach.jpg" "$f/Backup/beach.jpg"
  cp "$f/Photos/beach.jpg" "$f/Backup/beach (2).jpg"
  yes 'a cat on a sofa' | head -c 30000 >"$f/Photos/cat.png"
  cp "$f/Photos/cat.png" "$f/Backup/cat.png"
  yes 'the yearly report' | head -c 20000 >"$f/Documents/report.pdf"
  cp "$f/Documents/report.pdf" "$f/Backup/report.pdf"
  yes 'a song in C major' | head -c 50000 >"$f/Music/song.mp3"
  cp "$f/Music/song.mp3" "$f/Music/song (1).mp3"
  yes 'a holiday film' | head -c 60000 >"$f/Videos/holiday.mp4"
  cp "$f/Videos/holiday.mp4" "$f/Backup/holiday.mp4"
  yes 'some notes' | head -c 9000 >"$f/Misc/notes.zzq"
  cp "$f/Misc/notes.zzq" "$f/Backup/notes.zzq"
  yes 'nothing like it' | head -c 7000 >"$f/Misc/unique.txt"
  yes 'a photo of its own' | head -c 8000 >"$f/Photos/alone.jpg"
}

# The results page is shown: its remove button's colour where the home page has none.
e2e_wait_results() {
  e2e_wait_pixel 885 600 '#6366F3' "${2:-20}" "$1"
}

# Waits (at most $2 s, default 20) until the main window's title matches the pattern.
e2e_wait_title() {
  local title=""
  e2e_poll "${2:-20}" 0.05 "while waiting for the title /$1/" e2e_title_matches "$1" ||
    e2e_fail "the title is '$title', not /$1/, after ${2:-20} s"
}
e2e_title_matches() {
  title=$(xdotool getwindowname "$E2E_MAIN" 2>/dev/null || true)
  [[ "$title" =~ $1 ]]
}

# Milliseconds since the epoch, for the times the scenarios report.
e2e_now_ms() {
  date +%s%3N
}

# The visible windows now, for e2e_wait_clean_exit.
e2e_remember_windows() {
  E2E_WINDOWS_BEFORE=" $(xdotool search --onlyvisible --name '.*' 2>/dev/null | tr '\n' ' ') "
}

# After a close that came at START (e2e_now_ms): fails unless the program ends with status 0
# within LIMIT ms (default 2000) and, when e2e_remember_windows ran before the close, shows no
# window that was not there then.
e2e_wait_clean_exit() {
  local start="$1" limit="${2:-2000}" id status=0
  while kill -0 "$E2E_PID" 2>/dev/null; do
    [ $(($(e2e_now_ms) - start)) -le "$limit" ] ||
      e2e_fail "the program did not end within $limit ms of the close"
    if [ -n "${E2E_WINDOWS_BEFORE:-}" ]; then
      for id in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
        [[ "$E2E_WINDOWS_BEFORE" == *" $id "* ]] ||
          e2e_fail "a window opened after the close: $(xdotool getwindowgeometry "$id" 2>&1 | tr '\n' ' ')"
      done
    fi
    sleep 0.05
  done
  wait "$E2E_PID" || status=$?
  E2E_PID=""
  E2E_WINDOWS_BEFORE=""
  [ "$status" = 0 ] || e2e_fail "the program ended with status $status, not 0"
  echo "e2e: ended $(($(e2e_now_ms) - start)) ms after the close"
}

# Waits (at most $8 s, default 10) until the screen differs from screenshot BEFORE in at least
# MIN pixels of the window's rectangle X Y W H, and keeps the screenshot that showed it as NAME.
e2e_wait_changed() {
  local name="$1" before="$2" min="${7:-1}" limit="${8:-10}" crop changed=""
  crop=$(e2e_screen_rect "$3" "$4" "$5" "$6")
  e2e_crop "$before" "$crop" "$E2E_OUT/.before.png"
  e2e_poll "$limit" 0.1 "while waiting for a change" e2e_screen_changed ||
    e2e_fail "the screen did not change from $before in $crop within $limit s (changed: $changed)"
  rm -f "$E2E_OUT/.before.png" "$E2E_OUT/.after.png"
}
e2e_screen_changed() {
  e2e_screenshot "$name"
  e2e_crop "$name" "$crop" "$E2E_OUT/.after.png"
  changed=$(e2e_differing_pixels "$E2E_OUT/.before.png" "$E2E_OUT/.after.png")
  [ "${changed%.*}" -ge "$min" ] 2>/dev/null
}

# --- Reading the screen ----------------------------------------------------------------------

# The text in the rectangle X Y W H (relative to the window) of screenshot NAME, read by OCR:
# light text on a dark ground, one line, blanks dropped; nothing for a plain area. CHARS ($6)
# limits what may be read (digits, for a count). OCR reads best letters about 50 pixels high:
# the crop is magnified E2E_OCR_SCALE percent (400, for text 16 pixels high). The same pixels
# always read the same.
e2e_read_text() {
  local name="$1" chars="${6:-}" crop text=""
  command -v tesseract >/dev/null || e2e_fail "tesseract is missing (scripts/install-deps)"
  crop="$E2E_OUT/.ocr-$name.png"
  e2e_crop "$name" "$(e2e_screen_rect "$2" "$3" "$4" "$5")" "$crop"
  # OCR finds letters in noise: an area of one colour holds no text.
  if [ "$(identify -format %k "$crop")" -gt 1 ]; then
    convert "$crop" -colorspace gray -negate -resize "${E2E_OCR_SCALE:-400}%" -level 10%,75% -bordercolor white \
      -border 20 "$crop"
    text=$(tesseract "$crop" - --psm 7 ${chars:+-c tessedit_char_whitelist="$chars"} 2>/dev/null)
  fi
  rm -f "$crop"
  printf '%s' "${text//[[:space:]]/}"
}

# Whether TEXT matches one of the "|"-separated glob patterns of $2 (blanks do not count;
# "" matches no text; "?" stands for a character OCR reads one way or another).
e2e_text_matches() {
  local text="${1//[[:space:]]/}" pattern
  local -a patterns
  IFS='|' read -r -a patterns <<<"${2//[[:space:]]/}"
  [ ${#patterns[@]} -gt 0 ] || patterns=("")
  for pattern in "${patterns[@]}"; do
    # shellcheck disable=SC2053
    [[ "$text" == $pattern ]] && return 0
  done
  return 1
}

# Waits (at most $8 s, default 10) until the rectangle X Y W H reads PATTERN (as for
# e2e_text_matches); the screenshot that showed it is kept as NAME. CHARS ($7) as for
# e2e_read_text.
e2e_wait_text() {
  local x="$1" y="$2" w="$3" h="$4" pattern="$5" name="$6" chars="${7:-}" limit="${8:-10}"
  local seen=""
  e2e_poll "$limit" 0.1 "while waiting for '$pattern'" e2e_screen_reads ||
    e2e_fail "$x,$y ${w}x$h reads '$seen', not '$pattern', after $limit s (see $name.png)"
}
e2e_screen_reads() {
  e2e_screenshot "$name"
  seen=$(e2e_read_text "$name" "$x" "$y" "$w" "$h" "$chars")
  e2e_text_matches "$seen" "$pattern"
}

# --- The results page ------------------------------------------------------------------------

# Where a page's client area starts in the main window: the page's point X Y (as in
# Resource.xml) is the window's X + 4, Y + 37.
E2E_PAGE_LEFT=4
E2E_PAGE_TOP=37

e2e_page_click() {
  e2e_click $((E2E_PAGE_LEFT + $1)) $((E2E_PAGE_TOP + $2))
}

# e2e_wait_text and e2e_read_text in a page's coordinates.
e2e_page_wait_text() {
  e2e_wait_text $((E2E_PAGE_LEFT + $1)) $((E2E_PAGE_TOP + $2)) "${@:3}"
}
e2e_page_read_text() {
  e2e_read_text "$1" $((E2E_PAGE_LEFT + $2)) $((E2E_PAGE_TOP + $3)) "${@:4}"
}
e2e_page_pixel() {
  e2e_pixel "$1" $((E2E_PAGE_LEFT + $2)) $((E2E_PAGE_TOP + $3))
}
