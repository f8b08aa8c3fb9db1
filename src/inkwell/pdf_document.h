// inkwell's PDF: one page per picture through libharu, the picture drawn from the page's
// top-left corner, written to a file of the caller's choosing (a temporary file beside the
// target, renamed over it only when complete).
#pragma once

#include <string>

#include "inkwell/page_layout.h"
#include "inkwell/page_picture.h"

namespace ocelot::inkwell {

class PdfDocument {
 public:
  // Throws Error when libharu cannot start a document.
  PdfDocument();
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // A page of the page size with the picture stretched to `drawn` at its top-left corner
  // (a picture larger than the page runs off its right and bottom edges). False when
  // libharu refuses the picture (no page is added) or the drawing (the page stays blank).
  bool AddPage(SizeInches page, const PagePicture& picture, SizeInches drawn);
  int PageCount() const { return pages_; }

  // Writes the whole document to the file. Throws Error when it cannot (the file may then
  // hold part of it).
  void SaveTo(const std::string& path);

 private:
  void* doc_ = nullptr;  // HPDF_Doc
  int pages_ = 0;
};

}  // namespace ocelot::inkwell
