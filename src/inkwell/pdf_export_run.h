// One run of inkwell: the pages of the list file "temppdf.txt" of the working folder, one
// per listed bitmap in order, written to the PDF file. The file goes to a temporary file
// beside the target first and replaces the target only when complete; with no page made,
// nothing is written and an existing file of that name stays as it was.
#pragma once

#include <string>

#include "inkwell/page_layout.h"

namespace ocelot::inkwell {

struct PdfExportRun {
  std::string pdf_path;        // the file to write
  std::string temp_path;       // in the same folder, replaced or removed by the run
  std::string working_folder;  // where "temppdf.txt" is
  double screen_width = 0;     // pixels
  double screen_height = 0;
  SizeInches page = kLetterPage;
};

struct PdfExportResult {
  int listed = 0;  // paths taken from the list
  int pages = 0;   // pages in the written PDF (0: nothing written)
};

// Listed files that are missing, unreadable or not bitmaps make no page. Throws Error
// when the PDF cannot be written (the target is then untouched and the temporary file
// removed).
PdfExportResult WritePdfFromList(const PdfExportRun& run);

}  // namespace ocelot::inkwell
