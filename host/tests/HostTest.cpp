#include <sys/stat.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "host/ModuleLoader.h"
#include "host/tests/HostRun.h"
#include "platform/db/scripted/Server.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

const QString insertSql
    = "SQL: insert into norva.norva_session (name, n_value, c_value) values (:NAME, :N_VALUE, :C_VALUE)";

TEST(Host, BindsAndUnbindsBothModulesByName)
{
    for (const char* module : { PURCHASE_MODULE, SALES_MODULE }) {
        const HostRun run = runHost({ module, "DBSync", "LibExit" });
        EXPECT_EQ(run.exitCode, 0) << module << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, "called DBSync\ncalled LibExit\n");
    }
}

TEST(Host, BothModulesLoadIntoOneProcessWithoutMeeting)
{
    host::ModuleLoader purchase(PURCHASE_MODULE);
    host::ModuleLoader sales(SALES_MODULE);
    EXPECT_NE(purchase.resolve("DBSync"), sales.resolve("DBSync"));
}

TEST(Host, RefusesWhatItCannotRunBeforeCallingAnything)
{
    QTemporaryDir dir;
    const QString notALibrary = writeFile(dir, "not-a-library.so", "plain text");
    const QString scenario = writeFile(dir, "bad.json", "{\"rules\": [{\"pattern\": \"x\"}]}");
    struct Case {
        QStringList args;
        int status;
        QString message;
    };
    const std::vector<Case> cases = {
        { { dir.filePath("missing.so"), "DBSync" }, 1, "module library not found" },
        { { notALibrary }, 1, "cannot load module library" },
        { { SALES_MODULE, "Ex_F_Nota_Entrada_Novo=modal" }, 1, "has no export named Ex_F_Nota_Entrada_Novo" },
        { { PURCHASE_MODULE, "Ex_Nao_Existe" }, 2, "no call form for the export Ex_Nao_Existe" },
        { { PURCHASE_MODULE, "ex_imprime_nota_entrada_talvineo" }, 2, "needs the invoice key" },
        { { PURCHASE_MODULE, "LibExit", "DBSync" }, 2, "LibExit must be the last call" },
        { { "--scenario", scenario, PURCHASE_MODULE }, 2, "bad.json: $.rules[0]: needs one answer" },
        { { "--scenario", scenario, "--qtsql", "QSQLITE:x.db", PURCHASE_MODULE }, 2, "exclude each other" },
        { { "--frobnicate", PURCHASE_MODULE }, 2, "unknown option --frobnicate" },
        { {}, 2, "usage: norva-host" },
    };
    for (const auto& c : cases) {
        const HostRun run = runHost(c.args);
        EXPECT_EQ(run.exitCode, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_EQ(run.out, "") << c.args.join(' ').toStdString();
    }
}

// The command line is read before Qt starts: the usage text and a broken scenario need no display,
// and a scenario that is a device or a FIFO ends the run at once.
TEST(Host, ArgumentsAndScenarioFileAreCheckedWithoutADisplay)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.json");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        QStringList args;
        int status;
        QString out;
        QString err;
    };
    const Case cases[] = {
        { { "--help" }, 0, "usage: norva-host", "" },
        { { "--frobnicate", PURCHASE_MODULE }, 2, "", "unknown option --frobnicate" },
        { { "--batch", "--scenario", "/dev/zero", PURCHASE_MODULE }, 2, "",
            "/dev/zero: file: is not a regular file" },
        { { "--batch", "--scenario", fifo, PURCHASE_MODULE }, 2, "",
            "fifo.json: file: is not a regular file" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(HOST_PATH), c.args);
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.status);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(c.out.isEmpty() ? out.isEmpty() : out.startsWith(c.out)) << out.toStdString();
        EXPECT_TRUE(c.err.isEmpty() ? err.isEmpty() : err.contains(c.err)) << err.toStdString();
    }
}

// The example binds the purchase module: the transcript shows the hand-over rows as written
// (marker, value, order), the module reading and consuming them, and each call's result.
TEST(Host, ExampleScenarioBindsThePurchaseModule)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/purchase-handover.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList expected = {
        insertSql + " [NAME=String '*BDE*SERVER NAME', N_VALUE=Integer 1, C_VALUE=String 'NORVA_PROD']",
        insertSql + " [NAME=String '*BDE*USER NAME', N_VALUE=Integer 2, C_VALUE=String 'ESTOQUE01']",
        insertSql + " [NAME=String '*BDE*PASSWORD', N_VALUE=Integer 3, C_VALUE=String '***']",
        insertSql + " [NAME=String '*BDE*DEFAULT COMPANY', N_VALUE=Integer 4, C_VALUE=String '3']",
        insertSql + " [NAME=String '*BDE*LANGUAGE', N_VALUE=Integer 5, C_VALUE=String '2']",
        "SQL: select * from norva.norva_session where name like '*BDE*%' order by n_value",
        "SQL: delete norva.norva_session where name like '*BDE*%'",
        "called DBSync",
        "called LibExit",
    };
    EXPECT_EQ(lines(run.out), expected) << run.out.toStdString();
    EXPECT_FALSE((run.out + run.err).contains("troque-esta-senha"));
}

// The sandbox's payable-title road: from the financial page of invoice 48213 the clerk modifies
// its first due date in the title form, walks its pages, changes the due date and saves it with the
// title list's statements; a title of the freight invoice's carrier plan opens to be seen only.
TEST(Host, InvoiceSandboxChangesADueDateInTheTitleForm)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList out = lines(run.out);
    const auto at = [&out](const QString& inicio) {
        for (qsizetype i = 0; i < out.size(); ++i)
            if (out[i].startsWith(inicio))
                return i;
        return qsizetype(-1);
    };
    const qsizetype lista = at(QStringLiteral("SQL: SELECT /*PRG #4043*/ T.*,"));
    const qsizetype form = at(QStringLiteral("FORM TF_Titulo_Pagar_Detalhe (modal): Título Pagar Detalhe"));
    const qsizetype grava = at(QStringLiteral("SQL: UPDATE /*PRG #4043*/ NORVA_FIN.TITULO_PAGAR SET"));
    ASSERT_GE(lista, 0) << run.out.toStdString();
    EXPECT_TRUE(out[lista].contains("CHAVE=Float 77001")) << out[lista].toStdString();
    ASSERT_GT(form, lista);
    ASSERT_GT(grava, form) << run.out.toStdString();
    EXPECT_TRUE(out[grava].contains("DATA_VENCIMENTO=DateTime 2024-06-20T00:00:00.000"))
        << out[grava].toStdString();
    EXPECT_TRUE(out[grava].contains("OLD_SEQUENCIAL_TITULO_PAGAR=Float 77001"));
    // The freight invoice's first title, of its carrier's plan, opens to be seen only: nothing of it
    // is written.
    const qsizetype frete
        = out.indexOf(QStringLiteral("SQL: SELECT PEDIDO_CHEQUE FROM NORVA_FIN.TITULO_PAGAR WHERE "
                                     "SEQUENCIAL_TITULO_PAGAR = :1 [1=String '88001']"));
    EXPECT_GT(frete, grava) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("OLD_SEQUENCIAL_TITULO_PAGAR=Float 88001"));
    // The save commits its transaction; the audit switch is read inside it.
    qsizetype fim = grava + 1;
    while (fim < out.size() && out[fim].startsWith(QLatin1String("SQL: SELECT")))
        ++fim;
    EXPECT_EQ(out.value(fim), QStringLiteral("COMMIT"));
}

// The sandbox of the README's first command: the purchase module opens its invoice list over the
// example's invoices; the scenario searches one invoice by its number.
TEST(Host, InvoiceListSandboxRunsUnattended)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList out = lines(run.out);
    EXPECT_TRUE(out.contains("FORM TF_Nota_Entrada_Novo: Notas Entrada")) << run.out.toStdString();
    EXPECT_TRUE(out.contains("called Ex_F_Nota_Entrada_Novo(modeless)"));
    EXPECT_TRUE(run.out.contains("VALOR_PESQUISA=Float 48213")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("set_nota_suprimento(1)"));
    // The freight invoice's carrier chosen in its look-up: its plate saved with it.
    EXPECT_TRUE(out.contains("FORM TF_PesquisaGlobal closed: OK"));
    EXPECT_TRUE(run.out.contains("[SEQUENCIAL_TRANSPORTADORA=Float 4410]")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("PLACA_VEICULO=String 'IAB1234'"));
    // The return invoice's bulletin: attached with its value, the link saved with the invoice.
    EXPECT_TRUE(out.contains("FORM TF_PesquisaGlobal5 closed: OK"));
    EXPECT_TRUE(run.out.contains("TOTAL_PRODUTOS=Float 1138.75"));
    EXPECT_TRUE(run.out.contains("SEQUENCIAL_NOTA_ENTRADA=Float 10240, ATUALIZA_BOLETIM=Integer 1, "
                                 "NOTA_ENTRADA=Integer 1, ID_BOLETIM_OCORRENCIA_DEV=Float 5501]"));
    // Walking the freight invoice's pages and saving it keep its access key: every header update
    // of 9120 binds the key it has.
    int atualizacoes = 0;
    for (const QString& linha : out) {
        if (linha.startsWith("SQL: UPDATE /*PRG #1753*/ NORVA_MAT.NOTA_ENTRADA SET")
            && linha.contains("OLD_SEQUENCIAL_NOTA_ENTRADA=Float 10228")) {
            ++atualizacoes;
            EXPECT_TRUE(
                linha.contains("CHAVE_ACESSO_NFE=String '43240599887766000144570010000091201000091207'"))
                << linha.toStdString();
        }
    }
    EXPECT_GT(atualizacoes, 0);
    // The queue's roads on the same database: a file imported by hand, a document manifested and
    // then taken to the product mapping.
    const QStringList fila = {
        "DIALOG open \"Importar XML\" -> OK",
        "SQL: INSERT /*PRG #1753*/ INTO NORVA_FIS.MDE_XMLNFE",
        "FORM TF_Notas_Destinadas_Mde closed: OK",
        "FISCAL NFe#1.EnviarManifestacaoDestinatario",
        "SQL: BEGIN INSERT /*PRG #1753*/ INTO norva_nfe.historico_manifesto",
        "FORM TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo (modal)",
        // The purchase order linked in the mapping form's order box, its key bound.
        "FORM TF_PesquisaGlobal closed: OK",
        "SQL: SELECT /*PRG 1766*/ NVL(DIRETA, 0) DIRETA FROM NORVA_MAT.ORDEM_COMPRA WHERE ANO_ORDEM_COMPRA "
        "|| "
        "'/' || NUMERO_ORDEM_COMPRA IN (:ORDEM0) [ORDEM0=String '2024/330']",
        "FORM TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo closed: Cancel",
    };
    EXPECT_EQ(linesInOrder(run, fila).size(), fila.size()) << run.out.toStdString();
    // "Novo" then "Grava": the new invoice takes a key no invoice of the sandbox holds and is inserted.
    EXPECT_TRUE(
        run.out.contains("SQL: INSERT /*PRG #1753*/ INTO NORVA_MAT.NOTA_ENTRADA ( SEQUENCIAL_NOTA_ENTRADA")
        && run.out.contains(
            "[SEQUENCIAL_NOTA_ENTRADA=Float 10280, CODIGO_FORNECEDOR=Float 2210, CODIGO_EMPRESA=Float 3, "
            "NOTA_ENTRADA=Float 7001"))
        << run.out.toStdString();
    // The return invoice 3301 printed on the layout the system parameter names, and marked printed.
    const QStringList impressao = { "FORM TF_Nota_Entrada_Impressao closed: OK",
        "DIALOG setup \"Configurar impressão\": Página de 66 linhas por 160 colunas",
        "PRINT: matricial 66x160 6lpp S20cpp fila",
        "SQL: BEGIN UPDATE /*PRG#7783*/ NORVA_MAT.NOTA_ENTRADA SET "
        "USO_INTERNO = 'I'" };
    EXPECT_EQ(linesInOrder(run, impressao).size(), impressao.size());
    EXPECT_TRUE(
        run.out.contains("USO_INTERNO = 'I' WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA; END; "
                         "[SEQUENCIAL_NOTA_ENTRADA=Float 10240]"));
    // The first items of 48213 and of the freight invoice 9120 open in the item form, then the asset
    // items of 7420 and 7421.
    EXPECT_EQ(out.count("FORM TF_Nota_Entrada_Detalhe_Item_Novo (modal): Detalhes Item Entrada"), 4);
    EXPECT_FALSE(run.out.contains(db::scripted::unansweredPrefix)) << run.out.toStdString();
    EXPECT_FALSE((run.out + run.err).contains("troque-esta-senha"));
}

// The sandbox's return invoice 3301 enters on a day of the new return rules, so it shows "Regra
// Financeira"; its bulletin 5501 belongs to a card-paid order: attaching it takes "Reembolso", which
// the clerk's save writes with the invoice.
TEST(Host, InvoiceListSandboxGivesAReturnOfACardPaidOrderTheRefundRule)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "SQL: UPDATE /*PRG #1754*/ NORVA_VEN.BOLETIM_OCORRENCIA_DEV",
        "SQL: SELECT /*PRG #1753*/ COUNT(*) QUANTIDADE FROM norva_ven.boletim_ocorrencia_dev B, "
        "norva_ven.pedido P, "
        "norva_fin.especie_cobranca E",
        "SQL: UPDATE /*PRG #1753*/ NORVA_MAT.NOTA_ENTRADA SET",
        "FORM TF_Nota_Entrada_Detalhe_Novo closed",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    EXPECT_TRUE(found[1].contains("[sequencial_nota_entrada=Float 10240]")) << found[1].toStdString();
    for (const char* valor :
        { "REGRA_FINANCEIRA_DEVOLUCAO=String 'R'", "OLD_SEQUENCIAL_NOTA_ENTRADA=Float 10240" })
        EXPECT_TRUE(found[2].contains(valor)) << valor << "\n" << found[2].toStdString();
}

// The sandbox's cleaning-material invoice 3320 has 1000.00 of its 1870.00 distributed: a row added on
// its financial page is offered the 870.00 left, takes the ledger account of the commitment typed
// and is stored in its own transaction.
TEST(Host, InvoiceListSandboxAddsADistributionRowOfWhatIsLeft)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "FORM TF_Nota_Entrada_Detalhe_Custo_Novo (modal): Detalhes Distribuição Financeira",
        "START TRANSACTION",
        "SQL: INSERT INTO NORVA_MAT.NOTA_ENTRADA_CUSTO",
        "COMMIT",
        "FORM TF_Nota_Entrada_Detalhe_Custo_Novo closed",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    const QString& insert = found[2];
    for (const char* valor : { "SEQUENCIAL_NOTA_ENTRADA=Float 10210", "CODIGO_EMPENHO=Float 3402",
             "CODIGO_CONTA_CONTABIL=Float 41202", "VALOR=Float 870", "ORIGEM=String 'M'" })
        EXPECT_TRUE(insert.contains(valor)) << valor << "\n" << insert.toStdString();
}

// The sandbox's clerk types into invoice 3320 the CNPJ three suppliers share: the choice lists them
// with the CNPJ bound; the inactive one picked first is refused, the one picked next is loaded.
TEST(Host, InvoiceListSandboxOffersTheSuppliersOfASharedCnpjAndRefusesAnInactiveOne)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QString escolha
        = "FROM NORVA_MAT.FORNECEDOR F WHERE F.CGC = :CGC ) /* Clausula WHERE */ /* Clausula "
          "ORDER BY */ [CGC=String '77666555000144']";
    const QStringList steps = {
        "FORM TF_Nota_Entrada_Detalhe_Novo (modal): Detalhes Nota Entrada",
        "SQL: SELECT * FROM ( SELECT /*PRG #1753*/ F.codigo_fornecedor",
        "FORM TF_PesquisaGlobal5 closed: OK",
        "DIALOG error \"Erro\": Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
        "Cadastro de "
        "Entidades!  -> OK",
        "SQL: SELECT * FROM ( SELECT /*PRG #1753*/ F.codigo_fornecedor",
        "FORM TF_PesquisaGlobal5 closed: OK",
        "SQL: SELECT /*PRG #1753*/ F.RAZAO_SOCIAL, F.UF FROM NORVA_MAT.FORNECEDOR F WHERE "
        "F.CODIGO_FORNECEDOR = "
        ":CODIGO [CODIGO=Float 6102]",
        "DIALOG confirmation \"Confirmação\": Dados alterados. Deseja gravar o registro? -> No",
        "FORM TF_Nota_Entrada_Detalhe_Novo closed",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    EXPECT_TRUE(found[1].endsWith(escolha)) << found[1].toStdString();
    EXPECT_TRUE(found[4].endsWith(escolha)) << found[4].toStdString();
}

// The sandbox's freight invoice 10228 has a fuel item applied directly to a cost object with nothing
// distributed: its due-date button shows the items to adjust and adds no title; once the sandbox
// answers the item as distributed, the button adds the carrier's three titles.
TEST(Host, InvoiceListSandboxRefusesDueDatesWhileAnItemsCostDistributionDiverges)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "SQL: SELECT /*PRG #1753*/ NVL(SUM(O.VALOR), 0) VALOR FROM NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O",
        "DIALOG information \"Informação\": Existem os itens (4301) com divergência de rateio de custo. "
        "Necessário ajustar antes de adicionar os títulos a pagar! -> OK",
        "SQL: ",
        "SQL: BEGIN /*PRG #1753*/ INSERT INTO NORVA_FIN.TITULO_PAGAR",
        "SQL: BEGIN /*PRG #1753*/ INSERT INTO NORVA_FIN.TITULO_PAGAR",
        "SQL: BEGIN /*PRG #1753*/ INSERT INTO NORVA_FIN.TITULO_PAGAR",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    EXPECT_TRUE(found[0].contains("SEQUENCIAL_NOTA_ENTRADA=Float 10228")) << found[0].toStdString();
    // Refused before the withheld taxes of the titles are read.
    EXPECT_FALSE(found[2].contains("T.CODIGO_TIPO_IMPOSTO")) << found[2].toStdString();
}

// The sandbox's invoice 48213 of company 1, which settles its warnings through approval: the clerk's
// justification files a pending request saved with the invoice, the request locks the form (only the
// reopening of the divergences is left to click), and the reopening validates the invoice again.
TEST(Host, InvoiceListSandboxSettlesWarningsThroughTheApprovalWorkflow)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "SQL: SELECT FORMA_BAIXAR_DIVERGENCIA FROM NORVA_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = "
        ":1 "
        "[1=String '1']",
        "FORM TF_Consulta_Divergencia_Baixar (modal): Informe uma Justificativa...",
        "FORM TF_Consulta_Divergencia_Baixar closed: OK",
        "START TRANSACTION",
        "SQL: INSERT /*PRG #1753*/ INTO NORVA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW",
        "SQL: UPDATE /*PRG #1753*/ NORVA_MAT.NOTA_ENTRADA SET",
        "COMMIT",
        "START TRANSACTION",
        "SQL: BEGIN NORVA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(:SEQUENCIAL_NOTA); END; [SEQUENCIAL_NOTA=Float "
        "10250]",
        "COMMIT",
        "FORM TF_Nota_Entrada_Detalhe_Novo closed",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    EXPECT_TRUE(found[4].contains("SEQUENCIAL_NOTA_ENTRADA=Float 10250")) << found[4].toStdString();
    EXPECT_TRUE(found[5].contains("JUSTIFICATIVA_BAIXA_DIVERGEN=String 'Preço negociado com o comprador'"))
        << found[5].toStdString();
}

// The sandbox's cattle invoice 5150: the clerk links a cattle order (the invoice saved first), a
// supply order of its supplier (one UPDATE with the invoice's key) and a purchase-commission
// settlement, checked and saved with the invoice.
TEST(Host, InvoiceListSandboxLinksCattleAndSupplyOrdersAndPicksASettlement)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "FORM TF_Nota_Entrada_Detalhe_Novo (modal): Detalhes Nota Entrada",
        "SQL: UPDATE /*PRG #1753*/ NORVA_MAT.NOTA_ENTRADA SET",
        "SQL: SELECT * FROM ( SELECT /*PRG #1753*/ OG.ID_ORDEM_COMPRA_GADO",
        "FORM TF_PesquisaGlobal5 closed: OK",
        "SQL: INSERT INTO NORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO",
        "SQL: SELECT * FROM ( SELECT /*PRG #1753*/ A.CODIGO_ORDEM_ABASTECIMENTO",
        "FORM TF_PesquisaGlobal5 closed: OK",
        "SQL: UPDATE /*PRG #1753*/ NORVA_FIS.CTE_VIAGEM_ABASTECIMENTO",
        "SQL: SELECT * FROM ( SELECT /*PRG #1753*/ E.CODIGO_ENTIDADE",
        "FORM TF_PesquisaGlobal5 closed: OK",
        "SQL: SELECT /*PRG #1753*/ F.CODIGO_FORNECEDOR FROM NORVA_VEN.CONTA_CORRENTE_ENTIDADE C",
        "SQL: UPDATE /*PRG #1753*/ NORVA_MAT.NOTA_ENTRADA SET",
        "FORM TF_Nota_Entrada_Detalhe_Novo closed",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    EXPECT_TRUE(found[2].endsWith("[sequencial_nota_entrada=Float 10260]")) << found[2].toStdString();
    EXPECT_TRUE(found[4].endsWith("[ID_NOTA_ENTRADA_ORD_COMP_GADO=Float 82, SEQUENCIAL_NOTA_ENTRADA=Float "
                                  "10260, ID_ORDEM_COMPRA_GADO=Float 5133]"))
        << found[4].toStdString();
    EXPECT_TRUE(found[5].endsWith("[codigo_fornecedor=Float 2210]")) << found[5].toStdString();
    EXPECT_TRUE(
        found[7].endsWith("[sequencial_nota_entrada=Float 10260, codigo_ordem_abastecimento=Float 7301]"))
        << found[7].toStdString();
    EXPECT_TRUE(found[8].contains("tipo=String 'CG'")) << found[8].toStdString();
    EXPECT_TRUE(found[11].contains("ID_CONTA_CORRENTE_ENTIDADE=Float 7701")) << found[11].toStdString();
}

// The sandbox's expense-contract invoice 3350: the clerk picks the supplier's contract and one of its
// instalments, whose title and due date are saved with the invoice before a file is attached; the file
// is stored with its row, in the row's transaction.
TEST(Host, InvoiceListSandboxPicksAnExpenseContractAndAttachesAFile)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "SQL: SELECT * FROM ( SELECT /*PRG #1753*/ C.ID_CONTRATO \"Contrato\"",
        "FORM TF_PesquisaGlobal5 closed: OK",
        "SQL: SELECT /*PRG #1753*/ C.DESCRICAO FROM NORVA_FIN.CONTRATO C",
        "SQL: SELECT * FROM ( SELECT /*PRG #1753*/ T.SEQUENCIAL_TITULO_PAGAR \"Sequencial\"",
        "FORM TF_PesquisaGlobal5 closed: OK",
        "SQL: UPDATE /*PRG #1753*/ NORVA_MAT.NOTA_ENTRADA SET",
        "COMMIT",
        "FORM TF_Nota_Entrada_Detalhe_Anexos_Novo (modal): Detalhes Anexos",
        "START TRANSACTION",
        "SQL: INSERT INTO NORVA_MAT.NOTA_ENTRADA_ANEXOS",
        "SQL: UPDATE /*PRG #1753*/ NORVA_MAT.NOTA_ENTRADA_ANEXOS SET ARQUIVO = :ARQUIVO",
        "COMMIT",
        "FORM TF_Nota_Entrada_Detalhe_Novo closed",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    EXPECT_TRUE(found[0].contains("CODIGO_FORNECEDOR=Float 5120")) << found[0].toStdString();
    EXPECT_TRUE(found[2].endsWith("[ID_CONTRATO=Float 610, CODIGO_FORNECEDOR=Float 5120, "
                                  "SEQUENCIAL_NOTA_ENTRADA=Float 10270]"))
        << found[2].toStdString();
    for (const char* valor : { "SEQUENCIAL_NOTA_ENTRADA=Float 10270", "ID_CONTRATO=Float 610",
             "SEQUENCIAL_TITULO_PAGAR=Float 96101", "VENCIMENTO_PARCELA=DateTime 2024-05-20T00:00:00.000" })
        EXPECT_TRUE(found[5].contains(valor)) << valor << "\n" << found[5].toStdString();
    EXPECT_TRUE(
        found[9].contains("SEQUENCIAL_NOTA_ENTRADA=Float 10270, DESCRICAO=String 'Relatório da visita "
                          "de manutenção', NOME_ARQUIVO=String 'fila-documentos-nfe.xml'"))
        << found[9].toStdString();
    EXPECT_TRUE(found[10].contains("ARQUIVO=BLOB <990 bytes>")) << found[10].toStdString();
}

// The sandbox's freight invoice 9120 relates on its related documents page first outgoing invoice
// 5120, typed, then the whole load 40: one row per outgoing invoice of the load (the transshipment of
// load 41 under its master 40), stored in the record form's transaction with no row of its own.
TEST(Host, InvoiceListSandboxRelatesAnOutgoingInvoiceAndAWholeLoad)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "FORM TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo (modal): Detalhes Documentos Relacionados",
        "START TRANSACTION",
        "SQL: INSERT INTO NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS",
        "COMMIT",
        "FORM TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo closed",
        "FORM TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo (modal): Detalhes Documentos Relacionados",
        "START TRANSACTION",
        "SQL: BEGIN INSERT /*PRG #1753*/ INTO NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS",
        "SQL: BEGIN INSERT /*PRG #1753*/ INTO NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS",
        "COMMIT",
        "FORM TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo closed",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    for (const char* valor : { "SEQUENCIAL_NOTA_ENTRADA=Float 10228", "TIPO=String 'S'",
             "NOTA_SAIDA_RELACIONADA=Float 880", "NUMERO_DOCUMENTO=String '5120'" })
        EXPECT_TRUE(found[2].contains(valor)) << valor << "\n" << found[2].toStdString();
    EXPECT_TRUE(
        found[7].contains("NOTA_SAIDA_RELACIONADA=Float 881, TIPO=String 'S', SEQUENCIAL_ROMANEIO=Float 40"))
        << found[7].toStdString();
    EXPECT_TRUE(
        found[8].contains("NOTA_SAIDA_RELACIONADA=Float 882, TIPO=String 'S', SEQUENCIAL_ROMANEIO=Float 40"))
        << found[8].toStdString();
    // The row that only named the load is not stored.
    EXPECT_EQ(run.out.count("SQL: INSERT INTO NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS"), 1);
}

// The producer-invoice example, as a clerk works: the invoice of a producer category is opened in
// the detail form from the list, the requester typed into the header is looked up when the field is
// left, the series "1" is refused by the save with the message box's text, and "920" is saved
// through the closing question of B_Sair; the form's closing is told as the module closed it.
TEST(Host, ProducerInvoiceExampleIsRefusedThenSavedThroughTheClosingQuestion)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/nota-produtor-rural.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "FORM TF_Nota_Entrada_Novo: Notas Entrada",
        "FORM TF_Nota_Entrada_Detalhe_Novo (modal): Detalhes Nota Entrada",
        "SQL: SELECT nome FROM norva_rh.funcionario WHERE codigo_funcionario = :1 [1=String '45']",
        "START TRANSACTION",
        "DIALOG error \"Erro\": Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por "
        "favor, verifique configuração nos Parametros Comerciais, aba Faturamento! -> OK",
        "ROLLBACK",
        "DIALOG confirmation \"Confirmação\": Dados alterados. Deseja gravar o registro? -> Yes",
        "START TRANSACTION",
        "SQL: UPDATE /*PRG #1753*/ NORVA_MAT.NOTA_ENTRADA SET",
        "COMMIT",
        "FORM TF_Nota_Entrada_Detalhe_Novo closed: Cancel",
        "called Ex_F_Nota_Entrada_Novo(modeless)",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    const QString& update = found[8];
    EXPECT_TRUE(update.contains("SERIE=String '920'")) << update.toStdString();
    EXPECT_TRUE(update.contains("CODIGO_FUNCIONARIO=Float 45")) << update.toStdString();
    EXPECT_FALSE((run.out + run.err).contains("troque-esta-senha"));
}

TEST(Host, PasswordFromTheCommandLineIsNeverPrinted)
{
    const HostRun run = runHost({ "--batch", "--user", "CLERK", "--password", "s3nh@", "--param",
        "LANGUAGE=3", "--param", "EXTRA=s3nh@-copia", TEST_MODULE });
    EXPECT_EQ(run.exitCode, 4) << run.err.toStdString(); // the empty sandbox answers no role statement
    const QStringList out = lines(run.out);
    ASSERT_GE(out.size(), 4);
    EXPECT_EQ(
        out[0], insertSql + " [NAME=String '*BDE*USER NAME', N_VALUE=Integer 1, C_VALUE=String 'CLERK']");
    EXPECT_EQ(out[1], insertSql + " [NAME=String '*BDE*PASSWORD', N_VALUE=Integer 2, C_VALUE=String '***']");
    EXPECT_EQ(out[2], insertSql + " [NAME=String '*BDE*LANGUAGE', N_VALUE=Integer 3, C_VALUE=String '3']");
    EXPECT_EQ(
        out[3], insertSql + " [NAME=String '*BDE*EXTRA', N_VALUE=Integer 4, C_VALUE=String '***-copia']");
    EXPECT_TRUE(run.out.contains(
        "SQL: set role norva_user identified by *** -> Nenhuma regra do banco de testes responde"))
        << run.out.toStdString();
    EXPECT_FALSE((run.out + run.err).contains("s3nh@"));
    EXPECT_FALSE(run.out.contains("rolepw"));

    // A password with a quote, a colon and mixed letters, handed back in other forms.
    const HostRun other = runHost({ "--batch", "--password", "Se:Cr'Et", "--param", "EXTRA=se:cr''et",
        "--param", "OUTRO=SE:CR'ET", TEST_MODULE });
    EXPECT_EQ(other.exitCode, 4) << other.err.toStdString();
    EXPECT_FALSE((other.out + other.err).contains("se:cr", Qt::CaseInsensitive))
        << (other.out + other.err).toStdString();
}

// The test module swallows the errors of its statements, as a module's error form would: the host
// still notices a statement no rule answered and ends the run naming it.
TEST(Host, UnansweredStatementEndsTheRunAndIsNamed)
{
    QTemporaryDir dir;
    const QString scenario
        = writeFile(dir, "s.json", R"({"rules": [{"pattern": "^set role", "affected": 0}]})");
    const HostRun run
        = runHost({ "--batch", "--scenario", scenario, TEST_MODULE, "Ex_F_Nota_Entrada_Novo=modal" });
    EXPECT_EQ(run.exitCode, 4);
    const QString statement = "SQL: select count(*) from norva.itens where id = :ID [ID=Integer 7]";
    EXPECT_TRUE(run.err.contains("no rule answers the statement: " + statement)) << run.err.toStdString();
    const QStringList out = lines(run.out);
    ASSERT_GE(out.size(), 4);
    EXPECT_EQ(out.mid(out.size() - 4),
        QStringList({ statement
                + " -> Nenhuma regra do banco de testes responde à instrução: select count(*) from "
                  "norva.itens where id = :ID",
            "called DBSync", "STOPPED: no rule answers the statement: " + statement, "called LibExit" }));
    EXPECT_FALSE(run.out.contains("Ex_F_Nota_Entrada_Novo"));
}

TEST(Host, CallsTheExportsWithTheirArgumentsAndTransactions)
{
    QTemporaryDir dir;
    const QString scenario = writeFile(dir, "s.json", R"({
        "rules": [{"pattern": "^set role", "affected": 0},
                  {"pattern": "from norva\\.itens", "columns": [{"name": "N", "type": "Integer"}], "rows": [[1]]},
                  {"pattern": "^update norva\\.itens", "affected": 1}],
        "calls": [{"export": "Ex_F_Nota_Entrada_Novo", "modal": false},
                  {"export": "ex_imprime_nota_entrada_talvineo", "key": 4711},
                  {"export": "ex_imprime_nota_entrada_talvineo", "key": -1}]})");
    const HostRun run = runHost({ "--batch", "--scenario", scenario, TEST_MODULE });
    EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
    const QStringList out = lines(run.out);
    const QStringList tail = { "called DBSync", "START TRANSACTION",
        "SQL: update norva.itens set aberto = :MODAL [MODAL=Integer 0]", "COMMIT",
        "called Ex_F_Nota_Entrada_Novo(modeless)" };
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.mid(2, tail.size()), tail) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("PRINT: NOTA 4711")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("called ex_imprime_nota_entrada_talvineo(4711)\n"));
    EXPECT_TRUE(
        run.out.contains("ex_imprime_nota_entrada_talvineo(-1) failed: Nota inexistente\ncalled LibExit\n"))
        << run.out.toStdString();
    EXPECT_TRUE(run.err.contains("ex_imprime_nota_entrada_talvineo(-1) failed: Nota inexistente"));
}

// A failing export of the purchase module lets no error out to the host: the module's error form
// shows it, with its text, as a form the scenario expects; unexpected, it ends the run.
TEST(Host, APurchaseExportsErrorIsShownByTheModulesErrorForm)
{
    QTemporaryDir dir;
    // The layout's header fails on the server, whose own text for the error is shown.
    const QByteArray calls
        = R"("rules": [{"pattern": "^SELECT /\\*PRG#7783\\*/", "error": "ORA-20001: Nota bloqueada"},
        {"pattern": "pkg_erro\\.mensagem_erro", "columns": [{"name": "MENSAGEM"}], "rows": [["Nota bloqueada para impressão"]]}],
        "calls": [{"export": "ex_ImpressaoNotaEntradaLumbrisa", "key": 7}])";
    const QString expected = writeFile(
        dir, "expected.json", "{" + calls + R"(, "forms": [{"class": "TF_Erro", "result": "OK"}]})");
    const HostRun shown = runHost({ "--batch", "--scenario", expected, PURCHASE_MODULE });
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString() << shown.out.toStdString();
    const QStringList out = lines(shown.out);
    const QStringList tail
        = { "FORM TF_Erro (modal): Mensagem", "FORM TF_Erro text: Nota bloqueada para impressão",
              "FORM TF_Erro closed: OK", "called ex_ImpressaoNotaEntradaLumbrisa(7)", "called LibExit" };
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.mid(out.size() - tail.size()), tail) << shown.out.toStdString();

    const QString unexpected = writeFile(dir, "unexpected.json", "{" + calls + "}");
    const HostRun stopped = runHost({ "--batch", "--scenario", unexpected, PURCHASE_MODULE });
    EXPECT_EQ(stopped.exitCode, 4) << stopped.out.toStdString();
    EXPECT_TRUE(stopped.err.contains("UNEXPECTED FORM TF_Erro")) << stopped.err.toStdString();
    EXPECT_FALSE(stopped.out.contains("failed")) << stopped.out.toStdString();
}

TEST(Host, QtSqlSourceThatCannotTakeTheHandOverFailsTheBinding)
{
    QTemporaryDir dir;
    const HostRun run = runHost({ "--batch", "--qtsql", "QSQLITE:" + dir.filePath("empty.db"), "--password",
        "pw-qtsql", PURCHASE_MODULE });
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.out.startsWith(insertSql + " [NAME=String '*BDE*SERVER NAME'")) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains("DBSync failed")) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("called LibExit"));
}

} // namespace
