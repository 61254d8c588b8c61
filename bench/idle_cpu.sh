#!/usr/bin/env bash
# CPU cost of an idle game window: starts the game on the hall (or opens an Easy game, whose
# clock ticks once a second), lets it settle, then reads its CPU time (user + system, from
# /proc/PID/stat) and its wake-ups (context switches of all its threads, from
# /proc/PID/task/*/status) over a quiet stretch with no input.
# Usage: bench/idle_cpu.sh [SUDOKU_BINARY] [SECONDS] [hall|game]
# Without a display it runs itself under Xvfb. Exits 1 when the window uses more of a core than
# its screen's budget (hall 0.3%, game 0.5%), or wakes more than 15 times a second.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$here/build/bench/app/sudoku}"
seconds="${2:-10}"
screen="${3:-hall}"
settle=3
limit_percent=0.3
limit_wakeups=15
case "$screen" in
hall) ;;
game)
  settle=6 # the script's clicks and the board's opening run first
  limit_percent=0.5
  ;;
*)
  echo "idle_cpu: no screen $screen (hall or game)" >&2
  exit 2
  ;;
esac

if [[ ! -x "$binary" ]]; then
  echo "idle_cpu: no game binary at $binary" >&2
  exit 2
fi
if [[ -z "${DISPLAY:-}" ]]; then
  if ! command -v xvfb-run >/dev/null; then
    echo "idle_cpu: no DISPLAY and no xvfb-run; skipped" >&2
    exit 0
  fi
  exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$binary" "$seconds" "$screen"
fi

data="$(mktemp -d)"
if [[ "$screen" == game ]]; then
  # The script opens a game in a real window, then hands over to the game's own loop, which
  # sleeps between the clock's ticks as a window left alone does.
  cat >"$data/idle.script" <<SCRIPT
frames 30
click */Home/Column/NewGameBtn
click */Card/EasyBtn
wait 1.5
expect-exists */Column/Top/Mode
idle $((settle + seconds + 5))
SCRIPT
  "$binary" --data "$data" --script "$data/idle.script" --window >"$data/game.log" 2>&1 &
else
  "$binary" --data "$data" >"$data/game.log" 2>&1 &
fi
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

# Voluntary and involuntary switches of every thread: each is the process waking up.
wakeups() {
  local total=0 n
  for status in /proc/"$pid"/task/*/status; do
    while read -r key n; do
      case "$key" in
      voluntary_ctxt_switches: | nonvoluntary_ctxt_switches:) total=$((total + n)) ;;
      esac
    done <"$status"
  done
  echo "$total"
}

sleep "$settle"
if ! kill -0 "$pid" 2>/dev/null; then
  echo "idle_cpu: the game exited during start-up:" >&2
  cat "$data/game.log" >&2
  exit 2
fi
hz="$(getconf CLK_TCK)"
start_ticks="$(cpu_ticks)"
start_wakeups="$(wakeups)"
start_ns="$(date +%s%N)"
sleep "$seconds"
end_ticks="$(cpu_ticks)"
end_wakeups="$(wakeups)"
end_ns="$(date +%s%N)"

used_ms=$(((end_ticks - start_ticks) * 1000 / hz))
wall_ms=$(((end_ns - start_ns) / 1000000))
percent="$(awk -v u="$used_ms" -v w="$wall_ms" 'BEGIN { printf "%.2f", 100 * u / w }')"
per_second="$(awk -v n="$((end_wakeups - start_wakeups))" -v w="$wall_ms" 'BEGIN { printf "%.1f", 1000 * n / w }')"
echo "idle_cpu: $screen: $used_ms ms of CPU in $wall_ms ms idle = $percent% of one core (limit $limit_percent%)"
echo "idle_cpu: $((end_wakeups - start_wakeups)) wake-ups = $per_second a second (limit $limit_wakeups)"
awk -v p="$percent" -v l="$limit_percent" -v r="$per_second" -v m="$limit_wakeups" 'BEGIN { exit !(p < l && r <= m) }'
