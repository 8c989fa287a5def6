#pragma once

#include <QString>

#include "platform/fiscal/Component.h"
#include "platform/report/Document.h"

namespace fiscal {

// Extracts drawn from the document's XML with the report layer: a DANFE for NF-e and NFC-e, a DACTE
// for CT-e, a DAMDFE for MDF-e and the correction letter. Each shows the issuer, the recipient, the
// access key with its Code 128C bar code and in groups of four, the items, the totals and the
// authorisation protocol, over as many pages as the items need, with the page header repeated. A
// readable extract for filing, not every legal box of the official layouts.
class ReportExtractRenderer : public ExtractRenderer {
public:
    void render(DocumentKind kind, const QString& xml, const QString& pdfFile) override;
    void renderCorrectionLetter(const QString& xml, const QString& pdfFile) override;

    // The laid-out pages. Throws ComponentError when the XML is no document of the kind.
    report::Document layout(DocumentKind kind, const QString& xml) const;
    report::Document layoutCorrectionLetter(const QString& xml) const;
};

// The key in groups of four digits, as extracts print it.
QString groupedKey(const QString& key);

} // namespace fiscal
