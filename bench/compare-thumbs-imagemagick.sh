#!/usr/bin/env bash
# Times the thumbnails viewer's loading against ImageMagick on the same files in the same
# run: COUNT 1920 x 1080 captures written by the capture writer, once as BMP and once as
# PNG; ours is the viewer's LoadThumbnail at High Quality, Large (Hermite to 160 x 90),
# under Wine; ImageMagick is `convert FILE -filter Hermite -resize 160x90 null:` per file,
# one thread. Both per image, over all files.
#
#   bench/compare-thumbs-imagemagick.sh            # uses build/win32 (configured before)
#   BUILD_DIR=build/win32 COUNT=255 bench/compare-thumbs-imagemagick.sh
set -euo pipefail

cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build/win32}
COUNT=${COUNT:-255}
CONVERT=${CONVERT:-convert}
command -v "$CONVERT" >/dev/null || { echo "ImageMagick's convert is not installed" >&2; exit 1; }

cmake --build "$BUILD_DIR" --target ocelot_thumbs_bench -j2 >/dev/null
bench="$BUILD_DIR/bin/ocelot_thumbs_bench.exe"

work=$(mktemp -d /tmp/ocelot-thumbs-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
if file "$bench" | grep -q 'PE32 executable'; then export WINEARCH=win32; fi
win_path() { local p="Z:$1"; echo "${p//\//\\}"; }

wine "$bench" write "$(win_path "$work/data")" "$COUNT" >/dev/null

for kind in bmp png; do
  ours=$(wine "$bench" load "$(win_path "$work/data/$kind")" | tr -d '\r')
  ours_ms=$(sed -n 's/^per image: mean \([0-9.]*\) ms.*/\1/p' <<<"$ours")
  memory=$(sed -n 's/^peak working set: .*(+\([0-9.]*\) MB)/\1/p' <<<"$ours")
  start=$(date +%s.%N)
  for f in "$work/data/$kind"/pic*."$kind"; do
    MAGICK_THREAD_LIMIT=1 "$CONVERT" "$f" -filter Hermite -resize 160x90 null:
  done
  end=$(date +%s.%N)
  im_ms=$(echo "($end - $start) * 1000 / $COUNT" | bc -l)
  printf '%s: ours %.1f ms per image, ImageMagick %.1f ms per image, %.1fx; peak memory while loading +%s MB\n' \
    "$kind" "$ours_ms" "$im_ms" "$(echo "$im_ms / $ours_ms" | bc -l)" "$memory"
done
