// The PDF writer of papers as a part the kalvora command loads for --pdf.
#include "app/program_parts.h"
#include "papers/print/pdf_export.h"
#include "records/report_print.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT const kalvora::PdfWriters* kalvora_pdf_writers()
{
    static_assert(std::is_same_v<decltype(&kalvora_pdf_writers), kalvora::PdfEntry>);
    static constexpr kalvora::PdfWriters writers{&kalvora::print::writeClassDocumentPdf,
                                                 &kalvora::records::writeReportPdf};
    return &writers;
}
