#!/usr/bin/env bash
# Set-up for a Debian 12 machine: installs what is missing, builds, then
#   ./ostrel.sh start   starts the program on the sample project (the earlier
#                       edition is built and started by ./ostrelwin10.sh)
#   ./ostrel.sh test    runs every test, then again under the address and
#                       undefined-behaviour sanitizers with the fuzz targets
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake make g++ pkg-config libsqlite3-dev libgtest-dev libgmock-dev libgl-dev
          qt6-base-dev qt6-serialport-dev qt6-speech-dev qt6-declarative-dev
          qt6-speech-flite-plugin)
# The sanitizer build and the fuzz targets (libFuzzer) need clang; the tests
# of windows on an X display without a window manager need Xvfb.
TEST_PACKAGES=(clang libclang-rt-14-dev xvfb)

# install_missing [extra package...]
install_missing() {
    local wanted=("${PACKAGES[@]}" "$@") missing=() p
    local -A installed=()
    # One query for all: a start with nothing missing stays quick.
    while read -r p; do
        installed[$p]=1
    done < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null |
             awk '/ install ok installed$/ { print $1 }')
    for p in "${wanted[@]}"; do
        [ -n "${installed[$p]:-}" ] || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build [target...]: every target when none is named. The build folder is
# configured until its makefile is there (a configure step that failed
# writes none); after that a build re-runs CMake's configure step by itself
# when a CMakeLists.txt changed.
build() {
    [ -f build/Makefile ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build build -j "$(nproc)" "${targets[@]}"
}

# The second build folder: everything under the address and undefined-
# behaviour sanitizers, the fuzz targets with libFuzzer. Unoptimised, with
# Qt's assertions on: it builds in far less time, and the tests mostly wait.
build_sanitized() {
    CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug \
        -DOSTREL_SANITIZE=ON -DOSTREL_FUZZ=ON >/dev/null
    cmake --build build-asan -j "$(nproc)"
}

# run_tests FOLDER: every test of a build folder, headless.
run_tests() {
    (cd "$1" && QT_QPA_PLATFORM=offscreen ctest -j "$(( $(nproc) * 2 ))" --output-on-failure)
}

case "${1:-}" in
start)
    install_missing
    [ -x build/apps/ostrelwin ] ||
        echo "The first start builds the program: some minutes on a quiet machine, far more on a busy one."
    # Only the program and its sample project: the tests are built by "test",
    # the earlier edition by ./ostrelwin10.sh.
    build ostrelwin ostrel_sample
    # The first start puts the sample project into the user's data folder and,
    # when there is no settings file yet, writes one that opens it. Nothing the
    # user already has is overwritten.
    data="${XDG_DATA_HOME:-$HOME/.local/share}/ostrel"
    settings="${XDG_CONFIG_HOME:-$HOME/.config}/ostrel/ostrel.ini"
    if [ ! -e "$data/sample" ]; then
        mkdir -p "$data"
        staging="$(mktemp -d "$data/.sample.XXXXXX")"
        folder="$(printf '%s' "$data/sample/" | sed 's/[&|\\]/\\&/g')"
        cp build/sample/sample.mdb "$staging/"
        sed "s|^[Dd][Bb][Pp][Aa][Tt][Hh]=[^\r]*|DBPath=$folder|" build/sample/sample.cfg >"$staging/sample.cfg"
        mv "$staging" "$data/sample"
    fi
    if [ ! -e "$settings" ] && [ -f "$data/sample/sample.cfg" ]; then
        mkdir -p "$(dirname "$settings")"
        printf 'Filename1=%s\r\nCFGFILE=%s\r\n' "$data/sample/sample.cfg" "$data/sample/sample.cfg" >"$settings"
    elif grep -qF "CFGFILE=$data/sample10/sample10.cfg" "$settings" 2>/dev/null; then
        echo "The two editions share the settings file, which opens the last CFG file used: the earlier edition's"
        echo "sample, whose site database this edition cannot use. Open $data/sample/sample.cfg with"
        echo "File > Open CFG, or choose it from the recent files in the File menu."
    fi
    exec build/apps/ostrelwin
    ;;
test)
    install_missing "${TEST_PACKAGES[@]}"
    build
    run_tests build
    build_sanitized
    UBSAN_OPTIONS=print_stacktrace=1 run_tests build-asan
    ;;
*)
    echo "usage: $0 start|test" >&2
    exit 2
    ;;
esac
