#include <QFileInfo>
#include <QRegularExpression>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

class NotasEntradaImpressaoNativo : public MainSandboxRun { };

// Company 3's own NF-e 5303 printed by the NF-e component and previewed through its DANFE; the
// consumer invoice 5304, printed through PDFs, exported with the NFC-e template, printed by the
// shell and previewed; the imported supplier NF-e 88123 rendered and opened on preview and on
// print, and its XML saved. Nothing of these goes to the manager server.
TEST_F(NotasEntradaImpressaoNativo, OwnNotesAndTheImportedDocumentArePrintedAndPreviewedByTheComponents)
{
    ASSERT_EQ(run->exitCode, 0) << run->err.toStdString() << run->out.toStdString();
    // The roads of 5303, 5304 and 88123: from the manager opened for 5303 on, what the components
    // did, what the shell was asked, the dialogs and the forms, the components' instances left out.
    const QStringList todas = lines(run->out);
    qsizetype at = 0;
    while (at < todas.size()
        && !(todas[at].startsWith(QStringLiteral("SQL: SELECT /*PRG #2101*/"))
            && todas[at].endsWith(QStringLiteral("[ID_NOTA_FISCAL=Integer 5303]"))))
        ++at;
    ASSERT_LT(at, todas.size()) << run->out.toStdString();
    QStringList passos;
    bool manager = false;
    static const QRegularExpression instancia(QStringLiteral("#\\d+\\."));
    for (const QString& l : todas.mid(at)) {
        manager = manager || l.startsWith(QStringLiteral("HTTP "));
        if (l.startsWith(QStringLiteral("FISCAL ")) && !l.contains(QStringLiteral(".StatusDoServico")))
            passos << l.section(u' ', 0, 2).replace(instancia, QStringLiteral("."));
        else if (l.startsWith(QStringLiteral("SHELL ")))
            passos << l.section(u' ', 0, 1) + u' ' + QFileInfo(l.section(u' ', 2, 2)).fileName().left(5);
        else if (l.startsWith(QStringLiteral("DIALOG ")))
            passos << l.section(u' ', 0, 1);
        else if (l.startsWith(QStringLiteral("FORM TF_eDoc_Nativo")))
            passos << l.section(u':', 0, 0);
    }
    const QString nfe = QStringLiteral("key=352405***550010000053031000053034");
    const QString nfce = QStringLiteral("key=352405***650010000053041000053042");
    const QString importada = QStringLiteral("key=35240599888777000166550010000881231000881230");
    EXPECT_EQ(passos,
        (QStringList { QStringLiteral("FORM TF_eDoc_Nativo (modal)"),
            QStringLiteral("FISCAL NFe.ImprimirDanfe ") + nfe, QStringLiteral("DIALOG information"),
            QStringLiteral("FISCAL NFe.ExportarDanfe ") + nfe, QStringLiteral("SHELL open Danfe"),
            QStringLiteral("FORM TF_eDoc_Nativo closed"), QStringLiteral("FORM TF_eDoc_Nativo (modal)"),
            QStringLiteral("FISCAL NFCe.ExportarDanfce ") + nfce, QStringLiteral("SHELL print Danfe"),
            QStringLiteral("DIALOG information"), QStringLiteral("FISCAL NFCe.ExportarDanfce ") + nfce,
            QStringLiteral("SHELL open Danfe"), QStringLiteral("FORM TF_eDoc_Nativo closed"),
            QStringLiteral("FORM TF_eDoc_Nativo (modal)"),
            QStringLiteral("FISCAL NFe.ExportarDanfe ") + importada, QStringLiteral("SHELL open Danfe"),
            QStringLiteral("FISCAL NFe.ExportarDanfe ") + importada, QStringLiteral("SHELL open Danfe"),
            QStringLiteral("DIALOG save"), QStringLiteral("FORM TF_eDoc_Nativo closed") }))
        << passos.join(u'\n').toStdString();
    // The Danfce template of the consumer invoice, and the supplier's XML saved in the run's folder.
    EXPECT_TRUE(run->out.contains(QStringLiteral("/NFe35240599888777000166550010000881231000881230.xml\"")));
    EXPECT_FALSE(manager) << "nothing asked of the manager server";
    // The company's certificate and manager passwords show nowhere.
    for (const char* senha : { "c3rt-s3nh4", "m4n&ger;1" })
        EXPECT_FALSE(run->out.contains(QString::fromLatin1(senha))) << senha;
}

} // namespace
