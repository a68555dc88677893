#!/usr/bin/env bash
# Builds everything and runs every test: the plain suite (with the scenario runs), then the
# same suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/limo-ccache}"

echo "== formatting"
bash scripts/check-format.sh

echo "== plain build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

# The sanitized build uses clang, so that both compilers keep the code warning-free.
echo "== sanitized build with clang (tests only)"
CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLIMO_SANITIZE=ON \
  -DLIMO_BUILD_APP=OFF -DLIMO_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs" --target limo_tests
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j "$jobs")
