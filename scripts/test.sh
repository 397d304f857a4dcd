#!/usr/bin/env bash
# Builds everything and runs every test: host (CTest), page logic (node --test),
# the page end to end (Playwright driving Debian's Chromium), and the host once
# more built with AddressSanitizer and UndefinedBehaviorSanitizer (its unit tests
# and the short stress test of the real window). Every suite runs even when an
# earlier one failed; the exit status tells whether all passed.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh || exit 1
. scripts/node-env.sh
export LC_ALL=C

failed=()
(cd build && ctest --output-on-failure -j"$(nproc)") || failed+=(host)
npm run --silent test:unit || failed+=(page)
npm run --silent test:e2e || failed+=(e2e)
bash scripts/test-sanitized.sh || failed+=(host-sanitized)

if [ ${#failed[@]} -gt 0 ]; then
  echo "failed suites: ${failed[*]}"
  exit 1
fi
