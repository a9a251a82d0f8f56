# The results page after a scan of the fixture, as a user meets it: the counts in the ring, the
# tabs and the group headers; one category at a time from a tab, the filter drop-down and a
# slice of the ring; "Auto select" and "Move to trash"; then what is left on disk, in the trash
# and on the page; "New scan" back to the home page, and closing.
#
# Positions are the page's (Resource.xml, element ScanResultPageWnd, and the page's layout);
# texts are read off the screenshots. A position is a list of numbers, split on purpose:
# shellcheck disable=SC2046,SC2086

# The list: a group's header row is 60 high, a file row 40; the header's name, its marked
# count and its file count; the path of a file row.
readonly LIST_TOP=49 HEADER_HEIGHT=60 FILE_HEIGHT=40
name_box() { echo 401 $(($1 + 6)) 300 24; }
checked_box() { echo 901 $(($1 + 18)) 26 22; }
count_box() { echo 933 $(($1 + 18)) 22 22; }
path_box() { echo 503 $(($1 + 19)) 440 18; }
arrow_at() { echo 388 $(($1 + 29)); }
file_box_at() { echo 394 $(($1 + 18)); }
header_top() { echo $((LIST_TOP + HEADER_HEIGHT * $1)); }
# The ring: its centre, the number in its hole, a point in the middle of the ring at an angle
# (degrees clockwise from 12 o'clock).
readonly RING_X=185 RING_Y=212 RING_MID=86
readonly RING_COUNT_BOX="148 184 70 34"
ring_at() {
  awk -v a="$1" -v x=$RING_X -v y=$RING_Y -v r=$RING_MID \
    'BEGIN { t = a * atan2(0, -1) / 180; printf "%d %d\n", x + r * sin(t), y - r * cos(t) }'
}
# Tab k (1 to 5), the filter button and its caption, the buttons under the list and the
# selection summary beside them.
tab_top() { echo $((356 + 36 * ($1 - 1))); }
tab_caption_box() { echo 60 $(($(tab_top "$1") + 4)) 270 24; }
readonly FILTER_AT="852 34" FILTER_CAPTION_BOX="760 23 180 22"
readonly SELECT_AT="705 571" SELECT_CAPTION_BOX="626 556 160 30" REMOVE_AT="885 571"
readonly SUMMARY_BOX="376 563 230 24" NEW_SCAN_AT="111 33"
# The home page's "File types" button.
readonly HOME_FILE_TYPES_BOX="166 495 180 26"
# The drop-down of the filter button (214 x 188): one entry per view, 30 high.
readonly DROP_DOWN_SIZE="214 188"
drop_down_entry() { echo 100 $((19 + 30 * $1)); }
# The dialog that says where the files went, and its OK button.
readonly FINISH_SIZE="480 190" FINISH_OK="402 155"
# Colours: a marked file's check box, the picture the empty list shows ("tips.png").
readonly MARKED_BOX='#777AFA' TIPS_AT="680 315" TIPS_COLOR='#00B275'

# The groups of the fixture as the list orders them (largest first in each category, the
# categories in tab order), each with its files relative to the fixture. A group's header names
# one of its files: which one depends on the order the scan met them.
TWINS=(
  "Photos/beach.jpg|Backup/beach.jpg|Backup/beach (2).jpg"
  "Photos/cat.png|Backup/cat.png"
  "Videos/holiday.mp4|Backup/holiday.mp4"
  "Documents/report.pdf|Backup/report.pdf"
  "Music/song.mp3|Music/song (1).mp3"
  "Misc/notes.zzq|Backup/notes.zzq"
)
SINGLES=(Misc/unique.txt Photos/alone.jpg)
members() { IFS='|' read -r -a MEMBERS <<<"${TWINS[$1]}"; }
# The file names a group's header may show: "a.jpg|b.jpg".
header_names() {
  members "$1"
  local names="" member
  for member in "${MEMBERS[@]}"; do names+="${names:+|}${member##*/}"; done
  echo "$names"
}

# Waits until the list shows the groups of these indexes into TWINS, top down, with nothing
# below them; keeps the screenshot as NAME.
expect_groups() {
  local name="$1"
  shift
  local indexes=("$@") row
  for row in "${!indexes[@]}"; do
    e2e_page_wait_text $(name_box "$(header_top "$row")") "$(header_names "${indexes[$row]}")" \
      "$name"
  done
  e2e_page_wait_text $(name_box "$(header_top ${#indexes[@]})") "" "$name"
}

# The one of the paths after TEXT that TEXT ends nearest to (blanks and dots do not count); fails
# when two are as near, or when the nearest differs in more than a quarter of its letters.
nearest_member() {
  python3 - "$@" <<'PY'
import sys

def bare(text):
    return text.replace(" ", "").replace(".", "")

def distance(a, b):
    row = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        last, row[0] = row[0], i
        for j, cb in enumerate(b, 1):
            last, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, last + (ca != cb))
    return row[-1]

seen = bare(sys.argv[1])
ranked = sorted((distance(seen[-len(bare(m)):], bare(m)), m) for m in sys.argv[2:])
best, member = ranked[0]
if best * 4 > len(bare(member)) or (len(ranked) > 1 and ranked[1][0] == best):
    sys.exit(1)
print(member)
PY
}

# Waits until the file row at TOP shows the path of a file of group GROUP, and prints that
# file; keeps the screenshot as NAME. OCR misreads a letter now and then ("notes.2zq"), and the
# path's start depends on where the tests run: the file is the member the text ends nearest to,
# letter by letter, when no other member is as near.
first_file() {
  local group="$1" top="$2" name="$3" seen found
  members "$group"
  e2e_poll 10 0.1 "" first_file_found ||
    e2e_fail "the first file of group $group reads '$seen', no file of ${TWINS[$group]} ($name.png)"
  echo "$found"
}
first_file_found() {
  e2e_screenshot "$name"
  seen=$(e2e_page_read_text "$name" $(path_box "$top"))
  found=$(nearest_member "$seen" "${MEMBERS[@]}")
}

# Waits until the header rows count "M / N": N the group's files, M none of them ("none") or all
# but one ("all-but-one"); keeps the screenshot as NAME.
expect_counts() {
  local name="$1" marked="$2" row seen wanted
  e2e_poll 10 0.1 "" counts_read || e2e_fail "group $row counts '$seen', not '$wanted' ($name.png)"
}
counts_read() {
  local top
  e2e_screenshot "$name"
  for row in "${!TWINS[@]}"; do
    members "$row"
    wanted="$([ "$marked" = all-but-one ] && echo $((${#MEMBERS[@]} - 1)) || echo 0)"
    wanted+=" / ${#MEMBERS[@]}"
    top=$(header_top "$row")
    seen="$(e2e_page_read_text "$name" $(checked_box "$top") 0123456789) / "
    seen+=$(e2e_page_read_text "$name" $(count_box "$top") 0123456789)
    [ "$seen" = "$wanted" ] || return 1
  done
}

expect_tabs() {
  local name="$1" k
  shift
  for k in 1 2 3 4 5; do
    e2e_page_wait_text $(tab_caption_box $k) "${!k}" "$name"
  done
}

# Red, green and blue of a "#RRGGBB" colour as a rough name: purple (photos), orange (videos),
# green (documents), blue (music and other files).
hue() {
  local r=$((16#${1:1:2})) g=$((16#${1:3:2})) b=$((16#${1:5:2}))
  if [ $r -gt 200 ] && [ $b -lt 100 ]; then
    echo orange
  elif [ $g -gt $((r + 60)) ] && [ $g -gt $b ]; then
    echo green
  elif [ $b -gt 200 ] && [ $r -gt $g ]; then
    echo purple
  elif [ $b -gt 200 ]; then
    echo blue
  else
    echo "other $1"
  fi
}
expect_ring_hue() {
  local name="$1" angle="$2" wanted="$3" seen
  seen=$(hue "$(e2e_page_pixel "$name" $(ring_at "$angle"))")
  [ "$seen" = "$wanted" ] || e2e_fail "the ring at $angle° is $seen, not $wanted ($name.png)"
}

# Switches the view with the filter drop-down.
choose_in_drop_down() {
  e2e_page_click $FILTER_AT
  e2e_wait_dialog $DROP_DOWN_SIZE
  e2e_screenshot "$2"
  e2e_click $(drop_down_entry "$1")
  e2e_wait_dialog_gone $DROP_DOWN_SIZE
  e2e_use_main
}

# Files go to the trash of the scenario's own user folders, never to the real one.
[[ "$XDG_DATA_HOME" == "$E2E_OUT"/* ]] || e2e_fail "XDG_DATA_HOME ($XDG_DATA_HOME) is not in $E2E_OUT"
e2e_fixture
(cd "$E2E_FIXTURE" && find . -type f -printf '%P\n' | sort) >"$E2E_OUT/fixture-before.txt"
declare -A SUM
while read -r file; do
  SUM[$file]=$(md5sum <"$E2E_FIXTURE/$file")
done <"$E2E_OUT/fixture-before.txt"

e2e_start "$E2E_FIXTURE"
e2e_wait_main_window
e2e_wait_results results-shown

# --- What the scan found: 13 files in 6 groups, the counts of each category ---------------
E2E_OCR_SCALE=150 e2e_page_wait_text $RING_COUNT_BOX 13 results-all 0123456789
expect_groups results-all 0 1 2 3 4 5
expect_counts results-all none
expect_tabs results-all "Photos (5 files - 175.8 KB)" "Videos (2 files - 117.2 KB)" \
  "Documents (2 files - 39.1 KB)" "Music (2 files - 97.7 KB)" "Other files (2 files - 17.6 KB)"
e2e_page_wait_text $FILTER_CAPTION_BOX "Filter: All files" results-all
# The ring by file counts from 12 o'clock: photos 5 of 13, then videos, documents, music and
# other files with 2 each.
expect_ring_hue results-all 100 purple
expect_ring_hue results-all 170 orange
expect_ring_hue results-all 220 green

# --- One category at a time -----------------------------------------------------------------
# The Photos tab.
e2e_page_click 184 $(($(tab_top 1) + 16))
e2e_page_wait_text $FILTER_CAPTION_BOX "Filter: Photos" view-photos
expect_groups view-photos 0 1
# Music in the filter's drop-down.
choose_in_drop_down 4 drop-down
e2e_page_wait_text $FILTER_CAPTION_BOX "Filter: Music" view-music
expect_groups view-music 4
# The documents' slice of the ring.
e2e_page_click $(ring_at 220)
e2e_page_wait_text $FILTER_CAPTION_BOX "Filter: Documents" view-documents
expect_groups view-documents 3
# All files again; the counts are those of before.
choose_in_drop_down 0 drop-down-all
e2e_page_wait_text $FILTER_CAPTION_BOX "Filter: All files" view-all
expect_groups view-all 0 1 2 3 4 5
E2E_OCR_SCALE=150 e2e_page_wait_text $RING_COUNT_BOX 13 view-all 0123456789

# --- Auto select: all files but the first of each group --------------------------------------
e2e_page_click $SELECT_AT
e2e_page_wait_text $SELECT_CAPTION_BOX "Unselect all" auto-selected
expect_counts auto-selected all-but-one
# 7 files of 243.2 KB; OCR reads the dot between the two either way.
e2e_page_wait_text $SUMMARY_BOX "Selected: 243.2 KB ? Files: 7" auto-selected

# Each group opened in turn: the first file is not marked, the others are. The first file's
# path says which file of the group stays.
declare -A KEPT
for group in "${!TWINS[@]}"; do
  top=$(header_top "$group")
  e2e_page_click $(arrow_at "$top")
  first=$((top + HEADER_HEIGHT))
  KEPT[$group]=$(first_file "$group" "$first" "group-$group-open") || exit 1
  for ((row = 0; row < ${#MEMBERS[@]}; row++)); do
    box=$(e2e_page_pixel "group-$group-open" $(file_box_at $((first + FILE_HEIGHT * row))))
    if [ $row = 0 ] && [ "$box" = "$MARKED_BOX" ]; then
      e2e_fail "the first file of group $group is marked (group-$group-open.png)"
    elif [ $row != 0 ] && [ "$box" != "$MARKED_BOX" ]; then
      e2e_fail "file $row of group $group is not marked (group-$group-open.png)"
    fi
  done
  e2e_page_click $(arrow_at "$top")
  e2e_page_wait_text $(name_box "$(header_top $((group + 1)))") \
    "$( [ $((group + 1)) -lt ${#TWINS[@]} ] && header_names $((group + 1)))" "group-$group-closed"
done

# --- Move to trash ---------------------------------------------------------------------------
e2e_page_click $REMOVE_AT
e2e_wait_dialog $FINISH_SIZE 20
e2e_screenshot removed
e2e_click $FINISH_OK
e2e_wait_dialog_gone $FINISH_SIZE
e2e_use_main
# Every group lost all its files but one and is gone: the list is empty and shows its picture.
e2e_wait_pixel $((E2E_PAGE_LEFT + ${TIPS_AT% *})) $((E2E_PAGE_TOP + ${TIPS_AT#* })) "$TIPS_COLOR" \
  20 refreshed
E2E_OCR_SCALE=150 e2e_page_wait_text $RING_COUNT_BOX 0 refreshed 0123456789
expect_groups refreshed
expect_tabs refreshed "Photos (0 files - 0 KB)" "Videos (0 files - 0 KB)" \
  "Documents (0 files - 0 KB)" "Music (0 files - 0 KB)" "Other files (0 files - 0 KB)"
# Nothing left: the ring's placeholder, five even slices.
expect_ring_hue refreshed 36 purple
expect_ring_hue refreshed 100 orange
expect_ring_hue refreshed 170 green

# --- On disk -------------------------------------------------------------------------------
trash="$XDG_DATA_HOME/Trash"
url_decode() {
  local encoded="${1//+/%2B}"
  printf '%b' "${encoded//%/\\x}"
}
declare -A TRASHED
for info in "$trash"/info/*.trashinfo; do
  [ -f "$info" ] || e2e_fail "the trash has no .trashinfo"
  [ "$(head -n 1 "$info")" = "[Trash Info]" ] || e2e_fail "$info does not start with [Trash Info]"
  path=$(sed -n 's/^Path=//p' "$info")
  date=$(sed -n 's/^DeletionDate=//p' "$info")
  [[ "$path" =~ ^/[A-Za-z0-9%/._~()!*\'-]+$ ]] || e2e_fail "$info: Path=$path is not URL-encoded"
  [[ "$date" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}$ ]] ||
    e2e_fail "$info: DeletionDate=$date"
  original=$(url_decode "$path")
  [ "${original#"$E2E_FIXTURE"/}" != "$original" ] || e2e_fail "$info: $original is not a fixture file"
  relative=${original#"$E2E_FIXTURE"/}
  kept="$(basename "$info" .trashinfo)"
  [ -f "$trash/files/$kept" ] || e2e_fail "$info has no file in $trash/files"
  [ "$(md5sum <"$trash/files/$kept")" = "${SUM[$relative]}" ] ||
    e2e_fail "$trash/files/$kept is not what $relative held"
  TRASHED[$relative]=1
done
for group in "${!TWINS[@]}"; do
  members "$group"
  for member in "${MEMBERS[@]}"; do
    if [ "$member" = "${KEPT[$group]}" ]; then
      [ "$(md5sum <"$E2E_FIXTURE/$member" 2>/dev/null)" = "${SUM[$member]}" ] ||
        e2e_fail "$member, the first file of its group, is not in place as it was"
      [ -z "${TRASHED[$member]:-}" ] || e2e_fail "$member, the first file of its group, was trashed"
    else
      [ ! -e "$E2E_FIXTURE/$member" ] || e2e_fail "$member, marked, is still in the fixture"
      [ -n "${TRASHED[$member]:-}" ] || e2e_fail "$member, marked, is not in the trash"
    fi
  done
done
for single in "${SINGLES[@]}"; do
  [ "$(md5sum <"$E2E_FIXTURE/$single" 2>/dev/null)" = "${SUM[$single]}" ] ||
    e2e_fail "$single, a file without twins, changed"
done
[ ${#TRASHED[@]} = 7 ] || e2e_fail "the trash holds ${#TRASHED[@]} files, not 7"

# --- New scan, then closing --------------------------------------------------------------------
e2e_page_click $NEW_SCAN_AT
e2e_page_wait_text $HOME_FILE_TYPES_BOX "File types" home
e2e_quit
echo "e2e: results passed"
