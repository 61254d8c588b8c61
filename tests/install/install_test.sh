#!/usr/bin/env bash
# install_test.sh BUILD_DIR SOURCE_DIR APP_ID VERSION
# Installs into a scratch DESTDIR, checks what a desktop expects to find there, then runs the
# installed program from an unrelated folder, after moving the whole prefix somewhere else.
set -euo pipefail
build=$1 source=$2 id=$3 version=$4

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$scratch/stage" cmake --install "$build" --prefix /usr >"$scratch/install.log" ||
  { cat "$scratch/install.log"; fail "cmake --install"; }
usr="$scratch/stage/usr"

for f in bin/sudoku "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$id.svg" share/man/man6/sudoku.6.gz \
         "share/$id/ClientConfig.txt" "share/$id/UI/HallBoard.json"; do
  [ -e "$usr/$f" ] || fail "not installed: $f"
done
[ -x "$usr/bin/sudoku" ] || fail "the program is not executable"
# Only the game goes into the prefix: no server, no tools, no tests.
extra=$(find "$usr/bin" -type f ! -name sudoku)
[ -z "$extra" ] || fail "more than the game installed: $extra"

# Every fixed icon size holds a PNG of exactly that size.
for size in 16 24 32 48 64 128 256 512; do
  png="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$png" ] || fail "no ${size}px icon"
  python3 - "$png" "$size" <<'PY' || fail "$png is not a ${size}x${size} PNG"
import struct, sys
data = open(sys.argv[1], "rb").read(24)
size = int(sys.argv[2])
ok = data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR" and struct.unpack(">II", data[16:24]) == (size, size)
sys.exit(0 if ok else 1)
PY
done

desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/$id.metainfo.xml" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log"; fail "appstreamcli validate"; }
warnings=$(gzip -dc "$usr/share/man/man6/sudoku.6.gz" | LC_ALL=C.UTF-8 groff -man -ww -z -K utf8 2>&1)
[ -z "$warnings" ] || fail "manual page: $warnings"
grep -q "^Exec=sudoku$" "$usr/share/applications/$id.desktop" || fail "the menu entry does not start sudoku"

# The whole prefix moved elsewhere still finds its resources, from any working folder.
mkdir -p "$scratch/moved" "$scratch/elsewhere"
mv "$usr" "$scratch/moved/prefix"
program="$scratch/moved/prefix/bin/sudoku"
cd "$scratch/elsewhere"
got=$("$program" --version --data "$scratch/data-version")
[ "$got" = "sudoku $version" ] || fail "--version said \"$got\", the build says $version"

# The installed resources are the ones read: a replaced configuration shows its own version.
resources="$scratch/moved/prefix/share/$id"
echo '{"Version": "9.8.7-installed", "VersionCode": 90807}' >"$scratch/config.json"
"$program" config encrypt "$scratch/config.json" >"$scratch/ClientConfig.txt"
cp "$resources/ClientConfig.txt" "$scratch/ClientConfig.orig"
cp "$scratch/ClientConfig.txt" "$resources/ClientConfig.txt"
got=$("$program" --version --data "$scratch/data-version")
[ "$got" = "sudoku 9.8.7-installed" ] || fail "the installed configuration was not read: \"$got\""
cp "$scratch/ClientConfig.orig" "$resources/ClientConfig.txt"

# The README's tour, headless, with the data in the XDG data folder as a player's would be.
XDG_DATA_HOME="$scratch/xdg" "$program" --script "$source/tests/app/tour.script" >"$scratch/tour.log" 2>&1 ||
  { cat "$scratch/tour.log"; fail "the tour"; }
[ -f "$scratch/elsewhere/tour.png" ] || fail "the tour left no screenshot in the working folder"
[ -f "$scratch/xdg/$id/prefs.db" ] || fail "no saved state under \$XDG_DATA_HOME/$id"
# Started from its menu entry as a desktop starts it (dex runs the entry's Exec line from PATH).
[ -n "${DISPLAY:-}" ] || fail "no display for the start from the menu entry (run under Xvfb)"
desktop="$scratch/moved/prefix/share/applications/$id.desktop"
# The X drivers SDL loads leave allocations LeakSanitizer cannot name.
PATH="$scratch/moved/prefix/bin:$PATH" XDG_DATA_HOME="$scratch/xdg-menu" ASAN_OPTIONS=detect_leaks=0 \
  setsid dex -w "$desktop" >"$scratch/menu.log" 2>&1 &
group=$! # setsid made it the leader of a group of its own: dex and the game in it
started=0
for _ in $(seq 1 600); do
  if grep -q "客户端初始化结束" "$scratch/menu.log"; then started=1; break; fi
  sleep 0.1
done
kill -TERM -- "-$group" 2>/dev/null || true
for _ in $(seq 1 300); do kill -0 -- "-$group" 2>/dev/null || break; sleep 0.1; done
if kill -0 -- "-$group" 2>/dev/null; then kill -KILL -- "-$group"; fail "the game did not end on SIGTERM"; fi
[ "$started" = 1 ] || { cat "$scratch/menu.log"; fail "the menu entry did not start the game"; }
[ -f "$scratch/xdg-menu/$id/prefs.db" ] || fail "the game started from the menu kept no data"
echo "installed, moved, played and started from its menu entry"
