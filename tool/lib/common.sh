# shellcheck shell=bash
# Shared by the scripts in tool/: where the project is, and how they talk.

export MAVO_ROOT
MAVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
MAVO_TOOL=${MAVO_TOOL:-$(basename "$0")}

say() { printf '%s: %s\n' "$MAVO_TOOL" "$*" >&2; }
die() {
    say "$*"
    exit 1
}

# Debian's interpreter, not whatever a version manager put first on PATH.
mavo_python() {
    if [ -x /usr/bin/python3 ]; then
        printf '%s\n' /usr/bin/python3
    else
        command -v python3
    fi
}

# True while PID is a live process whose program is NAME: a recorded PID may have been
# reused by now, and we never signal somebody else's process.
pid_is() {
    local pid=$1 name=$2 exe
    [[ $pid =~ ^[0-9]+$ ]] || return 1
    exe=$({ tr '\0' '\n' <"/proc/$pid/cmdline"; } 2>/dev/null | head -n 1) || return 1
    [ "$(basename -- "$exe")" = "$name" ]
}

# Ends the process PID (only if it still runs NAME) and waits for it to go.
stop_pid() {
    local pid=$1 name=$2 i
    pid_is "$pid" "$name" || return 0
    kill -TERM "$pid" 2>/dev/null || return 0
    for ((i = 0; i < 50; i++)); do
        pid_is "$pid" "$name" || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}
