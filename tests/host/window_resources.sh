#!/usr/bin/env bash
# The Windows resources compile with the MinGW resource compiler, and the
# compiled file holds the program icon, the version block and the manifest.
# usage: window_resources.sh SOURCE_DIR WORK_DIR GENERATED_DIR VERSION
# GENERATED_DIR holds the version header that the build configured from VERSION.
set -eu
src=$1
work=$2
generated=$3
version=$4
IFS=. read -r major minor patch <<<"$version"
mkdir -p "$work"
# No MinGW C compiler here: the host's preprocessor serves the resource script.
x86_64-w64-mingw32-windres --preprocessor=gcc --preprocessor-arg=-E --preprocessor-arg=-xc \
  --preprocessor-arg=-DRC_INVOKED --preprocessor-arg="-I$generated" "$src/host/resources/parcora.rc" -O res -o "$work/parcora.res"
x86_64-w64-mingw32-windres -i "$work/parcora.res" -O rc >"$work/parcora.decompiled.rc"
fail() { echo "FAIL: $*"; exit 1; }
check() { grep -qF -- "$1" "$work/parcora.decompiled.rc" || fail "missing: $1"; }

check '32512 14 /* RT_GROUP_ICON */'
check 'Has 6 elements.'
# The six images in their order: 32, 16, 24, 48, 64 and 256 (stored as 0) pixels, 32 bits each.
sizes=$(grep -o '"\\[0-7]*\\[0-7]*\\000\\000", 1, 32' "$work/parcora.decompiled.rc" | cut -c1-5 | tr '\n' ' ')
[ "$sizes" = '"\040 "\020 "\030 "\060 "\100 "\000 ' ] || fail "icon images: $sizes"
check "FILEVERSION $major, $minor, $patch, 0"
check "PRODUCTVERSION $major, $minor, $patch, 0"
check 'FILEOS 0x40004'
check 'FILETYPE 0x1'
check 'BLOCK "000004b0"'
check 'VALUE "CompanyName", "Tellvane"'
check 'VALUE "FileDescription", "Parcora"'
check "VALUE \"FileVersion\", \"$version\""
check 'VALUE "ProductName", "Parcora"'
check "VALUE \"ProductVersion\", \"$version\""
check 'VALUE "LegalCopyright", "'
check 'VALUE "Translation", 0x0, 1200'
check '1 24 /* RT_MANIFEST */'
check 'name=""Microsoft.Windows.Common-Controls""'
check 'version=""6.0.0.0""'
# The icon group and the manifest are English (United States), 1033.
awk '/LANGUAGE/ { lang = $0 } /32512 14/ { print lang }' "$work/parcora.decompiled.rc" | grep -q 'LANGUAGE 9, 1' \
  || fail "icon group not in language 1033"
echo "resource checks passed"
