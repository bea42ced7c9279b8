#!/usr/bin/env bash
# Builds and starts the earlier edition, ostrelwin10, in the build folder
# that "./ostrel.sh start" set up. The first start copies its sample project
# to the user's data folder and, when there is no settings file yet, writes
# one that opens it. Nothing the user already has is overwritten.
set -euo pipefail
cd "$(dirname "$0")"

if [ ! -f build/Makefile ]; then
    echo "Run ./ostrel.sh start first: it installs what is missing and sets up the build folder." >&2
    exit 1
fi
cmake --build build -j "$(nproc)" --target ostrelwin10 ostrel_sample10
data="${XDG_DATA_HOME:-$HOME/.local/share}/ostrel"
settings="${XDG_CONFIG_HOME:-$HOME/.config}/ostrel/ostrel.ini"
sample="$data/sample10"
if [ ! -e "$sample" ]; then
    mkdir -p "$data"
    staging="$(mktemp -d "$data/.sample10.XXXXXX")"
    # This edition's CFG names the site database by its full path.
    database="$(printf '%s' "$sample/sample10.mdb" | sed 's/[&|\\]/\\&/g')"
    cp build/sample10/sample10.mdb "$staging/"
    sed "s|^[Dd][Aa][Tt][Aa][Bb][Aa][Ss][Ee]=[^\r]*|Database=$database|" build/sample10/sample10.cfg \
        >"$staging/sample10.cfg"
    mv "$staging" "$sample"
fi
if [ ! -e "$settings" ] && [ -f "$sample/sample10.cfg" ]; then
    mkdir -p "$(dirname "$settings")"
    printf 'Filename1=%s\r\nCFGFILE=%s\r\n' "$sample/sample10.cfg" "$sample/sample10.cfg" >"$settings"
elif ! grep -qF "$sample/sample10.cfg" "$settings" 2>/dev/null; then
    echo "The two editions share the settings file, which opens the last CFG file used."
    echo "To try this edition's sample project, open $sample/sample10.cfg with File > Open CFG."
fi
exec build/apps/ostrelwin10
