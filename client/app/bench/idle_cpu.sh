#!/usr/bin/env bash
# Measures the CPU the game client takes on screens that should cost next to nothing: the
# sign-in screen and the dashboard in a window (under a virtual X display; the dashboard as a
# new player first sees it, under the consent form, and bare, its chips sparkling), the headless
# client, a real table with three robots where the headless player takes its turns between
# theirs (their timer rings running), the same table with robots that think as long as people
# do (10 to 15 s a turn), measured over a minute so that it holds a whole round of turns (most
# of it between the player's own), and the showcase table whose card keeps flipping. The others
# are measured for SECONDS (20 by default) after they have settled, as a share of one core.
#   idle_cpu.sh RELEASE_BUILD_DIR [SECONDS]
set -euo pipefail

BUILD="$1"
SECONDS_EACH="${2:-20}"
SETTLE=6
PORT="${CORVANTA_BENCH_PORT:-9147}"
DISPLAY_NUMBER="${CORVANTA_BENCH_DISPLAY:-:147}"
CLIENT="$BUILD/client/app/corvanta"
SERVER="$BUILD/server/corvanta-server"
DEMO="$BUILD/client/look/corvanta-demo"
WORK="$(mktemp -d /tmp/corvanta-idle-cpu-XXXXXX)"
PIDS=()

cleanup() {
  local pid
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

say() { printf '[idle-cpu] %s\n' "$*" >&2; }

# CPU seconds (user + system) the process has used so far.
cpu_seconds() {
  local ticks
  ticks="$(awk '{ print $14 + $15 }' "/proc/$1/stat")"
  awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.3f", t / hz }'
}

# measure NAME COMMAND...: starts the command, lets it settle, prints its share of a core.
measure() {
  local name="$1"; shift
  "$@" >"$WORK/$name.log" 2>&1 &
  local pid=$!
  PIDS+=("$pid")
  sleep "${SETTLE_FOR:-$SETTLE}"
  if ! kill -0 "$pid" 2>/dev/null; then
    say "$name: the process ended early:"; cat "$WORK/$name.log" >&2; return 1
  fi
  local before after seconds="${MEASURE_FOR:-$SECONDS_EACH}"
  before="$(cpu_seconds "$pid")"
  sleep "$seconds"
  after="$(cpu_seconds "$pid")"
  local rss
  rss="$(awk '/VmRSS/ { printf "%d", $2 / 1024 }' "/proc/$pid/status")"
  kill "$pid"; wait "$pid" 2>/dev/null || true
  awk -v a="$after" -v b="$before" -v s="$seconds" -v n="$name" -v r="$rss" \
    'BEGIN { printf "%-28s %6.2f %% of a core over %d s, %d MB resident\n", n, (a - b) / s * 100, s, r }'
}

# A player who has answered the consent form, collected the day's bonus and skipped the
# tutorial, on a server that shows no advert at start: the dashboard with nothing over it. The
# headless player answers the form and the bonus; with every table locked it stops there.
BARE_PORT=$((PORT + 1))
bare_dashboard() {
  local settings="$(dirname "$0")/../../../server/settings/dev.json"
  python3 - "$settings" "$WORK" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
locked = dict(s, tables=[dict(t, level=999) for t in s["tables"]])
json.dump(locked, open(sys.argv[2] + "/locked.json", "w"))
json.dump(dict(s, config={"openAppAds": False}), open(sys.argv[2] + "/bare.json", "w"))
PY
  bare_server locked
  local pid=$!
  PIDS+=("$pid")
  ( client bare --headless --guest --autoplay 1 --_server_urls "http://127.0.0.1:$BARE_PORT/" \
      --run-for 60 ) >"$WORK/bare-prep.log" 2>&1 || true
  kill "$pid"; wait "$pid" 2>/dev/null || true
  python3 -c 'import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); c.execute("UPDATE accounts SET tutorial_pending = 0"); c.commit()' \
    "$WORK/bare-server/server.sqlite"
  bare_server bare
  PIDS+=("$!")
  sleep 1
}
# Robots that take 10 to 15 s a turn, as people do.
SLOW_PORT=$((PORT + 2))
slow_robots_server() {
  local settings="$(dirname "$0")/../../../server/settings/dev.json"
  python3 - "$settings" "$WORK" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
s["timings"] = dict(s["timings"], robotThinkMinMs=10000, robotThinkMaxMs=15000)
json.dump(s, open(sys.argv[2] + "/slow.json", "w"))
PY
  "$SERVER" --settings "$WORK/slow.json" --cipher-file "$WORK/cipher.json" \
    --data-dir "$WORK/slow-server" --port "$SLOW_PORT" >"$WORK/slow-server.log" 2>&1 &
  PIDS+=("$!")
  sleep 1
}
bare_server() {
  "$SERVER" --settings "$WORK/$1.json" --cipher-file "$WORK/cipher.json" \
    --data-dir "$WORK/bare-server" --port "$BARE_PORT" >>"$WORK/bare-server.log" 2>&1 &
  sleep 1
}

for binary in "$CLIENT" "$SERVER" "$DEMO"; do
  [ -x "$binary" ] || { say "not built: $binary"; exit 1; }
done

# The server the client signs in to, with a key and vector of this run only.
key="$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')"
iv="$(od -An -tx1 -N8 /dev/urandom | tr -d ' \n')"
printf '{"EncKeyString":"%s","EncIvString":"%s"}\n' "$key" "$iv" >"$WORK/cipher.json"
"$SERVER" --cipher-file "$WORK/cipher.json" --data-dir "$WORK/server" --port "$PORT" \
  >"$WORK/server.log" 2>&1 &
PIDS+=("$!")
sleep 1

# exec: the process measured is the client itself, not a shell around it.
client() {
  local data="$1"; shift
  exec "$CLIENT" --cipher-file "$WORK/cipher.json" --data-dir "$WORK/$data" --mute \
    --_server_urls "http://127.0.0.1:$PORT/" --_internetCheckUrl "http://127.0.0.1:$PORT/ping" "$@"
}

measure "headless sign-in screen" client headless --headless

if command -v Xvfb >/dev/null 2>&1; then
  Xvfb "$DISPLAY_NUMBER" -screen 0 1280x720x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  PIDS+=("$!")
  sleep 1
  export DISPLAY="$DISPLAY_NUMBER"
  measure "window sign-in screen" client signin
  measure "window dashboard" client dashboard --guest
  bare_dashboard && measure "window bare dashboard" client bare --guest \
    --_server_urls "http://127.0.0.1:$BARE_PORT/"
  # Seated once the robots have filled the table (6 s) and the cards are dealt.
  SETTLE_FOR=20 measure "window table with robots" client table --guest --autoplay 1000
  slow_robots_server && SETTLE_FOR=20 MEASURE_FOR=60 measure "window table between turns" client slow \
    --guest --autoplay 1000 --_server_urls "http://127.0.0.1:$SLOW_PORT/"
  measure "window table animating" "$DEMO" --mute --page table
else
  say "no Xvfb (apt-get install xvfb): the windowed figures are skipped"
fi
