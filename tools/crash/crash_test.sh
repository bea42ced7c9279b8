#!/usr/bin/env bash
# The long crash test: 1000 shots through the program, killed with SIGKILL
# 100 times at random moments; prints kills, records shown, found and lost,
# half-stored shots and corrupt files. Options are passed on
# (--shots N --kills K --seed S --keep).
#   tools/crash/crash_test.sh [--build DIR] [options]
# DIR is the build folder (default build, made by ./ostrel.sh test).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$here/../../build"
if [ "${1:-}" = "--build" ]; then
    build="$2"
    shift 2
fi
cmake --build "$build" --target ostrel_crash_test >/dev/null
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
exec "$build/tools/crash/ostrel_crash_test" --shots 1000 --kills 100 "$@"
