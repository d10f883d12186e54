# shellcheck shell=bash
# The Wine bench: a private Wine prefix with its own Xvfb, or several such slots side by side.
#
# A slot directory holds
#   prefix/     the Wine prefix (WINEPREFIX), a fresh copy of the template at every start
#   xvfb.pid    the PID of the slot's Xvfb, the only X server a bench ever stops
#   env         the export lines that put a shell into the slot
#   netns.pid   the PID of the process that holds the slot's network namespace, when there is one
#   lock        held (flock) by the one tool/wine-exec that is running a program in the slot
#   holder      who holds it: PID, since when, and the command
#   dirty       there while a program runs, and after one that failed until the slot is reset:
#               the next taker resets the slot first when it finds it
#   out, err    the output of the program that runs or last ran in the slot
#   bench.log   what Xvfb and Wine printed while the slot was set up
# A bench directory DIR is its first slot; more slots live in DIR/slots/1, DIR/slots/2, ...
#
# Where the system allows it (root), each slot has a network namespace of its own with only a
# loopback device, and its wineserver runs there. Wine creates every socket in the wineserver, so
# the programs of one slot can all listen on 127.0.0.1:47801 while another slot does the same,
# and no test can reach anything but its own slot. A Unix program that must talk to the slot's
# Windows programs (a stand-in site, say) runs in it through `tool/wine-exec --unix`.
#
# Every executable file in tool/bench-setup.d/ runs once in each new slot, with the slot's
# environment, after its prefix is ready: that is where a test registers what it needs in the
# prefix (an http/https handler that records the address it was asked to open, for example).

# shellcheck source=tool/lib/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

MAVO_BENCH_TEMPLATE=${MAVO_BENCH_TEMPLATE:-$MAVO_ROOT/build/bench-template}
MAVO_BENCH_SETUP_DIR=${MAVO_BENCH_SETUP_DIR:-$MAVO_ROOT/tool/bench-setup.d}

# No Mono or Gecko install dialogs, and no debug chatter in test output.
bench_wine_vars() {
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
}

# Bump when the recipe of the template changes, so that existing templates are made again.
MAVO_TEMPLATE_RECIPE=3

# What the template is made from: the recipe and the Wine installation. A prefix notices a Wine
# that changed under it (a wine32 that came in, say) and updates itself at its next start; done
# in every slot at once, a program could start into a half-updated prefix. So a changed Wine
# makes the template again, once, before any slot copies it.
bench_template_key() {
    local version wine32=no
    version=$(wine --version 2>/dev/null) || return 1
    if mavo_has_wine32; then
        wine32=$(dpkg-query -W -f='${Version}' "$MAVO_WINE32_PACKAGE")
    fi
    printf '%s, wine32 %s, recipe %s\n' "$version" "$wine32" "$MAVO_TEMPLATE_RECIPE"
}

# An ASCII text as the hex(7) data of a one-string REG_MULTI_SZ value in a .reg file.
reg_multi_sz() {
    local text=$1 i
    for ((i = 0; i < ${#text}; i++)); do
        printf '%02x,00,' "'${text:i:1}"
    done
    printf '00,00,00,00'
}

# The settings every prefix of ours starts with, as a .reg file (UTF-8 here; regedit gets it
# as UTF-16). Decorated=N: without a window manager Wine draws caption and frame itself, and the
# close box can be clicked. The fonts: Wine has neither 宋体 nor a Chinese fallback for its UI
# faces, so without these every Chinese text shows as boxes.
bench_template_reg() {
    local cjk="WenQuanYi Micro Hei" link face
    link=$(reg_multi_sz "wqy-microhei.ttc,WenQuanYi Micro Hei")
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Decorated"="N"\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    for face in 宋体 新宋体 SimSun NSimSun 黑体 SimHei 微软雅黑 "Microsoft YaHei"; do
        printf '"%s"="%s"\r\n' "$face" "$cjk"
    done
    printf '\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\r\n'
    for face in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI" Arial; do
        printf '"%s"=hex(7):%s\r\n' "$face" "$link"
    done
}

# Copies the template prefix to DEST (none: only makes sure the template is there), making the
# template first when it is missing or was made from another Wine installation. wineboot takes
# seconds; a copy of its result takes about one.
bench_copy_template() {
    local dest=${1:-} t=$MAVO_BENCH_TEMPLATE want
    want=$(bench_template_key) || die "wine is not installed: run tool/setup"
    mkdir -p "$t"
    (
        flock 8
        if [ "$(cat "$t/ready" 2>/dev/null)" != "$want" ]; then
            say "making the Wine prefix template in $t (once, for $want)"
            rm -rf "$t/prefix" "$t/ready"
            export WINEPREFIX=$t/prefix
            bench_wine_vars
            unset DISPLAY
            { printf '\xff\xfe' && bench_template_reg | iconv -f UTF-8 -t UTF-16LE; } >"$t/settings.reg"
            if ! {
                timeout -k 10 300 wine wineboot --init &&
                    timeout -k 10 60 wine regedit /S "Z:${t//\//\\}\\settings.reg" &&
                    timeout -k 10 60 wineserver -w
            } >>"$t/log" 2>&1 </dev/null 8>&-; then
                timeout 30 wineserver -k >/dev/null 2>&1 8>&- || true
                say "wineboot failed; its output is in $t/log"
                exit 1
            fi
            # Wine does not find the Marlett font of Debian's fonts-wine by itself, and
            # without it the caption buttons that Wine draws show letters instead of glyphs.
            cp /usr/share/wine/fonts/marlett.ttf "$t/prefix/drive_c/windows/Fonts/" 2>/dev/null ||
                say "fonts-wine is missing: caption buttons will show letters"
            printf '%s\n' "$want" >"$t/ready"
        fi
        [ -z "$dest" ] || {
            rm -rf "$dest"
            cp -a "$t/prefix" "$dest"
        }
    ) 8>"$t.lock"
}

# Runs CHECK every 50 ms, for 10 s at most, until it succeeds; gives up early when the process
# PID, which is to make CHECK come true, has ended.
wait_for() {
    local pid=$1 i
    shift
    for ((i = 0; i < 200; i++)); do
        "$@" && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# Xvfb writes the display number and a newline once it is ready.
line_written() {
    local line
    read -r line <"$1" && [ -n "$line" ]
}

# Starts an Xvfb for the slot DIR and waits until it accepts clients; prints the display.
bench_start_xvfb() {
    local dir=$1 pid disp
    : >"$dir/display.fd"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3>"$dir/display.fd" >>"$dir/bench.log" 2>&1 </dev/null &
    pid=$!
    printf '%s\n' "$pid" >"$dir/xvfb.pid"
    if ! wait_for "$pid" line_written "$dir/display.fd"; then
        say "Xvfb did not start; see $dir/bench.log"
        return 1
    fi
    read -r disp <"$dir/display.fd"
    printf ':%s\n' "$disp"
}

# True where network namespaces can be made (root, or the capability for it).
bench_can_unshare_net() {
    unshare -n true 2>/dev/null
}

# Starts the process that holds a new network namespace for the slot DIR, with loopback up.
bench_start_netns() {
    local dir=$1 pid
    bench_can_unshare_net || return 0
    unshare -n sh -c 'ip link set lo up && exec sleep infinity' >>"$dir/bench.log" 2>&1 </dev/null &
    pid=$!
    printf '%s\n' "$pid" >"$dir/netns.pid"
    # The holder becomes `sleep` once loopback is up.
    if ! wait_for "$pid" pid_is "$pid" sleep; then
        say "could not make a network namespace; see $dir/bench.log"
        return 1
    fi
}

# Runs a command in the network namespace of the slot whose environment is loaded, if it has one.
bench_in_netns() {
    if [ -n "${MAVO_BENCH_NETNS:-}" ]; then
        nsenter --net="$MAVO_BENCH_NETNS" -- "$@"
    else
        "$@"
    fi
}

bench_running() {
    local dir=$1
    [ -f "$dir/env" ] && [ -f "$dir/xvfb.pid" ] && pid_is "$(cat "$dir/xvfb.pid")" Xvfb
}

bench_run_setup_hooks() {
    local hook
    [ -d "$MAVO_BENCH_SETUP_DIR" ] || return 0
    for hook in "$MAVO_BENCH_SETUP_DIR"/*; do
        if [ ! -f "$hook" ] || [ ! -x "$hook" ]; then continue; fi
        timeout -k 10 120 "$hook" || {
            say "bench setup hook $hook failed"
            return 1
        }
    done
}

bench_start_slot() {
    local dir=$1 display
    bench_stop_slot "$dir"
    mkdir -p "$dir"
    : >"$dir/bench.log"
    bench_copy_template "$dir/prefix"
    display=$(bench_start_xvfb "$dir")
    bench_start_netns "$dir"
    {
        printf 'export WINEPREFIX=%q\n' "$dir/prefix"
        printf 'export WINEDEBUG=%q\n' "-all"
        printf 'export WINEDLLOVERRIDES=%q\n' "mscoree,mshtml="
        printf 'export DISPLAY=%q\n' "$display"
        if [ -f "$dir/netns.pid" ]; then
            printf 'export MAVO_BENCH_NETNS=%q\n' "/proc/$(cat "$dir/netns.pid")/ns/net"
        else
            printf 'unset MAVO_BENCH_NETNS\n'
        fi
    } >"$dir/env.new"
    bench_start_wine "$dir" "$dir/env.new" || return 1
    mv "$dir/env.new" "$dir/env"
}

# Starts the wineserver of the slot DIR whose environment is in ENV and runs the setup hooks.
bench_start_wine() {
    local dir=$1 env=$2
    (
        # shellcheck source=/dev/null
        . "$env"
        # A persistent wineserver with its services already up: every program the bench runs
        # then starts in a fraction of a second, and none of them inherits the services.
        bench_in_netns timeout -k 5 30 wineserver -p &&
            bench_in_netns timeout -k 10 120 wine cmd /c exit &&
            bench_run_setup_hooks
    ) >>"$dir/bench.log" 2>&1 </dev/null 9>&- || {
        say "the Wine prefix in $dir did not start; see $dir/bench.log"
        return 1
    }
}

# Puts the slot DIR back as a start leaves it, keeping its Xvfb and network: ends every Wine
# process of its prefix (and with them any window a test left) and gives it a fresh copy of the
# template, so whatever a test changed in it (the hosts file, the registry) is undone.
bench_reset_slot() {
    local dir=$1
    bench_stop_wine "$dir"
    bench_copy_template "$dir/prefix" 9>&- &&
        bench_start_wine "$dir" "$dir/env" &&
        rm -f "$dir/dirty"
}

bench_stop_wine() {
    local dir=$1
    [ -d "$dir/prefix" ] || return 0
    WINEPREFIX=$dir/prefix timeout -k 5 30 wineserver -k >/dev/null 2>&1 9>&- || true
    WINEPREFIX=$dir/prefix timeout -k 5 30 wineserver -w >/dev/null 2>&1 9>&- || true
}

# Ends what bench_start_slot began, and nothing else: the wineserver of the slot's own prefix
# (which takes its Wine processes with it) and the Xvfb whose PID was recorded.
bench_stop_slot() {
    local dir=$1
    bench_stop_wine "$dir"
    if [ -f "$dir/xvfb.pid" ]; then
        stop_pid "$(cat "$dir/xvfb.pid")" Xvfb
    fi
    if [ -f "$dir/netns.pid" ]; then
        stop_pid "$(cat "$dir/netns.pid")" sleep
    fi
    rm -f "$dir/xvfb.pid" "$dir/netns.pid" "$dir/env" "$dir/env.new" "$dir/display.fd" "$dir/dirty"
}

bench_slots() {
    local dir=$1 s
    printf '%s\n' "$dir"
    for s in "$dir"/slots/*; do
        [ -d "$s" ] && printf '%s\n' "$s"
    done
}

# The slot directories of a bench of COUNT slots in DIR.
bench_slot_dirs() {
    local dir=$1 count=$2 k
    printf '%s\n' "$dir"
    for ((k = 1; k < count; k++)); do
        printf '%s\n' "$dir/slots/$k"
    done
}

# Starts the slots DIRS... side by side; prints those that did not start.
bench_start_slots() {
    local d
    declare -A pids
    for d in "$@"; do
        bench_start_slot "$d" &
        pids[$d]=$!
    done
    for d in "$@"; do
        wait "${pids[$d]}" || printf '%s\n' "$d"
    done
}

# Starts a bench of COUNT slots in DIR, stopping first whatever an earlier start left there. A
# slot that does not start is tried once more; the bench runs with the slots that did start,
# and fails only when none did.
bench_start() {
    local dir=$1 count=${2:-1} all=() failed=() s
    [[ $count =~ ^[1-9][0-9]*$ ]] || die "slot count must be a positive number, got '$count'"
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    bench_stop "$dir"
    rm -rf "$dir/slots"
    if ! bench_can_unshare_net; then
        say "warning: no network namespaces here (not root?): all slots share 127.0.0.1, and" \
            "the tests that serve the site on port 47801 run one at a time"
    fi
    bench_copy_template
    mapfile -t all < <(bench_slot_dirs "$dir" "$count")
    mapfile -t failed < <(bench_start_slots "${all[@]}")
    if [ ${#failed[@]} -gt 0 ]; then
        say "slots that did not start, tried once more: ${failed[*]}"
        mapfile -t failed < <(bench_start_slots "${failed[@]}")
    fi
    if [ ${#failed[@]} -eq "$count" ]; then
        say "no slot of the bench in $dir started"
        bench_stop "$dir"
        return 1
    fi
    if [ ${#failed[@]} -gt 0 ]; then
        for s in "${failed[@]}"; do
            bench_stop_slot "$s"
        done
        say "warning: running with $((count - ${#failed[@]})) of $count slots; these did not start: ${failed[*]}"
    fi
}

bench_stop() {
    local dir=$1 s
    [ -d "$dir" ] || return 0
    dir=$(cd "$dir" && pwd)
    while read -r s; do
        bench_stop_slot "$s"
    done < <(bench_slots "$dir")
}

# The lines a caller evals to use the bench: its first slot that runs, and the bench directory
# itself so that tool/wine-exec can hand out the other slots.
bench_exports() {
    local dir s
    dir=$(cd "$1" && pwd)
    while read -r s; do
        [ -f "$s/env" ] || continue
        cat "$s/env"
        printf 'export MAVO_BENCH_DIR=%q\n' "$dir"
        return 0
    done < <(bench_slots "$dir")
    return 1
}

# The lock that the programs which serve the site's port take where the slots share one
# network: machine-wide, since then every bench on the machine shares that port.
MAVO_SITE_PORT_LOCK=${MAVO_SITE_PORT_LOCK:-${TMPDIR:-/tmp}/mavo-hosts-site-port.lock}
