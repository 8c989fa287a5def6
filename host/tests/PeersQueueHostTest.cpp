// The host with its fake peers and the fiscal stand-in: HTTP peers answering by path and query,
// delayed, closed and TLS peers, the queue sandbox's imports, manifestation and DANFE, and the
// multi-CT-e import's log.
#include <QFile>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

using namespace host_teste;

// A scenario's fake peer answers the module's HTTP calls by method, path and body; the transcript
// shows each request and reply with the cookie masked, and a request no reply answers ends the run.
TEST(Host, FakePeerAnswersTheModulesCallsAndNamesAnUnansweredOne)
{
    QTemporaryDir dir;
    writeFile(dir, "resposta.txt", "138|Existem mais documentos");
    const QString scenario = writeFile(dir, "s.json", R"({
        "rules": [{"pattern": "^set role", "affected": 0},
                  {"pattern": "from norva\\.itens", "columns": [{"name": "N", "type": "Integer"}], "rows": [[1]]}],
        "peers": [{"name": "MANAGER", "replies": [
            {"method": "POST", "path": "/ManagerAPIWeb/nfe/envia", "body": "arquivo=Documento%3Ddfe", "limit": 1,
             "body_file": "resposta.txt"},
            {"method": "POST", "path": "/ManagerAPIWeb/nfe/envia", "headers": {"Set-Cookie": "sessao=xyz; Path=/"},
             "body_text": "137|Sincronizado"}]}],
        "calls": [{"export": "ex_imprime_nota_entrada_mirvelo", "key": 1},
                  {"export": "ex_imprime_nota_entrada_mirvelo", "key": 1},
                  {"export": "ex_imprime_nota_entrada_mirvelo", "key": 2}]})");
    const HostRun run = runHost({ "--batch", "--scenario", scenario, TEST_MODULE });
    EXPECT_EQ(run.exitCode, 4) << run.err.toStdString();
    const QString request = "HTTP MANAGER: POST /ManagerAPIWeb/nfe/envia [Content-Type: */*, "
                            "Cookie: ManagerAPIWeb=***;] arquivo=Documento%3Ddfe";
    const QStringList expected = { request, "HTTP MANAGER: -> 200 138|Existem mais documentos",
        "PRINT: === página 1 ===", "PRINT: 138|Existem mais documentos" };
    const QStringList out = lines(run.out);
    const qsizetype first = out.indexOf(request);
    ASSERT_GE(first, 0) << run.out.toStdString();
    EXPECT_EQ(out.mid(first, 4), expected);
    EXPECT_TRUE(run.out.contains("HTTP MANAGER: -> 200 [Set-Cookie: sessao=***; Path=/] 137|Sincronizado\n"
                                 "PRINT: === página 1 ===\nPRINT: 137|Sincronizado\n"
                                 "called ex_imprime_nota_entrada_mirvelo(1)\n"))
        << run.out.toStdString();
    EXPECT_TRUE(
        run.out.contains("HTTP MANAGER: GET /ManagerAPIWeb/naoexiste?token=*** [Cookie: ManagerAPIWeb=***;]\n"
                         "HTTP MANAGER: -> no reply answers the request\n"))
        << run.out.toStdString();
    const QString unanswered
        = "no reply of the peer MANAGER answers the request: GET /ManagerAPIWeb/naoexiste?token=***";
    EXPECT_TRUE(run.out.contains("STOPPED: " + unanswered)) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(unanswered)) << run.err.toStdString();
    EXPECT_FALSE((run.out + run.err).contains("s3gr3d0") || (run.out + run.err).contains("abc"));
}

// Replies matched by their query: a consult by key and one by batch of one path get their own
// answers (the key's late one past the time-out), one without a query takes the rest, and the
// query's secret values are masked in the transcript.
TEST(Host, FakePeerAnswersByQuery)
{
    QTemporaryDir dir;
    const QString scenario = writeFile(dir, "s.json", R"({
        "rules": [{"pattern": "^set role", "affected": 0},
                  {"pattern": "from norva\\.itens", "columns": [{"name": "N", "type": "Integer"}], "rows": [[1]]}],
        "settings": {"NetTimeout": "1"},
        "params": {"CONSULTAS": "/x?Filtro=lote=2|/x?Filtro=chave=1|/x?Filtro=chave%3D1&senha=abc|/x?Filtro=chave=1&token=t0k|/x"},
        "peers": [{"name": "MANAGER", "replies": [
            {"path": "/x", "query": "Filtro=chave=1", "limit": 1, "body_text": "por chave"},
            {"path": "/x", "query": "Filtro=lote=2", "body_text": "por lote"},
            {"path": "/x", "query": "Filtro=chave=1", "limit": 1, "delay_ms": 1500, "body_text": "tarde"},
            {"path": "/x", "query": "^Filtro=chave=1&token=", "body_text": "com token"},
            {"path": "/x", "body_text": "qualquer"}]}],
        "calls": [{"export": "ex_imprime_nota_entrada_norbesca", "key": 1}]})");
    const HostRun run = runHost({ "--batch", "--scenario", scenario, TEST_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "HTTP MANAGER: GET /x?Filtro=lote=2",
        "HTTP MANAGER: -> 200 por lote",
        "HTTP MANAGER: GET /x?Filtro=chave=1",
        "HTTP MANAGER: -> 200 por chave",
        "HTTP MANAGER: GET /x?Filtro=chave%3D1&senha=***",
        "HTTP MANAGER: -> (after 1500 ms) 200 tarde",
        "HTTP MANAGER: GET /x?Filtro=chave=1&token=***",
        "HTTP MANAGER: -> 200 com token",
        "HTTP MANAGER: GET /x",
        "HTTP MANAGER: -> 200 qualquer",
        "PRINT: /x?Filtro=lote=2: por lote",
        "PRINT: /x?Filtro=chave=1: por chave",
        "PRINT: /x?Filtro=chave%3D1&senha=abc: Tempo esgotado",
        "PRINT: /x?Filtro=chave=1&token=t0k: com token",
        "PRINT: /x: qualquer",
    };
    EXPECT_EQ(linesInOrder(run, steps).size(), steps.size());
}

// An example scenario with the rules the test module's own statements at DBSync need, first.
static QByteArray withTestModuleRules(const QString& example)
{
    QFile file(example);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray json = file.readAll();
    json.replace(R"("rules": [)", R"("rules": [{"pattern": "^set role", "affected": 0},
        {"pattern": "from norva\\.itens", "columns": [{"name": "N", "type": "Integer"}], "rows": [[1]]},)");
    return json;
}

// The example's queued NF-e through the host: the purchase module binds over it, and the test
// module, which fetches the note as an import does, leaves one FISCAL line per call with its
// status; the certificate password it sets is never printed.
TEST(Host, ExampleNfeIsFetchedThroughTheFiscalStandIn)
{
    const QString example = EXAMPLES_DIR "/nfe-distribuicao.json";
    const HostRun purchase = runHost({ "--batch", "--scenario", example, PURCHASE_MODULE });
    EXPECT_EQ(purchase.exitCode, 0) << purchase.err.toStdString() << purchase.out.toStdString();

    QTemporaryDir dir;
    const QString scenario = writeFile(dir, "s.json", withTestModuleRules(example));
    const HostRun run
        = runHost({ "--batch", "--scenario", scenario, TEST_MODULE, "ex_imprime_nota_entrada_quorbilt=1" });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QString key = "35240512345678000190550010000047111123456787";
    const QStringList expected
        = { "FISCAL NFe#1.ConsultarDistribuicaoDFeChave ufCode=35 cnpj=12345678000190 key=" + key + " → 138",
              "FISCAL NFe#1.ConsultarNF key=" + key + " → 100", "PRINT: === página 1 ===", "PRINT: docZip",
              "PRINT: 100", "called ex_imprime_nota_entrada_quorbilt(1)" };
    const QStringList out = lines(run.out);
    const qsizetype first = out.indexOf(expected.front());
    ASSERT_GE(first, 0) << run.out.toStdString();
    EXPECT_EQ(out.mid(first, expected.size()), expected);
    EXPECT_FALSE((run.out + run.err).contains("c3rt-s3nh@"));
}

// One bank slip through the host: the test module fills the slip component, asks its PIX location
// and writes the PDF; each call is one FISCAL line, and the PIX client secret is never printed.
TEST(Host, SlipIsWrittenThroughTheFiscalStandIn)
{
    QTemporaryDir dir;
    const QString scenario
        = writeFile(dir, "s.json", withTestModuleRules(EXAMPLES_DIR "/purchase-handover.json"));
    const HostRun run
        = runHost({ "--batch", "--scenario", scenario, TEST_MODULE, "ex_imprime_nota_entrada_vescolar=1" });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList expected = { "FISCAL Slip#1.GerarLocationPix bankCode=237 → QR Code",
        "FISCAL Slip#1.GerarPDF operation=X origin=A → boleto-237-4711.pdf",
        "PRINT: === página 1 ===", "PRINT: 23790.00009 00000.000000 00000.047118 1 10160000123456",
        "PRINT: PIX", "PRINT: PDF gravado", "called ex_imprime_nota_entrada_vescolar(1)" };
    const QStringList out = lines(run.out);
    const qsizetype first = out.indexOf(expected.front());
    ASSERT_GE(first, 0) << run.out.toStdString();
    EXPECT_EQ(out.mid(first, expected.size()), expected);
    EXPECT_FALSE((run.out + run.err).contains("s3gr3d0"));
}

// The supplier-document queue of the sandbox: the clerk opens the queue page over the scenario's
// announced document and imports the example's NF-e file, which is stored as a manual queue row
// with its XML; the queue is then listed again.
TEST(Host, QueueSandboxImportsTheExampleFileIntoTheQueue)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/fila-documentos.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList out = lines(run.out);
    const QString key = "43240512345678000190550010000047111123456789";
    const QStringList steps = {
        "SQL: SELECT /*PRG #1753*/ DISTINCT 0 \"CHECK\"",
        "DIALOG open \"Importar XML\" -> OK",
        "SQL: SELECT /*PRG #1753*/ SEQUENCIAL_NOTA_ENTRADA FROM NORVA_MAT.NOTA_ENTRADA WHERE "
        "CHAVE_ACESSO_NFE",
        "SQL: INSERT /*PRG #1753*/ INTO NORVA_FIS.MDE_CONSULTARETORNO",
        "SQL: INSERT /*PRG #1753*/ INTO NORVA_FIS.MDE_XMLNFE",
        "SQL: UPDATE /*PRG #1753*/ NORVA_FIS.MDE_CONSULTARETORNO SET CIENCIAOPERACAO_CONFIRMADA = 'S'",
        "SQL: SELECT /*PRG #1753*/ DISTINCT 0 \"CHECK\"",
    };
    ASSERT_EQ(linesInOrder(run, steps).size(), steps.size());
    const QString insert = out.filter("INTO NORVA_FIS.MDE_CONSULTARETORNO").value(0);
    EXPECT_TRUE(insert.contains("CHAVE=String '" + key + "'")) << insert.toStdString();
    EXPECT_TRUE(insert.contains("ORIGEM_XML=String 'M'")) << insert.toStdString();
}

// The queue's manifestation and import in the sandbox: the clerk marks the queued NF-e, confirms the
// operation in the manifestation dialog (the event is kept in the history), then imports it: the
// tax authority's answer shows it authorised and the mapping form opens on it with its partner and
// titles; the clerk types the entry category, which maps the document's line, and a CFOP of the
// wrong direction, which is refused with its text, then links a purchase order and saves.
TEST(Host, QueueSandboxManifestsAndImportsTheQueuedDocument)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/fila-manifestacao.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QString key = "43240512345678000190550010000048011100048012";
    const QStringList steps = {
        "FORM TF_Notas_Destinadas_Mde (modal): Manifestação do Destinatário",
        "FORM TF_Notas_Destinadas_Mde closed: OK",
        "FISCAL NFe#1.EnviarManifestacaoDestinatario kind=1 key=" + key + " sequence=1 → 135",
        "SQL: BEGIN INSERT /*PRG #1753*/ INTO norva_nfe.historico_manifesto",
        "FISCAL NFe#2.ConsultarDistribuicaoDFeChave ufCode=43 key=" + key + " → 138",
        "SQL: SELECT /*PRG 1766*/ E.ID_ENTIDADE, E.NOME",
        "FORM TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo (modal): Importação de XML CTe 3.00 e NFe 4.00",
        "SQL: SELECT /*PRG 1766*/ sequencial_categoria_entrada",
        "SQL: SELECT /*PRG 1766*/ MF.CODIGO_MATERIAL",
        "SQL: SELECT /*PRG 1766*/ CODIGO_NATUREZA_OPERACAO_PARA FROM NORVA_MAT.DEPARA_NATUREZA_OPERACAO",
        "FORM TF_Erro text:  - O CFOP informado 1101 está inválido para esta operação! Somente é permitido "
        "gravar CFOP de Entrada para utilização Fora do Estado! Por favor, verifique!",
        // The clerk links purchase order 2024/330 in the order box: the look-up is asked for the
        // issuer's orders, the chosen one read by its bound key and the line's data read again.
        "FORM TF_PesquisaGlobal (modal)",
        "FORM TF_PesquisaGlobal closed: OK",
        "SQL: SELECT /*PRG 1766*/ O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.CODIGO_EMPENHO",
        "SQL: SELECT /*PRG 1766*/ M.NOME FROM NORVA_MAT.V_MATERIAL M",
        "SQL: SELECT /*PRG 1766*/ NVL(DIRETA, 0) DIRETA FROM NORVA_MAT.ORDEM_COMPRA WHERE ANO_ORDEM_COMPRA "
        "|| "
        "'/' || NUMERO_ORDEM_COMPRA IN (:ORDEM0) [ORDEM0=String '2024/330']",
        // The clerk gives the entry date and a CFOP of the right direction and saves: the invoice,
        // its item and its two titles in one transaction, then the document's text; the detail form
        // closes the new invoice unattended (the operation is confirmed already) and opens it.
        "START TRANSACTION",
        "SQL: BEGIN INSERT /*PRG 1766*/ INTO NORVA_MAT.NOTA_ENTRADA",
        "SQL: INSERT /*PRG 1766*/ INTO NORVA_MAT.ITEM_ENTRADA",
        "SQL: BEGIN INSERT /*PRG 1766*/ INTO NORVA_FIN.TITULO_PAGAR",
        "SQL: BEGIN INSERT /*PRG 1766*/ INTO NORVA_FIN.TITULO_PAGAR",
        "COMMIT",
        "SQL: BEGIN UPDATE /*PRG 1766*/ NORVA_MAT.NOTA_ENTRADA SET arquivo_xml",
        "SQL: BEGIN NORVA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(:SEQUENCIAL_NOTA); END; [SEQUENCIAL_NOTA=Float "
        "9101]",
        "COMMIT",
        "DIALOG information \"Informação\": Documento 4801 - Dados Importados com sucesso. -> OK",
        "FORM TF_Nota_Entrada_Detalhe_Novo (modal): Detalhes Nota Entrada",
        "FORM TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo closed: Cancel",
        "SQL: SELECT /*PRG #1753*/ DISTINCT 0 \"CHECK\"",
    };
    ASSERT_EQ(linesInOrder(run, steps).size(), steps.size());
    const QString busca = lines(run.out).filter("\"Ordem Compra\"").value(0);
    EXPECT_TRUE(busca.contains("CNPJ=String '12345678000190'") && busca.contains("CODIGO_EMPRESA=Float 3"))
        << busca.toStdString();
    const QString titulo = lines(run.out).filter("INTO NORVA_FIN.TITULO_PAGAR").value(0);
    EXPECT_TRUE(titulo.contains("NUMERO_TITULO=String '4801-1'")) << titulo.toStdString();
    EXPECT_EQ(lines(run.out).filter("EnviarManifestacaoDestinatario").size(), 1) << "confirmed once";
    EXPECT_FALSE((run.out + run.err).contains("troque-esta-senha"));
}

// A queued CT-e imported in the sandbox: the mapping form opens on it and looks up each of its
// three related NF-e by its bound key; the second is found nowhere (the grid draws it red).
TEST(Host, QueueSandboxImportsACTeWithARelatedDocumentNotFound)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/fila-cte-relacionados.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    QStringList steps;
    for (int i = 0; i < 3; ++i)
        steps << QStringLiteral("SQL: SELECT /*PRG 1766*/ X.* FROM ( SELECT 1 ORIGEM");
    steps << "FORM TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo (modal): Importação de XML CTe 3.00 e NFe 4.00"
          << "FORM TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo closed: Cancel";
    ASSERT_EQ(linesInOrder(run, steps).size(), steps.size());
    const QStringList buscas = lines(run.out).filter("SELECT /*PRG 1766*/ X.* FROM ( SELECT 1 ORIGEM");
    ASSERT_EQ(buscas.size(), 3);
    EXPECT_TRUE(buscas[1].contains("CHAVE_ACESSO=String '43240599999999000199550070000123451000123450'"))
        << buscas[1].toStdString();
}

// The DANFE of a queued NF-e in the sandbox: the manager peer answers the print request with the
// address of the PDF on its own host; the PDF is written under the document's key in the user's
// private temporary folder and handed to the shell (recorded, not opened). The download carries no
// login.
TEST(Host, QueueSandboxFetchesTheDanfeFromTheManager)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/fila-danfe.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QString key = "43240512345678000190550010000048011100048012";
    const QStringList steps = {
        "FORM TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo (modal): Importação de XML CTe 3.00 e NFe 4.00",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfe/imprime?ChaveNota=" + key + "&Url=1",
        "HTTP MANAGER: GET /danfe/" + key + ".pdf",
        "SHELL open ",
        "FORM TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo closed: Cancel",
    };
    ASSERT_EQ(linesInOrder(run, steps).size(), steps.size());
    const QStringList out = lines(run.out);
    EXPECT_TRUE(out.filter("SHELL open ").value(0).contains("/" + key + ".pdf ("));
    EXPECT_FALSE(out.filter("HTTP MANAGER: GET /danfe/").value(0).contains("Authorization"));
    EXPECT_FALSE((run.out + run.err).contains("troque-esta-senha"));
}

// A travel-expense line of a queued NF-e in the sandbox: the "+" of the financial distribution opens
// the detail dialog over the new row; the trip, the vehicle (whose equipment proposes its cost
// object) and the account are typed and "&Grava" hands the completed row back to the mapping form.
TEST(Host, QueueSandboxCompletesATravelExpenseRowInItsDialog)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/fila-despesa-viagem.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "FORM TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo (modal): Importação de XML CTe 3.00 e NFe 4.00",
        "FORM TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3 (modal): Detalhes da Distribuição "
        "Financeira",
        "SQL: SELECT 'Emissão: ' || TO_CHAR(V.DATA_EMISSAO",
        "SQL: SELECT B.ID_BEM, B.CODIGO_BEM, B.DESCRICAO FROM NORVA_FIS.BEM B",
        "SQL: SELECT /*PRG 1766*/ DESCRICAO FROM NORVA_FIS.CONTA_CONTABIL",
        "SQL: SELECT /*PRG 1766*/ DESCRICAO FROM NORVA_GER.OBJETO_CUSTO",
        "FORM TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3 closed: OK",
        "FORM TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo closed: Cancel",
    };
    ASSERT_EQ(linesInOrder(run, steps).size(), steps.size());
    const QString objeto
        = lines(run.out).filter("SQL: SELECT /*PRG 1766*/ DESCRICAO FROM NORVA_GER.OBJETO_CUSTO").value(0);
    EXPECT_TRUE(objeto.contains("CODIGO_OBJETO_CUSTO=Float 31")) << objeto.toStdString();
    const QString conta
        = lines(run.out).filter("SQL: SELECT /*PRG 1766*/ DESCRICAO FROM NORVA_FIS.CONTA_CONTABIL").value(0);
    EXPECT_TRUE(conta.contains("CODIGO_EMPRESA=Float 3")) << conta.toStdString();
}

// The multi-CT-e page of the sandbox: the clerk imports the current freight document; the mapping
// form of the current layouts is driven without being shown, asks nothing while it loads and applies
// the configured category, and what its save answers ends in the row's error log, which the page
// lists again.
TEST(Host, MultiCteSandboxImportWritesTheRowsErrorLog)
{
    const HostRun run = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/multi-cte.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList out = lines(run.out);
    const QString atualiza = "SQL: UPDATE /*PRG #1753*/ NORVA_VEN.ITEM_MULTICTE SET CTE_LOG_ERROS";
    const QStringList steps = {
        "SQL: SELECT /*PRG #1753*/ 'MultiCTe' TIPO",
        atualiza,
        "SQL: SELECT /*PRG #1753*/ P.CODIGO_EMPRESA, NVL(P.MULTICTE_CATEGORIA, 0)",
        "SQL: SELECT /*PRG 1766*/ E.ID_ENTIDADE, E.NOME",
        "SQL: SELECT /*PRG 1766*/ sequencial_categoria_entrada",
        // The save writes the CT-e's invoice, its freight item, cost row and the carrier's titles in
        // one transaction; the unattended close of the new invoice is refused afterwards.
        "START TRANSACTION",
        "SQL: BEGIN INSERT /*PRG 1766*/ INTO NORVA_MAT.NOTA_ENTRADA",
        "SQL: INSERT /*PRG 1766*/ INTO NORVA_MAT.ITEM_ENTRADA",
        "SQL: BEGIN INSERT /*PRG 1766*/ INTO NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA",
        "SQL: BEGIN INSERT /*PRG 1766*/ INTO NORVA_FIN.TITULO_PAGAR",
        "COMMIT",
        "SQL: BEGIN UPDATE /*PRG 1766*/ NORVA_MAT.NOTA_ENTRADA SET arquivo_xml",
        atualiza,
        "SQL: SELECT /*PRG #1753*/ 'MultiCTe' TIPO",
    };
    ASSERT_EQ(linesInOrder(run, steps).size(), steps.size());
    const QStringList logs = out.filter(atualiza);
    // The second row (a CT-e 1.04) and the third (a CT-e 2.00) write their clearing lines: see the
    // tests below.
    ASSERT_EQ(logs.size(), 4);
    EXPECT_TRUE(logs[0].contains("CTE_LOG_ERROS=CLOB NULL")) << logs[0].toStdString();
    EXPECT_TRUE(logs[1].contains("Erro ao importar nota 880 - Multi CTe importado com inconsistências"))
        << logs[1].toStdString();
    EXPECT_FALSE(out.join(u'\n').contains("FORM TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"));
}

// The multi-CT-e page's second row is a CT-e 1.04: the first-generation mapping form loads it,
// builds its line on the configured category from the category's CT-e parameter and saves it
// unattended: its checks, then the invoice, the supplier's code, the item, the taxes worked out by
// the database, the titles and the document's text in one transaction; after the commit the list
// shows the invoice and its items are costed again (the item credits ICMS). The row's log stays clear.
TEST(Host, MultiCteSandboxImportOfACTe104IsSavedThroughTheFirstGeneration)
{
    const HostRun run = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/multi-cte.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList out = lines(run.out);
    const QString atualiza = "SQL: UPDATE /*PRG #1753*/ NORVA_VEN.ITEM_MULTICTE SET CTE_LOG_ERROS";
    const QStringList logs = out.filter(atualiza);
    ASSERT_EQ(logs.size(), 4);
    EXPECT_TRUE(logs[2].contains("CTE_LOG_ERROS=CLOB NULL")) << logs[2].toStdString();
    EXPECT_TRUE(logs[2].contains("PROTOCOLO_INTEGRACAO=Integer 90018")) << logs[2].toStdString();
    EXPECT_TRUE(logs[3].contains("PROTOCOLO_INTEGRACAO=Integer 90019")) << logs[3].toStdString();
    const QStringList steps = { atualiza, atualiza, atualiza,
        "SQL: SELECT /*PRG 1766*/ sequencial_categoria_entrada",
        "SQL: SELECT /*PRG 1766*/ P.*, M.ID_CLASSIFICACAO_FISCAL",
        "SQL: SELECT /*PRG 1765*/ M.NOME, M.CODIGO_UNIDADE_MEDIDA",
        "SQL: SELECT /*PRG 1765*/ CODIGO_FORNECEDOR FROM NORVA_MAT.FORNECEDOR WHERE ID_ENTIDADE",
        "START TRANSACTION", "SQL: BEGIN INSERT /*PRG 1766*/ INTO NORVA_MAT.NOTA_ENTRADA",
        "SQL: INSERT /*PRG 1766*/ INTO NORVA_MAT.ITEM_ENTRADA",
        "SQL: BEGIN NORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:SEQUENCIAL_NOTA_ENTRADA); END; "
        "[SEQUENCIAL_NOTA_ENTRADA=Float 9101]",
        "SQL: BEGIN INSERT /*PRG 1766*/ INTO NORVA_FIN.TITULO_PAGAR",
        "SQL: BEGIN UPDATE /*PRG 1766*/ NORVA_MAT.NOTA_ENTRADA SET arquivo_xml", "COMMIT",
        "SQL: SELECT /*PRG# 1753*/ N.*", "SQL: SELECT /*PRG #1753*/ I.*, 0 SELECIONADO", atualiza };
    EXPECT_EQ(linesInOrder(run, steps).size(), steps.size());
    const QStringList cabecalho = out.filter("INTO NORVA_MAT.NOTA_ENTRADA (");
    ASSERT_EQ(cabecalho.size(), 3);
    for (const char* coluna :
        { "SEQUENCIAL_NOTA_ENTRADA=Float 9101", "ESPECIE=String 'CTe'", "TOTAL_PRODUTOS=Float 0" })
        EXPECT_TRUE(cabecalho[1].contains(QString::fromLatin1(coluna))) << coluna;
    EXPECT_FALSE(out.join(u'\n').contains("FORM TF_Nota_Entrada_DE_PARA_Produtos "));
}

// The third row is a CT-e 2.00: the second-generation mapping form loads it, decides the automatic
// taxes on the entry date the import types, builds its line on the configured category by the
// rules and saves the invoice unattended, leaving the row's log clear.
TEST(Host, MultiCteSandboxImportOfACTe200IsSavedThroughTheSecondGeneration)
{
    const HostRun run = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/multi-cte.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList out = lines(run.out);
    const QString atualiza = "SQL: UPDATE /*PRG #1753*/ NORVA_VEN.ITEM_MULTICTE SET CTE_LOG_ERROS";
    // The third row's log is cleared before its import and stays clear: the import succeeded.
    const QStringList logs = out.filter(atualiza);
    ASSERT_EQ(logs.size(), 4);
    EXPECT_TRUE(logs[3].contains("CTE_LOG_ERROS=CLOB NULL")) << logs[3].toStdString();
    EXPECT_TRUE(logs[3].contains("PROTOCOLO_INTEGRACAO=Integer 90019")) << logs[3].toStdString();
    // The line build by the category and the rules, then the save in one transaction: the invoice
    // as a CT-e's service, its item, the carrier's titles and the document's text, committed; then
    // the list shows the invoice and its items are costed again.
    const QStringList steps
        = { atualiza, atualiza, atualiza, atualiza, "SQL: SELECT /*PRG 1766*/ sequencial_categoria_entrada",
              "SQL: SELECT /*PRG 1766*/ P.*, M.ID_CLASSIFICACAO_FISCAL",
              "SQL: SELECT /*PRG 1766*/ M.NOME, M.CODIGO_UNIDADE_MEDIDA",
              "SQL: SELECT /*PRG #1757*/ R.ID_PARAMETRO_IMP_ENT_ICMS",
              "SQL: SELECT /*PRG #1757*/ R.ID_PARAMETRO_IMP_ENT_IPI",
              "SQL: SELECT /*PRG #1757*/ R.ID_PARAMETRO_IMP_ENT_PISCOFINS", "START TRANSACTION",
              "SQL: BEGIN INSERT /*PRG 1766*/ INTO NORVA_MAT.NOTA_ENTRADA",
              "SQL: INSERT /*PRG 1766*/ INTO NORVA_MAT.ITEM_ENTRADA",
              "SQL: BEGIN INSERT /*PRG 1766*/ INTO NORVA_FIN.TITULO_PAGAR",
              "SQL: BEGIN UPDATE /*PRG 1766*/ NORVA_MAT.NOTA_ENTRADA SET arquivo_xml", "COMMIT",
              "SQL: SELECT /*PRG# 1753*/ N.*", "SQL: SELECT /*PRG #1753*/ I.*, 0 SELECIONADO" };
    EXPECT_EQ(linesInOrder(run, steps).size(), steps.size());
    // The first row's invoice is the current generation's, the second's the first generation's; the
    // third's is this one, its service
    // value the CT-e's whatever the category says.
    const QStringList cabecalho = out.filter("INTO NORVA_MAT.NOTA_ENTRADA (");
    ASSERT_EQ(cabecalho.size(), 3);
    for (const char* coluna : { "ESPECIE=String 'CTe'", "VALOR_SERVICO=Float 900", "TOTAL_PRODUTOS=Float 0" })
        EXPECT_TRUE(cabecalho[2].contains(QString::fromLatin1(coluna))) << coluna;
}

// Outside peers as they fail: a reply delayed past the client's time-out, a connection closed with
// no reply, a TLS peer the client does not trust and a trusted one; the addresses reach the module
// through installation settings, and the password it declares secret never shows.
TEST(Host, FakePeersDelayCloseAndServeTls)
{
    QTemporaryDir dir;
    const QString scenario = writeFile(dir, "s.json", R"({
        "rules": [{"pattern": "^set role", "affected": 0},
                  {"pattern": "from norva\\.itens", "columns": [{"name": "N", "type": "Integer"}], "rows": [[1]]}],
        "settings": {"NetTimeout": "1"},
        "peers": [
            {"name": "LENTO", "setting": "PeerLento",
             "replies": [{"path": "/login", "delay_ms": 1500, "body_text": "tarde demais"}]},
            {"name": "FECHADO", "setting": "PeerFechado", "replies": [{"path": "/login", "close": true}]},
            {"name": "ESTRANHO", "setting": "PeerEstranho", "tls": true,
             "replies": [{"path": "/login", "body_text": "nunca"}]},
            {"name": "CONFIAVEL", "setting": "PeerConfiavel", "tls": true, "trusted": true,
             "replies": [{"path": "/login", "headers": {"Content-Type": "application/json"},
                          "body_text": "{\"token\":\"abc123\",\"nome\":\"Ana\"}"}]}],
        "calls": [{"export": "ex_imprime_nota_entrada_brevisto", "key": 1}]})");
    const HostRun run = runHost({ "--batch", "--scenario", scenario, TEST_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QString request = R"( POST /login [Content-Type: application/json] {"usuario":"ana","uuid":"***"})";
    const QStringList expected = {
        "HTTP LENTO:" + request,
        "HTTP LENTO: -> (after 1500 ms) 200 tarde demais",
        "HTTP FECHADO:" + request,
        "HTTP FECHADO: -> (closed)",
        "HTTPS CONFIAVEL:" + request,
        R"(HTTPS CONFIAVEL: -> 200 [Content-Type: application/json] {"token":"***","nome":"Ana"})",
        "PRINT: === página 1 ===",
    };
    const QStringList out = lines(run.out);
    qsizetype at = 0;
    for (const QString& line : expected) {
        const qsizetype found = out.indexOf(line, at);
        EXPECT_GE(found, at) << line.toStdString() << "\n" << run.out.toStdString();
        at = std::max(found, at);
    }
    const auto printed = [&](const QString& start) {
        for (const QString& line : out) {
            if (line.startsWith("PRINT: " + start))
                return line.mid(7 + start.size());
        }
        return QString();
    };
    EXPECT_TRUE(printed("PeerLento: ").startsWith("Tempo esgotado (1 s)")) << run.out.toStdString();
    EXPECT_TRUE(printed("PeerFechado: ").contains("encerrou a conexão")) << run.out.toStdString();
    EXPECT_TRUE(printed("PeerEstranho: ").startsWith("Falha na conexão segura (TLS)"))
        << run.out.toStdString();
    EXPECT_TRUE(printed("PeerConfiavel: ").contains("Ana")) << run.out.toStdString();
    EXPECT_FALSE((run.out + run.err).contains("s3gr3d0")) << run.out.toStdString();
}
