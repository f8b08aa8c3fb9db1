// Times the first half of a PDF export, the part ocelot does before it starts inkwell:
// every image of a folder written as its "pdf<position>.bmp" and listed in "temppdf.txt"
// (WritePdfExportFiles, as the export command runs it). bench/compare-pdf-imagemagick.sh
// adds inkwell's time to it.
//   ocelot_pdf_export_bench SOURCE_FOLDER WORKING_FOLDER   prints the milliseconds taken
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "output/pdf_export_files.h"

using namespace ocelot;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOURCE_FOLDER WORKING_FOLDER\n", argv[0]);
    return 2;
  }
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
    if (entry.path().extension() == ".bmp" && entry.path().filename().string().rfind("pic", 0) == 0)
      paths.push_back(entry.path().string());
  std::sort(paths.begin(), paths.end());
  std::vector<output::PdfExportSource> sources;
  for (std::size_t i = 0; i < paths.size(); ++i) sources.push_back({i, paths[i]});

  const auto start = std::chrono::steady_clock::now();
  const output::PdfExportFiles files = output::WritePdfExportFiles(sources, argv[2]);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  if (files.listed.size() != sources.size()) {
    std::fprintf(stderr, "%zu of %zu images were left out\n", sources.size() - files.listed.size(), sources.size());
    return 1;
  }
  std::printf("%lld\n", static_cast<long long>(ms.count()));
  return 0;
}
