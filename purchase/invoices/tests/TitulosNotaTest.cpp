// The payable titles of an incoming invoice: what remains to be turned into titles, how a carrier's
// instalment plan shares it, the advances attached, and the due dates changed, deleted and checked.

#include <memory>
#include <optional>

#include <QList>

#include "frame/U_NORVA.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Person.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/ParcelasTituloEntrada.h"
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"
#include "purchase/invoices/tests/ListaNotas.h"
#include "testing/invoices/ServidorDetalheNota.h"
#include "testing/payables/ServidorTituloPagar.h"
#include "testing/payables/TituloPagar.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;
using text::Decimal;
using namespace notas_teste;

// The parse result is dereferenced without a check, so pass only literals that are plain numbers
// with a dot, such as "749.90". The tables keep amounts as text so that cents reach Decimal
// exactly, without passing through double.
Decimal dec(const char* texto)
{
    return *Decimal::fromPlainText(QString::fromLatin1(texto));
}

TEST(ParcelasTituloEntrada, TheRemainingValueRefusesAZeroTotalAndTitlesAboveIt)
{
    using Recusa = ParcelasTituloEntrada::Restante::Recusa;
    // On a refusal the remaining value is expected to be zero. The row with total 0 and titles 10
    // fixes the order of the checks: titles above the total win over a zero total. One cent too
    // much, 1000.01 against 1000.00, is already a refusal, while titles equal to the total are
    // accepted and leave 0.
    struct Caso {
        const char* total;
        const char* titulos;
        Recusa recusa;
        const char* restante;
    };
    const Caso casos[] = {
        { "0", "0", Recusa::TotalZero, "0" },
        { "1000.00", "1000.01", Recusa::Superior, "0" },
        { "0", "10", Recusa::Superior, "0" },
        { "1000.00", "1000.00", Recusa::Nenhuma, "0" },
        { "1000.00", "250.10", Recusa::Nenhuma, "749.90" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.total) + " / " + c.titulos);
        const auto r = ParcelasTituloEntrada::restante(dec(c.total), dec(c.titulos));
        EXPECT_EQ(r.recusa, c.recusa);
        EXPECT_EQ(r.valor, dec(c.restante));
    }
    // The messages are checked by a fragment, so their wording may change around "igual a zero"
    // and "superior".
    EXPECT_TRUE(ParcelasTituloEntrada::mensagem(Recusa::TotalZero).contains(QStringLiteral("igual a zero")));
    EXPECT_TRUE(ParcelasTituloEntrada::mensagem(Recusa::Superior).contains(QStringLiteral("superior")));
}

TEST(ParcelasTituloEntrada, ThePlanSharesTheRemainingValueLessTheWithheldOnceAndTheLastTakesTheResidue)
{
    using Parcela = ParcelasTituloEntrada::Parcela;
    // One row of the table: the plan as instalment number, percentage and days, the amount still
    // without titles, the amount withheld, and the expected instalments in plan order.
    struct Caso {
        std::vector<Parcela> plano;
        const char* restante;
        const char* retido;
        std::vector<const char*> valores;
    };
    // Both plans add up to 100 %. The one in thirds gives its extra hundredth to the last
    // instalment, 33.34, which makes rounding visible on small amounts.
    const std::vector<Parcela> trinta { { 1, dec("30"), 30 }, { 2, dec("30"), 60 }, { 3, dec("40"), 90 } };
    const std::vector<Parcela> tercos { { 1, dec("33.33"), 30 }, { 2, dec("33.33"), 60 },
        { 3, dec("33.34"), 90 } };
    // Worked rows: 30 % of 1000.01 is 300.003, hence 300.00 twice, and the last takes 1000.01 -
    // 600.00 = 400.01. A withheld 0.005 counts as 0.01, so 99.99 is shared, 33.33 % of it rounds
    // to 33.33 and 33.33 is left. In the last row the remaining value rounds before the
    // subtraction: 1234.57 less the withheld 34.56 gives 1200.01, where subtracting first would
    // give 1200.004 and lose the cent.
    const Caso casos[] = {
        { trinta, "1000.01", "0", { "300.00", "300.00", "400.01" } },
        { trinta, "1000.00", "100.00", { "270.00", "270.00", "360.00" } },
        { tercos, "100.00", "0.005", { "33.33", "33.33", "33.33" } },
        { tercos, "0.10", "0", { "0.03", "0.03", "0.04" } },
        { { { 1, dec("100"), 0 } }, "1234.565", "34.561", { "1200.01" } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.restante) + " - " + c.retido);
        const auto valores = ParcelasTituloEntrada::valores(c.plano, dec(c.restante), dec(c.retido));
        // The size is asserted first because the loop below indexes the expected values by the
        // position of the computed ones.
        ASSERT_EQ(valores.size(), c.valores.size());
        Decimal soma;
        for (size_t i = 0; i < valores.size(); ++i) {
            EXPECT_EQ(valores[i], dec(c.valores[i])) << i;
            soma += valores[i];
        }
        // The rule that matters most: whatever the rounding of the single instalments, their sum
        // is exactly the net value, with no cent lost or added.
        EXPECT_EQ(soma, ParcelasTituloEntrada::liquido(dec(c.restante), dec(c.retido)));
    }
}

TEST(ParcelasTituloEntrada, APaymentTermDateThatCannotBeReadIsRefused)
{
    // An invalid QDate in the table means that the text must be refused. Accepted are
    // day/month/year with a four-digit year and year-month-day, with blanks around it ignored.
    // "07/06/2024" is 7 June, not 6 July, and the impossible 31/02 is refused instead of rolling
    // over into March.
    struct Caso {
        const char* texto;
        QDate data;
    };
    const Caso casos[] = { { "07/06/2024", QDate(2024, 6, 7) }, { " 2024-06-07 ", QDate(2024, 6, 7) },
        { "31/02/2024", QDate() }, { "amanhã", QDate() }, { "07/06/24", QDate() } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // The table has a word with an accent, so the text is decoded as UTF-8 here and not as
        // Latin-1 as in dec.
        const auto d = ParcelasTituloEntrada::dataCondicao(QString::fromUtf8(c.texto));
        EXPECT_EQ(d.has_value(), c.data.isValid());
        if (d) {
            EXPECT_EQ(*d, c.data);
        }
    }
    // The minimum date is a floor: a missing date or an earlier one, such as 1 May against 1 June,
    // gives the minimum, and a later one, such as 1 July, is kept.
    const QDate minimo(2024, 6, 1);
    EXPECT_EQ(ParcelasTituloEntrada::vencimento(minimo, std::nullopt), minimo);
    EXPECT_EQ(ParcelasTituloEntrada::vencimento(minimo, QDate(2024, 5, 1)), minimo);
    EXPECT_EQ(ParcelasTituloEntrada::vencimento(minimo, QDate(2024, 7, 1)), QDate(2024, 7, 1));
}

// The detail form of invoice 1 (total 1000.00) over a server that answers what the due dates read.
class TitulosNota : public ::testing::Test {
protected:
    // Scripts the database before the invoice list is shown. Handlers that capture this read the
    // fixture's fields when the statement runs, so a test can set pago, retido or plano after
    // construction, even between two openings of the form. The addResult answers are fixed here
    // and stay the same for the whole test.
    TitulosNota()
    {
        // Turns a failure reported by the scripted host into a failure of the running test, with
        // the host's own text.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        db.adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", 1.0 }, { "CODIGO_EMPRESA", 3.0 },
            { "NOTA_ENTRADA", 1501.0 }, { "SERIE", QStringLiteral("1") },
            { "ESPECIE", QStringLiteral("NFE") }, { "SITUACAO", QStringLiteral("A") },
            { "SITUACAO_NOTA", QStringLiteral("A") },
            { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 8), QTime(0, 0)) },
            { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 7), QTime(0, 0)) }, { "CODIGO_FORNECEDOR", 501.0 },
            { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("TRANSPORTES RIO CLARO") },
            { "CGC_FORNECEDOR", QStringLiteral("11222333000181") },
            { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55") }, { "VALOR_TOTAL", 1000.0 },
            { "TOTAL_PRODUTOS", 1000.0 }, { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 }, { "IMPORTADA", 0.0 },
            { "EH_FRETE", 0.0 }, { "ORIGEM", QStringLiteral("M") }, { "SEQUENCIAL_CATEGORIA_ENTRADA", 10.0 },
            { "NOME_CATEGORIA", QStringLiteral("FRETE SOBRE COMPRAS") },
            { "TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE") }, { "RATEIO_MANUAL", 0.0 } });
        auto& s = db.server;
        // One pattern serves two sums of the due dates. They are told apart by the tax column: the
        // statement that mentions SEQUENCIAL_TRIBUTACAO_ENTRADA receives pagoSemTributo, the other
        // receives pago. A test about the remaining value therefore usually sets both fields
        // together.
        s.addHandler(QStringLiteral("NVL\\(SUM\\(VN\\.VALOR_PAGO\\), 0\\) VALOR"), [this](Call& call) {
            const bool semTributo = call.text().contains(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"));
            return Answer::result(
                { { "VALOR", FieldType::Float } }, { { semTributo ? pagoSemTributo : pago } });
        });
        // The withheld amount. The NVL in the pattern keeps it apart from the next statement,
        // which sums the same column by type of tax and is answered with no rows.
        s.addHandler(QStringLiteral("NVL\\(SUM\\(T\\.IMPOSTO_CREDITADO\\), 0\\) VALOR"), [this](Call&) {
            return Answer::result({ { "VALOR", FieldType::Float } }, { { retido } });
        });
        s.addResult(QStringLiteral("SUM\\(T\\.IMPOSTO_CREDITADO\\) IMPOSTO_CREDITADO"),
            { { "CODIGO_TIPO_IMPOSTO", FieldType::Float }, { "DESCRICAO", FieldType::String, 30 },
                { "IMPOSTO_CREDITADO", FieldType::Float } },
            {});
        s.addResult(QStringLiteral("SELECT /\\*PRG #1753\\*/ F\\.CODIGO_EMPENHO"),
            { { "CODIGO_EMPENHO", FieldType::Float } }, { { 77.0 } });
        // The rows come from the test and are matched to these columns by position, so a change in
        // the column order has to be repeated in the rows that the advance test fills in.
        s.addHandler(QStringLiteral("^SELECT /\\*PRG 1766\\*/"), [this](Call&) {
            return Answer::result(
                { { "CODIGO_EMPRESA", FieldType::Float }, { "SEQUENCIAL_TITULO_PAGAR", FieldType::Float },
                    { "NUMERO_TITULO", FieldType::String, 20 }, { "DATA_BAIXA", FieldType::DateTime },
                    { "DESCRICAO_ORIGEM", FieldType::String, 20 }, { "OC", FieldType::String, 20 },
                    { "ANO_ORDEM_COMPRA", FieldType::Float }, { "NUMERO_ORDEM_COMPRA", FieldType::Float },
                    { "VALOR", FieldType::Float }, { "VALOR_ABERTO", FieldType::Float } },
                adiantamentos);
        });
        // Answers a carrier's plan with one row per instalment. For plano { 1, 30 }, { 2, 30 }, {
        // 3, 40 } the due days are 30, 60 and 90, and the number of the last instalment, 3, is
        // repeated on every row.
        s.addHandler(QStringLiteral("GERA_TITULO_FRETE_AUTO"), [this](Call&) {
            std::vector<Row> linhas;
            for (const auto& [numero, percentual] : plano)
                linhas.push_back({ plano.empty() ? 0.0 : 1.0, double(numero), percentual, 30.0 * numero,
                    criterio, double(plano.size()) });
            // Without a plan the answer is still one row, with 0 in the first column and nulls for
            // the instalment, and not an empty result. Its criterion is "T" whatever criterio
            // holds.
            if (linhas.empty())
                linhas.push_back(
                    { 0.0, QVariant(), QVariant(), QVariant(), QStringLiteral("T"), QVariant() });
            return Answer::result(
                { { "GERA_TITULO_FRETE_AUTO", FieldType::Float }, { "NUMERO", FieldType::Float },
                    { "PERCENTUAL", FieldType::Float }, { "DIAS_VENCIMENTO", FieldType::Float },
                    { "CRITERIO_APROVACAO_PARCELAS", FieldType::String, 1 },
                    { "ULTIMA_PARCELA", FieldType::Float } },
                linhas);
        });
        // The species 4 appears in several answers: here, in the species list below, in the lookup
        // near the end and in titulosPagar.especies. Change them together, or the title form will
        // read answers that disagree.
        s.addResult(QStringLiteral("NORVA_MAT.CATEGORIA_NOTA_ENTRADA C, NORVA_FIN.ESPECIE_TITULO_USUARIO U"),
            { { "SEQUENCIAL_ESPECIE_TITULO", FieldType::Float } }, { { 4.0 } });
        s.addResult(QStringLiteral("^SELECT USER FROM DUAL$"), { { "USER", FieldType::String, 30 } },
            { { QStringLiteral("estoque01") } });
        s.addResult(QStringLiteral("C, NORVA_FIN.ESPECIE_TITULO E"),
            { { "SEQUENCIAL_ESPECIE_TITULO", FieldType::Float }, { "CODIGO_ESPECIE", FieldType::String, 10 },
                { "DESCRICAO", FieldType::String, 60 } },
            { { 4.0, QStringLiteral("DUP"), QStringLiteral("Duplicata") } });
        // The counter is raised before it is returned, so the first title of a test is 901.
        s.addHandler(QStringLiteral("NORVA_FIN\\.SQ_TITULO_PAGAR\\.NEXTVAL"), [this](Call&) {
            return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { double(++proximoTitulo) } });
        });
        // The procedure gives its result back through an output parameter and touches no row.
        // "1501/A" is the number that the title form's test later expects in the saved title.
        s.addHandler(QStringLiteral("NORVA_FIN\\.COMPLEMENTO_TITULO"), [](Call& call) {
            call.setOutValue(QStringLiteral("P_COMPLEMENTO_TITULO_NUMERO"), QStringLiteral("1501/A"));
            return Answer::affected(0);
        });
        // Matches only an INSERT with nothing between the two keywords, which is how the
        // instalments of a plan are written. The title form puts its program mark there and has
        // its own handler below. This answer adds no row to V_TITULO_PAGAR, unlike that handler.
        s.addAffected(QStringLiteral("INSERT INTO NORVA_FIN\\.TITULO_PAGAR"), 1);
        s.addAffected(QStringLiteral("GERA_CUSTO_TITULO_PAGAR"), 1);
        s.addAffected(QStringLiteral("CLAUSULA_IN"), 0);
        // The attachment of an advance. With falhaLigacao set, the statement succeeds but affects
        // no row, which is how a title that has disappeared looks to the dialog.
        s.addHandler(QStringLiteral("^UPDATE /\\*PRG 1766\\*/ NORVA_FIN\\.TITULO_PAGAR"),
            [this](Call&) { return Answer::affected(falhaLigacao ? 0 : 1); });
        s.addAffected(QStringLiteral("^UPDATE /\\*PRG #1753\\*/ Norva_Fin\\.Titulo_Pagar"), 1);
        s.addAffected(QStringLiteral("^DELETE /\\*PRG #1753\\*/ FROM norva_mat\\.vencimentos_nota"), 1);
        // The total of the due dates as the final check reads it, one cent below the invoice's
        // 1000.00. It is fixed, so it does not follow pago or the rows added by titulo.
        s.addResult(QStringLiteral("SELECT /\\*PRG #1753\\*/ X\\.VALOR_TOTAL"),
            { { "VALOR_TOTAL", FieldType::Float } }, { { 999.99 } });
        // Company permission: company 3 gives one row, any other gives none. The test on the
        // refused title relies on company 9 falling into the second case.
        s.addHandler(
            QStringLiteral("NORVA\\.PERMISSAO_EMPRESA\\(E\\.CODIGO_EMPRESA\\) = 1$"), [](Call& call) {
                const double empresa = call.value(QStringLiteral("CODIGO_EMPRESA")).toDouble();
                std::vector<Row> linhas;
                if (empresa == 3)
                    linhas.push_back({ empresa });
                return Answer::result({ { "CODIGO_EMPRESA", FieldType::Float } }, linhas);
            });
        // The payable-title forms: the companies, the title list (a title shows while the user may
        // see it) and the minimum due date of 10 days.
        s.addResult(QStringLiteral("^SELECT /\\*PRG #1800\\*/ E\\.CODIGO_EMPRESA, E\\.RAZAO_SOCIAL"),
            { { "CODIGO_EMPRESA", FieldType::Float }, { "RAZAO_SOCIAL", FieldType::String, 60 } },
            { { 3.0, QStringLiteral("Frigorífico Filial Sul") } });
        s.addResult(QStringLiteral("FROM NORVA_RH\\.FUNCIONARIO"),
            { { "VISUALIZAR_TITULO_PAGAR", FieldType::Float } }, { { 1.0 } });
        // A key outside visiveis yields an empty result and not an error, which is how the missing
        // right reaches the form. The value 200.0 of the row is fixed and does not follow the
        // value given to titulo.
        s.addHandler(QStringLiteral("^SELECT /\\*PRG #4043\\*/ T\\.\\*"), [this](Call& call) {
            std::vector<Row> linhas;
            const double chave = call.value(QStringLiteral("CHAVE")).toDouble();
            if (visiveis.contains(chave))
                linhas.push_back(titulos_teste::linhaTituloPagar({ { "SEQUENCIAL_TITULO_PAGAR", chave },
                    { "CODIGO_EMPRESA", 3.0 }, { "CODIGO_EMPRESA_LOCAL", 3.0 },
                    { "CODIGO_FORNECEDOR", 501.0 }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
                    { "SEQUENCIAL_ESPECIE_TITULO", 4.0 }, { "NUMERO_TITULO", QStringLiteral("1501") },
                    { "NUMERO_TITULO_BANCO", QStringLiteral(".") }, { "VALOR", 200.0 },
                    { "ORIGEM", QStringLiteral("M") }, { "CODIGO_INDICE", 1.0 } }));
            return Answer::result(titulos_teste::colunasTituloPagar(), linhas);
        });
        // The date agrees with the invoice: entry on 8 May 2024 plus 10 days is 18 May 2024, the
        // date the clerk picks in the title form's test.
        s.addResult(QStringLiteral("P\\.DIAS_MINIMO_VENCIMENTO"),
            { { "DIAS_MINIMO_VENCIMENTO", FieldType::Float }, { "DATA_VENCIMENTO", FieldType::DateTime } },
            { { 10.0, QDateTime(QDate(2024, 5, 18), QTime(0, 0)) } });
        // A title saved by the title form is listed on the invoice from then on.
        s.addHandler(
            QStringLiteral("^INSERT /\\*PRG #4043\\*/ INTO NORVA_FIN\\.TITULO_PAGAR"), [this](Call& call) {
                titulo(call.value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).toDouble(), "M",
                    call.value(QStringLiteral("VALOR")).toDouble());
                return Answer::affected(1);
            });
        // Three open receivables, none marked at first. Their keys 61, 62 and 63 are used by the
        // compensation tests, and their open values add up to 240.00, the amount answered further
        // down for the open value.
        s.addResult(QStringLiteral("^SELECT /\\*PRG #1753\\*/ 0 SELECIONADO"),
            { { "SELECIONADO", FieldType::Float }, { "SEQUENCIAL_TITULO_RECEBER", FieldType::Float },
                { "NUMERO_TITULO", FieldType::String, 20 }, { "VALOR_ABERTO", FieldType::Float } },
            { { 0.0, 61.0, QStringLiteral("R-61"), 120.0 }, { 0.0, 62.0, QStringLiteral("R-62"), 80.0 },
                { 0.0, 63.0, QStringLiteral("R-63"), 40.0 } });
        s.addAffected(
            QStringLiteral("^INSERT /\\*PRG #1753\\*/ INTO norva_mat\\.nota_entrada_compensacao"), 2);
        s.addAffected(QStringLiteral("FOR T IN \\(SELECT X\\.SEQUENCIAL_TITULO_PAGAR"), 1);
        s.addAffected(
            QStringLiteral("^DELETE /\\*PRG #1753\\*/ FROM NORVA_FIN\\.TITULO_PAGAR WHERE SEQUENCIAL"), 1);
        s.addAffected(QStringLiteral("atualizaimpostotitulodatapgto"), 1);
        // This is the server's own member and not the fixture's adiantamentos, which feeds the
        // advance dialog. It holds 1500.00 of advances and a balance of 500.00 over the invoice's
        // 1000.00, the numbers in the reimbursement question.
        db.adiantamentos = { { 1500.0, 500.0, 500.0 } };
        s.addResult(QStringLiteral("GREATEST\\(NORVA_FIN\\.PKG_TITULO_RECEBER\\.VALOR_ABERTO"),
            { { "VALOR", FieldType::Float } }, { { 240.0 } });
        s.addAffected(QStringLiteral("^UPDATE /\\*PRG #1753\\*/ NORVA_MAT\\.NOTA_ENTRADA_COMPENSACAO"), 2);
        s.addHandler(
            QStringLiteral("GERAR_TITULO_PAGAR_DIFAL FROM NORVA_MAT\\.PARAMETRO_MATERIAIS"), [this](Call&) {
                return Answer::result({ { "GERAR_TITULO_PAGAR_DIFAL", FieldType::Float } }, { { difal } });
            });
        // The alias T after the table keeps this statement apart from the deletion by key scripted
        // above, which goes on with WHERE. The tests count the two with patterns of their own.
        s.addAffected(QStringLiteral("^DELETE /\\*PRG #1753\\*/ FROM NORVA_FIN\\.TITULO_PAGAR T"), 1);
        // The key of a lookup is the table and the column joined by a bar, and the answer is text
        // even where the column holds a number.
        db.detalhe.consultas.insert(
            QStringLiteral("NORVA_FIN.PARAMETROS|CODIGO_EMPRESA_LOCAL_TIT_PAGAR"), QStringLiteral("3"));
        db.detalhe.consultas.insert(
            QStringLiteral("NORVA_MAT.Categoria_Nota_Entrada|obrigatorio_titulo_pagar"), QStringLiteral("1"));
        // What the title forms read besides: the user's species and companies, the supplier, the
        // payables' database functions.
        db.detalhe.consultas.insert(
            QStringLiteral("NORVA_FIN.ESPECIE_TITULO|SEQUENCIAL_ESPECIE_TITULO"), QStringLiteral("4"));
        titulosPagar.especies = { { 4, QStringLiteral("DUP"), QStringLiteral("Duplicata") } };
        titulosPagar.instala(s);
    }

    // Fails the test if a message or form that was expected never appeared, and lists what is
    // left. Without this check a step that silently skipped its question would pass. The list is
    // released before the check.
    ~TitulosNota() override
    {
        lista.reset();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    // Puts a title of invoice 1 into the view that the financial page lists. Origin "A" is what
    // the tests use for an advance and "M" for an ordinary title. A null tributacao means that the
    // title does not come from a tax.
    void titulo(double chave, const char* origem, double valor, const QVariant& tributacao = QVariant())
    {
        db.server.table(QStringLiteral("V_TITULO_PAGAR"))
            .insert(QVariantMap { { "SEQUENCIAL_TITULO_PAGAR", chave }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
                { "NUMERO_TITULO", QStringLiteral("1501") },
                { "DATA_VENCIMENTO", QDateTime(QDate(2024, 6, 7), QTime(0, 0)) }, { "VALOR_TITULO", valor },
                { "SITUACAO", QStringLiteral("A") }, { "ORIGEM", QString::fromLatin1(origem) },
                { "CODIGO_EMPRESA", 3.0 }, { "CODIGO_FORNECEDOR", 501.0 },
                { "SEQUENCIAL_TRIBUTACAO_ENTRADA", tributacao } });
    }

    // Opens invoice 1 from the list; play runs on the shown detail form, on its financial page.
    void altera(const ListaNotas::Jogada& play)
    {
        lista.mostra();
        lista.altera(1.0, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The page is chosen before the log is cleared, so what opening the form and the page
            // sends is not counted by the test.
            ui::person::choose(d.PageControl1, d.Financeiro.TabSheetCusto);
            db.server.clearLog();
            // An ASSERT that fails inside play returns from that lambda only. The form is still
            // closed below and the test goes on with its next case.
            play(d);
            d.Close();
        });
    }

    // Collects the VALOR bound to each instalment INSERT, in the order sent. The title form's
    // INSERT does not match this pattern, so its value is not included.
    std::vector<double> valoresGerados() const
    {
        std::vector<double> valores;
        for (const auto& e : db.enviados(QStringLiteral("INSERT INTO NORVA_FIN\\.TITULO_PAGAR")))
            for (const db::BoundParam& p : e.params)
                if (p.name.compare(QLatin1String("VALOR"), Qt::CaseInsensitive) == 0)
                    valores.push_back(p.value.toDouble());
        return valores;
    }

    // The argument is a regular expression, so dots and parentheses of the SQL need a backslash. A
    // count of 0 proves something only if the pattern would match the real statement, so keep
    // these patterns in step with the SQL.
    int vezes(const char* padrao) const { return int(db.enviados(QString::fromLatin1(padrao)).size()); }

    // The transaction events since the log was cleared ("START TRANSACTION", "COMMIT", "ROLLBACK").
    QStringList transacoes() const
    {
        QStringList eventos;
        // Log entries that are not statements are the transaction events. Their order is kept,
        // which lets a test check that one transaction ended before the next began.
        for (const auto& e : db.server.log())
            if (e.kind != db::scripted::LogEntry::Kind::Statement)
                eventos << e.line();
        return eventos;
    }

    ServidorDetalhe db;
    titulos_teste::ServidorTituloPagar titulosPagar;
    ui::ScriptedHost host;
    // An exception that reaches this handler becomes an error message, so a test meets it through
    // host.expectMessage with mtError, like any other dialog.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
    // Built from host, so it has to stay declared after it.
    ListaNotas lista { host };
    // Sum of the due dates already on the invoice, as the server answers it. It is not computed
    // from the rows added by titulo.
    double pago = 0;
    // The same sum for the statement that looks at the tax column.
    double pagoSemTributo = 0;
    // The tax withheld, deducted from what remains to be turned into titles.
    double retido = 0;
    // Instalment number and percentage. While it is empty the supplier has no plan, and adding a
    // due date leads to the title form.
    std::vector<std::pair<int, double>> plano;
    // The approval criterion sent with each instalment of the plan. It has no effect while plano
    // is empty.
    QString criterio = QStringLiteral("T");
    std::vector<Row> adiantamentos;
    bool falhaLigacao = false;
    // The last number given out, not the next one.
    int proximoTitulo = 900;
    // The titles the user's rights let the title list show.
    QList<double> visiveis;
    // 1 when the company generates the DIFAL titles, 0 when it does not.
    double difal = 0;
};

TEST_F(TitulosNota, AZeroTotalAndDueDatesAboveTheTotalAreRefusedWithoutATitle)
{
    struct Caso {
        double total;
        double pagoSemTributo;
        const char* trecho;
    };
    const Caso casos[] = { { 0, 0, "igual a zero" }, { 1000, 1000.01, "superior" } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.trecho);
        // The stored row is changed before the form opens, because the form reads the total from
        // it.
        db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0, { { "VALOR_TOTAL", c.total } });
        pago = pagoSemTributo = c.pagoSemTributo;
        altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // Expectations are queued before the click, since the message is shown and answered
            // while the click is still running.
            host.expectMessage(ParcelasTituloEntrada::mensagem(c.total == 0
                                       ? ParcelasTituloEntrada::Restante::Recusa::TotalZero
                                       : ParcelasTituloEntrada::Restante::Recusa::Superior),
                ui::mrOk, ui::mtWarning);
            ui::person::click(d.Financeiro.b_add_vencimento);
            // The refusal comes before any effect: no title number is drawn from the sequence and
            // the carrier's plan is not even asked for.
            EXPECT_EQ(vezes("TITULO_PAGAR\\.NEXTVAL"), 0);
            EXPECT_EQ(vezes("GERA_TITULO_FRETE_AUTO"), 0);
        });
    }
}

TEST_F(TitulosNota, ACarriersPlanGeneratesInstalmentsThatAddUpToTheRemainingValueInOneTransaction)
{
    struct Caso {
        double retido;
        std::vector<double> valores;
    };
    // 1000.00 of the invoice less 0.01 already in due dates; 30 %, 30 % and 40 %.
    const Caso casos[] = { { 0, { 300.00, 300.00, 399.99 } }, { 99.99, { 270.00, 270.00, 360.00 } } };
    plano = { { 1, 30 }, { 2, 30 }, { 3, 40 } };
    criterio = QStringLiteral("S");
    pago = pagoSemTributo = 0.01;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.retido);
        retido = c.retido;
        altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            db.server.clearLog();
            ui::person::click(d.Financeiro.b_add_vencimento);
            const auto valores = valoresGerados();
            ASSERT_EQ(valores.size(), 3u);
            double soma = 0;
            for (size_t i = 0; i < valores.size(); ++i) {
                EXPECT_DOUBLE_EQ(valores[i], c.valores[i]) << i;
                soma += valores[i];
            }
            // The sum is made in double, so it is compared with a tolerance far below one cent.
            EXPECT_NEAR(soma, 999.99 - c.retido, 1e-9);
            // The first instalment of a plan with several is approved, and all are committed once.
            const auto custos = db.enviados(QStringLiteral("GERA_CUSTO_TITULO_PAGAR"));
            ASSERT_EQ(custos.size(), 3u);
            EXPECT_TRUE(custos[0].text.contains(QStringLiteral("SITUACAO_APROVACAO")));
            EXPECT_FALSE(custos[1].text.contains(QStringLiteral("SITUACAO_APROVACAO")));
            // The header is saved first; the instalments follow in a transaction of their own.
            EXPECT_EQ(transacoes(),
                (QStringList { QStringLiteral("START TRANSACTION"), QStringLiteral("COMMIT"),
                    QStringLiteral("START TRANSACTION"), QStringLiteral("COMMIT") }));
        });
    }
}

TEST_F(TitulosNota, AnAdvanceNotLiquidatedIsRefusedAndNoneOfTheChosenIsAttached)
{
    const QDateTime liquidado(QDate(2024, 4, 2), QTime(0, 0));
    // Title 71 has a liquidation date. 72 and 73 have none, but 73 comes from a contract, and that
    // origin is what exempts it. The values follow the column order of the handler in the
    // constructor.
    adiantamentos = {
        { 3.0, 71.0, QStringLiteral("AD-71"), liquidado, QStringLiteral("Adiantamento"), QString(), 0.0, 0.0,
            200.0, 200.0 },
        { 3.0, 72.0, QStringLiteral("AD-72"), QVariant(), QStringLiteral("Adiantamento"), QString(), 0.0, 0.0,
            300.0, 300.0 },
        { 3.0, 73.0, QStringLiteral("CT-73"), QVariant(), QStringLiteral("Contratos"), QString(), 0.0, 0.0,
            100.0, 100.0 },
    };
    int reaberto = 0;
    // The callback stands for the invoice form reading its lists again. Counting its calls shows
    // whether the dialog reported an attachment.
    TF_Nota_Entrada_Detalhe_Titulo_Adiantamento dialogo(nullptr, 1, [&reaberto] { ++reaberto; });
    dialogo.Q_Titulo_Adiantamento.ParamByName(QStringLiteral("CGC_FORNECEDOR"))
        ->SetAsString(QStringLiteral("11222333000181"));
    dialogo.Q_Titulo_Adiantamento.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(3);
    dialogo.Q_Titulo_Adiantamento.Open();
    // Replaces the selection. The grid marks the row on which the query stands, so Locate has to
    // come before each mark, and the old marks are cleared first so that they do not join the next
    // attempt.
    auto seleciona = [&](std::initializer_list<double> titulos) {
        dialogo.DBGrid1.SelectedRows().Clear();
        for (double t : titulos) {
            ASSERT_TRUE(dialogo.Q_Titulo_Adiantamento.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), t));
            dialogo.DBGrid1.SelectedRows().SetCurrentRowSelected(true);
        }
    };
    db.server.clearLog();
    host.expectMessage(
        QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"), ui::mrOk, ui::mtError);
    ui::person::click(dialogo.SpeedButton1);

    // 71 could be attached by itself but comes before 72 in the selection. That no UPDATE is sent
    // shows that the whole selection is checked before the first title is linked.
    seleciona({ 71, 72 });
    host.expectMessage(
        QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título (AD-72) "
                       "para poder inclui-lo nos Vencimentos desta Nota!"),
        ui::mrOk, ui::mtError);
    ui::person::click(dialogo.SpeedButton1);
    EXPECT_EQ(vezes("^UPDATE /\\*PRG 1766\\*/"), 0);
    EXPECT_EQ(reaberto, 0);

    // A contract's advance needs no liquidation; both go in one transaction and the lists are read again.
    seleciona({ 71, 73 });
    db.server.clearLog();
    ui::person::click(dialogo.SpeedButton1);
    const auto ligados = db.enviados(QStringLiteral("^UPDATE /\\*PRG 1766\\*/"));
    ASSERT_EQ(ligados.size(), 2u);
    EXPECT_EQ(transacoes(), (QStringList { QStringLiteral("START TRANSACTION"), QStringLiteral("COMMIT") }));
    EXPECT_EQ(reaberto, 1);

    // A title gone meanwhile fails the attachment: rolled back, nothing kept.
    falhaLigacao = true;
    seleciona({ 71 });
    db.server.clearLog();
    host.expectMessage(
        QStringLiteral(
            "O título de adiantamento 71 não foi encontrado para ser incluído nos Vencimentos desta Nota!"),
        ui::mrOk, ui::mtError);
    ui::person::click(dialogo.SpeedButton1);
    // The transaction had already started when the UPDATE affected no row, so it has to end in
    // ROLLBACK and never in COMMIT.
    EXPECT_EQ(
        transacoes(), (QStringList { QStringLiteral("START TRANSACTION"), QStringLiteral("ROLLBACK") }));
}

TEST_F(TitulosNota, DeletingAnAdvanceOnlyUnlinksItFromTheInvoice)
{
    titulo(71, "A", 200);
    for (const int resposta : { ui::mrNo, ui::mrYes }) {
        SCOPED_TRACE(resposta);
        altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The click needs an enabled button, so the test enables it itself and does not depend
            // on the state that the form gives it for an advance.
            d.Financeiro.b_exclui_vencimento.SetEnabled(true);
            host.expectMessage(QStringLiteral("Deseja DESVINCULAR o título de adiantamento da Nota?"),
                resposta, ui::mtConfirmation);
            ui::person::click(d.Financeiro.b_exclui_vencimento);
            // Neither answer may delete the title, which exists apart from the invoice. "Yes"
            // clears its link to the invoice and removes the invoice's due date record, and "No"
            // sends neither statement.
            EXPECT_EQ(vezes("DELETE .*FROM NORVA_FIN\\.TITULO_PAGAR"), 0);
            EXPECT_EQ(
                vezes(
                    "^UPDATE /\\*PRG #1753\\*/ Norva_Fin\\.Titulo_Pagar SET sequencial_nota_entrada = NULL"),
                resposta == ui::mrYes ? 1 : 0);
            EXPECT_EQ(vezes("^DELETE /\\*PRG #1753\\*/ FROM norva_mat\\.vencimentos_nota"),
                resposta == ui::mrYes ? 1 : 0);
            EXPECT_TRUE(d.Financeiro.b_exclui_vencimento.Enabled());
        });
    }
}

TEST_F(TitulosNota, DueDatesThatDoNotAddUpToTheTotalAreShownAndStop)
{
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        host.expectMessage(
            QStringLiteral("O total dos vencimentos ( 999,99 ) não confere com o \r\nvalor total da "
                           "nota ( 1.000,00 ) !"),
            ui::mrOk, ui::mtError);
        // The 999.99 comes from the fixed answer in the constructor. Showing the message is not
        // enough: Abort is what keeps the caller from going on with the operation.
        EXPECT_THROW(d.Financeiro.Verifica_Vencimento(), ui::Abort);
    });
}

TEST_F(TitulosNota, ATitleOfACompanyTheUserMayNotSeeIsRefusedNotEmptied)
{
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        db::Query& q = d.Financeiro.Q_Titulo_Pagar;
        q.Append();
        // Company 9 gives no row in the permission query. The refusal has to leave the 9 in the
        // field: emptying it would hide from the user which company was refused.
        q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(9);
        host.expectMessage(
            QStringLiteral("Atenção! O usuário não possui permissão para a empresa 9. O título não pode "
                           "ser gravado!"),
            ui::mrOk, ui::mtWarning);
        EXPECT_THROW(q.Post(), ui::Abort);
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(), 9);
        // After the refused Post the record is still being edited, so correcting the company is
        // enough for a second Post to go through.
        q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(3);
        q.Post();
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(), 3);
        // The record exists only to exercise the check. Dropping the pending changes keeps it from
        // reaching the closing of the form.
        q.CancelUpdates();
    });
}

TEST_F(TitulosNota, WithoutAPlanOneTitleOfTheRemainingValueLessTheWithheldIsFilledInTheTitleForm)
{
    pago = pagoSemTributo = 200;
    // Half a cent, chosen so that the rounding shows: 50.005 is withheld as 50.01. Without
    // rounding, 749.995 would be left instead of 749.99.
    retido = 50.005;
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The callback runs while the title form is open, inside the click on the add button
        // further down. The code after that click therefore sees the title already saved.
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
            EXPECT_FALSE(t.B_Novo.Visible());
            EXPECT_FALSE(t.RG_Origem.Enabled());
            EXPECT_TRUE(t.AtivaOuDesativa);
            // The invoice supplied no due date: the clerk types it where the focus waits.
            EXPECT_TRUE(t.DBDateEdit2.Focused());
            EXPECT_TRUE(t.DBDateEdit3.date().isNull());
            t.DBDateEdit2.SetDate(QDate(2024, 5, 18)); // picked in the calendar
            // The second date is empty until the focus reaches it and then takes the date just
            // picked. Setting the first date alone would not show that copy.
            ui::person::focus(t.DBDateEdit3);
            EXPECT_EQ(t.DBDateEdit3.date(), QDate(2024, 5, 18));
            ui::person::focus(t.DBEdit7);
            ui::person::click(t.B_Grava);
            // Covers a save that leaves the form open. The click that opened it cannot return
            // until it is closed.
            if (t.Showing())
                t.Close();
        });
        ui::person::click(d.Financeiro.b_add_vencimento);
        const auto gravados
            = db.enviados(QStringLiteral("^INSERT /\\*PRG #4043\\*/ INTO NORVA_FIN\\.TITULO_PAGAR"));
        ASSERT_EQ(gravados.size(), 1u);
        // A parameter that was not sent yields a marker text instead of a null value, so a missing
        // name shows up clearly in the failure message.
        auto valor = [&](const char* nome) {
            for (const db::BoundParam& p : gravados[0].params)
                if (p.name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                    return p.value;
            return QVariant(QStringLiteral("<ausente>"));
        };
        // 1000.00 - 200.00 already in due dates - round2(50.005).
        EXPECT_DOUBLE_EQ(valor("VALOR").toDouble(), 749.99);
        EXPECT_EQ(valor("DATA_VENCIMENTO").toDateTime().date(), QDate(2024, 5, 18));
        EXPECT_EQ(valor("NUMERO_TITULO").toString(), QStringLiteral("1501/A"));
        EXPECT_EQ(valor("ORIGEM").toString(), QStringLiteral("M"));
        EXPECT_EQ(valor("SEQUENCIAL_NOTA_ENTRADA").toDouble(), 1);
        EXPECT_EQ(valor("CODIGO_FORNECEDOR").toDouble(), 501);
        EXPECT_EQ(valor("CODIGO_EMPRESA_LOCAL").toDouble(), 3);
        EXPECT_FALSE(d.exibicao.InsereDataVencimentoTitulo);
    });
}

TEST_F(TitulosNota, ATitleIsChangedOnlyThroughTheTitleFormWhenTheUsersRightsShowIt)
{
    titulo(81, "M", 1000);
    for (const bool direito : { false, true }) {
        SCOPED_TRACE(direito);
        // The right is expressed only by what the title list returns: with an empty list the form
        // finds no row for title 81.
        visiveis = direito ? QList<double> { 81 } : QList<double> {};
        altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The button is enabled in both cases. The missing right is noticed only on the click,
            // when the title is looked up.
            ASSERT_TRUE(d.Financeiro.b_modifica_vencimento.Enabled());
            if (direito)
                host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe"), ui::mrCancel);
            else
                host.expectMessage(
                    QStringLiteral("Usuário não possui direitos para alterar este vencimento !"), ui::mrOk,
                    ui::mtInformation);
            ui::person::click(d.Financeiro.b_modifica_vencimento);
            // Whether the title form was cancelled or never opened, the flag reads "Modifica" and
            // the main table is the invoice list's query.
            EXPECT_EQ(d.exibicao.flag, QStringLiteral("Modifica"));
            EXPECT_EQ(d.MainTable, &d.Lista.Q_Nota_Entrada);
        });
    }
}

TEST_F(TitulosNota, TheCompensationDialogRecordsOnlyTheMarkedReceivables)
{
    TF_Nota_Entrada_Detalhe_Titulos_Compensacao dialogo(nullptr);
    // Has to be set before the query is opened. The test does not fill in the invoice parameter
    // itself, and the check after Open shows that the dialog passes this field on to it.
    dialogo.vSequencialNotaEntrada = 1;
    db::Query& q = dialogo.Q_Titulo_Compensacao;
    // These filters only need some value, because the scripted answer is the same three
    // receivables whatever they hold.
    for (const char* p : { "CODIGO_CLIENTE", "MOEDA", "CODIGO_EMPRESA" })
        q.ParamByName(QString::fromLatin1(p))->SetAsFloat(0);
    q.Open();
    EXPECT_EQ(q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat(), 1);
    // Reads the marks by walking the whole query, so it leaves the cursor at the end. Locate a row
    // again before editing.
    auto marcas = [&] {
        QList<int> m;
        for (q.First(); !q.Eof(); q.Next())
            m << q.FieldByName(QStringLiteral("SELECIONADO"))->AsInteger();
        return m;
    };
    ui::person::click(dialogo.b_MarcarTodos);
    EXPECT_EQ(marcas(), (QList<int> { 1, 1, 1 }));
    ui::person::click(dialogo.b_InverterSelecao);
    EXPECT_EQ(marcas(), (QList<int> { 0, 0, 0 }));
    db.server.clearLog();
    host.expectMessage(QStringLiteral("Não há Títulos selecionados!"), ui::mrOk, ui::mtWarning);
    ui::person::click(dialogo.btnAdiciona);
    EXPECT_EQ(vezes("nota_entrada_compensacao"), 0);

    // Marks the first and the last and skips 62, so that a recording of the whole list, or of the
    // current row only, would be noticed.
    for (double chave : { 61.0, 63.0 }) {
        ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), chave));
        q.Edit();
        q.FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(1);
        q.Post();
    }
    ui::person::click(dialogo.btnAdiciona);
    QList<double> listados;
    // The marked keys are first written one by one to an auxiliary table, with the key as the last
    // bound value. A single INSERT then records them all against the invoice.
    for (const auto& e : db.enviados(QStringLiteral("^INSERT INTO NORVA\\.CLAUSULA_IN")))
        listados << e.params.back().value.toDouble();
    EXPECT_EQ(listados, (QList<double> { 61, 63 }));
    EXPECT_EQ(vezes("^INSERT /\\*PRG #1753\\*/ INTO norva_mat\\.nota_entrada_compensacao"), 1);
    EXPECT_EQ(dialogo.InseriuCompensacao, 1);
}

TEST_F(TitulosNota, DeletingATitleGoesThroughTheTitleFormOrTakesAllOfACarriersInstalments)
{
    struct Caso {
        const char* nome;
        bool frete;
        bool direito;
    };
    // With a plan the deletion covers the carrier's instalments in one block and asks nothing
    // here. Otherwise the right decides: with it the title form asks and title 81 is deleted by
    // key, without it only the message appears.
    const Caso casos[]
        = { { "plano", true, false }, { "direito", false, true }, { "sem direito", false, false } };
    // One title serves all three cases. The scripted deletion leaves it listed, so the last case
    // still finds the button enabled.
    titulo(81, "M", 1000);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        plano = c.frete ? std::vector<std::pair<int, double>> { { 1, 100 } }
                        : std::vector<std::pair<int, double>> {};
        visiveis = c.direito ? QList<double> { 81 } : QList<double> {};
        altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ASSERT_TRUE(d.Financeiro.b_exclui_vencimento.Enabled());
            if (c.direito)
                host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes, ui::mtConfirmation);
            else if (!c.frete)
                host.expectMessage(
                    QStringLiteral("Usuário não possui direitos para excluir este vencimento !"), ui::mrOk,
                    ui::mtInformation);
            ui::person::click(d.Financeiro.b_exclui_vencimento);
            EXPECT_EQ(vezes("FOR T IN \\(SELECT X\\.SEQUENCIAL_TITULO_PAGAR"), c.frete ? 1 : 0);
            const auto apagados
                = db.enviados(QStringLiteral("^DELETE /\\*PRG #1753\\*/ FROM NORVA_FIN\\.TITULO_PAGAR"));
            ASSERT_EQ(apagados.size(), c.direito ? 1u : 0u);
            if (c.direito) {
                EXPECT_EQ(apagados[0].params.front().value.toDouble(), 81);
            }
            // Without a plan the tax update runs once, even when the user lacked the right and
            // nothing was deleted.
            EXPECT_EQ(vezes("atualizaimpostotitulodatapgto"), c.frete ? 0 : 1);
            EXPECT_TRUE(d.Financeiro.b_exclui_vencimento.Enabled());
        });
    }
}

TEST_F(TitulosNota, TheReimbursementIsAskedOnlyWhileTheInvoiceHasNone)
{
    struct Caso {
        const char* modo;
        double atual;
        std::optional<int> resposta;
        double valor;
    };
    // "N" does not even read the balance and keeps 0. "P" asks only while the invoice has no
    // reimbursement: "Yes" records 1500.00 - 1000.00 = 500.00 and "No" leaves 0. If there is
    // already 200, it is brought to 500 without a question. "S" records the 500 without asking.
    const Caso casos[] = { { "N", 0, std::nullopt, 0 }, { "P", 0, ui::mrYes, 500 }, { "P", 0, ui::mrNo, 0 },
        { "P", 200, std::nullopt, 500 }, { "S", 0, std::nullopt, 500 } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " " + std::to_string(c.atual));
        db.notas().update(
            QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0, { { "VALOR_RESSARCIMENTO", c.atual } });
        altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            d.exibicao.V_Ressarcimento_Automatico = QString::fromLatin1(c.modo);
            if (c.resposta)
                host.expectMessage(
                    QStringLiteral("O(s) adiantamentos(s) selecionados(s) de (R$ 1.500,00) ultrapassam o "
                                   "Valor do Acerto (R$ 1.000,00), restando um Saldo a Compensar de (R$ "
                                   "500,00).  Deseja gerar um ressarcimento neste valor?"),
                    *c.resposta, ui::mtConfirmation);
            d.Financeiro.AtualizaValorRessarcimento();
            // The mode is compared as std::string, so the text is compared and not the two
            // pointers.
            EXPECT_EQ(vezes("TOTAL_SALDO_COMPENSAR"), c.modo == std::string("N") ? 0 : 1);
            EXPECT_DOUBLE_EQ(
                d.Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("VALOR_RESSARCIMENTO"))->AsFloat(),
                c.valor);
            // Abandons the change to the invoice, so that closing the form finds no edit in
            // progress.
            d.Lista.Q_Nota_Entrada.Cancel();
        });
    }
}

TEST_F(TitulosNota, ReceivablesCompensatedAreLinkedToTheTitleEvenWhenTheWithheldLeavesNoneToCreate)
{
    db.detalhe.consultas.insert(
        QStringLiteral("NORVA_FIN.PARAMETROS|UTILIZA_COMPENSACAO_FINANCEIRA"), QStringLiteral("1"));
    titulo(71, "A", 200);
    // Equal to the invoice's total, and pago is still 0, so 1000 - 1000 leaves nothing for a new
    // title. Title 71 is the only one to which the receivables can be linked.
    retido = 1000;
    for (const int resposta : { ui::mrYes, ui::mrNo }) {
        SCOPED_TRACE(resposta);
        altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            host.expectMessage(
                QStringLiteral("Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?"),
                resposta, ui::mtConfirmation);
            if (resposta == ui::mrYes)
                host.expectForm(
                    QStringLiteral("TF_Nota_Entrada_Detalhe_Titulos_Compensacao"), [](ui::Form& form) {
                        auto& c = static_cast<TF_Nota_Entrada_Detalhe_Titulos_Compensacao&>(form);
                        EXPECT_EQ(c.Caption(), QStringLiteral("Adicionar Títulos a Receber"));
                        ui::person::click(c.b_MarcarTodos);
                        ui::person::click(c.btnAdiciona);
                    });
            ui::person::click(d.Financeiro.b_add_vencimento);
            EXPECT_EQ(vezes("TITULO_PAGAR\\.NEXTVAL"), 0);
            EXPECT_EQ(d.exibicao.InseriuCompensacao, resposta == ui::mrYes);
            // The two answers link in different ways. After "Yes" the dialog has recorded
            // receivables under the invoice, and an UPDATE gives them the title. After "No" an
            // INSERT with SELECT DISTINCT creates the link. Exactly one of them runs, with title
            // 71 as its first parameter.
            const auto ligados = db.enviados(
                QStringLiteral("^UPDATE /\\*PRG #1753\\*/ NORVA_MAT\\.NOTA_ENTRADA_COMPENSACAO"));
            const auto copiados
                = db.enviados(QStringLiteral("INTO NORVA_MAT\\.NOTA_ENTRADA_COMPENSACAO .*SELECT DISTINCT"));
            ASSERT_EQ(ligados.size(), resposta == ui::mrYes ? 1u : 0u);
            ASSERT_EQ(copiados.size(), resposta == ui::mrYes ? 0u : 1u);
            const auto& ligacao = resposta == ui::mrYes ? ligados[0] : copiados[0];
            EXPECT_EQ(ligacao.params.front().value.toDouble(), 71);
            // What the dialog recorded is the marked receivables, under the invoice.
            EXPECT_EQ(vezes("SELECT NULL, :SEQUENCIAL_NOTA_ENTRADA, T\\.SEQUENCIAL_TITULO_RECEBER"),
                resposta == ui::mrYes ? 1 : 0);
        });
    }
}

TEST_F(TitulosNota, ATitleSavedAtOnceThatThePersonLeavesUnsavedIsTakenBack)
{
    db.detalhe.configuracao.insert(QStringLiteral("INSERE_TITULO_AUTOMATICO_NF"), 1.0);
    // 901 is the first number that the scripted sequence gives. The title has to be visible,
    // because the form looks it up again after it was saved at once.
    visiveis = { 901 };
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
            // The change makes the form ask on closing. Answering "No" is how the person leaves
            // without saving.
            ui::person::fill(t.DBEdit1, QStringLiteral("1501-X"));
            host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            t.Close();
        });
        ui::person::click(d.Financeiro.b_add_vencimento);
        const auto gravados
            = db.enviados(QStringLiteral("^INSERT /\\*PRG #4043\\*/ INTO NORVA_FIN\\.TITULO_PAGAR"));
        // The INSERT happened before the person's decision, so leaving unsaved has to send a
        // DELETE for that same key, 901. Otherwise a title that nobody confirmed would stay on the
        // invoice.
        ASSERT_EQ(gravados.size(), 1u);
        const auto apagados
            = db.enviados(QStringLiteral("^DELETE /\\*PRG #1753\\*/ FROM NORVA_FIN\\.TITULO_PAGAR"));
        ASSERT_EQ(apagados.size(), 1u);
        EXPECT_EQ(apagados[0].params.front().value.toDouble(), 901);
        EXPECT_FALSE(d.exibicao.nao_gravou_detalhe);
    });
}

TEST_F(TitulosNota, DifalTitlesAreRemovedOnlyWhereTheCompanyGeneratesThem)
{
    for (const double gera : { 0.0, 1.0 }) {
        SCOPED_TRACE(gera);
        difal = gera;
        altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            d.Financeiro.ExcluiTitulosDifal(3, 1);
            const auto apagados
                = db.enviados(QStringLiteral("^DELETE /\\*PRG #1753\\*/ FROM NORVA_FIN\\.TITULO_PAGAR T"));
            ASSERT_EQ(apagados.size(), gera == 1 ? 1u : 0u);
            if (gera == 1) {
                // The deletion has to carry this condition, or it would take the invoice's other
                // titles as well.
                EXPECT_TRUE(apagados[0].text.contains(QStringLiteral("CODIGO_TIPO_TRIBUTACAO = 4")));
                EXPECT_EQ(apagados[0].params.front().value.toDouble(), 1);
            }
        });
    }
}

TEST_F(TitulosNota, TheChangeAndDeleteButtonsFollowTheCurrentTitleAndTheFixedAssetCredit)
{
    // Expected state of the two buttons. A plain title allows both, a title that comes from a tax
    // can be changed but not deleted, and the fixed asset credit blocks both even for a plain
    // title.
    struct Caso {
        const char* nome;
        QVariant tributacao;
        int credito;
        bool modifica;
        bool exclui;
    };
    const Caso casos[] = { { "título", QVariant(), 0, true, true }, { "imposto", 5.0, 0, true, false },
        { "crédito do ativo", QVariant(), 1, false, false } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case uses key 81 again, so the title of the case before is removed first.
        // Otherwise the form might stand on the wrong one.
        db.server.table(QStringLiteral("V_TITULO_PAGAR")).rows().clear();
        titulo(81, "M", 1000, c.tributacao);
        altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The rule is set after the form has opened, so the titles have to be opened again for
            // the buttons to follow it.
            d.regrasCategoria.v_credito_icms_ativo_permanente = c.credito;
            d.Financeiro.abreTitulos();
            EXPECT_EQ(d.Financeiro.b_modifica_vencimento.Enabled(), c.modifica);
            EXPECT_EQ(d.Financeiro.b_exclui_vencimento.Enabled(), c.exclui);
        });
    }
}

} // namespace
