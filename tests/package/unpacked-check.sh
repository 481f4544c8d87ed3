#!/usr/bin/env bash
# The desktop package from the build tree at $1: made with CPack, unpacked into a temporary root
# (not installed), every piece where the desktop looks for it, and the unpacked game checks a
# level with the assets beside it.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
(cd "$build" && cpack -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/out/cogwork_*.deb)
info=$(dpkg-deb -I "$deb")
grep -q 'Depends:.*fonts-dejavu-core' <<<"$info" || { echo "no font dependency"; exit 1; }
root=$tmp/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/cogwork usr/bin/cogwork-records usr/bin/cogwork-sounds usr/bin/cogwork-replay-server \
         usr/bin/cogwork-helpvideo usr/share/cogwork/Levels/Level1.json usr/share/cogwork/Text/LocalizationText.xml \
         usr/share/applications/cogwork.desktop usr/share/metainfo/io.cogwork.Cogwork.metainfo.xml \
         usr/share/icons/hicolor/48x48/apps/cogwork.png usr/share/icons/hicolor/512x512/apps/cogwork.png; do
  [ -e "$root/$f" ] || { echo "missing from the package: /$f"; exit 1; }
done
grep -q '^Exec=cogwork$' "$root/usr/share/applications/cogwork.desktop"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/io.cogwork.Cogwork.metainfo.xml" >/dev/null
fi
# A data folder of its own, and no way to the source tree's assets but the package's.
mkdir -p "$tmp/home"
out=$(cd "$tmp" && env -i PATH=/usr/bin:/bin HOME="$tmp/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" "$root/usr/bin/cogwork" --headless --scene PlayScene --level 1 --check)
echo "$out"
echo "$out" | grep -q '"won":true'
