#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The in-process manager of company 3 through the door, on the tab and ids given, with the forms'
// actions and the dialogs' answers.
HostRun abreAba(
    const QTemporaryDir& pasta, const QJsonObject& params, const QJsonArray& forms, const QJsonArray& dialogs)
{
    QJsonObject scenario = readJsonObject(QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-romaneio.json"));
    QJsonObject p = scenario["params"].toObject();
    for (auto it = params.begin(); it != params.end(); ++it)
        p[it.key()] = it.value();
    p["EDOC_PASTA_COMPONENTES"] = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-componentes");
    scenario["params"] = p;
    scenario["forms"] = forms;
    scenario["dialogs"] = dialogs;
    return runHost(
        { "--batch", "--scenario", writeFile(pasta, "romaneio.json", QJsonDocument(scenario).toJson()),
            WORKBENCH_MODULE, "Ex_Gerenciador_eDoc=modal" });
}

QJsonObject acao(const char* tipo, const char* controle)
{
    return { { "action", tipo }, { "control", controle } };
}

// A person's tick on a row of a grid: the row, then the space bar on its tick.
void marca(QJsonArray& acoes, const char* view, const char* grade, int linha)
{
    acoes.append(QJsonObject { { "action", "row" }, { "control", view }, { "row", linha } });
    acoes.append(QJsonObject { { "action", "key" }, { "key", "Space" }, { "control", grade } });
}

QJsonObject dialogo(const QString& texto, const char* resposta)
{
    return { { "text", texto }, { "answer", resposta } };
}

// Load 950 on the in-process form: the NF-e component's status instead of a manager login, the
// load's closed manifest on the MDF-e tab; the note in typing is not sent (the load goes on behalf
// of a buyer whose sale-note key is missing), and the authorised note inside the live manifest
// 9501 is not cancelled, the warning naming its situation.
TEST(GerenciadorNativoRomaneioHost, TheLoadRefusesTheSendAndTheCancellationInsideALiveManifest)
{
    QTemporaryDir pasta;
    QJsonArray acoes { acao("click", "b_DesmarcarTodos") };
    marca(acoes, "DBTVRomaneio", "cxGridRomaneio", 1);
    acoes.append(acao("click", "btnEnvia"));
    marca(acoes, "DBTVRomaneio", "cxGridRomaneio", 1);
    marca(acoes, "DBTVRomaneio", "cxGridRomaneio", 0);
    acoes.append(acao("click", "btnCancela"));
    const QJsonObject cancelamento { { "class", "TF_eDocNFeCancelamento" },
        { "actions",
            QJsonArray { QJsonObject { { "action", "set" }, { "control", "MemoJustificativaCancelamento" },
                             { "text", QStringLiteral("Carga devolvida pelo adquirente") } },
                acao("click", "B_OK") } } };
    const HostRun run = abreAba(pasta, {},
        { QJsonObject { { "class", "TF_eDoc_Nativo" }, { "actions", acoes }, { "result", "Cancel" } },
            cancelamento },
        { dialogo(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), "Yes"),
            dialogo(
                QStringLiteral("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe "
                               "que está com a situação \"Autorizado\"!"),
                "OK") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "SQL: SELECT /*PRG #2841*/", "FISCAL NFe#1.StatusDoServico", "SQL: SELECT /*PRG #2843*/",
            "SQL: SELECT /*PRG #2844*/", "FORM TF_eDoc_Nativo (modal)",
            "SQL: INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS ) [CHAVE=Integer "
            "1, DADOS=Float 7702]",
            "SQL: SELECT /*PRG #2874*/ COUNT(*) PENDENTES",
            "SQL: INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS ) [CHAVE=Integer "
            "1, DADOS=Float 7701]",
            "DIALOG confirmation \"Confirmação\": Deseja realmente Cancelar esta(s) NFe(s)? -> Yes",
            "FORM TF_eDocNFeCancelamento (modal)", "SQL: SELECT /*PRG #2121*/",
            "DIALOG warning \"Aviso\": Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um "
            "MDFe que está com a situação \"Autorizado\"! -> OK",
            "FORM TF_eDoc_Nativo closed",
            "SQL: DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave [Chave=Integer 14]" });
    ASSERT_EQ(found.size(), 14) << run.out.toStdString();
    EXPECT_NE(found[3].indexOf(QLatin1String("SEQUENCIAL_ROMANEIO=Integer 950")), -1)
        << found[3].toStdString();
    EXPECT_NE(found[6].indexOf(QLatin1String("[SEQUENCIAL_ROMANEIO=Float 950]")), -1)
        << found[6].toStdString();
    // Neither a manager nor the authority saw anything: nothing sent, nothing cancelled.
    for (const char* nada :
        { "HTTP MANAGER", "EnviarNF", "CancelarNFeEvento", "PRG #2181", "START TRANSACTION" })
        EXPECT_FALSE(run.out.contains(QLatin1String(nada))) << nada;
}

// Trip 45's freight letters through "Documentos": the letter never printed goes out with its record
// and the one printed before through the question, kept a draft; both get their incoming invoices.
// Printed again cleared, the second letter is an official copy with one more record, and having an
// incoming invoice now, gets no other.
TEST(GerenciadorNativoRomaneioHost, TheTripsLettersPrintReprintAndGetOneIncomingInvoiceEach)
{
    QTemporaryDir pasta;
    QJsonArray acoes;
    marca(acoes, "cxGridDBTViagem", "cxGridViagem", 0);
    marca(acoes, "cxGridDBTViagem", "cxGridViagem", 1);
    acoes.append(acao("click", "btnDocumentos"));
    marca(acoes, "cxGridDBTViagem", "cxGridViagem", 0);
    acoes.append(acao("click", "btnDocumentos"));
    const QJsonObject documentos { { "class", "TF_eDocImpressaoDocumentos" },
        { "actions", QJsonArray { acao("click", "B_Imprime") } }, { "result", "Cancel" } };
    const QString pergunta = QStringLiteral("Carta Frete  Nº [45000452] já impressa.\rDeseja reimprimir?");
    const HostRun run = abreAba(pasta, { { "EDOC_ABA", "VIAGEM" }, { "EDOC_CHAVES", "45" } },
        { QJsonObject { { "class", "TF_eDoc_Nativo" }, { "actions", acoes }, { "result", "Cancel" } },
            documentos, documentos },
        { QJsonObject { { "text", pergunta }, { "kind", "custom" }, { "answer", "Yes" } },
            dialogo(QStringLiteral("Processo Concluído!"), "OK"),
            QJsonObject {
                { "text", pergunta }, { "kind", "custom" }, { "answer", "Yes" }, { "checked", false } },
            dialogo(QStringLiteral("Processo Concluído!"), "OK") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "FISCAL CTe#1.StatusDoServico", "FORM TF_eDoc_Nativo (modal)",
            "FORM TF_eDocImpressaoDocumentos (modal)", "SQL: INSERT /*PRG #2872*/",
            "PRINT: relatório \"Carta Frete\" 1 página(s)", "PRINT: text ppDBNumeroCarta1",
            "DIALOG custom \"Reimpressão de Carta frete\"", "PRINT: relatório \"Carta Frete\" 1 página(s)",
            "PRINT: text pplblSemValor1", "FORM TF_eDocImpressaoDocumentos closed",
            "SQL: BEGIN /*PRG #2875*/ NORVA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE(:ID_CTE); END; "
            "[ID_CTE=Float 8451]",
            "SQL: BEGIN /*PRG #2875*/ NORVA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE(:ID_CTE); END; "
            "[ID_CTE=Float 8452]",
            "FORM TF_eDocImpressaoDocumentos (modal)", "DIALOG custom \"Reimpressão de Carta frete\"",
            "SQL: INSERT /*PRG #2872*/", "PRINT: relatório \"Carta Frete\" 1 página(s)",
            "FORM TF_eDocImpressaoDocumentos closed", "SQL: SELECT /*PRG #2876*/",
            "FORM TF_eDoc_Nativo closed" });
    ASSERT_EQ(found.size(), 19) << run.out.toStdString();
    EXPECT_NE(found[3].indexOf(QLatin1String("ID_CTE_CARTA_FRETE=Float 8451")), -1) << found[3].toStdString();
    EXPECT_TRUE(found[5].endsWith(QLatin1String("\"45000451\""))) << found[5].toStdString();
    EXPECT_TRUE(found[6].endsWith(QLatin1String("-> Yes, [x] Modo Rascunho. -> [x]")))
        << found[6].toStdString();
    EXPECT_TRUE(found[13].endsWith(QLatin1String("-> Yes, [x] Modo Rascunho. -> [ ]")))
        << found[13].toStdString();
    EXPECT_NE(found[14].indexOf(QLatin1String("ID_CTE_CARTA_FRETE=Float 8452")), -1)
        << found[14].toStdString();
    EXPECT_NE(found[17].indexOf(QLatin1String("SEQUENCIAL_CARTA_FRETE=Float 8452")), -1)
        << found[17].toStdString();
    // Two records (one each), three letters printed, two incoming invoices.
    EXPECT_EQ(lines(run.out).filter(QStringLiteral("INSERT /*PRG #2872*/")).size(), 2);
    EXPECT_EQ(lines(run.out).filter(QStringLiteral("PRINT: relatório \"Carta Frete\"")).size(), 3);
    EXPECT_EQ(lines(run.out).filter(QStringLiteral("PRG #2875")).size(), 2);
    EXPECT_EQ(lines(run.out).filter(QStringLiteral("PRINT: text pplblSemValor")).size(), 3) << "one draft";
}

} // namespace
