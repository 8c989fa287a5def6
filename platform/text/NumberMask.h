#pragma once

// A picture mask of formatFloat compiled once, for callers that format many values with one mask.

#include <memory>
#include <string>

#include <QString>

#include "platform/text/Format.h"

namespace text {

// Kept by the caller and applied without parsing the mask again. The format that writes into a
// text of the caller's reuses that text's storage: a text kept for the purpose allocates nothing
// once it has grown to fit.
class NumberMask {
public:
    explicit NumberMask(const QString& mask = QString());

    const QString& mask() const;
    // formatFloat(mask(), value, settings).
    QString format(double value, const FormatSettings& settings = formatSettings()) const;
    void format(double value, QString& out, const FormatSettings& settings = formatSettings()) const;

    struct Compiled;

private:
    friend QString formatDecimalDigits(const QString& mask, bool negative, const std::string& digits,
        int point, const QString& general, const FormatSettings& settings);
    std::shared_ptr<const Compiled> m_compiled;
};

} // namespace text
