#!/usr/bin/env bash
# The long run of the random keys test: keys typed at random into the
# recording screen's empty text, number and menu boxes, in both editions,
# headless and on an X server of its own without a window manager, each box
# compared with a plain box given the same keys and each value with what the
# site database holds.
#
#   tools/keys/random_keys.sh [-n SEQUENCES] [-s SEED] [-b BUILD]
#
# SEQUENCES (default 2000) is the number of key sequences of each of the
# four tests; SEED (default: a new one each run, printed) starts them. A
# failure names the seed and the sequence; the same seed runs the same keys
# again. BUILD is the build folder (default build). Exits with 1 when a test
# failed.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
sequences=2000
seed=$(( $(date +%s) % 100000 ))
build="$here/../../build"
usage() { sed -n '8,14p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
while getopts n:s:b:h opt; do
    case $opt in
        n) sequences=$OPTARG ;;
        s) seed=$OPTARG ;;
        b) build=$OPTARG ;;
        *) usage ;;
    esac
done
cmake --build "$build" --target recording_tests >/dev/null || exit 2
tests="$build/recording/recording_tests"
echo "random keys: seed $seed, $sequences sequences a test"
export OSTREL_RANDOM_KEYS_SEED=$seed OSTREL_RANDOM_KEYS_RUNS=$sequences
status=0
QT_QPA_PLATFORM=offscreen "$tests" --gtest_filter='RandomKeys/*' --gtest_brief=1 || status=1
"$here/../x11/on_bare_x.sh" "$tests" --gtest_filter='RandomKeysOnBareX*' --gtest_brief=1 || status=1
exit $status
