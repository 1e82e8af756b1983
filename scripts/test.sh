#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DOUTPOST_SANITIZE=ON -DOUTPOST_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" > /dev/null
cmake --build build-test -j "$jobs"
# The leak check's thread stop reads the dynamic TLS blocks it tracked; with
# the GL driver's threads that record can be garbage, and the tracer dies
# ("Tracer caught signal 11") before any leak is looked at.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-test --output-on-failure -j "$jobs" "$@"
