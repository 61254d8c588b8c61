#!/usr/bin/env bash
# CPU cost of an idle game window: starts the game on the menu, lets it settle, then reads
# its CPU time (user + system, from /proc/PID/stat) over a quiet stretch with no input.
# Usage: bench/idle_cpu.sh [SUDOKU_BINARY] [SECONDS]
# Without a display it runs itself under Xvfb. Exits 1 when the window uses 2% of a core or more.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$here/build/bench/app/sudoku}"
seconds="${2:-10}"
settle=3
limit_percent=2

if [[ ! -x "$binary" ]]; then
  echo "idle_cpu: no game binary at $binary" >&2
  exit 2
fi
if [[ -z "${DISPLAY:-}" ]]; then
  if ! command -v xvfb-run >/dev/null; then
    echo "idle_cpu: no DISPLAY and no xvfb-run; skipped" >&2
    exit 0
  fi
  exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$binary" "$seconds"
fi

data="$(mktemp -d)"
"$binary" --data "$data" >"$data/game.log" 2>&1 &
pid=$!
cleanup() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT

# Fields 14 and 15 of /proc/PID/stat (counted after the parenthesised command name).
cpu_ticks() {
  local stat
  stat="$(cat "/proc/$pid/stat")" || return 1
  stat="${stat##*) }"
  read -r -a f <<<"$stat"
  echo $((f[11] + f[12]))
}

sleep "$settle"
if ! kill -0 "$pid" 2>/dev/null; then
  echo "idle_cpu: the game exited during start-up:" >&2
  cat "$data/game.log" >&2
  exit 2
fi
hz="$(getconf CLK_TCK)"
start_ticks="$(cpu_ticks)"
start_ns="$(date +%s%N)"
sleep "$seconds"
end_ticks="$(cpu_ticks)"
end_ns="$(date +%s%N)"

used_ms=$(((end_ticks - start_ticks) * 1000 / hz))
wall_ms=$(((end_ns - start_ns) / 1000000))
percent="$(awk -v u="$used_ms" -v w="$wall_ms" 'BEGIN { printf "%.2f", 100 * u / w }')"
echo "idle_cpu: $used_ms ms of CPU in $wall_ms ms idle = $percent% of one core (limit $limit_percent%)"
awk -v p="$percent" -v l="$limit_percent" 'BEGIN { exit !(p < l) }'
