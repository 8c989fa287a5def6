// The sales module's item and taxation roads over their sandbox, unattended: a cattle line of the
// "FRIG" company's return edited and saved with its paired standalone item, then a taxation row
// added by hand to an invoice of a company without NF-e, which the detail form's close validates.

#include <QRegularExpression>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

TEST(NotasSaidaItensHost, TheCattleLineAndTheTaxationRowAreSaved)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-saida-itens.json", SALES_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "FORM TF_NotasFiscaisDetalhe (modal): Detalhes Nota Fiscal",
            "FORM TF_NotasFiscaisGadoItensDetalhe (modal): Detalhes Item",
            "SQL: SELECT /*PRG #6754*/ TIPO_NATUREZA, NOME", "START TRANSACTION",
            "SQL: UPDATE /*PRG #6882*/ NORVA_MAT.ITEM_NOTA_SERVICO",
            "SQL: UPDATE /*PRG #6753*/ NORVA_PEC.ITEM_NOTA_DEVOLUCAO", "COMMIT",
            "FORM TF_NotasFiscaisDetalhe (modal): Detalhes Nota Fiscal",
            "FORM TF_NotasFiscaisTributacaoDetalhe (modal): Detalhe Tributação de Impostos",
            "START TRANSACTION", "SQL: INSERT /*PRG #6753*/ INTO NORVA_FIS.TRIBUTACAO_SAIDA", "COMMIT",
            "SQL: BEGIN NORVA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA", "called LibExit" });
    ASSERT_EQ(found.size(), 14);
    // The standalone item is written by its key with the line's values, the total unrounded.
    const QString servico = lines(run.out).filter(QStringLiteral("UPDATE /*PRG #6882*/")).value(0);
    EXPECT_TRUE(servico.contains(QLatin1String("DESCRICAO=String 'Boi gordo castrado'")))
        << servico.toStdString();
    EXPECT_TRUE(servico.contains(QLatin1String("VALOR_TOTAL=Float 30001.5"))) << servico.toStdString();
    EXPECT_TRUE(servico.contains(QLatin1String("SEQUENCIAL_ITEM_NOTA_SERVICO=Float 9101")))
        << servico.toStdString();
    const QString linha = lines(run.out).filter(QStringLiteral("INTO NORVA_FIS.TRIBUTACAO_SAIDA")).value(0);
    EXPECT_TRUE(linha.contains(QLatin1String("SEQUENCIAL_TRIBUTACAO_SAIDA=Float 99001")))
        << linha.toStdString();
    EXPECT_TRUE(linha.contains(QLatin1String("IMPOSTO_DEBITADO=Float 120"))) << linha.toStdString();
}

} // namespace
