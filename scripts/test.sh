#!/usr/bin/env bash
# Sets up a fresh machine, builds everything with warnings as errors and the address and
# undefined-behaviour sanitizers, and runs all tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NORVA_BUILD_DIR:-$root/build-test}

"$root/scripts/setup.sh"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DNORVA_WERROR=ON -DNORVA_SANITIZE=ON
cmake --build "$build" --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600 --label-exclude screen || status=$?
# The tests that need a real screen, on a private X server with a small window manager; they run
# also when others failed, and the script fails when either run did. They start once the window
# manager has taken the screen (it names its check window on the root), at most ten seconds on.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c \
  'openbox >/dev/null 2>&1 &
   for _ in $(seq 100); do
     xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
     sleep 0.1
   done
   ctest --test-dir "$1" --output-on-failure --timeout 600 --label-regex screen' \
  screen "$build" || status=$?
exit "$status"
