#!/usr/bin/env bash
# Installs what building and testing Parcora needs and is missing: Debian
# packages and the page's npm packages (pinned in package-lock.json).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ pkg-config libwebkit2gtk-4.1-dev libgtk-3-dev libbrotli-dev nlohmann-json3-dev
  libsqlite3-dev libgtest-dev xvfb xauth imagemagick webkit2gtk-driver chromium
  poppler-utils binutils-mingw-w64-x86-64 sqlite3 xdg-utils fonts-noto-color-emoji)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Node.js may come from elsewhere than Debian (its npm then ships with it).
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
sudo_cmd=""; [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The page's tools run on Node.js's current long-term-support line. Where the
# system's Node.js is older, the official build comes from the npm registry as a
# package, into .tools/ of this checkout; scripts/node-env.sh puts it on the PATH.
. scripts/node-env.sh
node_major=$(node -p 'process.versions.node.split(".")[0]')
if [ "$node_major" -lt "$NODE_LTS_MAJOR" ]; then
  arch=$(dpkg --print-architecture | sed 's/amd64/x64/')
  echo "installing Node.js $NODE_LTS_VERSION into .tools/ (found $(node --version))"
  npm install --prefix .tools --no-save --no-audit --no-fund --loglevel=error "node-linux-$arch@$NODE_LTS_VERSION"
  . scripts/node-env.sh
fi

# npm packages: reinstalled whenever package-lock.json changed since the last install.
lock_sum=$(sha256sum package-lock.json | cut -d' ' -f1)
if [ "$(cat node_modules/.lock-sum 2>/dev/null)" != "$lock_sum" ]; then
  npm ci --no-audit --no-fund --loglevel=error
  echo "$lock_sum" > node_modules/.lock-sum
fi
