#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
KALVORA_CMAKE_ARGS="-DKALVORA_WERROR=ON ${KALVORA_CMAKE_ARGS:-}" scripts/setup.sh
export QT_QPA_PLATFORM=offscreen LC_ALL=C
ctest --test-dir build --output-on-failure -j2
