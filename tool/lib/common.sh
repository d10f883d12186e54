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

MAVO_WINE32_PACKAGE=wine32:i386

# True when this machine runs 32-bit x86 programs: runs a 96-byte 32-bit ELF of our own that
# only exits with code 42 (mov eax,1; mov ebx,42; int 0x80). MAVO_NO_WIN32_EXEC=1 makes it
# false, to try what a machine whose kernel refuses 32-bit code does.
mavo_runs_32bit() {
    [ "${MAVO_NO_WIN32_EXEC:-0}" != 1 ] || return 1
    local dir rc=0
    dir=$(mktemp -d) || return 1
    printf '\177ELF\001\001\001\000\000\000\000\000\000\000\000\000\002\000\003\000\001\000\000\000\124\200\004\010\064\000\000\000\000\000\000\000\000\000\000\000\064\000\040\000\001\000\000\000\000\000\000\000\001\000\000\000\000\000\000\000\000\200\004\010\000\200\004\010\140\000\000\000\140\000\000\000\005\000\000\000\000\020\000\000\270\001\000\000\000\273\052\000\000\000\315\200' >"$dir/exit42"
    chmod +x "$dir/exit42"
    "$dir/exit42" 2>/dev/null || rc=$?
    rm -rf "$dir"
    [ "$rc" -eq 42 ]
}

# True when Debian's 32-bit Wine is installed.
mavo_has_wine32() {
    [ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$MAVO_WINE32_PACKAGE" 2>/dev/null)" = "ii " ]
}

# True when the i686 build can run here: 32-bit programs run and the 32-bit Wine is there.
mavo_runs_win32() {
    mavo_runs_32bit && mavo_has_wine32
}

# One tool/test or tool/run at a time in a clone: a second one would stop the first one's bench
# or Wine server. Takes the clone's lock (fd 6, held until the calling script ends) or fails,
# saying who holds it. Whatever is started to outlive the script is started with 6>&-.
mavo_lock_clone() {
    local lock=$MAVO_ROOT/build/clone.lock
    mkdir -p "$MAVO_ROOT/build"
    exec 6>>"$lock"
    if ! flock -n 6; then
        die "another run holds this clone's bench: $(cat "$lock.holder" 2>/dev/null || echo "a run");" \
            "wait for it to end, or stop it"
    fi
    printf '%s, PID %s, since %s\n' "$MAVO_TOOL" "$$" "$(date +%T)" >"$lock.holder"
}
