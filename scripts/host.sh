#!/usr/bin/env bash
# Sets up a fresh machine, builds the modules and the stand-in host, and runs the host: it loads
# the purchase module, binds it and unbinds it. Extra arguments replace the default call list.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NORVA_BUILD_DIR:-$root/build}

"$root/scripts/setup.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)" --target norva-host P71503_KT38716 P71503_KT38716_2

if [ $# -eq 0 ]; then
  set -- "$build/modules/purchase/libP71503_KT38716.so" DBSync LibExit
fi
exec "$build/host/norva-host" "$@"
