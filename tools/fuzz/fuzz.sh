#!/usr/bin/env bash
# Fuzzes the file readers and the reply parsers with libFuzzer.
#   tools/fuzz/fuzz.sh [--build DIR] [--seed N] SECONDS [TARGET...]
# runs each target (all when none is named: ini_section cfg_file legacy_cfg
# legacy_conversion settings_file topcon_reply wild_reply sokkia_reply) for
# SECONDS, side by side, from its seed corpus. DIR is the sanitizer build
# (default build-asan, made by ./ostrel.sh test). N fixes libFuzzer's random
# seed, so that a run tries the same inputs each time (the tests' runs);
# without it every run tries others. Inputs that reach new code are kept in
# DIR/fuzz-work/TARGET/corpus for the next run; an input that fails is saved
# in DIR/fuzz-work/TARGET/ and named at the end: mend the fault, then copy
# the input into tools/fuzz/corpus/TARGET/ so that the tests replay it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$here/../../build-asan"
if [ "${1:-}" = "--build" ]; then
    build="$2"
    shift 2
fi
seed=()
if [ "${1:-}" = "--seed" ]; then
    seed=(-seed="$2")
    shift 2
fi
if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
    echo "usage: $0 [--build DIR] [--seed N] SECONDS [TARGET...]" >&2
    exit 2
fi
seconds="$1"
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(ini_section cfg_file legacy_cfg legacy_conversion settings_file topcon_reply wild_reply
                                   sokkia_reply)

# Every report of the sanitizers ends the run with its stack.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

pids=()
for t in "${targets[@]}"; do
    program="$build/tools/fuzz/${t}_fuzz"
    [ -x "$program" ] || { echo "$program is missing: build the sanitizer build first" >&2; exit 2; }
    work="$build/fuzz-work/$t"
    mkdir -p "$work/corpus"
    rm -f "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*
    "$program" "${seed[@]}" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/" \
        "$work/corpus" "$here/corpus/$t" >"$work/log" 2>&1 &
    pids+=($!)
done

failed=0
printf '%-18s %10s %8s  %s\n' target runs corpus result
for i in "${!targets[@]}"; do
    t="${targets[$i]}"
    work="$build/fuzz-work/$t"
    status=0
    wait "${pids[$i]}" || status=$?
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)"
    kept="$(find "$work/corpus" -type f | wc -l)"
    if [ "$status" -eq 0 ]; then
        result="nothing found"
    else
        failed=1
        found="$(ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* 2>/dev/null | head -1 || true)"
        result="FAILED: ${found:-see $work/log}"
        grep -m1 -A12 -E '^(FAILED:|==[0-9]+==ERROR|.*runtime error)' "$work/log" >&2 || tail -20 "$work/log" >&2
    fi
    printf '%-18s %10s %8s  %s\n' "$t" "${runs:-?}" "$kept" "$result"
done
exit $failed
