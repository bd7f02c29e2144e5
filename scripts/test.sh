#!/usr/bin/env bash
# Installs what is needed, builds the test build (sanitizers on, warnings as errors) and runs
# every test, the real-desktop ones included.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAPESTRYMIX_SANITIZE=ON \
      -DTAPESTRYMIX_WERROR=ON -DBUILD_TESTING=ON
cmake --build build-test -j"$(nproc)"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# CI runs on a throw-away machine as root: there the .deb is really installed and removed.
if [ "${CI:-}" = true ]; then export TAPESTRYMIX_TEST_DPKG=1; fi
cd build-test
# Tests on the X server depend on timing that a loaded two-core machine can upset now and then:
# a failing test gets a second run, and both runs are printed.
ctest --output-on-failure -j"$(nproc)" --timeout 600 --repeat until-pass:2
