#!/usr/bin/env bash
# Builds Parcora if needed and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec ./build/parcora "$@"
