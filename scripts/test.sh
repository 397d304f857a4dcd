#!/usr/bin/env bash
# Builds everything and runs every test: host (CTest), page logic (node --test)
# and the page end to end (Playwright driving Debian's Chromium).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export LC_ALL=C
(cd build && ctest --output-on-failure -j"$(nproc)")
npm run --silent test:unit
npm run --silent test:e2e
