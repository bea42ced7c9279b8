#!/usr/bin/env bash
# Runs test programs again and again on a loaded machine, so that a test
# whose outcome rests on the machine's speed shows itself.
#
#   tools/load/loaded_loop.sh [-n RUNS] [-l LOADERS] [-b BUILD] [-t SECONDS]
#                             [-o LOGDIR] [-X] TARGET... [-- ARG...]
#
# TARGET is a test program: a path, or a name found in BUILD (default
# build), such as recording_tests; or ctest:REGEX, the CTest entries that
# REGEX picks in BUILD. Each target runs RUNS times (default 30), one run of
# every target after the other, headless, while LOADERS busy processes
# (default twice the cores) load the machine; the load stops when the script
# ends, however it ends. ARG... go to every test program (--gtest_filter=...,
# --gtest_shuffle). A program's tests of windows on an X display without a
# window manager (suites named *OnBareX*) skip themselves headless: each run
# of such a program also runs them on an X server of its own
# (tools/x11/on_bare_x.sh), as the program's target NAME.bare_x; with
# --gtest_filter in ARG, only when the filter names OnBareX tests. -X leaves
# them out. A run that takes longer than SECONDS (default 3600) is
# ended and counts as failed. The output of every failed run is kept in
# LOGDIR (default a new folder under /tmp). Prints each run's outcome, then
# the failed runs and the tests that failed in them; exits with 1 when any
# run failed.
set -uo pipefail

runs=30
loaders=$(( 2 * $(nproc) ))
build=build
limit=3600
logs=
bare_x=true
usage() { sed -n '4,23p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
while getopts n:l:b:t:o:Xh opt; do
    case $opt in
        n) runs=$OPTARG ;;
        l) loaders=$OPTARG ;;
        b) build=$OPTARG ;;
        t) limit=$OPTARG ;;
        o) logs=$OPTARG ;;
        X) bare_x=false ;;
        *) usage ;;
    esac
done
shift $((OPTIND - 1))
targets=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    targets+=("$1")
    shift
done
[ "${1:-}" = -- ] && shift
args=("$@")
[ ${#targets[@]} -gt 0 ] || usage

# The filter among ARG, if any (the last one counts, as for the program).
filter=
for arg in "${args[@]}"; do
    [[ $arg == --gtest_filter=* ]] && filter=${arg#--gtest_filter=}
done
bare_x_script="$(cd "$(dirname "$0")/../x11" && pwd)/on_bare_x.sh"

# A target as the command that runs it once; a program's OnBareX tests as a
# target of their own, run on an X server without a window manager.
commands=()
names=()
bare=()
add_target() { names+=("$1"); commands+=("$2"); bare+=("$3"); }
for target in "${targets[@]}"; do
    if [[ $target == ctest:* ]]; then
        add_target "$target" ctest false
        continue
    fi
    if [ -x "$target" ] && [ -f "$target" ]; then
        found=$target
    else
        found=$(find "$build" -type f -name "$target" -perm -u+x -print -quit 2>/dev/null)
        [ -n "$found" ] || { echo "loaded_loop.sh: no test program $target in $build" >&2; exit 2; }
    fi
    add_target "$(basename "$target")" "$found" false
    $bare_x || continue
    [ -z "$filter" ] || [[ $filter == *OnBareX* ]] || continue
    QT_QPA_PLATFORM=offscreen "$found" --gtest_list_tests 2>/dev/null | grep -q OnBareX || continue
    command -v Xvfb >/dev/null || { echo "loaded_loop.sh: $target has OnBareX tests and there is no Xvfb (-X leaves them out)" >&2; exit 2; }
    add_target "$(basename "$target").bare_x" "$found" true
done

own_logs=false
if [ -z "$logs" ]; then
    logs=$(mktemp -d /tmp/loaded_loop.XXXXXX)
    own_logs=true
fi
mkdir -p "$logs" || exit 2
export QT_QPA_PLATFORM=offscreen

# The busy processes, and the run under way (its time limit, which passes
# a signal on to the test program).
load=()
running=
stop() {
    [ -n "$running" ] && kill "$running" 2>/dev/null
    if [ ${#load[@]} -gt 0 ]; then
        kill "${load[@]}" 2>/dev/null
        wait "${load[@]}" 2>/dev/null
    fi
    load=()
}
trap stop EXIT
trap 'exit 130' INT TERM
for _ in $(seq "$loaders"); do
    yes >/dev/null &
    load+=($!)
done
echo "Load: $loaders busy processes on $(nproc) cores.  Logs of failed runs: $logs"

# The names of the tests that failed, from a run's output.
failed_tests() {
    if [ "$1" = ctest ]; then
        sed -n '/The following tests FAILED:/,$ s/^[[:space:]]*[0-9]* - \(.*\) (.*)$/\1/p' "$2"
    else
        sed -n 's/^\[  FAILED  \] \([A-Za-z_][^ ,]*\).*/\1/p' "$2" | sort -u
    fi
}

failures=()
declare -A failed_count=()
for run in $(seq "$runs"); do
    for i in "${!names[@]}"; do
        name=${names[$i]}
        log="$logs/${name//[^A-Za-z0-9_.-]/_}.run$run.log"
        start=$SECONDS
        # Run in the background and waited for, so that a signal to this
        # script ends the run at once.
        if [ "${commands[$i]}" = ctest ]; then
            timeout -k 30 "$limit" ctest --test-dir "$build" -R "${name#ctest:}" --no-tests=error \
                --output-on-failure >"$log" 2>&1 &
        elif ${bare[$i]}; then
            own_filter=()
            [ -n "$filter" ] || own_filter=(--gtest_filter='*OnBareX*')
            timeout -k 30 "$limit" "$bare_x_script" "${commands[$i]}" "${args[@]}" "${own_filter[@]}" \
                >"$log" 2>&1 &
        else
            timeout -k 30 "$limit" "${commands[$i]}" "${args[@]}" >"$log" 2>&1 &
        fi
        running=$!
        wait "$running" 2>/dev/null   # (a crash is told below, not by the shell)
        status=$?
        running=
        took=$(( SECONDS - start ))
        if [ $status -eq 0 ]; then
            echo "run $run/$runs $name: passed (${took} s)"
            rm -f "$log"
            continue
        fi
        names=$(failed_tests "${commands[$i]}" "$log")
        for t in $names; do
            failed_count["$name $t"]=$(( ${failed_count["$name $t"]:-0} + 1 ))
        done
        names=${names//$'\n'/ }
        seed=$(sed -n 's/.*Randomizing tests. orders with a seed of \([0-9]*\).*/ (shuffle seed \1)/p' "$log" | head -1)
        case $status in
            124|137) why="ended after $limit s" ;;
            *) why="exit status $status" ;;
        esac
        [ -n "$names" ] || names="no test named (a crash, a sanitizer report or a hang: see the log)"
        echo "run $run/$runs $name: FAILED, $why$seed (${took} s): $names"
        failures+=("run $run $name: $names  [$log]")
    done
done

echo
if [ ${#failures[@]} -eq 0 ]; then
    echo "All $runs runs of ${names[*]} passed, with $loaders busy processes."
    $own_logs && rmdir "$logs"
    exit 0
fi
echo "${#failures[@]} failed runs of $(( runs * ${#names[@]} )):"
printf '  %s\n' "${failures[@]}"
if [ ${#failed_count[@]} -gt 0 ]; then
    echo "Failed tests (program, test: failed runs):"
    for key in "${!failed_count[@]}"; do
        echo "  $key: ${failed_count[$key]}"
    done | sort
fi
exit 1
