// The editor's preview recomputes on 1920 x 1080, one benchmark per dialog mode
// (BM_Preview/<mode>); bench/compare-previews-imagemagick.sh sets them against ImageMagick.
#include <benchmark/benchmark.h>

#include <string>

#include "pixels_synthetic.h"
#include "preview_modes.h"

namespace {

using ocelot::imaging::Image;

const Image& Editor() {
  static const Image image = ocelot::bench::SyntheticPhoto(1920, 1080);
  return image;
}

void BM_Preview(benchmark::State& state, ocelot::bench::PreviewRecompute run) {
  Image preview;
  for (auto _ : state) {
    run(Editor(), preview);
    benchmark::DoNotOptimize(preview.Pixels().data());
    benchmark::ClobberMemory();
  }
}

const bool kRegistered = [] {
  for (const auto& mode : ocelot::bench::kPreviewModes)
    benchmark::RegisterBenchmark((std::string("BM_Preview/") + mode.name).c_str(), BM_Preview, mode.run)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
