#!/usr/bin/env bash
# Installs what is missing, builds, starts the devserver and starts the client against it.
# What this script started is stopped when the client exits. ORBADESK_BUILD_ONLY=1 stops after
# the build (scripts/ci_cost.sh times it so).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORBADESK_BUILD_DIR:-$root/build}"
source "$root/scripts/stages.sh"

stage deps "$root/scripts/install-deps.sh"
stage run-configure cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
stage run-build cmake --build "$build" --parallel --target orbadesk orbadesk_devserver
[ "${ORBADESK_BUILD_ONLY:-0}" = 1 ] && exit 0

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  "$root/scripts/broker.sh" stop "$work/broker.env" || true
  rm -rf "$work"
}
trap cleanup EXIT
trap "exit 130" INT TERM

# A broker of this run carries the devserver's live quotes.
mq_port="$("$root/scripts/broker.sh" start "$work/broker.env")"
echo "broker: $mq_port"

# ORBADESK_MARKET_CLOCK=10:30 runs the devserver's market from that session minute, so the quotes
# move and orders fill at any hour.
clock=()
[ -n "${ORBADESK_MARKET_CLOCK:-}" ] && clock=(--market-clock "$ORBADESK_MARKET_CLOCK")
"$build/devserver/orbadesk_devserver" --mq-port "$mq_port" "${clock[@]}" > "$work/ports.json" &
pids+=($!)
for _ in $(seq 1 50); do [ -s "$work/ports.json" ] && break; sleep 0.1; done
if [ ! -s "$work/ports.json" ]; then
  echo "the devserver did not start" >&2
  exit 1
fi
ports="$(head -n 1 "$work/ports.json")"
echo "devserver: $ports"
rest_port="$(echo "$ports" | sed -E 's/.*"rest":([0-9]+).*/\1/')"

# The client finds the devserver through the QA bootstrap address. The demo keeps its settings,
# database and token in a profile of its own (build/demo-home), set to the QA environment.
export ORBADESK_BOOTSTRAP_HOST=127.0.0.1
export ORBADESK_BOOTSTRAP_PORT="$rest_port"
demo="${ORBADESK_DEMO_HOME:-$build/demo-home}"
export XDG_CONFIG_HOME="$demo/config" XDG_DATA_HOME="$demo/data"
mkdir -p "$XDG_CONFIG_HOME/Orbadesk/Orbadesk" "$XDG_DATA_HOME"
prefs="$XDG_CONFIG_HOME/Orbadesk/Orbadesk/preferences.json"
[ -s "$prefs" ] || echo '{"HOME_ENVIRONMENT": 1}' > "$prefs"
export ORBADESK_SECRET_STORE="${ORBADESK_SECRET_STORE:-file}"

# Without a display, a virtual one (look at it with: import -display :77 -window root shot.png).
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  Xvfb :77 -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=:77
  sleep 1
  echo "no display: the window is on the virtual display :77"
fi
"$build/src/orbadesk" "$@"
