#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The manager door's scenario opened on one tab, its fake manager on a port of the test's own (the
// tests may run at once), with the forms' actions and the dialogs' answers given.
HostRun abreAba(const QTemporaryDir& pasta, const QJsonObject& params, int porta, const QJsonArray& forms,
    const QJsonArray& dialogs)
{
    QJsonObject scenario = readJsonObject(QStringLiteral(EXAMPLES_DIR "/gerenciador-abas.json"));
    QJsonObject p = scenario["params"].toObject();
    for (auto it = params.begin(); it != params.end(); ++it)
        p[it.key()] = it.value();
    scenario["params"] = p;
    scenario["forms"] = forms;
    scenario["dialogs"] = dialogs;
    const QString texto = QString::fromUtf8(QJsonDocument(scenario).toJson())
                              .replace(QStringLiteral("19360"), QString::number(porta));
    return runHost({ "--batch", "--scenario", writeFile(pasta, "aba.json", texto.toUtf8()), WORKBENCH_MODULE,
        "Ex_Gerenciador_eDoc=modal" });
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

// Loads 900 and 901 of company 1: all ticked but the first 50 asked for, one order undone with the
// retained ICMS-ST of its invoice released, the list exported; the first load's trip CT-e and
// MDF-e resolved on opening, the second load's on reaching its rows; key 14 gone at the end.
TEST(GerenciadorAbasHost, TheLoadTabTicksUndoesAnOrderAndExportsTheList)
{
    QTemporaryDir pasta;
    const QString planilha = pasta.path() + QStringLiteral("/romaneio.xlsx");
    QJsonArray acoes { acao("click", "b_SelecionarTodos"), acao("click", "b_DesmarcarTodos") };
    marca(acoes, "DBTVRomaneio", "cxGridRomaneio", 0);
    acoes.append(acao("click", "btnDesfazer"));
    acoes.append(acao("click", "btnExportaRomaneioExcel"));
    const HostRun run = abreAba(pasta, { { "EDOC_ABA", "ROMANEIO" }, { "EDOC_CHAVES", "900,901" } }, 19361,
        { QJsonObject { { "class", "TF_eDoc" }, { "actions", acoes }, { "result", "Cancel" } } },
        { dialogo(QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"), "Yes"),
            dialogo(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), "Yes"),
            dialogo(QStringLiteral("Atenção! Este Romaneio possui pedidos de Reentrega que não foram "
                                   "selecionados. Deseja continuar?"),
                "Yes"),
            dialogo(QStringLiteral("Processamento Concluído!"), "OK"),
            QJsonObject { { "kind", "save" }, { "path", planilha } },
            dialogo(QStringLiteral("Exportação do grid concluída."), "OK") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "SQL: SELECT /*PRG #2841*/", "HTTP MANAGER: GET /ManagerAPIWeb/nfe/modo?GETVENCIMENTOCERTIFICADO",
            "SQL: SELECT /*PRG #2846*/", "SQL: SELECT /*PRG #2844*/", "FORM TF_eDoc (modal)",
            "DIALOG confirmation \"Atenção\": Deseja selecionar apenas as 50 primeiras NFe´s ? -> Yes",
            "SQL: INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS ) [CHAVE=Integer "
            "1, "
            "DADOS=Float 6601]",
            "START TRANSACTION", "SQL: BEGIN /*PRG #2848*/", "SQL: BEGIN /*PRG #2851*/",
            "SQL: BEGIN /*PRG #2197*/", "COMMIT",
            "DIALOG information \"Informação\": Processamento Concluído! -> OK",
            "DIALOG information \"Informação\": Exportação do grid concluída. -> OK", "FORM TF_eDoc closed",
            "SQL: DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave [Chave=Integer 14]",
            "called Ex_Gerenciador_eDoc(modal)" });
    ASSERT_EQ(found.size(), 17) << run.out.toStdString();
    EXPECT_NE(found[8].indexOf(QLatin1String("[SEQ_ROMANEIO=Float 900, SEQUENCIAL_PEDIDO=Float 7001]")), -1)
        << found[8].toStdString();
    EXPECT_NE(found[9].indexOf(QLatin1String("UNIDADES_DISPONIVEIS=Float 36.5")), -1)
        << found[9].toStdString();
    // One invoice ticked: one order undone.
    EXPECT_EQ(lines(run.out).filter(QStringLiteral("PRG #2848")).size(), 1);
    EXPECT_EQ(lines(run.out).filter(QStringLiteral("[CHAVE=Integer 1, DADOS=")).size(), 1);
    EXPECT_TRUE(QFileInfo(planilha).size() > 0);
    EXPECT_FALSE(run.out.contains(QStringLiteral("m4n&ger;1")));
}

// Trip 40: a CT-e and a paper CT ticked, the observations refused for the authorised one, shown for
// the CT-e in typing and asked for with nothing ticked, then the CT-e's invoicing undone by the
// trip's routine.
TEST(GerenciadorAbasHost, TheTripTabsObservationsAndTheUndoOfACTe)
{
    QTemporaryDir pasta;
    QJsonArray acoes { acao("click", "b_DesmarcarTodos") };
    marca(acoes, "cxGridDBTViagem", "cxGridViagem", 0);
    marca(acoes, "cxGridDBTViagem", "cxGridViagem", 2);
    acoes.append(acao("click", "btnObservacoesViagem"));
    marca(acoes, "cxGridDBTViagem", "cxGridViagem", 2);
    acoes.append(acao("click", "btnObservacoesViagem"));
    marca(acoes, "cxGridDBTViagem", "cxGridViagem", 0);
    acoes.append(acao("click", "btnObservacoesViagem"));
    marca(acoes, "cxGridDBTViagem", "cxGridViagem", 0);
    acoes.append(acao("click", "btnDesfazerFaturamentoCTe"));
    const HostRun run = abreAba(pasta, { { "EDOC_ABA", "VIAGEM" }, { "EDOC_CHAVES", "40" } }, 19362,
        { QJsonObject { { "class", "TF_eDoc" }, { "actions", acoes }, { "result", "Cancel" } },
            QJsonObject { { "class", "TF_eDocObservacao" }, { "result", "Cancel" } } },
        { dialogo(QStringLiteral(
                      "Somente é permitido alterar observações de conhecimento de transporte em digitaçao!"),
              "OK"),
            dialogo(QStringLiteral("Selecione um conhecimento para prosseguir!"), "OK"),
            dialogo(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"), "Yes"),
            dialogo(QStringLiteral("Processamento Concluído!"), "OK") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "SQL: DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave [Chave=Integer 14]",
            "SQL: SELECT /*PRG #2845*/", "HTTP MANAGER: GET /ManagerAPIWeb/cte/modo?GETVENCIMENTOCERTIFICADO",
            "SQL: SELECT /*PRG #2843*/", "SQL: SELECT /*PRG #2844*/", "FORM TF_eDoc (modal)",
            "SQL: SELECT /*PRG #2602*/", "DIALOG warning \"Aviso\": Somente é permitido alterar observações",
            "FORM TF_eDocObservacao (modal)",
            "DIALOG warning \"Aviso\": Selecione um conhecimento para prosseguir!",
            "SQL: Select nvl(cte_permitir_faturar,1)", "SQL: BEGIN /*PRG #2854*/",
            "DIALOG information \"Informação\": Processamento Concluído! -> OK", "FORM TF_eDoc closed",
            "called Ex_Gerenciador_eDoc(modal)" });
    ASSERT_EQ(found.size(), 15) << run.out.toStdString();
    EXPECT_NE(found[2].indexOf(QLatin1String("CNPJ=11222333000181")), -1) << found[2].toStdString();
    EXPECT_NE(found[11].indexOf(QLatin1String("[P_ID_VIAGEM=Integer 40, P_ID_CTE=Integer 8301]")), -1)
        << found[11].toStdString();
    // The trip entry point leaves key 14 as it found it: deleted only by the door writing it.
    EXPECT_EQ(lines(run.out).filter(QStringLiteral("[Chave=Integer 14]")).size(), 1);
}

// Cattle purchase order 3300: its settlement's invoices, the slaughter tally and the payment guides
// asked, the form shown; another order lists nothing and warns.
TEST(GerenciadorAbasHost, ThePurchaseOrderTabListsTheSettlementsInvoices)
{
    QTemporaryDir pasta;
    const HostRun run = abreAba(pasta, { { "EDOC_ABA", "ORDEM_COMPRA" }, { "EDOC_ID", "3300" } }, 19363,
        { QJsonObject { { "class", "TF_eDoc" }, { "result", "Cancel" } } }, {});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "SQL: SELECT /*PRG #2847*/", "SQL: SELECT /*PRG #2750*/", "SQL: SELECT /*PRG #2189*/",
            "FORM TF_eDoc (modal)", "FORM TF_eDoc closed", "called Ex_Gerenciador_eDoc(modal)" });
    ASSERT_EQ(found.size(), 6) << run.out.toStdString();
    EXPECT_NE(found[0].indexOf(QLatin1String("[ID_ORDEM_COMPRA_GADO=Integer 3300]")), -1)
        << found[0].toStdString();

    const HostRun outra = abreAba(pasta, { { "EDOC_ABA", "ORDEM_COMPRA" }, { "EDOC_ID", "3301" } }, 19363, {},
        { QJsonObject { { "kind", "warning" },
            { "text", QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado") },
            { "answer", "OK" } } });
    ASSERT_EQ(outra.exitCode, 0) << outra.err.toStdString() << outra.out.toStdString();
    EXPECT_FALSE(outra.out.contains(QStringLiteral("FORM TF_eDoc")));
}

} // namespace
