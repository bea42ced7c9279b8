#!/usr/bin/env bash
# Set-up for a Debian 12 machine: installs what is missing, builds, then
#   ./ostrel.sh start   starts the program on the sample project (and builds
#                       the earlier edition, started by ./ostrelwin10.sh)
#   ./ostrel.sh test    runs every test
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake make g++ pkg-config libsqlite3-dev libgtest-dev libgmock-dev libgl-dev
          qt6-base-dev qt6-serialport-dev qt6-speech-dev qt6-declarative-dev
          qt6-speech-flite-plugin)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build [target...]: every target when none is named.
build() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build build -j "$(nproc)" "${targets[@]}"
}

case "${1:-}" in
start)
    install_missing
    # Only the programs and the sample projects: the tests are built by "test".
    build ostrelwin ostrel_sample ostrelwin10 ostrel_sample10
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
    fi
    exec build/apps/ostrelwin
    ;;
test)
    install_missing
    build
    cd build
    QT_QPA_PLATFORM=offscreen ctest -j "$(( $(nproc) * 2 ))" --output-on-failure
    ;;
*)
    echo "usage: $0 start|test" >&2
    exit 2
    ;;
esac
