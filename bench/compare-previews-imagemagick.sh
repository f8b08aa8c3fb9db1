#!/usr/bin/env bash
# Times the editor's preview recomputes (bench/preview_modes.h, 1920 x 1080) against the
# nearest ImageMagick operator on the same image in the same run, one thread each: ours
# natively (Google Benchmark, Release) and, when the i686 build and Wine are there, under
# Wine; ImageMagick natively. Prints CPU times per recompute and the ratios.
#
#   bench/compare-previews-imagemagick.sh
#   RUNS=7 BUILD_DIR=build/native-release WIN_BUILD_DIR=build/win32 bench/compare-previews-imagemagick.sh
#   WIN_BUILD_DIR= bench/compare-previews-imagemagick.sh      # native only
#
# ImageMagick: `convert -limit thread 1 IMG.mpc OPERATOR null:` (MAGICK_THREAD_LIMIT=1 too),
# the image read from its memory-mapped pixel cache (MPC, nothing to decode) and the result
# discarded; its time is the command's CPU time (user + system) minus that of the same
# command without the operator, medians of RUNS. Ours is the CPU time per recompute (Google
# Benchmark's median of RUNS repetitions natively; the thread's CPU time under Wine). CPU
# times, because the machine is shared and wall times follow its load; the wall times are
# printed as well.
set -euo pipefail

cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build/native-release}
WIN_BUILD_DIR=${WIN_BUILD_DIR-build/win32}
RUNS=${RUNS:-5}
CONVERT=${CONVERT:-convert}

if ! command -v "$CONVERT" >/dev/null; then
  echo "ImageMagick's convert is not installed: skipping the comparison" >&2
  exit 0
fi

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" --target ocelot_bench ocelot_write_synthetic_photo -j2 >/dev/null

work=$(mktemp -d /tmp/ocelot-preview-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$BUILD_DIR/bench/ocelot_write_synthetic_photo" "$work/src.ppm"
"$CONVERT" "$work/src.ppm" "$work/src.mpc"

"$BUILD_DIR/bench/ocelot_bench" --benchmark_filter='BM_Preview/' --benchmark_repetitions="$RUNS" \
  --benchmark_min_time=0.05 --benchmark_report_aggregates_only=true --benchmark_format=json \
  >"$work/native.json" 2>/dev/null

: >"$work/wine.tsv"
if [[ -n $WIN_BUILD_DIR && -f $WIN_BUILD_DIR/CMakeCache.txt ]] && command -v wine >/dev/null; then
  cmake --build "$WIN_BUILD_DIR" --target ocelot_preview_bench -j2 >/dev/null
  exe="$WIN_BUILD_DIR/bin/ocelot_preview_bench.exe"
  export WINEPREFIX=${WINEPREFIX:-$work/prefix} WINEDEBUG=-all
  if file "$exe" | grep -q 'PE32 executable'; then export WINEARCH=win32; fi
  wine "$exe" "$RUNS" | tr -d '\r' >"$work/wine.tsv"
fi

python3 - "$work" "$RUNS" "$CONVERT" <<'PY'
import json, os, resource, statistics, subprocess, sys, time

work, runs, convert = sys.argv[1], int(sys.argv[2]), sys.argv[3]
src = os.path.join(work, "src.mpc")
env = dict(os.environ, MAGICK_THREAD_LIMIT="1")

# The nearest ImageMagick operator of each mode; None: no twin, ours alone.
twins = {
    "Lighten": ["-brightness-contrast", "25x0"],
    "Darken": ["-brightness-contrast", "-25x0"],
    "Contrast": ["-brightness-contrast", "0x25"],
    "Saturation": ["-modulate", "100,300"],
    "SplitBlur": ["-blur", "0x1"],
    "Noise": ["+noise", "Uniform"],
    "Mosaic": ["-scale", "39x22!", "-scale", "1920x1080!"],
    "Fisheye": ["-implode", "0.5"],
    "Fisheye (barrel)": ["-distort", "Barrel", "0.2 0.0 0.0 0.8"],
    "Smooth": ["-convolve", "1,2,1,2,35,2,1,2,1"],
    "Sharpen": ["-convolve", "-1,-2,-1,-2,37,-2,-1,-2,-1"],
    "Emboss": ["-convolve", "-1,-1,0,-1,1,1,0,1,1"],
    "Posterize": ["-posterize", "6"],
    "Solarize": ["-solarize", "20%"],
    "Wave": ["-wave", "25x628"],
}

def im(args):
    cpu, wall = [], []
    for _ in range(runs):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        subprocess.run([convert, "-limit", "thread", "1", src, *args, "null:"], env=env, check=True)
        wall.append(time.perf_counter() - start)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
    return statistics.median(cpu) * 1e3, min(wall) * 1e3

base_cpu, base_wall = im([])

native = {}
for b in json.load(open(os.path.join(work, "native.json")))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        scale = {"ms": 1.0, "us": 1e-3, "ns": 1e-6, "s": 1e3}[b["time_unit"]]
        native[b["run_name"].split("/", 1)[1]] = (b["cpu_time"] * scale, b["real_time"] * scale)
wine = {}
for line in open(os.path.join(work, "wine.tsv")):
    parts = line.split("\t")
    if len(parts) == 3 and parts[0] != "mode":
        wine[parts[0]] = (float(parts[2]), float(parts[1]))

def fmt(v):
    return f"{v:8.1f}" if v is not None else "       -"

print(f"{'mode':20} {'native':>8} {'wine':>8} {'IM net':>8} {'IM/nat':>7} {'IM/wine':>7}  "
      f"{'(wall: native':>13} {'wine':>8} {'IM)':>8}  ImageMagick operator")
for mode in native:
    keys = [k for k in twins if k == mode or k.startswith(mode + " (")] or [mode]
    for key in keys:
        n_cpu, n_wall = native[mode]
        w_cpu, w_wall = wine.get(mode, (None, None))
        args = twins.get(key)
        im_cpu = im_wall = None
        if args:
            c, w = im(args)
            im_cpu, im_wall = max(c - base_cpu, 1e-3), max(w - base_wall, 1e-3)
        r_nat = f"{im_cpu / n_cpu:6.1f}x" if im_cpu else "      -"
        r_wine = f"{im_cpu / w_cpu:6.1f}x" if im_cpu and w_cpu else "      -"
        print(f"{key:20} {fmt(n_cpu)} {fmt(w_cpu)} {fmt(im_cpu)} {r_nat} {r_wine}  "
              f"{fmt(n_wall):>13} {fmt(w_wall)} {fmt(im_wall)}  {' '.join(args) if args else '(no twin)'}")
print(f"CPU ms per recompute (ours: median of {runs}; ImageMagick: median of {runs} minus the "
      f"{base_cpu:.1f} ms of the command without operator). Wall: ours median, ImageMagick best of "
      f"{runs} minus {base_wall:.1f} ms.")
PY
