#!/usr/bin/env bash
# Installs what is missing, builds, starts the devserver and starts the client against it.
# What this script started is stopped when the client exits.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORBADESK_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel --target orbadesk orbadesk_devserver

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  "$root/scripts/broker.sh" stop "$work/broker.env" || true
  rm -rf "$work"
}
trap cleanup EXIT

# A broker of this run carries the devserver's live quotes.
mq_port="$("$root/scripts/broker.sh" start "$work/broker.env")"
echo "broker: $mq_port"

"$build/devserver/orbadesk_devserver" --mq-port "$mq_port" > "$work/ports.json" &
pids+=($!)
for _ in $(seq 1 50); do [ -s "$work/ports.json" ] && break; sleep 0.1; done
ports="$(head -n 1 "$work/ports.json")"
echo "devserver: $ports"
rest_port="$(echo "$ports" | sed -E 's/.*"rest":([0-9]+).*/\1/')"

# The client finds the devserver through the QA bootstrap address.
export ORBADESK_BOOTSTRAP_HOST=127.0.0.1
export ORBADESK_BOOTSTRAP_PORT="$rest_port"
export ORBADESK_REST_BASE="http://127.0.0.1:$rest_port/"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-xcb}"
fi
"$build/src/orbadesk" "$@"
