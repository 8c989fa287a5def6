#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

const QString kExemplo = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-mdfe.json");
const QString kChave401 = QStringLiteral("35241211222333000343580010000004011000004018");

// The scenario with the components' settings folder wherever the tests run and the XML export into
// a folder of the test's own.
HostRun roda(const QTemporaryDir& pasta)
{
    QJsonObject cenario = readJsonObject(kExemplo);
    QJsonObject params = cenario["params"].toObject();
    params["EDOC_PASTA_COMPONENTES"] = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-componentes");
    cenario["params"] = params;
    QJsonArray dialogos = cenario["dialogs"].toArray();
    for (qsizetype i = 0; i < dialogos.size(); ++i) {
        QJsonObject d = dialogos[i].toObject();
        if (d["kind"].toString() == u"folder") {
            d["path"] = pasta.path();
            dialogos[i] = d;
        }
    }
    cenario["dialogs"] = dialogos;
    return runHost({ "--batch", "--scenario", writeFile(pasta, "s.json", QJsonDocument(cenario).toJson()),
        WORKBENCH_MODULE });
}

// Company 3's manifests through the MDF-e component: 401 authorised (its "-mdfe.xml" stored and
// mailed to both addresses), 402 rejected and 403 denied in one send under one batch; 404 out of
// reach, left in processing; the resolve sends 402 back into typing and finds 404 authorised; 405
// sent in contingency with its motive; then the preview, the XML export, the e-mail again and the
// observation of the typing 402. No password shows.
TEST(GerenciadorNativoMDFeHost, SendResolveContingencyAndTheOperationsOfTheTab)
{
    QTemporaryDir pasta;
    const HostRun run = roda(pasta);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QString k = QStringLiteral("FISCAL MDFe#1.");
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDoc_Nativo (modal)", k + "ConverterTx2ParaXml key=" + kChave401, k + "AssinarMDFe",
            k + "EnviarMDFeSincrono key=" + kChave401 + " → 100", "SQL: BEGIN /*PRG #3352*/",
            "SQL: BEGIN /*PRG #2943*/",
            k + "EnviarMDFeSincrono key=35241211222333000343580010000004021000004023 → 225",
            k + "EnviarMDFeSincrono key=35241211222333000343580010000004031000004039 → 301",
            "SQL: BEGIN /*PRG #2942*/", k + "EnviaEmailXMLMDFe to=compras@mercadocentral.com.br",
            k + "EnviaEmailXMLMDFe to=fiscal@frigopaulista.com.br",
            k + "EnviarMDFeSincrono key=35241211222333000343580010000004041000004044 → error",
            k + "ConsultarMDFe key=35241211222333000343580010000004021000004023 → 217",
            "SQL: BEGIN /*PRG #2941*/",
            k + "ConsultarMDFe key=35241211222333000343580010000004041000004044 → 100",
            "SQL: BEGIN /*PRG #2943*/",
            "DIALOG information \"Informação\": Modo de Emissão alterado com sucesso para Contingência",
            "SQL: BEGIN /*PRG #2937*/",
            k + "EnviarMDFeSincrono key=35241211222333000343580010000004051000004050 → 100",
            k + "ExportarMDFe key=" + kChave401, "SHELL open", "DIALOG warning \"Aviso\": Os Documentos 402",
            "DIALOG folder", k + "EnviaEmailXMLMDFe to=compras@mercadocentral.com.br",
            "FORM TF_eDocObservacao (modal)", "SQL: UPDATE NORVA_FIS.MDFE SET INFORMACAO_COMPLEMENTAR",
            "FORM TF_eDoc_Nativo closed: Cancel", "called LibExit" });
    ASSERT_EQ(found.size(), 28);
    // One batch for the first send; the contingency's date and motive kept on 405.
    EXPECT_EQ(lines(run.out).filter("sq_mdfe_numero_lote").size(), 3);
    EXPECT_TRUE(found[17].contains("FORMA_EMISSAO=Integer 2")) << found[17].toStdString();
    EXPECT_TRUE(found[17].contains("CONTINGENCIA_JUSTIFICATIVA=String 'Sem internet'"))
        << found[17].toStdString();
    EXPECT_TRUE(found[20].contains(QRegularExpression("/MDFe\\d{14}\\.pdf"))) << found[20].toStdString();
    EXPECT_TRUE(found[25].contains("Carga lacrada na doca 2")) << found[25].toStdString();
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(kChave401 + ".xml")));
    // The manager is asked for the further driver alone.
    EXPECT_EQ(lines(run.out).filter("HTTP MANAGER: POST").size(),
        lines(run.out).filter("HTTP MANAGER: POST /ManagerAPIWeb/mdfe/inccond").size());
    EXPECT_FALSE(run.out.contains("m41l-s3nh4"));
    EXPECT_FALSE(run.out.contains("c3rt-s3nh4"));
    EXPECT_FALSE(run.out.contains("TF_Erro"));
}

// The events of the authorised manifests: 401 cancelled through the dialog (135, the cancellation
// written and committed), 404's cancellation refused (218, rolled back, left in processing) and
// brought back by "Resolve"; a further driver of 404 at the manager, the name holding "&" and "="
// encoded as one field and the event at the state's offset; 405 closed, "E" set once the consult
// answers 132.
TEST(GerenciadorNativoMDFeHost, CancelRefuseResolveDriverAndClose)
{
    QTemporaryDir pasta;
    const HostRun run = roda(pasta);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QString k = QStringLiteral("FISCAL MDFe#1.");
    const QString k404 = QStringLiteral("35241211222333000343580010000004041000004044");
    const QStringList found = linesInOrder(run,
        { "DIALOG confirmation \"Confirmação\": Deseja realmente Cancelar esta(s) MDFe(s)? -> Yes",
            "FORM TF_eDocNFeCancelamento (modal)", "SQL: BEGIN /*PRG #2940*/", "START TRANSACTION",
            k + "CancelarMDFe key=" + kChave401 + " → 135", "SQL: UPDATE /*PRG #3362*/", "COMMIT",
            "FORM TF_eDocNFeCancelamento (modal)", "SQL: BEGIN /*PRG #2940*/",
            k + "CancelarMDFe key=" + k404 + " → 218", "ROLLBACK", k + "ConsultarMDFe key=" + k404 + " → 100",
            "SQL: BEGIN /*PRG #2943*/", "FORM TF_PesquisaGlobal5 (modal)",
            "HTTP MANAGER: POST /ManagerAPIWeb/mdfe/inccond", "SQL: INSERT /*PRG #2954*/", "COMMIT",
            "DIALOG confirmation \"Confirmação\": Deseja realmente Encerrar esta(s) MDFe(s)? -> Yes",
            k + "EncerrarMDFe key=35241211222333000343580010000004051000004050", "COMMIT",
            k + "ConsultarMDFe key=35241211222333000343580010000004051000004050 → 132",
            "SQL: BEGIN /*PRG #2952*/", "FORM TF_eDoc_Nativo closed: Cancel" });
    ASSERT_EQ(found.size(), 23);
    EXPECT_TRUE(found[5].contains("JUSTIFICATIVA_CANCELAMENTO=String 'Carga devolvida ao remetente'"))
        << found[5].toStdString();
    EXPECT_TRUE(found[5].contains("ID_MDFE=Float 9401")) << found[5].toStdString();
    EXPECT_TRUE(
        found[14].contains("&DHEvento=2024-12-20T10%3A00%3A00-03%3A00&"
                           "NumProtocolo=135240000000006&SequenciaEvento=1&Documento=ICO"
                           "&NomeCondutor=Jo%C3%A3o+%26+Filhos%3DTransportes&CPFCondutor=12345678909"))
        << found[14].toStdString();
    EXPECT_TRUE(found[15].contains("ID_MDFE=Float 9404")) << found[15].toStdString();
    EXPECT_TRUE(found[21].contains("ID_MDFE=Float 9405")) << found[21].toStdString();
    // The refused cancellation wrote nothing.
    EXPECT_EQ(lines(run.out).filter("PRG #3362").size(), 1);
    EXPECT_FALSE(run.out.contains("TF_Erro"));
}

} // namespace
