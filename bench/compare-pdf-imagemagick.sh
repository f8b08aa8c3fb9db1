#!/usr/bin/env bash
# Times the PDF export against ImageMagick on the same files in the same run: COUNT BMP
# files of 1920 x 1080 (the synthetic photo of pixels_synthetic.h) as session images, made
# into one PDF by the export (ocelot's step, timed inside ocelot_pdf_export_bench.exe: the
# "pdf<n>.bmp" files and "temppdf.txt" of the working folder; then inkwell.exe under Wine,
# from its start to the finished file, the moment the complete file is renamed into place;
# inkwell's one-second wait before it ends is not counted) and by `convert *.bmp -compress
# jpeg -quality 90 out.pdf`, one thread. Wall-clock, best of RUNS, and both files' sizes.
#
#   bench/compare-pdf-imagemagick.sh        # builds inkwell in build/win32
#   COUNT=50 RUNS=3 bench/compare-pdf-imagemagick.sh
set -euo pipefail

cd "$(dirname "$0")/.."
WIN_DIR=${WIN_DIR:-build/win32}
COUNT=${COUNT:-50}
RUNS=${RUNS:-3}
command -v convert >/dev/null || { echo "ImageMagick's convert is not installed" >&2; exit 1; }

cmake --build "$WIN_DIR" --target inkwell ocelot_batch_bench ocelot_pdf_export_bench -j2 >/dev/null
inkwell="$WIN_DIR/bin/inkwell.exe"
writer="$WIN_DIR/bin/ocelot_batch_bench.exe"
export_step="$WIN_DIR/bin/ocelot_pdf_export_bench.exe"

work=$(mktemp -d /tmp/ocelot-pdf-bench.XXXXXX)
xvfb_pid=""
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export WINEPREFIX="$work/prefix" WINEDEBUG=-all MAGICK_THREAD_LIMIT=1 HOME="$work/home"
if file "$inkwell" | grep -q 'PE32 executable'; then export WINEARCH=win32; fi
mkdir -p "$HOME"
# inkwell reads the screen's size: a display of its own.
n=120
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
export DISPLAY=":$n"
wine cmd /c exit >/dev/null 2>&1 || true  # the prefix is made before any timing
wineserver -w
# The Wine server stays up, as Windows does: no run pays for starting it.
wineserver -p
# A real documents folder (Wine links it to $HOME), whose "Ocelot" is the working folder.
docs="$WINEPREFIX/drive_c/users/$(whoami)/Documents"
if [ -L "$docs" ]; then rm -f "$docs"; mkdir -p "$docs"; fi
win_path() { local p="Z:$1"; echo "${p//\//\\}"; }
working="$docs/Ocelot"
sources="$work/sources"
wine "$writer" write "$(win_path "$sources")" "$COUNT" >/dev/null
mkdir -p "$working"
# The working folder as inkwell finds it: on drive C:, where the prefix has it.
working_c="C:\\users\\$(whoami)\\Documents\\Ocelot"

# Best time in ms of RUNS of ocelot's step: the bitmaps and the list, as the command writes them.
best_step() {
  local best="" ms
  for _ in $(seq 1 "$RUNS"); do
    rm -f "$working"/pdf*.bmp "$working/temppdf.txt"
    ms=$(wine "$export_step" "$(win_path "$sources")" "$working_c" | tr -d '\r')
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}

# Best wall-clock in ms of RUNS: inkwell from its start to the complete PDF in place.
best_inkwell() {
  local out=$1 best="" start end ms pid
  for _ in $(seq 1 "$RUNS"); do
    rm -f "$out"
    start=$(date +%s%N)
    wine "$inkwell" "$(win_path "$out")" >/dev/null 2>&1 &
    pid=$!
    until [ -f "$out" ]; do sleep 0.005; kill -0 "$pid" 2>/dev/null || break; done
    end=$(date +%s%N)
    wait "$pid" || true
    [ -f "$out" ] || { echo "inkwell wrote no PDF" >&2; exit 1; }
    ms=$(( (end - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}
# Debian's ImageMagick policy forbids its PDF coder by name; its PDF/A name is the same
# writer (plus a few lines of metadata), so the script falls back to it there.
im_target=""
convert -size 8x8 xc:white "$work/probe.pdf" 2>/dev/null || im_target="PDFA:"
best_convert() {
  local out=$1 best="" start end ms
  for _ in $(seq 1 "$RUNS"); do
    rm -f "$out"
    start=$(date +%s%N)
    convert -limit thread 1 "$sources"/pic*.bmp -compress jpeg -quality 90 "$im_target$out"
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}

step=$(best_step)
ink=$(best_inkwell "$work/ours.pdf")
ours=$((step + ink))
im=$(best_convert "$work/im.pdf")
ours_size=$(stat -c %s "$work/ours.pdf")
im_size=$(stat -c %s "$work/im.pdf")
pages=$(pdfinfo "$work/ours.pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
[ -z "$im_target" ] || echo "ImageMagick writes through its PDFA coder (the PDF one is refused by policy)"
printf '%d BMP files of 1920 x 1080 to one PDF: ImageMagick %d ms (%d bytes); ours %d ms (ocelot'"'"'s step %d + inkwell under Wine %d; %d bytes, %s pages); %.2fx faster, file %.2f of ImageMagick'"'"'s\n' \
  "$COUNT" "$im" "$im_size" "$ours" "$step" "$ink" "$ours_size" "${pages:-?}" "$(echo "$im / $ours" | bc -l)" \
  "$(echo "$ours_size / $im_size" | bc -l)"
