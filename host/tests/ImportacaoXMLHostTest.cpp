// The sandbox's supplier-XML import, unattended: the list's command opens "Dados XML"; an NF-e 3.10
// asked of the fake manager by its key is checked and saved through the second-generation form, a
// CT-e 1.04 chosen from a file beside the scenario is checked and saved through the first-generation
// form, and an NF-e 2.00 asked by its key opens in the first-generation form, whose "DANFE" brings
// the PDF from the manager through the dialog's client.

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

namespace {

using namespace host_teste;

TEST(Host, ImportacaoXMLSandboxBringsNFesByKeyAndACTeFromAFile)
{
    // The dialog's folders are the user's settings: this run keeps them in a folder of its own.
    QTemporaryDir configuracao;
    const QByteArray antes = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracao.path()));
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/importacao-xml.json", PURCHASE_MODULE });
    if (antes.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", antes);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QString nfe = "43240512345678000190550010000048021100048028";
    const QString cte = "43120312345678000190570010000008811100008810";
    const QString nfe200 = "43120312345678000190550010000004771100004774";
    const QString cabecalho
        = " [Authorization: Basic ***, cnpj: 11222333000343, encode: true, grupo: FRIGORIFICO]";
    const QStringList steps = {
        "FORM TF_Dados_XML_Novo (modal): Dados XML",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfe/xml?ChaveNota=" + nfe
            + "&encode=true&grupo=FRIGORIFICO&cnpj=11222333000343 [Authorization: Basic ***, cnpj: "
              "11222333000343, encode: true, grupo: FRIGORIFICO]",
        "SQL: SELECT * FROM NORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND "
        "CHAVE_ACESSO_NFE = "
        ":CHAVE_ACESSO_NFE [CODIGO_EMPRESA=Float 3, CHAVE_ACESSO_NFE=String '"
            + nfe + "']",
        "SQL: SELECT CGC FROM NORVA_FIS.EMPRESA",
        "SQL: SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, E.UF FROM NORVA_MAT.FORNECEDOR F",
        "FORM TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo (modal): Importação de XML CTe 2.00 e NFe 3.10",
        "START TRANSACTION",
        "SQL: BEGIN INSERT /*PRG 1766*/ INTO NORVA_MAT.NOTA_ENTRADA",
        "SQL: INSERT /*PRG 1766*/ INTO NORVA_MAT.ITEM_ENTRADA",
        "SQL: BEGIN INSERT /*PRG 1766*/ INTO NORVA_FIN.TITULO_PAGAR",
        "SQL: BEGIN INSERT /*PRG 1766*/ INTO NORVA_FIN.TITULO_PAGAR",
        "COMMIT",
        "DIALOG information \"Informação\": Documento 4802 - Dados Importados com sucesso. -> OK",
        "FORM TF_Nota_Entrada_Detalhe_Novo (modal): Detalhes Nota Entrada",
        "FORM TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo closed",
        "DIALOG open -> OK",
        "SQL: SELECT * FROM NORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND "
        "CHAVE_ACESSO_NFE = "
        ":CHAVE_ACESSO_NFE [CODIGO_EMPRESA=Float 3, CHAVE_ACESSO_NFE=String '"
            + cte + "']",
        "SQL: SELECT CGC FROM NORVA_FIS.EMPRESA",
        "SQL: SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, E.UF FROM NORVA_MAT.FORNECEDOR F",
        "FORM TF_Nota_Entrada_DE_PARA_Produtos (modal): Importação de XML",
        "START TRANSACTION",
        "SQL: BEGIN INSERT /*PRG 1766*/ INTO NORVA_MAT.NOTA_ENTRADA",
        "SQL: INSERT /*PRG 1766*/ INTO NORVA_MAT.ITEM_ENTRADA",
        "SQL: BEGIN NORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:SEQUENCIAL_NOTA_ENTRADA); END; "
        "[SEQUENCIAL_NOTA_ENTRADA=Float 9101]",
        "SQL: BEGIN INSERT /*PRG 1766*/ INTO NORVA_FIN.TITULO_PAGAR",
        "COMMIT",
        "DIALOG information \"Informação\": Dados Importados com sucesso. -> OK",
        "FORM TF_Nota_Entrada_DE_PARA_Produtos closed",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfe/xml?ChaveNota=" + nfe200
            + "&encode=true&grupo=FRIGORIFICO&cnpj=11222333000343" + cabecalho,
        "SQL: SELECT * FROM NORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND "
        "CHAVE_ACESSO_NFE = "
        ":CHAVE_ACESSO_NFE [CODIGO_EMPRESA=Float 3, CHAVE_ACESSO_NFE=String '"
            + nfe200 + "']",
        "FORM TF_Nota_Entrada_DE_PARA_Produtos (modal): Importação de XML",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfe/imprime?ChaveNota=" + nfe200 + "&Url=1" + cabecalho,
        "HTTP MANAGER: GET /danfe/" + nfe200 + ".pdf",
        "SHELL open ",
        "FORM TF_Nota_Entrada_DE_PARA_Produtos closed: Cancel",
        "FORM TF_Dados_XML_Novo closed",
    };
    ASSERT_EQ(linesInOrder(run, steps).size(), steps.size());
    // The file's CT-e is never asked of the manager, and the login stays out of sight.
    EXPECT_EQ(lines(run.out).filter("HTTP MANAGER: GET /ManagerAPIWeb/nfe/xml").size(), 2);
    // The DANFE is the manager's PDF, written under the key in the user's private temporary folder.
    const QStringList aberto = lines(run.out).filter("SHELL open ");
    ASSERT_EQ(aberto.size(), 1);
    EXPECT_TRUE(
        aberto[0].contains(QRegularExpression("/norva-\\d+/" + nfe200 + "\\.pdf \\(\\d+ bytes, PDF\\)$")))
        << aberto[0].toStdString();
    // The CT-e's save is one transaction of its own: its invoice under the file's key, taken by the
    // first-generation form, the items' taxes worked out inside it, no error told.
    const QStringList saida = lines(run.out);
    const qsizetype cteAberto
        = saida.indexOf("FORM TF_Nota_Entrada_DE_PARA_Produtos (modal): Importação de XML");
    const qsizetype cteFechado
        = saida.indexOf(QRegularExpression("^FORM TF_Nota_Entrada_DE_PARA_Produtos closed.*"), cteAberto);
    ASSERT_GE(cteAberto, 0);
    ASSERT_GT(cteFechado, cteAberto);
    const QStringList salvo = saida.mid(cteAberto, cteFechado - cteAberto);
    EXPECT_EQ(salvo.filter(QRegularExpression("^(START TRANSACTION|COMMIT|ROLLBACK)")),
        (QStringList { "START TRANSACTION", "COMMIT" }));
    const QStringList cabecalhoCTe = salvo.filter("INTO NORVA_MAT.NOTA_ENTRADA");
    ASSERT_EQ(cabecalhoCTe.size(), 1);
    EXPECT_TRUE(cabecalhoCTe[0].contains("CHAVE_ACESSO_NFE=String '" + cte + "'"));
    EXPECT_TRUE(cabecalhoCTe[0].contains("ESPECIE=String 'CTe'"));
    EXPECT_TRUE(cabecalhoCTe[0].contains("SEQUENCIAL_CATEGORIA_ENTRADA=Float 30"));
    EXPECT_EQ(salvo.filter("INTO NORVA_MAT.ITEM_ENTRADA").size(), 1);
    EXPECT_EQ(salvo.filter("GERA_TRIBUTACAO_ITEM").size(), 1);
    EXPECT_TRUE(salvo.filter(QRegularExpression("^FORM TF_Erro")).isEmpty());
    // The NF-e 2.00's form, closed without saving, wrote nothing.
    qsizetype at = saida.indexOf(
        QRegularExpression("HTTP MANAGER: GET /ManagerAPIWeb/nfe/xml\\?ChaveNota=" + nfe200 + ".*"));
    ASSERT_GE(at, 0);
    for (; at < saida.size() && !saida[at].startsWith("FORM TF_Dados_XML_Novo closed"); ++at) {
        EXPECT_FALSE(saida[at].startsWith("START TRANSACTION") || saida[at].contains("INSERT "))
            << saida[at].toStdString();
    }
    EXPECT_FALSE((run.out + run.err).contains("senha-do-gerenciador"));
}

} // namespace
