/*
 * Picks one of two writers when the document is made and counts its pages; every later call of
 * PdfDocument goes to that writer.
 */
#include "print/pdf_document.h"

#include "print/shaped_text_writer.h"
#include "print/standard_font_writer.h"

namespace proviantor::layout {

namespace {

std::unique_ptr<PdfWriter> writer_for(TextFonts fonts) {
    if (fonts == TextFonts::Shaped) return std::make_unique<ShapedTextWriter>();
    return std::make_unique<StandardFontWriter>();
}

}  // namespace

PdfDocument::PdfDocument(TextFonts fonts) : fonts_(fonts), writer_(writer_for(fonts)) {}

PdfDocument::~PdfDocument() = default;

int PdfDocument::add_page(double width, double height) {
    writer_->add_page(width, height);
    // Pre-increment, so the first page returns 1.
    return ++pages_;
}

}  // namespace proviantor::layout
