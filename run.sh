#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kalvora Calc.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
exec build/bin/kalvora-calc
