#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

const QString kExample = QStringLiteral(EXAMPLES_DIR "/workbench.json");

QJsonObject example()
{
    return readJsonObject(kExample);
}

// The statements that write: the hand-over's own aside, none may run.
QStringList writes(const HostRun& run)
{
    QStringList found;
    for (const QString& line : lines(run.out)) {
        const QString l = line.toLower();
        if (l.startsWith("sql") && !l.contains("norva.norva_session")
            && (l.contains(" insert ") || l.contains(" update ") || l.contains(" delete ")
                || l.contains("commit")))
            found << line;
    }
    return found;
}

TEST(WorkbenchHost, ExampleAsksTheDocumentServiceAndLogsItsDocuments)
{
    const HostRun run = runHost({ "--batch", "--scenario", kExample, WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "called DBSync", "FORM WorkbenchForm (modal): ", "SQL: SELECT P.XML_GRUPO",
            "LOG black: Consultando documentos destinados: grupo FRIGOSUL, CNPJ 11222333000181, de "
            "05/05/2024 a "
            "20/05/2024, chave 43240511222333000181550010000015011000015013",
            "HTTP SDM: POST /XmlDbWS.dll/soap/ISDM ", "HTTP SDM: -> 200",
            "LOG green: Documento 43240511222333000181550010000015011000015013 nº 1501 série 1 de "
            "11222333000181: AUTORIZADA",
            "FORM WorkbenchForm closed: Cancel", "called Ex_Workbench(modal)", "called LibExit" });
    ASSERT_EQ(found.size(), 10);
    for (const char* field : { "<grupo xsi:type=\"xsd:string\">FRIGOSUL</grupo>",
             "<cnpj xsi:type=\"xsd:string\">11222333000181</cnpj>",
             "<datainicial xsi:type=\"xsd:string\">05/05/2024<", "<limit xsi:type=\"xsd:int\">50</limit>",
             "chave LIKE '43240511222333000181550010000015011000015013'" })
        EXPECT_TRUE(found[4].contains(QString::fromUtf8(field))) << field;
    EXPECT_EQ(writes(run), QStringList());
    EXPECT_FALSE(run.out.contains("troque-esta-senha") || run.err.contains("troque-esta-senha"));
}

// A service that fails shows one red line of the road with the failure's text, and nothing is written.
TEST(WorkbenchHost, EachFailureOfTheServiceIsOneRedLine)
{
    const QJsonObject base = example();
    const QJsonObject answer = base["peers"].toArray()[0].toObject()["replies"].toArray()[0].toObject();
    const struct {
        const char* how;
        QJsonObject reply;
        QJsonObject peer; // beside name and setting
        QJsonObject settings;
        const char* text;
    } cases[] = {
        { "late", QJsonObject { { "delay_ms", 3000 }, { "body_text", answer["body_text"] } }, {},
            QJsonObject { { "SdmTimeout", "500" } }, "tempo" },
        { "500", QJsonObject { { "status", 500 }, { "body_text", "Internal Server Error" } }, {}, {}, "500" },
        { "malformed XML", QJsonObject { { "body_text", "<SOAP-ENV:Envelope><SOAP-ENV:Body>" } }, {}, {},
            "XML" },
        { "untrusted TLS", QJsonObject { { "body_text", answer["body_text"] } },
            QJsonObject { { "tls", true } }, {}, "certificado" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QJsonObject scenario = base;
        QJsonObject peer = c.peer;
        peer["name"] = "SDM";
        peer["setting"] = "SdmUrl";
        QJsonObject reply = c.reply;
        reply["path"] = "/XmlDbWS.dll/soap/ISDM";
        peer["replies"] = QJsonArray { reply };
        scenario["peers"] = QJsonArray { peer };
        if (!c.settings.isEmpty())
            scenario["settings"] = c.settings;
        QTemporaryDir dir;
        const QString file = writeFile(dir, "s.json", QJsonDocument(scenario).toJson());
        const HostRun run = runHost({ "--batch", "--scenario", file, WORKBENCH_MODULE });
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
        const QStringList red = lines(run.out).filter(QRegularExpression("^LOG red: "));
        ASSERT_EQ(red.size(), 1) << run.out.toStdString();
        EXPECT_TRUE(red[0].startsWith("LOG red: ConsultaNotasDestinadas: ")) << red[0].toStdString();
        EXPECT_TRUE(red[0].contains(QString::fromUtf8(c.text), Qt::CaseInsensitive)) << red[0].toStdString();
        EXPECT_FALSE(run.out.contains("LOG green"));
        EXPECT_EQ(writes(run), QStringList());
    }
}

// The reclassification of an invoiced shipping list, posted as the manager forms post it: one
// request to the webhook API and the call's log row on the module's own connection, no credential
// anywhere.
TEST(WorkbenchHost, APostedShippingListReclassificationIsLoggedOnTheOwnConnection)
{
    const HostRun run = runHost({ "--batch", "--scenario",
        QStringLiteral(EXAMPLES_DIR "/workbench-reclassificacao.json"), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "LOG black: Enviando a reclassificação FAT 40 (operação I)", "CONNECT[Conexao]: NORVA_PROD",
            "SQL[Conexao]: SET ROLE NORVA_USER IDENTIFIED BY ***",
            "HTTP WEBHOOK: POST /webhooks/reclassificacao [Accept: "
            "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8, Authorization: Basic ***",
            "HTTP WEBHOOK: -> 200", "START TRANSACTION[Conexao]",
            "SQL[Conexao]: INSERT INTO NORVA_MAT.INTEGRACAO_LOG", "COMMIT[Conexao]",
            "LOG green: Reclassificação FAT 40 enviada." });
    ASSERT_EQ(found.size(), 9);
    EXPECT_TRUE(found[3].contains(
        R"({"documento":"Reclassificacao","operacao":"insert","id_integracao":40,"dados":{)"));
    EXPECT_TRUE(found[6].contains("situacao=String 'Integração Concluida'"));
    EXPECT_EQ(run.out.count("HTTP WEBHOOK: POST"), 1);
    for (const char* secret : { "w3bh00k-s3nh4", "papel-do-sandbox", "troque-esta-senha" })
        EXPECT_FALSE(run.out.contains(secret) || run.err.contains(secret)) << secret;
}

// A capture and a payment query of an order through the card checkout, as the manager forms call
// them: the token renewed by basic authentication and stored, each call with its bearer token and
// its log row, the order's card situation and history written; no credential anywhere.
TEST(WorkbenchHost, TheCardCheckoutCapturesAndQueriesAnOrder)
{
    const HostRun run = runHost(
        { "--batch", "--scenario", QStringLiteral(EXAMPLES_DIR "/checkout.json"), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "LOG black: Checkout Cielo: CapturarTransacao do pedido 42",
            "SQL[FDConnection]: SET ROLE NORVA_USER",
            "SQL[FDConnection]: BEGIN NORVA.SET_NLS_PARAMETERS; END;",
            "HTTP CHECKOUT: POST /oauth/token [Authorization: Basic ***",
            "SQL[FDConnection]: UPDATE NORVA_MAT.INTEGRACAO_API SET TOKEN",
            "HTTP CHECKOUT: PUT /api/public/v2/orders/ord-77/capture?amount=100000 [Authorization: Bearer "
            "***",
            "HTTP CHECKOUT: -> 200", "SQL[FDConnection]: INSERT INTO NORVA_MAT.INTEGRACAO_LOG",
            "SQL[FDConnection]: UPDATE NORVA_VEN.PEDIDO SET CARTAO_SITUACAO",
            "SQL[FDConnection]: INSERT INTO NORVA_VEN.HISTORICO_TRANSACAO_CARTAO",
            "LOG green: CapturarTransacao do pedido 42 concluída.",
            "HTTP CHECKOUT: GET /api/public/v2/orders/ord-77 [Authorization: Bearer ***",
            "SQL[FDConnection]: INSERT INTO NORVA_VEN.HISTORICO_TRANSACAO_CARTAO",
            "LOG black: Retorno: {\"cart\"",
            "LOG green: ConsultarPagamentoCheckoutOrderNumber do pedido 42 concluída." });
    ASSERT_EQ(found.size(), 15);
    EXPECT_TRUE(found[4].contains("token=String '***'"));
    EXPECT_TRUE(found[9].contains("operacao=String 'V'") && found[9].contains("valor=Float 1000"))
        << found[9].toStdString();
    EXPECT_TRUE(found[12].contains("operacao=String 'F'") && found[12].contains("bandeira=String 'Visa'"));
    for (const char* secret :
        { "ch3ck0ut-s3nh4", "t0k3n-v3nc1d0", "n0v0-t0k3n-xyz", "papel-do-sandbox", "troque-esta-senha" })
        EXPECT_FALSE(run.out.contains(secret) || run.err.contains(secret)) << secret;
}

// The manager's small dialogs over the workbench: the observation written to the three NF-e ticked
// after one question and to the cancelled CT-e unchanged, each in one transaction; the EPEC list
// left usable when the manager cannot resolve; the receipt choice and the slip answer logged.
TEST(WorkbenchHost, TheManagersSmallDialogsRunOverTheSandbox)
{
    const HostRun run = runHost(
        { "--batch", "--scenario", QStringLiteral(EXAMPLES_DIR "/dialogos-edoc.json"), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDocObservacao (modal): Observações",
            "DIALOG warning \"Atenção\": Atenção! Existe mais de uma NFe selecionada.", "START TRANSACTION",
            "SQL: UPDATE NORVA_MAT.NOTA_ENTRADA SET OBSERVACOES_ADICIONAIS = :OBSERVACOES",
            "SQL: UPDATE NORVA_MAT.NOTA_ENTRADA SET OBSERVACOES_ADICIONAIS = :OBSERVACOES",
            "SQL: UPDATE NORVA_MAT.NOTA_ENTRADA SET OBSERVACOES_ADICIONAIS = :OBSERVACOES", "COMMIT",
            "LOG black: Observações (ne) de 3 documento(s) selecionado(s), situação A.", "START TRANSACTION",
            "SQL: UPDATE NORVA_FIS.CTE SET OBSERVACOES_GERAIS = :OBSERVACOES WHERE ID_CTE = :ID_CTE "
            "[OBSERVACOES=String 'Frete pago pelo remetente', ID_CTE=Float 7001]",
            "COMMIT", "FORM TF_eDocContingenciaEPEC (modal): Documentos em Contingência EPEC não Autorizados",
            "SQL: INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS ) [CHAVE=Integer "
            "2, "
            "DADOS=Float 5103]",
            "FORM TF_Erro text: O gerenciador de documentos eletrônicos (componentes fiscais) não está "
            "disponível",
            "FORM TF_eDocContingenciaEPEC closed: Cancel",
            "LOG black: Comprovante de Entrega: sim; Relação de Canhotos: não; visualizar.",
            "FORM TF_eDoc_MensagemBoleto closed: No", "LOG black: RespostaTela = 7" });
    ASSERT_EQ(found.size(), 18);
    for (int i : { 3, 4, 5 })
        EXPECT_TRUE(found[i].contains("'Mercadoria conferida na doca 3. Lacres 4471 e 4472.'"))
            << found[i].toStdString();
    EXPECT_EQ(run.out.count("NORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE"), 3);
    EXPECT_FALSE(run.out.contains("ROLLBACK"));
    EXPECT_FALSE(run.out.contains("troque-esta-senha") || run.err.contains("troque-esta-senha"));
}

} // namespace

namespace {

// The stored slips of two titles loaded as the manager forms load them (the newer of a title's two,
// a stored name holding a folder written as a plain name in the private folder) and printed as one
// merged file; then a bank account's range check shows its message and the homologation divergences
// are previewed; last an invoice's commercial duplicate is previewed, two copies on its page.
TEST(WorkbenchHost, SlipsAreMergedAndPrintedTheRangeMessageShowsAndReportsPreview)
{
    const HostRun run = runHost({ "--batch", "--scenario",
        QStringLiteral(EXAMPLES_DIR "/boletos-formulario.json"), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "SQL: INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS ) [CHAVE=Integer "
          "10, "
          "DADOS=Float 90112]",
            "LOG black: Boleto do título 90112: ", "LOG black: Boleto do título 90113: ", "SHELL print ",
            "LOG green: Boletos impressos: 2.",
            "SQL: DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave [Chave=Integer 10]",
            "SQL: SELECT /*PRG# 4405*/",
            "FORM TF_MensagemNossoNumero (modal): Limite da Faixa de Nosso Número atingido",
            "LOG green: A faixa de nosso-número da conta 77 não acabou.",
            "SQL: SELECT D.SEQUENCIAL_CONTA_CORRENTE,", "PREVIEW: text ppLbl_TituRelatorio",
            "PREVIEW: text ppDBCAMPO_ALTERADO", "FORM TF_Preview (modal)",
            "LOG black: Divergências de homologação mostradas.",
            "SQL: INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS ) [CHAVE=Integer "
            "8, "
            "DADOS=Float 880]",
            "PREVIEW: text ppDBVALOR_DUPLICATA 53.1 52.1 22.0 4.5 \"1.500,00\"",
            "PREVIEW: text ppLblVia_2 196.5 277.0 5.8 4.5 \"2ª Via\"", "LOG black: Duplicatas mostradas.",
            "SQL: DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave [Chave=Integer 8]", "called LibExit" });
    ASSERT_EQ(found.size(), 20);
    EXPECT_TRUE(found[1].endsWith("/Boleto 90112 (reemitido).pdf")) << found[1].toStdString();
    EXPECT_TRUE(found[2].endsWith("/Boleto 90113.pdf")) << found[2].toStdString();
    EXPECT_FALSE(found[2].contains("Users")) << "the stored folder is dropped";
    // The merged file is handed to the print verb with its size and kind; nothing starts.
    EXPECT_TRUE(found[3].endsWith(" bytes, PDF)")) << found[3].toStdString();
    const QString juntado
        = found[3].mid(QStringLiteral("SHELL print ").size()).section(QStringLiteral(" ("), 0, 0);
    EXPECT_TRUE(QFileInfo(juntado).fileName().startsWith("Merge-"));
    EXPECT_EQ(QFileInfo(juntado).absolutePath(), QFileInfo(found[1].section(": ", -1)).absolutePath());
}

} // namespace

namespace {

// The door to the manager's tabs: the tab's ids go into the selection key it reads, the company's
// manager is made from its parameters, and the tab's entry point answers through the error form.
TEST(WorkbenchHost, ManagerTabsDoorWritesTheSelectionAndOpensTheTab)
{
    const QString example = QStringLiteral(EXAMPLES_DIR "/gerenciador-abas.json");
    // The CT-e tab is built (its road is examples/gerenciador-cte.json): the two CT-e here are not
    // closed, so the tab warns and shows no form.
    QJsonObject cte = readJsonObject(example);
    // The load and trip tabs' fake manager is not reached here.
    cte.remove("peers");
    cte["forms"] = QJsonArray {};
    cte["dialogs"] = QJsonArray { QJsonObject { { "kind", "warning" },
        { "text", QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado") },
        { "answer", "OK" } } };
    QTemporaryDir pasta;
    const HostRun run
        = runHost({ "--batch", "--scenario", writeFile(pasta, "cte.json", QJsonDocument(cte).toJson()),
            WORKBENCH_MODULE, "Ex_Gerenciador_eDoc=modal" });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QString insert = "SQL: INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS ) "
                           "[CHAVE=Integer 15, DADOS=Float ";
    const QStringList found = linesInOrder(run,
        { "called DBSync", "SQL: DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave [Chave=Integer 15]",
            insert + "5101]", insert + "5102]", "SQL: SELECT E.UF,", "SQL: SELECT /*PRG #2601*/",
            "DIALOG warning \"Aviso\": Nenhum documento eletrônico (Próprio) a ser gerenciado -> OK",
            "called Ex_Gerenciador_eDoc(modal)", "called LibExit" });
    ASSERT_EQ(found.size(), 9);
    EXPECT_TRUE(found[4].contains("[P_CODIGO_EMPRESA=Float 1]")) << found[4].toStdString();

    const struct {
        const char* aba;
        const char* selection; // the selection key's deletion, or none
        const char* text;
    } cases[] = {
        // The load, trip and purchase-order tabs are built: GerenciadorAbasHostTest walks them.
        // The NF-e tab is built: its road is examples/gerenciador-nfe.json (GerenciadorNFeHostTest).
        // So is the MDF-e tab: examples/gerenciador-mdfe.json (GerenciadorMDFeHostTest).
        { "BOLETO", nullptr,
            "O parâmetro EDOC_ABA deve ser uma destas abas: NFE, CTE, MDFE, NFSE, ROMANEIO" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aba);
        QJsonObject scenario = readJsonObject(example);
        scenario.remove("peers");
        QJsonObject params = scenario["params"].toObject();
        params["EDOC_ABA"] = c.aba;
        params["EDOC_ID"] = "880";
        scenario["params"] = params;
        QTemporaryDir dir;
        const QString file = writeFile(dir, "s.json", QJsonDocument(scenario).toJson());
        const HostRun tab = runHost({ "--batch", "--scenario", file, WORKBENCH_MODULE });
        EXPECT_EQ(tab.exitCode, 0) << tab.err.toStdString() << tab.out.toStdString();
        const QStringList deleted = lines(tab.out).filter("SQL: DELETE NORVA.CLAUSULA_IN");
        EXPECT_EQ(deleted.size(), c.selection ? 1 : 0) << tab.out.toStdString();
        if (c.selection && !deleted.isEmpty()) {
            EXPECT_TRUE(deleted[0].endsWith(QString::fromUtf8(c.selection))) << deleted[0].toStdString();
        }
        EXPECT_EQ(lines(tab.out).filter("FORM TF_Erro text: ").filter(QString::fromUtf8(c.text)).size(), 1)
            << tab.out.toStdString();
    }
}

} // namespace

namespace {

// Through the same door the in-process company's manager opens the MDF-e tab: its MDF-e component
// has no certificate, so the box names the component's failure and the form still opens; the
// passwords stored with the company's parameters are in no line.
TEST(WorkbenchHost, ManagerTabsDoorOpensTheInProcessMdfeTabWithoutACertificate)
{
    QJsonObject scenario = readJsonObject(QStringLiteral(EXAMPLES_DIR "/gerenciador-abas.json"));
    scenario.remove("peers");
    QJsonObject params = scenario["params"].toObject();
    params["EDOC_EMPRESA"] = "3";
    params["EDOC_ABA"] = "MDFE";
    params["EDOC_CHAVES"] = "9301";
    scenario["params"] = params;
    scenario["forms"] = QJsonArray { QJsonObject { { "class", "TF_eDoc_Nativo" }, { "result", "Cancel" } } };
    const QString texto
        = QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o "
                         "parâmetro \"caminho do certificado\"!");
    const QString falha = QStringLiteral("Certificado digital não encontrado");
    scenario["dialogs"] = QJsonArray { QJsonObject {
        { "kind", "error" }, { "text", texto + u'\r' + falha }, { "answer", "OK" } } };
    QTemporaryDir pasta;
    const HostRun run = runHost({ "--batch", "--scenario",
        writeFile(pasta, "mdfe.json", QJsonDocument(scenario).toJson()), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "SQL: DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave [Chave=Integer 16]", "SQL: SELECT E.UF,",
            "SQL: SELECT /*PRG #2192*/", "DIALOG error", "FORM TF_eDoc_Nativo (modal)",
            "FORM TF_eDoc_Nativo closed", "called LibExit" });
    ASSERT_EQ(found.size(), 7) << run.out.toStdString();
    EXPECT_TRUE(found[1].contains("[P_CODIGO_EMPRESA=Float 3]")) << found[1].toStdString();
    EXPECT_TRUE(found[3].contains(texto)) << found[3].toStdString();
    EXPECT_TRUE(found[3].contains(falha)) << found[3].toStdString();
    EXPECT_FALSE(run.out.contains("SQL: SELECT /*PRG #2691*/")) << "a date was counted without a certificate";
    for (const char* senha : { "c3rt-s3nh4", "m4n&ger;3" }) {
        EXPECT_FALSE(run.out.contains(senha)) << senha << " reached the transcript";
        EXPECT_FALSE(run.err.contains(senha)) << senha << " reached the error output";
    }
}

} // namespace
