#pragma once

// The captions and fields the receipt reports are drawn with: 9-point text, 4.5 mm high.

#include <QString>

#include "platform/report/Report.h"

namespace recibos {

inline report::Element& rotulo(report::Band& b, const QString& nome, const QString& caption, double x,
    double y, double w, bool negrito = false)
{
    auto& e = b.add(report::ElementKind::Label, nome, x, y, w, 4.5);
    e.caption = caption;
    e.font.size = 9;
    e.font.bold = negrito;
    return e;
}

inline report::Element& campo(report::Band& b, const QString& nome, const char* pipeline, const char* field,
    double x, double y, double w)
{
    auto& e = b.add(report::ElementKind::DataText, nome, x, y, w, 4.5);
    e.pipelineName = QString::fromLatin1(pipeline);
    e.field = QString::fromUtf8(field);
    e.font.size = 9;
    return e;
}

} // namespace recibos
