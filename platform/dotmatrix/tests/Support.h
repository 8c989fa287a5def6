/*
 * Test helpers that load golden texts and stand in for the setup and preview hosts, giving a
 * preset answer and recording what they were asked.
 */
#pragma once

#include <functional>

#include <QFile>
#include <QString>

#include "platform/dotmatrix/Output.h"

namespace dotmatrix::fakes {

inline QString readGolden(const QString& name)
{
    QFile file(QStringLiteral(NORVA_TEST_DATA "/") + name);
    // An unreadable golden yields a marker text, so a comparison fails showing the name instead of
    // comparing with an empty text.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing golden %1>").arg(name);
    return QString::fromUtf8(file.readAll());
}

class ScriptedSetup : public SetupHost {
public:
    bool answer;
    int asked = 0;

    explicit ScriptedSetup(bool answer)
        : answer(answer)
    {
    }
    bool setup(Printer&) override
    {
        ++asked;
        return answer;
    }
};

class ScriptedPreview : public PreviewHost {
public:
    bool print;
    std::vector<QString> shown;

    explicit ScriptedPreview(bool print)
        : print(print)
    {
    }
    bool preview(const Document& document) override
    {
        shown.push_back(dumpDocument(document));
        return print;
    }
};

} // namespace dotmatrix::fakes
