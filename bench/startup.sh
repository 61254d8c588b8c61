#!/usr/bin/env bash
# Start-up cost of the game against a bare SDL window of the same size: each run starts the
# process, shows one frame of the hall and exits; the two alternate so that a drift of the
# machine's speed touches both. Prints the medians and their ratio.
# Usage: bench/startup.sh [SUDOKU_BINARY] [BARE_WINDOW_BINARY] [RUNS]
# Without a display it runs itself under Xvfb. Exits 1 when the game's median is 1.5 times the
# bare window's or more.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$here/build/bench/app/sudoku}"
bare="${2:-$here/build/bench/bench/engine/bare_window}"
runs="${3:-15}"
limit=1.5

for b in "$game" "$bare"; do
  if [[ ! -x "$b" ]]; then
    echo "startup: no binary at $b" >&2
    exit 2
  fi
done
if [[ -z "${DISPLAY:-}" ]]; then
  if ! command -v xvfb-run >/dev/null; then
    echo "startup: no DISPLAY and no xvfb-run; skipped" >&2
    exit 0
  fi
  exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$game" "$bare" "$runs"
fi

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# A first run makes the data folder, as a player's second start finds it.
"$game" --frames 1 --data "$data" >"$data/first.log" 2>&1 || { cat "$data/first.log" >&2; exit 2; }
size="$(grep -o 'ScreenFit: [0-9]* x [0-9]*' "$data/first.log" | head -1 | tr -dc '0-9 ' | xargs)"
read -r width height <<<"${size:-540 960}"

elapsed_ms() {
  local start end
  start="$(date +%s%N)"
  "$@" >/dev/null 2>&1
  end="$(date +%s%N)"
  echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

game_times=()
bare_times=()
for ((i = 0; i < runs; ++i)); do
  game_times+=("$(elapsed_ms "$game" --frames 1 --data "$data")")
  bare_times+=("$(elapsed_ms "$bare" "$width" "$height")")
done
game_median="$(printf '%s\n' "${game_times[@]}" | median)"
bare_median="$(printf '%s\n' "${bare_times[@]}" | median)"
ratio="$(awk -v g="$game_median" -v b="$bare_median" 'BEGIN { printf "%.2f", g / (b > 0 ? b : 1) }')"
echo "startup: game to its first hall frame and out: median $game_median ms over $runs runs"
echo "startup: bare ${width}x${height} SDL window, one frame: median $bare_median ms"
echo "startup: ratio $ratio (limit $limit)"
awk -v r="$ratio" -v l="$limit" 'BEGIN { exit !(r < l) }'
