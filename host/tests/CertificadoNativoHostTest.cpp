#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The example with the components' settings folder beside it, and the NF-e's certificate as given
// (an empty value: none).
HostRun abre(const QJsonValue& certificado, const QJsonArray& dialogos = {})
{
    QJsonObject scenario
        = readJsonObject(QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-certificado.json"));
    QJsonObject params = scenario["params"].toObject();
    params["EDOC_PASTA_COMPONENTES"] = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-componentes");
    scenario["params"] = params;
    if (!certificado.isUndefined()) {
        QJsonObject fiscal = scenario["fiscal"].toObject();
        fiscal["certificates"] = QJsonObject { { "NFe", certificado } };
        scenario["fiscal"] = fiscal;
    }
    scenario["dialogs"] = dialogos;
    QTemporaryDir dir;
    return runHost({ "--batch", "--scenario", writeFile(dir, "s.json", QJsonDocument(scenario).toJson()),
        WORKBENCH_MODULE });
}

// The NF-e's certificate expires 49 days after the scenario's day: the database counts them for
// the warning before the form shows, and no box comes up.
TEST(CertificadoNativoHost, TheNoteOpensWithItsCertificatesDaysCounted)
{
    const HostRun run = abre(QJsonValue::Undefined);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found
        = linesInOrder(run, { "SQL: SELECT /*PRG #2691*/", "FORM TF_eDoc_Nativo (modal)", "called LibExit" });
    ASSERT_EQ(found.size(), 3) << run.out.toStdString();
    EXPECT_TRUE(found[0].contains(QLatin1String("VENCIMENTO=String '08/07/2024'"))) << found[0].toStdString();
    EXPECT_FALSE(run.out.contains("DIALOG")) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("c3rt-s3nh4")) << "the certificate password reached the transcript";
}

// Without a certificate the box names the component's failure and the form still opens; the
// password stored with the company's parameters is in no line.
TEST(CertificadoNativoHost, WithoutACertificateTheBoxShowsAndTheFormOpens)
{
    const char* texto = "Não foi possível localizar o certificado digital. Favor verifique o parâmetro "
                        "\"caminho do certificado\"!\rCertificado digital não encontrado: "
                        "/srv/certificados/frigo-paulista.pfx";
    const HostRun run = abre(QJsonValue::Null,
        QJsonArray {
            QJsonObject { { "text", QString::fromUtf8(texto) }, { "answer", "OK" }, { "kind", "error" } } });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "DIALOG error", "FORM TF_eDoc_Nativo (modal)", "FORM TF_eDoc_Nativo closed", "called LibExit" });
    ASSERT_EQ(found.size(), 4) << run.out.toStdString();
    EXPECT_TRUE(found[0].contains(QStringLiteral("caminho do certificado"))) << found[0].toStdString();
    EXPECT_TRUE(found[0].contains(QStringLiteral("Certificado digital não encontrado")))
        << found[0].toStdString();
    EXPECT_FALSE(run.out.contains("SQL: SELECT /*PRG #2691*/"));
    EXPECT_FALSE(run.out.contains("c3rt-s3nh4")) << "the certificate password reached the transcript";
}

} // namespace
