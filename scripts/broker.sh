#!/usr/bin/env bash
# A RabbitMQ broker on 127.0.0.1 for one test run or one demo, without systemd:
#   scripts/broker.sh start   [STATE_FILE]   starts a node, prints its AMQP port
#   scripts/broker.sh stop    [STATE_FILE]   stops it and removes its data, leaving no process
#   scripts/broker.sh status  [STATE_FILE]   exits 0 while it runs
#   scripts/broker.sh restart [STATE_FILE]   stops and starts the broker application (drops every client)
#   scripts/broker.sh stop-app  [STATE_FILE] stops the broker application only: clients are dropped
#                                            and new connections refused until start-app
#   scripts/broker.sh start-app [STATE_FILE] starts it again
# Each start has its own node name, ports (AMQP, distribution, epmd) and data folder under a temporary
# folder, so runs side by side do not collide. STATE_FILE (default $ORBADESK_BROKER_STATE, else a file in
# the temporary folder) records them; it is a shell file of KEY=value lines (PORT is the AMQP port).
# The user is guest/guest, which the broker accepts on loopback only.
set -euo pipefail

cmd="${1:-}"
state="${2:-${ORBADESK_BROKER_STATE:-${TMPDIR:-/tmp}/orbadesk-broker-$(id -u).env}}"
bin=/usr/lib/rabbitmq/bin

usage() {
    echo "usage: $0 start|stop|status|restart|stop-app|start-app [STATE_FILE]" >&2
    exit 2
}

port_taken() {
    ss -Hltn "sport = :$1" 2>/dev/null | grep -q .
}

# Points the broker's and the command-line tools' environment at this run's folder and ports.
export_env() {
    export HOME="$DIR/home"
    export RABBITMQ_NODENAME="$NODE"
    export RABBITMQ_NODE_IP_ADDRESS=127.0.0.1
    export RABBITMQ_NODE_PORT="$PORT"
    export RABBITMQ_DIST_PORT="$DIST_PORT"
    export RABBITMQ_MNESIA_BASE="$DIR/mnesia"
    export RABBITMQ_LOG_BASE="$DIR/log"
    export RABBITMQ_PID_FILE="$DIR/rabbit.pid"
    export RABBITMQ_ENABLED_PLUGINS_FILE="$DIR/enabled_plugins"
    export RABBITMQ_CONFIG_FILE="$DIR/rabbitmq"
    export RABBITMQ_ADVANCED_CONFIG_FILE="$DIR/advanced.config"
    export RABBITMQ_CONF_ENV_FILE="$DIR/rabbitmq-env.conf"
    export RABBITMQ_SERVER_ADDITIONAL_ERL_ARGS="-kernel inet_dist_use_interface {127,0,0,1}"
    export ERL_EPMD_ADDRESS=127.0.0.1
    export ERL_EPMD_PORT="$EPMD_PORT"
}

load_state() {
    if [ ! -f "$state" ]; then
        echo "broker.sh: no broker recorded in $state" >&2
        return 1
    fi
    # shellcheck disable=SC1090
    . "$state"
    export_env
}

running() {
    [ -f "$DIR/rabbit.pid" ] && kill -0 "$(cat "$DIR/rabbit.pid")" 2>/dev/null && port_taken "$PORT"
}

start() {
    # A broker left over from an interrupted run of the same state file is stopped first.
    if [ -f "$state" ]; then
        (stop) || true
        rm -f "$state"
    fi
    mkdir -p "$(dirname "$state")"
    [ -x "$bin/rabbitmq-server" ] || { echo "broker.sh: rabbitmq-server is not installed" >&2; exit 1; }
    DIR="$(mktemp -d "${TMPDIR:-/tmp}/orbadesk-broker-XXXXXX")"
    NODE="orbadesk$$r$RANDOM@localhost"
    for _ in $(seq 1 50); do
        PORT=$((20000 + RANDOM % 9000))
        DIST_PORT=$((PORT + 1))
        EPMD_PORT=$((PORT + 2))
        if ! port_taken "$PORT" && ! port_taken "$DIST_PORT" && ! port_taken "$EPMD_PORT" \
            && ! port_taken "$((DIST_PORT + 10000))"; then
            break
        fi
    done
    mkdir -p "$DIR/home" "$DIR/mnesia" "$DIR/log"
    echo "[]." > "$DIR/enabled_plugins"
    echo "[]." > "$DIR/advanced.config"
    : > "$DIR/rabbitmq.conf"
    : > "$DIR/rabbitmq-env.conf"
    export_env
    # Output goes to a file: a process that keeps the caller's pipes open would make ctest wait for it.
    setsid "$bin/rabbitmq-server" > "$DIR/server.out" 2>&1 < /dev/null &
    {
        echo "DIR=$DIR"
        echo "NODE=$NODE"
        echo "PORT=$PORT"
        echo "DIST_PORT=$DIST_PORT"
        echo "EPMD_PORT=$EPMD_PORT"
        echo "SCRIPT=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
    } > "$state.tmp"
    mv "$state.tmp" "$state"
    for _ in $(seq 1 100); do [ -s "$DIR/rabbit.pid" ] && break; sleep 0.1; done
    if ! "$bin/rabbitmqctl" -q wait "$DIR/rabbit.pid" --timeout 60 > "$DIR/wait.out" 2>&1 || ! port_taken "$PORT"; then
        echo "broker.sh: the broker did not start; its output:" >&2
        tail -n 30 "$DIR/server.out" >&2 || true
        stop || true
        exit 1
    fi
    echo "$PORT"
}

stop() {
    load_state || return 0
    if [ -s "$DIR/rabbit.pid" ]; then
        local pid
        pid="$(cat "$DIR/rabbit.pid")"
        timeout 60 "$bin/rabbitmqctl" -q stop "$DIR/rabbit.pid" > /dev/null 2>&1 || true
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            sleep 1
            kill -9 "$pid" 2>/dev/null || true
        fi
    fi
    # epmd outlives the broker; this run's epmd listens on a port of its own.
    epmd -port "$EPMD_PORT" -kill > /dev/null 2>&1 || true
    rm -rf "$DIR"
    rm -f "$state"
}

status() {
    load_state || exit 1
    if running; then
        echo "running: node $NODE, port $PORT, data $DIR"
    else
        echo "not running (recorded in $state)"
        exit 1
    fi
}

restart() {
    load_state || exit 1
    "$bin/rabbitmqctl" -q -n "$NODE" stop_app > /dev/null
    "$bin/rabbitmqctl" -q -n "$NODE" start_app > /dev/null
}

stop_app() {
    load_state || exit 1
    "$bin/rabbitmqctl" -q -n "$NODE" stop_app > /dev/null
}

start_app() {
    load_state || exit 1
    "$bin/rabbitmqctl" -q -n "$NODE" start_app > /dev/null
}

case "$cmd" in
    start) start ;;
    stop) stop ;;
    status) status ;;
    restart) restart ;;
    stop-app) stop_app ;;
    start-app) start_app ;;
    *) usage ;;
esac
