
/*
 * Runs the slip form's duplicate report against a scripted database server and checks the page
 * count, the printed content and the SQL sent. The fixture connects the scripted session and
 * answers the setting the form reads while it is created. Each test then scripts its rows, creates
 * the form, opens the duplicate query and runs the report through the form's own pipelines, in
 * that order.
 */
#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "framework/ModuleContext.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/report/Document.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Row;

// An invoice of 1.500,00 with a title of its own of 500,00, and a title of 750,00 of the invoice's
// order, printed at the invoice total.
Row linha(const char* numero, double valorDuplicata, double titulo)
{
    // The values go by position and must follow the column list in linhas. The invoice total stays
    // 1500 in every row; only the duplicate's number, value and title key vary. The two empty
    // QVariants leave the discount date and the logo null.
    return { "FRIGORÍFICO SUL LTDA", "RUA DAS INDÚSTRIAS 1200", "DISTRITO INDUSTRIAL",
        "CHAPECÓ-SC             Fone (49) 3322-1100",
        "Insc. CNPJ: 11.222.333/0001-81             Insc. Est.: 254.123.456", 1501.0, 1500.0,
        QString::fromLatin1(numero), valorDuplicata, QDateTime(QDate(2024, 5, 20), {}),
        QDateTime(QDate(2024, 6, 19), {}), 0.0, QVariant(), "MERCADO BOM PREÇO LTDA", "AV. BRASIL 455",
        "XANXERÊ", "SC", "89820000", "44.555.666/0001-90", "255.987.654", "**UM MIL E QUINHENTOS REAIS**",
        880.0, titulo, QVariant(),
        "Reconheço (cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL, na importância acima que pagarei à "
        "FRIGORÍFICO SUL LTDA., ou à sua ordem na praça e vencimento acima indicados." };
}

// The members are declared in order of dependence: the context uses the session and the session
// uses the server, and destruction runs the other way round.
struct Duplicata : ::testing::Test {
    db::scripted::Server server;
    db::scripted::Connection sessao { server };
    ModuleContext contexto;

    Duplicata()
    {
        contexto.database().Attach(sessao);
        // Needed before a form exists, because its constructor already queries this table. No rows
        // means the setting is absent, which leaves Metodo_Faturamento empty.
        server.addResult("FROM NORVA.CONFIG_NORVA", { { "VALOR", FieldType::String } }, {});
    }
    void linhas(std::vector<Row> rows)
    {
        const std::vector<db::Column> colunas = { { "EMPRESA", FieldType::String },
            { "ENDERECO_EMPRESA", FieldType::String }, { "BAIRRO_EMPRESA", FieldType::String },
            { "CIDADE_FONE_EMPRESA", FieldType::String }, { "CNPJ_INSC_EMPRESA", FieldType::String },
            { "NUMERO_FATURA", FieldType::Float }, { "VALOR_FATURA", FieldType::Float },
            { "NUMERO_DUPLICATA", FieldType::String }, { "VALOR_DUPLICATA", FieldType::Float },
            { "DATA_EMISSAO", FieldType::DateTime }, { "DATA_VENCIMENTO", FieldType::DateTime },
            { "DESCONTO", FieldType::Float }, { "DATA_DESCONTO", FieldType::DateTime },
            { "SACADO", FieldType::String }, { "ENDERECO", FieldType::String },
            { "CIDADE", FieldType::String }, { "UF", FieldType::String }, { "CEP", FieldType::String },
            { "CNPJ", FieldType::String }, { "INSCRICAO_ESTADUAL", FieldType::String },
            { "VALOR_EXTENSO", FieldType::String }, { "SEQUENCIAL_NOTA_SAIDA", FieldType::Float },
            { "SEQUENCIAL_TITULO_RECEBER", FieldType::Float }, { "LOGOTIPO", FieldType::Blob },
            { "MENSAGEM", FieldType::String } };
        server.addResult("^SELECT E.RAZAO_SOCIAL EMPRESA", colunas, std::move(rows));
    }
};

TEST_F(Duplicata, EachTitlePrintsTwoCopiesOnItsOwnPage)
{
    // One row for each kind of title: 500 is the title's own value, and 1500 is the invoice total
    // printed for a title of the order.
    linhas({ linha("1501/1", 500, 90112), linha("1501/2", 1500, 90113) });
    TF_eDocImpressaoBoleto form(nullptr);
    form.Q_Duplicata.Open();
    const report::Document documento = form.ppRpDuplicata.run(form.pipelines);
    form.Q_Duplicata.Close();
    // An ASSERT, so a wrong page count ends the test before the dump is compared.
    ASSERT_EQ(documento.pageCount(), 2);
    EXPECT_TRUE(test::matchesDumpGolden(documento.dump(), NORVA_GOLDEN("duplicata.txt")));

    const QString sql = server.statements("^SELECT E.RAZAO_SOCIAL EMPRESA").back().text;
    // Two occurrences, because the invoice's own titles and those of its order are selected
    // separately. If either lost its company or key 8 filter, the count would drop to 1.
    EXPECT_EQ(sql.count("T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM NORVA.EMPRESAS_PERMITIDAS)"), 2);
    EXPECT_EQ(sql.count("(SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 8)"), 2);
    EXPECT_TRUE(sql.contains("T.VALOR VALOR_DUPLICATA"));
    EXPECT_TRUE(sql.contains("N.VALOR_TOTAL VALOR_DUPLICATA"));
    // Titles found through the order must have no invoice of their own, so that a title already
    // tied to an invoice is not picked up a second time.
    EXPECT_TRUE(
        sql.contains("R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND R.SEQUENCIAL_NOTA_SAIDA IS NULL"));
}

TEST_F(Duplicata, NoRowPrintsNoPage)
{
    // The columns are still described, so the query opens normally and is merely empty. The report
    // must then give no page at all, not a blank one.
    linhas({});
    TF_eDocImpressaoBoleto form(nullptr);
    form.Q_Duplicata.Open();
    EXPECT_TRUE(form.Q_Duplicata.IsEmpty());
    EXPECT_EQ(form.ppRpDuplicata.run(form.pipelines).pageCount(), 0);
}

} // namespace
