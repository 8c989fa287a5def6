// What the customer layouts share: the statements' texts, the formats of the pre-printed forms, the
// job's set-up step and abandonment, and the printed mark's transaction.

#include "printing/purchase/LayoutNotaEntradaComum.h"

#include <QRegularExpression>

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/scripted/Server.h"
#include "platform/dotmatrix/Printer.h"
#include "printing/purchase/tests/SetupRoteirizado.h"
#include "testing/Golden.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using namespace layout_nota;

using layout_teste::SetupRoteirizado;

QString golden(const char* name)
{
    QByteArray bytes;
    EXPECT_TRUE(test::readGoldenFile(NORVA_GOLDEN("") + QString::fromLatin1(name), bytes));
    return QString::fromUtf8(bytes);
}

// Both header variants, with the tag as given (blanks included), and the other statements.
TEST(LayoutNotaComum, StatementsHoldTheirTagsVariantsAndOrder)
{
    EXPECT_EQ(sqlCabecalho(Destinatario::Fornecedor, QStringLiteral("/*PRG#7783*/")).join(u'\n') + u'\n',
        golden("cabecalho-fornecedor.sql"));
    EXPECT_EQ(sqlCabecalho(Destinatario::Cliente, QStringLiteral("/*PRG #7955*/")).join(u'\n') + u'\n',
        golden("cabecalho-cliente.sql"));
    EXPECT_EQ(sqlItens(QStringLiteral("/*PRG#7783*/"), { QStringLiteral("       C.CODIGO_CLASSIFICACAO,") })
                  .join(u'\n')
            + u'\n',
        golden("itens-classificacao.sql"));
    const QStringList titulos = sqlTitulos();
    EXPECT_EQ(titulos.first(), QStringLiteral("SELECT TITULO_PAGAR.NUMERO_TITULO,"));
    EXPECT_FALSE(titulos.join(u' ').contains(QStringLiteral("ORDER BY")));
    EXPECT_EQ(sqlTitulos(QStringLiteral("/*PRG#7921*/")).first(),
        QStringLiteral("SELECT /*PRG#7921*/ TITULO_PAGAR.NUMERO_TITULO,"));
}

TEST(LayoutNotaComum, FormatsUseBrazilianSeparatorsAndTheFormsMasks)
{
    EXPECT_EQ(numeroNota(1501.0), QStringLiteral("001501"));
    EXPECT_EQ(numeroNota(1234567.0), QStringLiteral("1234567"));
    EXPECT_EQ(valor(1234567.5), QStringLiteral("1.234.567,50"));
    EXPECT_EQ(valor(0), QStringLiteral("0,00"));
    EXPECT_EQ(valorDireita(1044), QStringLiteral("  1.044,00"));
    EXPECT_EQ(valorDireita(12345678.9), QStringLiteral("12.345.678,90"));
    EXPECT_EQ(quantidade(12.5), QStringLiteral("012,5"));
    EXPECT_EQ(quantidade(1500), QStringLiteral("1500"));
    EXPECT_EQ(aliquota(7), QStringLiteral("7,0"));
    EXPECT_EQ(aliquota(0.5), QStringLiteral("0,5"));

    // The item line's numbers in one reused text: the same texts, blank for zero or less, and a text
    // taken from an earlier call keeps its value.
    NumerosItem item;
    const QString longo = item.valorDireita(12345678.9);
    EXPECT_EQ(longo, QStringLiteral("12.345.678,90"));
    EXPECT_EQ(item.valorDireita(1044), QStringLiteral("  1.044,00"));
    EXPECT_EQ(longo, QStringLiteral("12.345.678,90"));
    EXPECT_EQ(item.valorDireita(0), QString());
    EXPECT_EQ(item.quantidade(12.5), QStringLiteral("012,5"));
    EXPECT_EQ(item.quantidade(-3), QString());
    EXPECT_EQ(item.aliquota(7), QStringLiteral("7,0"));
    EXPECT_EQ(item.aliquota(0), QString());

    const std::pair<const char*, const char*> numeros[] = {
        { "11222333000181", "11.222.333/0001-81" },
        { "12345678901", "123.456.789-01" },
        { "", "..-" },
        { "1234", "123.4.-" },
    };
    for (const auto& [numero, esperado] : numeros)
        EXPECT_EQ(cnpjCpf(QString::fromLatin1(numero)), QString::fromLatin1(esperado)) << numero;
}

TEST(LayoutNotaComum, ObservationsAndWordsComeInPieces)
{
    // Lines are joined by one blank before the text is cut.
    const QString junta = QString(70, u'a') + u' ' + QString(60, u'b');
    EXPECT_EQ(pedacosObservacao(QString(70, u'a') + QStringLiteral("\r\n") + QString(60, u'b'), 80),
        (QStringList { junta.left(80), junta.mid(80) }));
    const QStringList tres = pedacosObservacao(QString(300, u'x'), 80);
    ASSERT_EQ(tres.size(), 3);
    EXPECT_EQ(tres[2], QString(80, u'x'));
    EXPECT_TRUE(pedacosObservacao(QString(), 80).isEmpty());

    const QStringList extenso = extensoEmPedacos(1234567.89);
    ASSERT_GE(extenso.size(), 2);
    EXPECT_EQ(extenso[0].size(), 80);
    EXPECT_TRUE(extenso[0].startsWith(QStringLiteral("UM MILHAO, DUZENTOS E TRINTA E QUATRO MIL")));
    for (const QString& pedaco : extenso) {
        EXPECT_EQ(pedaco, pedaco.toUpper());
        EXPECT_FALSE(pedaco.contains(QRegularExpression(QStringLiteral("[^\\x20-\\x7e]"))))
            << pedaco.toStdString();
    }
}

class TrabalhoNotaTest : public ::testing::Test {
protected:
    TrabalhoNotaTest()
    {
        impressora.setOutput(saida);
        impressora.setSetupHost(setup);
    }
    std::shared_ptr<dotmatrix::RecordingOutput> saida = std::make_shared<dotmatrix::RecordingOutput>();
    std::shared_ptr<SetupRoteirizado> setup = std::make_shared<SetupRoteirizado>();
    dotmatrix::Printer impressora;
    Geometria geometria { 66, 160, dotmatrix::TLpp::Seis, dotmatrix::TTamanhoFonte::S20cpp, true };
};

// The set-up is offered on the first job through a printer only; a cancelled one prints nothing.
TEST_F(TrabalhoNotaTest, SetupOnTheFirstJobOnlyAndCancelPrintsNothing)
{
    setup->resposta = false;
    {
        TrabalhoNota trabalho(impressora, geometria);
        EXPECT_EQ(impressora.TamanhoQteColunas, 160);
        impressora.Imp(1, 1, QStringLiteral("primeira"));
        EXPECT_FALSE(trabalho.conclui());
    }
    EXPECT_EQ(impressora.Tag, 1);
    EXPECT_TRUE(saida->jobs().empty());
    for (int i = 0; i < 2; ++i) {
        TrabalhoNota trabalho(impressora, geometria);
        impressora.Imp(1, 1, QStringLiteral("segunda"));
        EXPECT_TRUE(trabalho.conclui());
    }
    EXPECT_EQ(setup->perguntas, 1);
    EXPECT_EQ(saida->jobs().size(), 2u);
}

// A job left without being concluded (a refusal, an error) is abandoned: nothing of it prints,
// neither then nor with the next job.
TEST_F(TrabalhoNotaTest, JobNotConcludedIsAbandoned)
{
    try {
        TrabalhoNota trabalho(impressora, geometria);
        impressora.Imp(1, 1, QStringLiteral("abandonada"));
        throw std::runtime_error("falha");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(impressora.aberto());
    impressora.Tag = 1;
    {
        TrabalhoNota trabalho(impressora, geometria);
        impressora.Imp(2, 1, QStringLiteral("nova"));
        EXPECT_TRUE(trabalho.conclui());
    }
    ASSERT_EQ(saida->jobs().size(), 1u);
    EXPECT_FALSE(saida->dump().contains(QStringLiteral("abandonada")));
    EXPECT_TRUE(saida->dump().contains(QStringLiteral("nova")));
}

// The mark commits only its own transaction; inside an open one it leaves the end to it.
TEST(LayoutNotaComum, MarkRunsWithoutItsOwnCommitInATransactionGuard)
{
    db::scripted::Server server;
    db::scripted::Connection conexao(server);
    db::Database banco(QString::fromLatin1(kDataBase));
    banco.Attach(conexao);
    server.addAffected(QStringLiteral("UPDATE"), 1);

    marcaImpressa(7, QStringLiteral("/*PRG#7783*/"));
    {
        db::Transaction aberta(banco);
        marcaImpressa(8, QStringLiteral("/*PRG#7921*/"));
        aberta.rollback();
    }
    EXPECT_EQ(server.transcript(),
        (QStringList { QStringLiteral("START TRANSACTION"),
            QStringLiteral(
                "SQL: BEGIN UPDATE /*PRG#7783*/ NORVA_MAT.NOTA_ENTRADA SET USO_INTERNO = 'I' WHERE "
                "SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA; END; "
                "[SEQUENCIAL_NOTA_ENTRADA=Float 7]"),
            QStringLiteral("COMMIT"), QStringLiteral("START TRANSACTION"),
            QStringLiteral(
                "SQL: BEGIN UPDATE /*PRG#7921*/ NORVA_MAT.NOTA_ENTRADA SET USO_INTERNO = 'I' WHERE "
                "SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA; END; "
                "[SEQUENCIAL_NOTA_ENTRADA=Float 8]"),
            QStringLiteral("ROLLBACK") }));
}

// The dispatching layouts' company look-up: its statement with the tag after SELECT, the key bound;
// a key of no invoice is no company.
TEST(LayoutNotaComum, CompanyOfTheInvoiceForTheDispatch)
{
    db::scripted::Server server;
    db::scripted::Connection conexao(server);
    db::Database banco(QString::fromLatin1(kDataBase));
    banco.Attach(conexao);
    server.addHandler(QStringLiteral("FROM norva_mat.nota_entrada WHERE sequencial_nota_entrada"),
        [](db::scripted::Call& c) {
            std::vector<db::scripted::Row> linhas;
            if (c.value(QStringLiteral("nota_entrada")).toDouble() == 7)
                linhas.push_back({ 4.0 });
            return db::scripted::Answer::result({ { "CODIGO_EMPRESA", db::FieldType::Float } }, linhas);
        });
    EXPECT_EQ(empresaDaNota(7, QStringLiteral("/*PRG #7955*/")), 4);
    EXPECT_EQ(empresaDaNota(8), 0);
    EXPECT_EQ(server.transcript().first(),
        QStringLiteral("SQL: SELECT /*PRG #7955*/ codigo_empresa FROM norva_mat.nota_entrada WHERE "
                       "sequencial_nota_entrada = :nota_entrada [nota_entrada=Float 7]"));
}

} // namespace
