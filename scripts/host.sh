#!/usr/bin/env bash
# Sets up a fresh machine, builds the modules and the stand-in host, and runs the host on the
# sandbox database: the purchase module bound over examples/purchase-handover.json, with the
# transcript printed. Arguments given replace the default run (norva-host's own arguments).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NORVA_BUILD_DIR:-$root/build}

"$root/scripts/setup.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)" --target norva-host P71503_KT38716 P71503_KT38716_2

if [ $# -eq 0 ]; then
  set -- --batch --scenario "$root/examples/purchase-handover.json" \
    "$build/modules/purchase/libP71503_KT38716.so"
fi
exec "$build/host/norva-host" "$@"
