// Writes the benchmarks' synthetic photo (pixels_synthetic.h) as a binary PPM, so that
// ImageMagick is timed on the very image our benchmarks use.
//   ocelot_write_synthetic_photo FILE [WIDTH HEIGHT]
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "../pixels_synthetic.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: %s FILE [WIDTH HEIGHT]\n", argv[0]);
    return 2;
  }
  const int w = argc == 4 ? std::atoi(argv[2]) : 1920;
  const int h = argc == 4 ? std::atoi(argv[3]) : 1080;
  const auto image = ocelot::bench::SyntheticPhoto(w, h);
  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(f, "P6\n%d %d\n255\n", w, h);
  std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* p = image.Row(y);
    for (int x = 0; x < w; ++x) {  // ours are blue, green, red; PPM wants red, green, blue
      row[3 * x] = p[3 * x + 2];
      row[3 * x + 1] = p[3 * x + 1];
      row[3 * x + 2] = p[3 * x];
    }
    std::fwrite(row.data(), 1, row.size(), f);
  }
  return std::fclose(f) == 0 ? 0 : 1;
}
