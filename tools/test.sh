#!/usr/bin/env bash
# Installs what is missing; builds the Debian package from a Release build of
# the program and checks it (CTest `package`); builds with the sanitizers and
# runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build/pkg -DCMAKE_BUILD_TYPE=Release -DPINORA_TESTS=OFF -DPINORA_BENCH=OFF \
      -DPINORA_PACKAGE_CHECK=ON -DCMAKE_INSTALL_PREFIX=/usr
cmake --build build/pkg -j"$(nproc)"
ctest --test-dir build/pkg --output-on-failure
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DPINORA_SANITIZE=ON -DPINORA_WERROR=ON
cmake --build build/test -j"$(nproc)"
cd build/test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
