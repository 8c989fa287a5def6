#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

const QString kExemplo = QStringLiteral(EXAMPLES_DIR "/gerenciador-cte-envio.json");
const QString kExemploNativo = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-cte.json");

// The in-process scenario with the components' settings folder wherever the tests run.
QJsonObject cenarioNativo()
{
    QJsonObject cenario = readJsonObject(kExemploNativo);
    QJsonObject params = cenario["params"].toObject();
    params["EDOC_PASTA_COMPONENTES"] = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-componentes");
    cenario["params"] = params;
    return cenario;
}

// Each run over the manager on a port of its own, so that the tests may run at once.
HostRun roda(const QJsonObject& cenario, const char* porta = "19240")
{
    QTemporaryDir dir;
    QByteArray texto = QJsonDocument(cenario).toJson();
    texto.replace("19240", porta);
    return runHost({ "--batch", "--scenario", writeFile(dir, "s.json", texto), WORKBENCH_MODULE });
}

// The scenario with the CT-e listed, the forms and dialogs given and the form opened once.
HostRun abre(const QString& chaves, const QJsonArray& formularios, const QJsonArray& dialogos,
    QJsonObject cenario = readJsonObject(kExemplo), const char* porta = "19240")
{
    QJsonObject params = cenario["params"].toObject();
    params["EDOC_CHAVES"] = chaves;
    cenario["params"] = params;
    cenario["forms"] = formularios;
    cenario["dialogs"] = dialogos;
    cenario["calls"] = QJsonArray { QJsonObject { { "export", "DBSync" } },
        QJsonObject { { "export", "Ex_Gerenciador_eDoc" }, { "modal", true } },
        QJsonObject { { "export", "LibExit" } } };
    return roda(cenario, porta);
}

QJsonObject clique(const char* controle)
{
    return QJsonObject { { "action", "click" }, { "control", controle } };
}

QJsonObject escolhe(const char* controle, const QString& texto)
{
    return QJsonObject { { "action", "set" }, { "control", controle }, { "text", texto } };
}

QJsonObject dialogo(const char* tipo, const QString& texto, const char* resposta)
{
    return QJsonObject { { "kind", tipo }, { "text", texto }, { "answer", resposta } };
}

void semSenhas(const HostRun& run)
{
    EXPECT_FALSE(run.out.contains("m4n&ger"));
    EXPECT_FALSE(run.out.contains("TF_Erro"));
}

// Layout 4.00 over the manager: the first opening sends four CT-e (authorised at once; rejected,
// denied and out of time, left in processing), the second resolves the three left: the rejected
// one discarded and back in typing, the denied one posted as denied, the late one authorised.
TEST(GerenciadorCTeEnvioHost, SendThenResolveOverTheManager)
{
    const QByteArray antes = qgetenv("NORVA_EDOC_TIMEOUT");
    qputenv("NORVA_EDOC_TIMEOUT", "1");
    const HostRun run = runHost({ "--batch", "--scenario", kExemplo, WORKBENCH_MODULE });
    if (antes.isNull())
        qunsetenv("NORVA_EDOC_TIMEOUT");
    else
        qputenv("NORVA_EDOC_TIMEOUT", antes);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDoc (modal)", "HTTP MANAGER: GET /ManagerAPIWeb/cte/modo?GetConfig=1",
            "SQL: BEGIN /*PRG #2612*/", "HTTP MANAGER: POST /ManagerAPIWeb/cte/envia",
            "HTTP MANAGER: GET /ManagerAPIWeb/cte/consulta?limite=1", "SQL: UPDATE /*PRG #2672*/",
            "SQL: BEGIN /*PRG #2613*/", "HTTP MANAGER: POST /ManagerAPIWeb/cte/envia",
            "HTTP MANAGER: POST /ManagerAPIWeb/cte/envia", "HTTP MANAGER: POST /ManagerAPIWeb/cte/envia",
            "HTTP MANAGER: -> (after 3000 ms)", "FORM TF_eDoc closed: Cancel", "FORM TF_eDoc (modal)",
            "HTTP MANAGER: POST /ManagerAPIWeb/cte/descarta", "SQL: BEGIN /*PRG #2611*/",
            "SQL: BEGIN /*PRG #2614*/", "SQL: BEGIN /*PRG #2613*/", "FORM TF_eDoc closed: Cancel",
            "called LibExit" });
    ASSERT_EQ(found.size(), 19) << run.out.toStdString();
    EXPECT_TRUE(found[6].contains("ID_CTE=Float 8201")) << found[6].toStdString();
    EXPECT_TRUE(found[14].contains("ID_CTE=Float 8202")) << found[14].toStdString();
    EXPECT_TRUE(found[15].contains("CANCELAR_CTE(:ID_CTE, SYSDATE, 'G')")) << found[15].toStdString();
    EXPECT_TRUE(found[15].contains("ID_CTE=Float 8203")) << found[15].toStdString();
    EXPECT_TRUE(found[16].contains("ID_CTE=Float 8204")) << found[16].toStdString();
    // No resolve request for what the consult already tells.
    EXPECT_EQ(lines(run.out).filter("/ManagerAPIWeb/cte/resolve").size(), 0);
    semSenhas(run);
}

// FS-DA: the mode changed at the manager (no status refresh), the motive chosen, the CT-e sent with
// mode 5, the server's date and time and the motive recorded.
TEST(GerenciadorCTeEnvioHost, ContingencySendRecordsTheDateTimeAndMotive)
{
    const HostRun run = abre(QStringLiteral("8205"),
        { QJsonObject { { "class", "TF_eDoc" },
            { "actions",
                QJsonArray { escolhe("comboModo", "FS-DA"),
                    escolhe("ComboBoxMotivoContingencia", "Falha na SEFAZ"), clique("btnEnvia") } },
            { "result", "Cancel" } } },
        { dialogo("confirmation", "Deseja realmente mudar o Modo de Transmissão?", "Yes"),
            dialogo("information",
                "Modo de Emissão alterado com sucesso para Contingência FS-DA\nInforme o Motivo da "
                "Contingência.",
                "OK") },
        readJsonObject(kExemplo), "19241");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "HTTP MANAGER: GET /ManagerAPIWeb/cte/modo?Modo=FSDA", "SQL: BEGIN /*PRG #2671*/",
            "HTTP MANAGER: POST /ManagerAPIWeb/cte/envia", "FORM TF_eDoc closed: Cancel" });
    ASSERT_EQ(found.size(), 4) << run.out.toStdString();
    EXPECT_TRUE(found[1].contains("FORMA_EMISSAO=Integer 5")) << found[1].toStdString();
    EXPECT_TRUE(found[1].contains("2024-05-20T10:15:42")) << found[1].toStdString();
    EXPECT_TRUE(found[1].contains("'Falha na SEFAZ'")) << found[1].toStdString();
    EXPECT_EQ(lines(run.out).filter("/ManagerAPIWeb/cte/status").size(), 0);
    semSenhas(run);
}

// Two authorised CT-e cancelled: the first registered (posted, 135, cancelled with its XML), the
// second refused with 573 (the error dialog, rolled back).
TEST(GerenciadorCTeEnvioHost, CancellationRegisteredAndRefused)
{
    const QJsonObject justificativa { { "class", "TF_eDocCancelamento" },
        { "actions",
            QJsonArray { escolhe("MemoJustificativaCancelamento", "Frete lançado em duplicidade"),
                clique("B_OK") } } };
    const HostRun run = abre(QStringLiteral("8206,8207"),
        { QJsonObject { { "class", "TF_eDoc" }, { "actions", QJsonArray { clique("btnCancela") } },
              { "result", "Cancel" } },
            justificativa },
        { dialogo("confirmation", "Deseja realmente Cancelar esta(s) CTe(s)?", "Yes"),
            dialogo("error",
                "Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em vermelho "
                "no "
                "campo \"Progresso\" !",
                "OK") },
        readJsonObject(kExemplo), "19242");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDocCancelamento (modal)", "SQL: BEGIN /*PRG #2617*/",
            "HTTP MANAGER: POST /ManagerAPIWeb/cte/cancela", "SQL: UPDATE /*PRG #2674*/", "COMMIT",
            "SQL: BEGIN /*PRG #2616*/", "SQL: BEGIN /*PRG #2617*/",
            "HTTP MANAGER: POST /ManagerAPIWeb/cte/cancela", "HTTP MANAGER: -> 200 0|573|", "ROLLBACK",
            "FORM TF_eDoc closed: Cancel" });
    ASSERT_EQ(found.size(), 11) << run.out.toStdString();
    EXPECT_TRUE(found[2].contains("Justificativa=Frete+lan%C3%A7ado+em+duplicidade&fuso=-03%3A00"))
        << found[2].toStdString();
    EXPECT_TRUE(found[5].contains("</procEventoCTe>")) << found[5].toStdString();
    semSenhas(run);
}

// In process, layout 4.00 through the CT-e component (company 3): 400 authorised with the
// component's "-cte.xml" stored, 401 rejected (225) left in processing, 402 denied at once, 403's
// send failing, which ends the send; the second opening resolves 401 (unknown to the authority:
// back into typing) and 403 (authorised) by consulting alone.
TEST(GerenciadorCTeEnvioHost, InProcessSendThenResolveThroughTheComponent)
{
    const HostRun run = roda(cenarioNativo());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDoc_Nativo (modal)", "FISCAL CTe#1.GerarXMLporTX2", "FISCAL CTe#1.AssinarCT",
            "FISCAL CTe#1.EnviarCTSincrono", "SQL: UPDATE /*PRG #2672*/", "SQL: BEGIN /*PRG #2613*/",
            "FISCAL CTe#1.EnviarCTSincrono key=35240511222333000343570010000004010000000401 → 225",
            "FISCAL CTe#1.EnviarCTSincrono key=35240511222333000343570010000004020000000402 → 301",
            "SQL: BEGIN /*PRG #2614*/",
            "FISCAL CTe#1.EnviarCTSincrono key=35240511222333000343570010000004030000000403 → error",
            "FORM TF_eDoc_Nativo closed: Cancel", "FORM TF_eDoc_Nativo (modal)",
            "FISCAL CTe#2.ConsultarCT key=35240511222333000343570010000004010000000401",
            "SQL: BEGIN /*PRG #2611*/",
            "FISCAL CTe#2.ConsultarCT key=35240511222333000343570010000004030000000403 → 100",
            "SQL: BEGIN /*PRG #2613*/", "FORM TF_eDoc_Nativo closed: Cancel", "called LibExit" });
    ASSERT_EQ(found.size(), 18) << run.out.toStdString();
    EXPECT_TRUE(found[4].contains("ID_CTE=Float 8201")) << found[4].toStdString();
    EXPECT_TRUE(found[13].contains("ID_CTE=Float 8202")) << found[13].toStdString();
    // Nothing went to a manager server, and the certificate's password never shows.
    EXPECT_EQ(lines(run.out).filter("HTTP MANAGER").size(), 0);
    EXPECT_FALSE(run.out.contains("c3rt-s3nh4"));
    semSenhas(run);
}

// In process: the FS-DA mode set on the component and the CT-e sent with its motive; two
// cancellations, 405 registered (committed, cancelled with the event's XML) and 406 refused with
// 219 (rolled back, its motive in red, no error dialog).
TEST(GerenciadorCTeEnvioHost, InProcessContingencyAndCancellation)
{
    const HostRun contingencia = abre(QStringLiteral("8205"),
        { QJsonObject { { "class", "TF_eDoc_Nativo" },
            { "actions",
                QJsonArray { escolhe("comboModo", "FS-DA"),
                    escolhe("ComboBoxMotivoContingencia", "Falha na SEFAZ"), clique("btnEnvia") } },
            { "result", "Cancel" } } },
        { dialogo("confirmation", "Deseja realmente mudar o Modo de Transmissão?", "Yes"),
            dialogo("information",
                "Modo de Emissão alterado com sucesso para Contingência FS-DA\nInforme o Motivo da "
                "Contingência.",
                "OK") },
        cenarioNativo());
    ASSERT_EQ(contingencia.exitCode, 0) << contingencia.err.toStdString() << contingencia.out.toStdString();
    const QStringList envio = linesInOrder(contingencia,
        { "DIALOG information \"Informação\": Modo de Emissão alterado com sucesso para Contingência FS-DA",
            "SQL: BEGIN /*PRG #2671*/", "FISCAL CTe#1.EnviarCTSincrono" });
    ASSERT_EQ(envio.size(), 3) << contingencia.out.toStdString();
    EXPECT_TRUE(envio[1].contains("FORMA_EMISSAO=Integer 5")) << envio[1].toStdString();
    EXPECT_TRUE(envio[1].contains("2024-05-20T10:15:42")) << envio[1].toStdString();

    const QJsonObject justificativa { { "class", "TF_eDocNFeCancelamento" },
        { "actions",
            QJsonArray { escolhe("MemoJustificativaCancelamento", "Frete lançado em duplicidade"),
                clique("B_OK") } } };
    const HostRun run = abre(QStringLiteral("8206,8207"),
        { QJsonObject { { "class", "TF_eDoc_Nativo" }, { "actions", QJsonArray { clique("btnCancela") } },
              { "result", "Cancel" } },
            justificativa },
        { dialogo("confirmation", "Deseja realmente Cancelar esta(s) CTe(s)?", "Yes") }, cenarioNativo());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "SQL: BEGIN /*PRG #2617*/", "FISCAL CTe#1.CancelarCTEvento", "SQL: UPDATE /*PRG #2675*/", "COMMIT",
            "SQL: BEGIN /*PRG #2678*/", "SQL: BEGIN /*PRG #2617*/", "FISCAL CTe#1.CancelarCTEvento",
            "ROLLBACK", "FORM TF_eDoc_Nativo closed: Cancel" });
    ASSERT_EQ(found.size(), 9) << run.out.toStdString();
    EXPECT_TRUE(found[6].contains("→ 219")) << found[6].toStdString();
    EXPECT_EQ(lines(run.out).filter("DIALOG error").size(), 0);
    semSenhas(run);
}

} // namespace
