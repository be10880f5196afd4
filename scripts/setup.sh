#!/usr/bin/env bash
# Installs what the build, the tests and the program need on Debian 12, only when something is
# missing (a second run does not touch apt), then configures and builds into build/.
set -euo pipefail

packages=(
  g++ cmake ninja-build
  # The linker: several times faster than GNU ld on the test executables.
  lld
  qt6-base-dev libgl-dev qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  libboost-dev
  # Reader exports: libzip opens .xlsx workbooks (Qt's XML reader reads their parts). RapidJSON
  # writes every JSON output (members in order), the reader's blocks found as well.
  libzip-dev rapidjson-dev
  # SLEEF: the fits' vectorised exp and log. GSL: the benchmarks' peer only, never linked by
  # the programs.
  libsleef-dev libgsl-dev
  # scipy: the peer of bench/plates_vs_scipy.py, which is run by hand and never by the tests.
  python3-numpy python3-scipy
  # The Chinese face of the window, the pictures and the printable report (a TrueType face, so
  # that the PDF's text reads back as written).
  fonts-wqy-zenhei
  # Work-file pictures as SVG (Qt SVG); the report's tests read its PDF with pdftotext.
  qt6-svg-dev poppler-utils
  # Qt's own texts (standard buttons, edit menus) in Chinese: qtbase_zh_CN.qm.
  qt6-translations-l10n
  xvfb xauth
  # The installation tests: the validators of the desktop entry and the metainfo, and what
  # `cpack -G DEB` runs to find the package's library dependencies.
  desktop-file-utils appstream dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${KALVORA_CMAKE_ARGS:-}
cmake --build build -j "$(nproc)"
