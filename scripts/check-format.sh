#!/usr/bin/env bash
# Fails, naming the files, when a C++ source is not formatted as the root's .clang-format says.
# Usage: scripts/check-format.sh [SOURCE_ROOT]   (CLANG_FORMAT names another clang-format binary)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "${1:-$here/..}" && pwd)
clang_format=${CLANG_FORMAT:-clang-format}
# shellcheck source=scripts/sources.sh
. "$here/sources.sh"

if ! command -v "$clang_format" >/dev/null 2>&1; then
    echo "check-format: $clang_format not found (scripts/setup.sh installs clang-format)" >&2
    exit 1
fi
mapfile -t files < <(norva_sources "$root")
if [ ${#files[@]} -eq 0 ]; then
    echo "check-format: no sources found under $root" >&2
    exit 1
fi

# Batches of files, as many clang-format runs at once as there are processors; each run writes its
# report into a file of its own so that the parallel runs do not mix their lines.
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
(cd "$root" && printf '%s\0' "${files[@]}" |
    NORVA_REPORTS=$reports xargs -0 -n 24 -P "$(nproc)" sh -c '"$0" --style=file --dry-run -Werror "$@" 2>"$(mktemp -p "$NORVA_REPORTS")" || :' \
        "$clang_format") || true
mapfile -t unformatted < <(cat "$reports"/* |
    sed -nE 's/^(.+):[0-9]+:[0-9]+: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
    printf '%s\n' "${unformatted[@]}"
    echo "check-format: ${#unformatted[@]} of ${#files[@]} sources not formatted; run clang-format -i on them"
    exit 1
fi
if grep -q . "$reports"/*; then
    cat "$reports"/* >&2
    echo "check-format: clang-format failed" >&2
    exit 1
fi
echo "check-format: ${#files[@]} sources formatted"
