// The files of a PDF export: each selected session image as the bitmap "pdf<position>.bmp"
// of the working folder, and the list "temppdf.txt" naming them, as inkwell reads them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ocelot::output {

struct PdfExportSource {
  std::size_t position;  // in the session list
  std::string path;      // the image's file
};

struct PdfExportFiles {
  std::vector<std::string> listed;          // the bitmaps written, in list order
  std::vector<std::size_t> left_out;        // indexes into the sources: missing or unreadable
  std::size_t last_exported = static_cast<std::size_t>(-1);  // index of the last one listed
};

// Writes the bitmaps and, when at least one was written, the list. A missing or unreadable
// file makes no page (never another picture in its place). A plain 24-bit BMP, which is
// already what the list asks for, is copied as it is instead of being decoded and written
// again. Throws Error when a bitmap or the list cannot be written.
PdfExportFiles WritePdfExportFiles(const std::vector<PdfExportSource>& sources, const std::string& working_folder);

}  // namespace ocelot::output
