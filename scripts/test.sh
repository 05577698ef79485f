#!/usr/bin/env bash
# Fresh Debian 12 to green tests: packages, a warning-free build, every test, the .deb,
# then a short run of every fuzz target (a sanitizer build of its own in build-fuzz/).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh --werror
python3 layout/make_uir.py --check
cd build
ctest --output-on-failure -j "$(nproc)" --timeout 300
# The .deb builds and holds the program, its layout file, the command, the desktop entry and icon.
rm -f colmira3v42_*.deb
cpack -G DEB > cpack.log || { cat cpack.log; exit 1; }
contents=$(dpkg-deb -c colmira3v42_*.deb)
for f in usr/lib/colmira3v42/Colmira3V42 usr/lib/colmira3v42/Colmira3V42.uir usr/bin/colmira3v42 \
  usr/share/applications/colmira3v42.desktop usr/share/icons/hicolor/scalable/apps/colmira3v42.svg; do
  grep -qE "\./$f( ->|$)" <<< "$contents" || { echo "package: $f missing"; exit 1; }
done
echo "package: $(ls colmira3v42_*.deb) ok"
cd ..
scripts/fuzz.sh 15
