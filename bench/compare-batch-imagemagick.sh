#!/usr/bin/env bash
# Times batch conversion against ImageMagick's mogrify on the same files in the same run:
# COUNT 1920 x 1080 BMP files (the synthetic photo of pixels_synthetic.h) converted to PNG
# and to JPEG at quality 100, by our converter natively and under Wine (RunBatch over
# BatchConverter, what the dialog runs) and by `mogrify -format png` / `mogrify -format jpg
# -quality 100`, one thread. Wall-clock of the whole command, best of RUNS; ours also as
# its own timing inside the program (without the start of the process or of Wine).
#
#   bench/compare-batch-imagemagick.sh        # builds build/native-release and build/win32
#   COUNT=100 RUNS=3 bench/compare-batch-imagemagick.sh
set -euo pipefail

cd "$(dirname "$0")/.."
NATIVE_DIR=${NATIVE_DIR:-build/native-release}
WIN_DIR=${WIN_DIR:-build/win32}
COUNT=${COUNT:-100}
RUNS=${RUNS:-3}
command -v mogrify >/dev/null || { echo "ImageMagick's mogrify is not installed" >&2; exit 1; }

# GCC 12 at -O3 warns falsely in a standard header used by the output layer.
[ -f "$NATIVE_DIR/CMakeCache.txt" ] || cmake --preset native-release -DCMAKE_CXX_FLAGS=-Wno-error=restrict >/dev/null
cmake --build "$NATIVE_DIR" --target ocelot_batch_bench -j2 >/dev/null
cmake --build "$WIN_DIR" --target ocelot_batch_bench -j2 >/dev/null
native="$NATIVE_DIR/bin/ocelot_batch_bench"
windows="$WIN_DIR/bin/ocelot_batch_bench.exe"

work=$(mktemp -d /tmp/ocelot-batch-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEDEBUG=-all MAGICK_THREAD_LIMIT=1
if file "$windows" | grep -q 'PE32 executable'; then export WINEARCH=win32; fi
win_path() { local p="Z:$1"; echo "${p//\//\\}"; }
wine cmd /c exit >/dev/null 2>&1 || true  # the prefix is made before any timing

"$native" write "$work/bmp" "$COUNT" >/dev/null

# Runs a command RUNS times into a fresh folder; prints the best wall-clock in ms.
best_of() {
  local out=$1; shift
  local best="" start end ms
  for _ in $(seq 1 "$RUNS"); do
    rm -rf "$out"; mkdir -p "$out"
    start=$(date +%s%N); "$@" >/dev/null; end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}
inside_ms() { "$@" | tr -d '\r' | sed -n 's/.* in \([0-9]*\) ms.*/\1/p'; }

for fmt in png jpg; do
  upper=.${fmt^^}
  quality=(); [ "$fmt" = jpg ] && quality=(-quality 100)
  im=$(best_of "$work/im" mogrify -limit thread 1 -path "$work/im" -format "$fmt" "${quality[@]}" "$work/bmp"/*.bmp)
  ours=$(best_of "$work/ours" "$native" convert "$work/bmp" "$upper" "$work/ours")
  ours_in=$(rm -rf "$work/ours"; inside_ms "$native" convert "$work/bmp" "$upper" "$work/ours")
  ours_size=$(du -sm "$work/ours" | cut -f1)
  wine_ms=$(best_of "$work/wine" wine "$windows" convert "$(win_path "$work/bmp")" "$upper" "$(win_path "$work/wine")")
  wine_in=$(rm -rf "$work/wine"; inside_ms wine "$windows" convert "$(win_path "$work/bmp")" "$upper" "$(win_path "$work/wine")")
  rm -rf "$work/im"; mkdir -p "$work/im"
  mogrify -limit thread 1 -path "$work/im" -format "$fmt" "${quality[@]}" "$work/bmp"/*.bmp
  im_size=$(du -sm "$work/im" | cut -f1)
  printf '%s, %d files: ImageMagick %d ms (%d MB); ours native %d ms (inside %d ms, %d MB), %.1fx; ours under Wine %d ms (inside %d ms), %.1fx\n' \
    "$upper" "$COUNT" "$im" "$im_size" "$ours" "$ours_in" "$ours_size" "$(echo "$im / $ours" | bc -l)" \
    "$wine_ms" "$wine_in" "$(echo "$im / $wine_ms" | bc -l)"
done
