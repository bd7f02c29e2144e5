#!/usr/bin/env bash
# Installs what is needed, builds the test build (sanitizers on, warnings as errors) and runs
# every test, the real-desktop ones included.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAPESTRYMIX_SANITIZE=ON \
      -DTAPESTRYMIX_WERROR=ON -DBUILD_TESTING=ON
cmake --build build-test -j"$(nproc)"
# Leaks count as failures, in the tests and in the program the desktop tests start.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# CI runs on a throw-away machine as root: there the .deb is really installed and removed.
if [ "${CI:-}" = true ]; then export TAPESTRYMIX_TEST_DPKG=1; fi
# The sanitizers turn off the processor-specific copies of the hot loops (AVX2), so the tests
# that need no display are built again without them, unoptimised and optimised, and run there.
for level in 0 2; do
  cmake -S . -B "build-O$level" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O$level" \
        -DTAPESTRYMIX_WERROR=ON -DBUILD_TESTING=ON
  cmake --build "build-O$level" -j"$(nproc)" --target logic_tests
  ctest --test-dir "build-O$level" -L logic --output-on-failure -j"$(nproc)" --timeout 600
done
cd build-test
# One run, no retries: a test that fails now and then has a race to find.
ctest --output-on-failure -j"$(nproc)" --timeout 600
