#!/usr/bin/env bash
# Sets up a fresh machine, builds the modules and the stand-in host, and opens the purchase module's
# incoming-invoice list on the screen over the sandbox database of examples/notas-entrada.json (the
# host stays until the form is closed). Arguments given replace the default run (norva-host's own
# arguments), for example: scripts/host.sh --batch --scenario examples/notas-entrada.json LIBRARY;
# the sandbox's workbench library is built beside the modules (build/workbench/libnorva_workbench.so).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NORVA_BUILD_DIR:-$root/build}

"$root/scripts/setup.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)" --target norva-host P71503_KT38716 P71503_KT38716_2 workbench_module

if [ $# -eq 0 ]; then
  set -- --scenario "$root/examples/notas-entrada.json" "$build/modules/purchase/libP71503_KT38716.so"
fi
# A short manager time-out, so that the sandbox's slow manager peer shows it (the environment's wins).
export NORVA_EDOC_TIMEOUT="${NORVA_EDOC_TIMEOUT:-2}"
exec "$build/host/norva-host" "$@"
