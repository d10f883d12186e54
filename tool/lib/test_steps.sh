# shellcheck shell=bash
# The steps of tool/test and how their results are counted; tests/bench/run tries them too.
#
# Logs go to $logs. The Windows steps together get $budget seconds, MAVO_WINDOWS_BUDGET or
# 1500: a caller sets windows_deadline (against $SECONDS) when they begin. The steps add to
# failed, summaries and the totals.

logs=$MAVO_ROOT/build/logs
budget=${MAVO_WINDOWS_BUDGET:-1500}
windows_deadline=$((SECONDS + budget))
failed=()
summaries=()
passed_total=0 failed_total=0 skipped_total=0 summary_shown=0

step() { printf '\n=== %s\n' "$*"; }

# Runs COMMAND... in a session of its own with its output in LOG, shown as it comes, and gives its
# exit status. Bash runs a trap only once the command in the foreground has ended, so a step run
# in the foreground would hold back the summary after a TERM for as long as it runs; a wait for a
# background job returns at once, and stop_step can then end the step's whole session.
step_pid=""
run_logged() {
    local log=$1 rc=0 shower
    shift
    : >"$log"
    setsid "$@" >"$log" 2>&1 </dev/null 6>&- &
    step_pid=$!
    tail -n +1 -f --pid="$step_pid" "$log" 6>&- &
    shower=$!
    wait "$step_pid" || rc=$?
    wait "$shower" || true
    step_pid=""
    return "$rc"
}

# Ends the step that runs now, if any, with everything it started in its session.
stop_step() {
    [ -n "$step_pid" ] || return 0
    kill -TERM -- "-$step_pid" 2>/dev/null || true
    wait "$step_pid" 2>/dev/null || true
    step_pid=""
}

print_summary() {
    local s
    [ "$summary_shown" -eq 0 ] || return 0
    summary_shown=1
    step "summary"
    for s in "${summaries[@]}"; do
        echo "$s"
    done
    if [ ${#failed[@]} -gt 0 ]; then
        printf 'FAILED: %s\n' "${failed[@]}"
    fi
    if [ "$skipped_total" -gt 0 ]; then
        echo "tests: $passed_total passed, $failed_total failed, $skipped_total skipped"
    else
        echo "tests: $passed_total passed, $failed_total failed"
    fi
}

# Adds a step's counts (the output of tool/lib/test_counts.py in FILE) to the totals and its
# line, with any skipped tests and problems, to the summary.
count_step() {
    local name=$1 file=$2 passed failed_count skipped line
    read -r passed failed_count skipped <"$file"
    passed_total=$((passed_total + passed))
    failed_total=$((failed_total + failed_count))
    skipped_total=$((skipped_total + skipped))
    line="$name: $passed passed, $failed_count failed"
    [ "$skipped" -eq 0 ] || line+=", $skipped skipped"
    summaries+=("$line")
    while IFS= read -r line; do
        summaries+=("$line")
    done < <(tail -n +2 "$file")
}

# Seconds left of the Windows steps' budget.
remaining() {
    echo $((windows_deadline - SECONDS))
}

# Fails a step that cannot start because the budget is used up; true when it may start.
within_budget() {
    local name=$1
    (($(remaining) > 0)) && return 0
    summaries+=("$name: not run: the Windows steps' budget of $budget s was used up")
    failed+=("$name")
    return 1
}

# Runs ctest in a build directory and counts its tests: a run in which no test ran, or a test
# that did not run, fails (ctest reports a test skipped only when it cannot apply to the build).
# A fourth argument "windows" puts the run under the Windows steps' budget.
run_ctest() {
    local name=$1 dir=$2 parallel=$3 budgeted=${4:-} rc=0 limits=()
    step "ctest: $name"
    if [ "$budgeted" = windows ]; then
        within_budget "$name" || return 0
        limits=(--stop-time "$(date -d "@$(($(date +%s) + $(remaining)))" +%H:%M:%S)")
    fi
    rm -f "$logs/ctest-$name.xml"
    run_logged "$logs/ctest-$name.log" ctest --test-dir "$dir" --no-tests=error --output-on-failure \
        -j "$parallel" "${limits[@]}" --output-junit "$logs/ctest-$name.xml" || rc=$?
    "$(mavo_python)" "$MAVO_ROOT/tool/lib/test_counts.py" junit "$logs/ctest-$name.xml" \
        >"$logs/counts-$name" || rc=1
    count_step "$name" "$logs/counts-$name"
    [ "$rc" -eq 0 ] || failed+=("ctest $name")
}

# A step whose script is missing fails: it would otherwise pass by running nothing.
script_present() {
    local name=$1 script=$2
    [ -f "$script" ] && return 0
    summaries+=("$name: not run: $script is missing")
    failed+=("$name")
    return 1
}

# Runs the end-to-end driver, a GoogleTest program, for BUILD and counts its tests. A missing
# script, a driver that ran no test or did not finish, and a skip that must not happen all fail.
run_e2e() {
    local build=$1 name="end-to-end $1" script=${e2e_script:-tests/e2e/run} rc=0 left
    step "$name"
    script_present "$name" "$script" || return 0
    within_budget "$name" || return 0
    left=$(remaining)
    run_logged "$logs/e2e-$build.log" env MAVO_E2E_TIMEOUT=$((left < 900 ? left : 900)) \
        timeout -k 15 $((left + 60)) bash "$script" --build "$build" || rc=$?
    "$(mavo_python)" "$MAVO_ROOT/tool/lib/test_counts.py" gtest "$logs/e2e-$build.log" \
        >"$logs/counts-e2e-$build" || rc=1
    count_step "$name" "$logs/counts-e2e-$build"
    [ "$rc" -eq 0 ] || failed+=("$name")
}

# Runs the benchmark once on the stock sample for BUILD: it asserts no time, but it must run and
# print its table.
run_bench_smoke() {
    local build=$1 name="benchmark smoke $1" script=${bench_script:-tool/bench} rc=0 left
    step "$name"
    script_present "$name" "$script" || return 0
    within_budget "$name" || return 0
    left=$(remaining)
    run_logged "$logs/bench-$build.log" timeout -k 15 $((left + 60)) \
        bash "$script" --smoke --build "$build" || rc=$?
    if ! grep -q '^| ' "$logs/bench-$build.log"; then
        summaries+=("$name: printed no table")
        rc=1
    fi
    if [ "$rc" -eq 0 ]; then
        summaries+=("$name: ran")
    else
        failed+=("$name")
    fi
}
