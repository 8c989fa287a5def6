#include <QRegularExpression>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The workbench fills title 70311's slip by its bank's rules, finds its account's configuration
// unchanged, draws its number only then, asks for its PIX code and writes its PDF; the PIX client
// secret never shows.
TEST(BoletoTituloHost, ExampleFillsNumbersAndWritesOneTitlesSlip)
{
    const HostRun run = runHost(
        { "--batch", "--scenario", QStringLiteral(EXAMPLES_DIR "/boleto-titulo.json"), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        {
            "SQL: SELECT /*PRG# 4405*/",
            "SQL: SELECT ID_HOMOLOGACAO_BOLETO, HOMOLOGADO, CHAVE_BOLETO",
            "SQL: BEGIN NORVA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO",
            "LOG black: Título 70311: banco 237, cedente 001234567-0, carteira 09, nosso número 4711, valor "
            "1.500,00, vencimento 19/06/2024.",
            "LOG black: Instrução: Multa de R$ 30,00 após o vencimento.",
            "LOG black: Instrução: Sujeito a Protesto após 5 dias do Vencimento.",
            "LOG black: Linha digitável: 23790.00009 00000.000000 00000.047118 5 97520000150000",
            "FISCAL Slip#1.GerarLocationPix bankCode=237",
            "FISCAL Slip#1.GerarPDF operation=X origin=M → boleto-237-4711.pdf",
            "LOG green: Boleto do título 70311 gerado: boleto-237-4711.pdf",
        });
    EXPECT_EQ(found.size(), 10) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("LOG red")) << run.out.toStdString();
    EXPECT_FALSE((run.out + run.err).contains(QLatin1String("pix-s3gr3d0-7788")));
}

} // namespace

namespace {

using namespace host_teste;

// The workbench sends the slips of invoice 881 (the new one of title 70311 generated, stored and
// e-mailed; the stored one of 70312 e-mailed again; only the new one printed), then views both
// titles' slips with the NFS-e tab visible: the stored slips reused and printed merged.
TEST(BoletoTituloHost, ExampleSendsThenViewsTheInvoicesSlips)
{
    const HostRun run = runHost(
        { "--batch", "--scenario", QStringLiteral(EXAMPLES_DIR "/boletos-geracao.json"), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        {
            "LOG black: Iniciando geração e envio dos Boletos...",
            "SQL: BEGIN NORVA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO",
            "FISCAL Slip#1.GerarPDF operation=X origin=A → boleto-237-4711.pdf",
            "SQL: INSERT INTO NORVA_FIN.TITULO_RECEBER_BOLETO",
            "SQL: INSERT INTO NORVA.NOTIFICACAO ",
            "SQL: INSERT INTO NORVA.NOTIFICACAO_ANEXO",
            "SQL: INSERT INTO NORVA.NOTIFICACAO ",
            "SQL: INSERT INTO NORVA.NOTIFICACAO_ANEXO",
            "SHELL print",
            "LOG green: Geração dos Boletos Concluída...",
            "LOG black: Iniciando geração e envio dos Boletos...",
            "SHELL print",
            "LOG green: Geração dos Boletos Concluída...",
        });
    ASSERT_EQ(found.size(), 13) << run.out.toStdString();
    EXPECT_TRUE(found[4].contains("DESTINATARIO=String 'financeiro@bompreco.com.br;contas@bompreco.com.br'"))
        << found[4].toStdString();
    EXPECT_TRUE(found[5].contains("NOME_ARQUIVO=String 'boleto-237-4711.pdf'")) << found[5].toStdString();
    EXPECT_TRUE(found[7].contains("NOME_ARQUIVO=String 'Boleto 70312.pdf'")) << found[7].toStdString();
    EXPECT_EQ(lines(run.out).filter(QRegularExpression("GERANOSSONUMERO")).size(), 1);
    // The send selects by invoice (key 9), the view with the NFS-e tab on show by title (key 10); a
    // manager showing a document tab gets the standalone text.
    const QStringList selecoes = lines(run.out).filter(QRegularExpression("^SQL: SELECT T\\.\\* FROM"));
    ASSERT_EQ(selecoes.size(), 2);
    EXPECT_TRUE(selecoes[0].contains("/*CRITERIO-01(I)*/"));
    EXPECT_TRUE(selecoes[1].contains("/*CRITERIO-00(I)*/"));
    EXPECT_TRUE(selecoes[1].contains(" C.CGC_CPF CNPJ_CLIENTE"));
    EXPECT_FALSE(run.out.contains("LOG red")) << run.out.toStdString();
}

} // namespace
