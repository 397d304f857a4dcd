# Sourced by the build and test scripts: the Node.js line the page's tools run on,
# and the copy that scripts/setup.sh brought into .tools/ first on the PATH.
NODE_LTS_MAJOR=26
NODE_LTS_VERSION=26.15.0
if [ -x .tools/node_modules/.bin/node ]; then
  case ":$PATH:" in
    *":$PWD/.tools/node_modules/.bin:"*) ;;
    *) export PATH="$PWD/.tools/node_modules/.bin:$PATH" ;;
  esac
fi
