#!/usr/bin/env bash
# Fails, naming the source files, when loading a module library would run code of ours: the host
# loads a module with dlopen, and nothing may run before its first entry point. A source file with
# namespace-scope objects that need dynamic initialisation or a destructor gets a load-time
# initialiser, which the compiler names _GLOBAL__sub_I_<source file>.
# Usage: scripts/check-load.sh LIBRARY...   (NM names another nm binary)
set -euo pipefail
nm=${NM:-nm}

if [ $# -eq 0 ]; then
    echo "check-load: no module library given" >&2
    exit 1
fi
if ! command -v "$nm" >/dev/null 2>&1; then
    echo "check-load: $nm not found (binutils)" >&2
    exit 1
fi

failed=0
found=0
for library in "$@"; do
    if [ ! -f "$library" ]; then
        echo "check-load: $library not found (build it first)" >&2
        failed=1
        continue
    fi
    symbols=$("$nm" "$library" 2>/dev/null) || {
        echo "check-load: $nm cannot read $library" >&2
        failed=1
        continue
    }
    # A stripped library would pass without this: no symbols, nothing to find.
    if [ -z "$symbols" ]; then
        echo "check-load: $library has no symbol table to check" >&2
        failed=1
        continue
    fi
    mapfile -t sources < <(sed -nE 's/^.* _GLOBAL__sub_I_(.+)$/\1/p' <<<"$symbols" | sort -u)
    if [ ${#sources[@]} -gt 0 ]; then
        echo "${library##*/}: code runs at load, the initialisers of ${#sources[@]} source file(s):"
        printf '  %s\n' "${sources[@]}"
        found=1
    fi
done

if [ "$found" -ne 0 ]; then
    echo "check-load: move namespace-scope objects with dynamic initialisation or a destructor into" \
        "constexpr literals, functions or function-local statics"
fi
if [ "$failed" -ne 0 ] || [ "$found" -ne 0 ]; then
    exit 1
fi
echo "check-load: no load-time initialisers in $# module librar(ies)"
