#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then builds the tests again with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs them there, and the
# tests that run on several threads with ThreadSanitizer in build-tsan/. Exits non-zero on any
# failure. Every step uses as many jobs as there are processors for this process (nproc).
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)
KALVORA_CMAKE_ARGS="-DKALVORA_WERROR=ON ${KALVORA_CMAKE_ARGS:-}" scripts/setup.sh
export QT_QPA_PLATFORM=offscreen LC_ALL=C
ctest --test-dir build --output-on-failure -j "$jobs"

# ctest hides the standard error of a passing test, so every sanitizer report must end its
# process with a failure: UBSan halts on the first one (the build also makes it unrecoverable),
# ASan and its leak check always do, and so does TSan with halt_on_error. Qt and SLEEF are not
# instrumented; no report from them or any other library needs suppressing.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
# -O1 and line tables only (-g1) keep the sanitizer builds well inside CI's time on two cores
# while the reports still name function, file and line.
sanitizer_build=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DKALVORA_WERROR=ON)
# shellcheck disable=SC2086 # KALVORA_CMAKE_ARGS is a list of arguments
cmake -S . -B build-asan "${sanitizer_build[@]}" -DKALVORA_SANITIZE=ON ${KALVORA_CMAKE_ARGS:-}
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The ThreadSanitizer build holds only its tests (tests/CMakeLists.txt) and what they need.
# shellcheck disable=SC2086
cmake -S . -B build-tsan "${sanitizer_build[@]}" -DKALVORA_TSAN=ON ${KALVORA_CMAKE_ARGS:-}
cmake --build build-tsan -j "$jobs" --target engine_thread_tests plate_thread_tests
ctest --test-dir build-tsan --output-on-failure -j "$jobs"
