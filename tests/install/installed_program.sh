#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses the installed program the way a user does:
# it runs from PREFIX/bin, reads its shipped files from PREFIX/share/zudiroroz, and writes
# nothing beside itself. The user's own settings come from the user's folder.
#
#   tests/install/installed_program.sh BUILD_DIR
set -euo pipefail

build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

fail() {
  echo "installed program: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log" >&2
  fail "cmake --install failed"
}

# The layout: the program alone in bin/, its read-only files in share/zudiroroz/, the launcher
# entry and its icon where desktops look for them.
[ "$(ls "$prefix/bin")" = "zudiroroz" ] || fail "bin/ holds $(ls "$prefix/bin" | tr '\n' ' ')"
shared="$prefix/share/zudiroroz"
for file in Resource.xml Config.dat English.dat Japanese.dat Deutsch.dat French.dat Spanish.dat \
            "Portuguesa(Br).dat" Res/Eng; do
  [ -e "$shared/$file" ] || fail "$file is not in share/zudiroroz"
done
ls "$shared/help/"* >/dev/null 2>&1 || fail "no help pages in share/zudiroroz/help"
[ -f "$prefix/share/applications/zudiroroz.desktop" ] || fail "no launcher entry"
[ -f "$prefix/share/icons/hicolor/256x256/apps/zudiroroz.png" ] || fail "no icon"

# A small tree with one pair of photos, one pair of files of a type of their own and a lone file.
data="$work/data"
mkdir -p "$data/a" "$data/b"
printf 'the same picture' >"$data/a/one.jpg"
printf 'the same picture' >"$data/b/two.jpg"
printf 'the same shot' >"$data/a/shot.zzq"
printf 'the same shot' >"$data/b/shot.zzq"
printf 'alone' >"$data/a/alone.txt"

export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
touch "$work/before"
cd "$work"  # the current folder must not matter

"$prefix/bin/zudiroroz" scan "$data" --types photo --json >"$work/photo.json" ||
  fail "scan failed: $(cat "$work/photo.json")"
grep -q 'one.jpg' "$work/photo.json" && grep -q 'two.jpg' "$work/photo.json" ||
  fail "the photo pair is missing: $(cat "$work/photo.json")"
grep -q 'shot.zzq' "$work/photo.json" && fail ".zzq files are no photos by default"

# The user's own photo list, kept in the user's copy of English.dat, wins over the shipped one.
mkdir -p "$XDG_CONFIG_HOME/zudiroroz"
printf '[string]\nPhotoDescUser=.zzq;\n' >"$XDG_CONFIG_HOME/zudiroroz/English.dat"
"$prefix/bin/zudiroroz" scan "$data" --types photo --json >"$work/user.json" ||
  fail "scan with the user's list failed"
grep -q 'shot.zzq' "$work/user.json" || fail "the user's list was not read: $(cat "$work/user.json")"

changed="$(find "$prefix" -newer "$work/before" -print)"
[ -z "$changed" ] || fail "the program wrote into its install: $changed"

# The language file really comes from the install: without it the program says which is missing.
rm "$shared/English.dat"
if "$prefix/bin/zudiroroz" scan "$data" 2>"$work/missing.txt" >/dev/null; then
  fail "ran without its language file"
fi
grep -qF "$shared/English.dat" "$work/missing.txt" || fail "unexpected error: $(cat "$work/missing.txt")"

echo "installed program: 1 passed, 0 failed"
