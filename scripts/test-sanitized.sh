#!/usr/bin/env bash
# The host built with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/, and the tests that work it hardest: the host's unit tests
# and the stress test of the real window. A finding ends the program or the
# test with the sanitizer's report. Run after scripts/build.sh (the page build
# is embedded). PARCORA_STRESS_ROUNDS makes the stress test longer.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/node-env.sh
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARCORA_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$(nproc)"
# The toolkit keeps much of its memory until the process ends, so leaks are not counted.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Left out: the real-window checks that mostly work the page (the stress test
# covers the bridge; the message boxes stay in), and the test that limits the
# address space, which the sanitizer needs.
cd build-sanitize
ctest --output-on-failure -j"$(nproc)" \
  -E '^(window_(start|webdriver|plugins|acceptance|resources|designer|sanction_request|match_file|library_file|long_texts)|page_embed_refuses_unfinished_page|DispatchTool\.AFileTooLargeForMemoryIsAnIoError)$'
