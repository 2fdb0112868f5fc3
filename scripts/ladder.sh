#!/usr/bin/env bash
# The source folders form a ladder, the rules at the bottom and the program
# at the top: a folder includes from itself and the folders below it, never
# from one above, and no folder of core/ includes a toolkit header. Every
# folder that holds sources is on the ladder (tests, benchmarks, fuzzers and
# the picture builder stand beside it and may include anything).
#
#   ladder.sh [ROOT]      checks the sources under ROOT (the project's root)
#   ladder.sh --self-test shows that it catches both faults
set -euo pipefail

LADDER=(core/keycodes core/disk core/listing core/settings core/state core/texts
        shared editing filecommands about app)
BESIDE='^(tests|bench|fuzz|resources|build[^/]*)(/|$)'

rank() {
    local i
    for i in "${!LADDER[@]}"; do
        [ "${LADDER[$i]}" = "$1" ] && { echo "$i"; return; }
    done
    echo -1
}

check() {
    local root=$1 faults=0 file folder own line path target
    cd "$root"
    while IFS= read -r file; do
        folder=$(dirname "$file")
        [[ $folder =~ $BESIDE ]] && continue
        own=$(rank "$folder")
        if [ "$own" -lt 0 ]; then
            echo "$file: its folder is not on the ladder"
            faults=$((faults + 1))
            continue
        fi
        while IFS= read -r line; do
            if [[ $folder == core/* && $line =~ \#[[:space:]]*include[[:space:]]*\<Q ]]; then
                echo "$file: a toolkit header in the core: $line"
                faults=$((faults + 1))
            fi
            [[ $line =~ \#[[:space:]]*include[[:space:]]*\"(.*)/[^/]*\" ]] || continue
            target=${BASH_REMATCH[1]}
            if [ "$(rank "$target")" -lt 0 ]; then
                echo "$file: includes from $target, which is not on the ladder"
                faults=$((faults + 1))
            elif [ "$(rank "$target")" -gt "$own" ]; then
                echo "$file: $folder includes from $target, above it"
                faults=$((faults + 1))
            fi
        done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file" || true)
    done < <(find . -path ./.git -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print |
             sed 's|^\./||' | sort)
    [ "$faults" -eq 0 ] || { echo "$faults include(s) off the ladder" >&2; return 1; }
}

self_test() {
    local scratch
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' RETURN
    mkdir -p "$scratch/core/listing" "$scratch/shared"
    printf '#include "shared/layout.h"\n' >"$scratch/core/listing/up.cpp"
    check "$scratch" >/dev/null 2>&1 && { echo "an upward include was not caught"; return 1; }
    printf '#include "core/listing/listing.h"\n#include <QString>\n' >"$scratch/core/listing/up.cpp"
    check "$scratch" >/dev/null 2>&1 && { echo "a toolkit header in the core was not caught"; return 1; }
    printf '#include "core/listing/listing.h"\n#include <string>\n' >"$scratch/shared/down.cpp"
    rm "$scratch/core/listing/up.cpp"
    check "$scratch" >/dev/null || { echo "a downward include was refused"; return 1; }
    echo "the ladder check catches both faults"
}

if [ "${1:-}" = --self-test ]; then
    self_test
else
    check "${1:-$(dirname "$0")/..}"
    echo "every include is on the ladder"
fi
