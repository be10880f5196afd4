#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then builds the tests again with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs them there too.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
KALVORA_CMAKE_ARGS="-DKALVORA_WERROR=ON ${KALVORA_CMAKE_ARGS:-}" scripts/setup.sh
export QT_QPA_PLATFORM=offscreen LC_ALL=C
ctest --test-dir build --output-on-failure -j2

# ctest hides the standard error of a passing test, so every sanitizer report must end its
# process with a failure: UBSan halts on the first one (the build also makes it unrecoverable),
# ASan and its leak check always do. The variables also reach the test listing that runs during
# the build. Qt itself is not instrumented; no report from it or any other library needs
# suppressing.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1
# -O1 and line tables only (-g1) keep this second build well inside CI's time on two cores while
# the reports still name function, file and line.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DKALVORA_WERROR=ON \
  -DKALVORA_SANITIZE=ON ${KALVORA_CMAKE_ARGS:-}
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure -j2
