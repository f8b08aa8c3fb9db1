// The PDF through libharu. libharu reports an error by calling our handler and returning a
// status (or a null handle); the handler only notes it, and the document carries on after
// HPDF_ResetError.
#include "inkwell/pdf_document.h"

#include <hpdf.h>

#include "common/error.h"
#include "inkwell/file_commit.h"

namespace ocelot::inkwell {
namespace {

void NoteError(HPDF_STATUS, HPDF_STATUS, void*) {}

HPDF_Doc Doc(void* doc) { return static_cast<HPDF_Doc>(doc); }

HPDF_REAL Points(double inches) { return static_cast<HPDF_REAL>(inches * kPointsPerInch); }

}  // namespace

PdfDocument::PdfDocument() : doc_(HPDF_New(NoteError, nullptr)) {
  if (!doc_) throw Error("The PDF writer could not start");
  HPDF_SetInfoAttr(Doc(doc_), HPDF_INFO_CREATOR, "inkwell");
}

PdfDocument::~PdfDocument() { HPDF_Free(Doc(doc_)); }

bool PdfDocument::AddPage(SizeInches page, const PagePicture& picture, SizeInches drawn) {
  const HPDF_Doc pdf = Doc(doc_);
  const HPDF_Image image =
      HPDF_LoadJpegImageFromMem(pdf, picture.jpeg.data(), static_cast<HPDF_UINT>(picture.jpeg.size()));
  if (!image) {
    HPDF_ResetError(pdf);
    return false;
  }
  const HPDF_Page p = HPDF_AddPage(pdf);
  if (!p) {
    HPDF_ResetError(pdf);
    return false;
  }
  const HPDF_REAL height = Points(page.height);
  const bool drawn_ok = HPDF_Page_SetWidth(p, Points(page.width)) == HPDF_OK &&
                        HPDF_Page_SetHeight(p, height) == HPDF_OK &&
                        HPDF_Page_DrawImage(p, image, 0, height - Points(drawn.height), Points(drawn.width),
                                            Points(drawn.height)) == HPDF_OK;
  if (!drawn_ok) HPDF_ResetError(pdf);
  // A page once added stays in the document; a failed drawing leaves it blank, counted.
  ++pages_;
  return drawn_ok;
}

void PdfDocument::SaveTo(const std::string& path) {
  const HPDF_Doc pdf = Doc(doc_);
  if (HPDF_SaveToFile(pdf, OpenablePath(path).c_str()) != HPDF_OK) {
    HPDF_ResetError(pdf);
    throw Error("Cannot write file \"" + path + "\"");
  }
}

}  // namespace ocelot::inkwell
