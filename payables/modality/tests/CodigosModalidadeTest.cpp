// The INSS payment code of the tax sub-tabs: the parameter and its description looked up as the
// entry is left, a code not found shown with the parameter cleared, an emptied code clearing it, and
// the lookup; the HSBC code; the Unibanco GPS list and the CitiBank branch.

#include <algorithm>
#include <map>
#include <set>

#include <QRegularExpression>

#include "framework/C_PesquisaGlobal.h"
#include "framework/DialogosGlobais.h"
#include "payables/modality/CodigosGps.h"
#include "payables/modality/CodigosInss.h"
#include "payables/modality/tests/LeiautesTeste.h"
#include "platform/core/ScopedValue.h"

namespace {

using modalidade_teste::LeiautesTeste;

// Fixture for the tabs' look-ups: it puts a real lookup form behind the global F_PesquisaGlobal,
// so that what F3 opens can be inspected and answered through pesquisa. The order of the two
// members matters: the second is built from pesquisa.get(), so the form must exist first, and
// since members are destroyed in reverse, the scoped global ends before the form it points to is
// freed.
class CodigosModalidade : public LeiautesTeste {
protected:
    std::unique_ptr<TF_PesquisaGlobal> pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal>> pesquisaGlobal { F_PesquisaGlobal, pesquisa.get() };

    // The base set-up runs first, then the parameter table is replaced whole. It is keyed by the
    // payment code typed, and each value holds the parameter's id and description: 2100 gives 12,
    // 2208 gives 14. The lookup test counts exactly these two rows, so a row added here changes
    // its result.
    void SetUp() override
    {
        LeiautesTeste::SetUp();
        mundo.parametrosInss = { { 2100, { 12.0, QStringLiteral("CONTRIBUINTE INDIVIDUAL") } },
            { 2208, { 14.0, QStringLiteral("EMPRESA OPTANTE") } } };
    }
};

// The steps run on one open form, each starting from what the one before left. That is why 9999
// and the blank code come straight after a code that was found: the null fields then prove that a
// filled parameter was cleared, not that it was never set. The code 0 clears the parameter
// silently, like a blank, but stays in its own field.
TEST_F(CodigosModalidade, TheInssCodeFindsItsParameterAndAnEmptiedCodeClearsIt)
{
    struct Passo {
        const char* codigo;
        const char* mensagem; // nullptr: none
        double id; // 0: cleared
        // A null pointer becomes a null QString, which compares equal to the empty text read from
        // a cleared field.
        const char* descricao;
    };
    const Passo passos[] = {
        { "2100", nullptr, 12, "CONTRIBUINTE INDIVIDUAL" },
        { "9999", "Atenção! \rCódigo de Pagamento não localizado!", 0, nullptr },
        { "2208", nullptr, 14, "EMPRESA OPTANTE" },
        { "", nullptr, 0, nullptr },
        { "2100", nullptr, 12, "CONTRIBUINTE INDIVIDUAL" },
        { "0", nullptr, 0, nullptr },
    };
    naModalidade(748, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        ui::person::choose(escolha(m, aba("TabSicredi")), QStringLiteral("DARF Normal"));
        const auto& inss = *modalidade::codigoInssDaAba("TabSicredi");
        auto& entrada = *m.find<ui::Control>(QLatin1String(inss.entrada));
        auto& sair = *m.find<ui::Control>(QStringLiteral("edtExercicioSicredi"));
        for (const Passo& p : passos) {
            SCOPED_TRACE(p.codigo);
            ui::person::fill(entrada, QString::fromLatin1(p.codigo));
            // The look-up runs when the entry loses focus, not while it is typed, so the message
            // has to be announced before the focus moves.
            if (p.mensagem)
                host.expectMessage(QString::fromUtf8(p.mensagem), ui::mrOk);
            ui::person::focus(sair);
            EXPECT_EQ(campo(t, "ID_PARAMETRO_PAGAMENTO_INSS").toDouble(), p.id);
            EXPECT_EQ(campo(t, "ID_PARAMETRO_PAGAMENTO_INSS").isNull(), p.id == 0);
            EXPECT_EQ(campo(t, "DESCRICAO_PARAMETRO_PAG_INSS").toString(), QString::fromUtf8(p.descricao));
            // The code typed stays, found or not.
            EXPECT_EQ(campo(t, "CODIGO_PARAMETRO_PAG_INSS").toString().isEmpty(), !*p.codigo);
        }
        // The lookup writes the code chosen and looks its parameter up.
        host.expectForm(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form&) {
            // Both rows of the fixture's table are offered, although the entry still holds 0 from
            // the last step: the code typed does not narrow the list.
            EXPECT_EQ(pesquisa->Query.RecordCount(), 2);
            ASSERT_TRUE(pesquisa->Query.Locate(QStringLiteral("Código"), 2208.0));
            ui::person::click(pesquisa->B_OK);
        });
        // The last step left the code at 0 and the parameter null, so the 2208 and 14 read next
        // can only come from the row chosen in the lookup.
        ui::person::press(entrada, QStringLiteral("F3"));
        EXPECT_EQ(campo(t, "CODIGO_PARAMETRO_PAG_INSS").toInt(), 2208);
        EXPECT_EQ(campo(t, "ID_PARAMETRO_PAGAMENTO_INSS").toDouble(), 14);
        const auto buscas = enviados(QStringLiteral("^SELECT ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO"));
        // Stops the lambda before back() is called on an empty list. The last statement is the one
        // of interest, as earlier steps sent the same SELECT with their own codes.
        ASSERT_FALSE(buscas.empty());
        EXPECT_EQ(param(*buscas.back(), "codigo").toInt(), 2208);
    });
}

} // namespace

namespace {

// The supplier's bank of the credit sub-tabs, each code typed after the one before: its name, the
// message and the clearing house, per form of exit.
TEST_F(CodigosModalidade, TheSupplierBankNamesItsBankAsEachTabSays)
{
    // One code typed and what leaving the entry must give. With aviso the message is expected and
    // the entry must take the focus back; with compensacaoLimpa the clearing house must end up
    // null.
    struct Passo {
        const char* codigo;
        const char* nome;
        bool aviso;
        bool compensacaoLimpa;
    };
    struct Caso {
        int banco;
        const char* aba;
        const char* tipo;
        const char* entrada;
        std::vector<Passo> passos;
    };
    // The Bradesco case works on TabBradescoCNAB240, so the bank's layout is set before the loop
    // opens bank 237.
    mundo.bancos[237].leiaute = QStringLiteral("CNAB 240");
    // The unknown code 998 shows the difference between tabs: Unibanco's just empties the name,
    // while Bradesco's also warns and holds the focus until another code, here 341, is typed.
    const Caso casos[] = {
        { 409, "TabUnibanco", "Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "dbeCodBancoFornUnb",
            { { "341", "ITAU UNIBANCO S.A.", false, false }, { "998", "", false, false },
                { "", "", false, false } } },
        // Banco do Brasil: a blank code keeps the name; a credit inside the bank drops the clearing
        // house.
        { 1, "TabBrasil", "Crédito em Conta Corrente", "dbeCodBancoFornBB",
            { { "237", "BANCO BRADESCO S.A.", false, false }, { "", "BANCO BRADESCO S.A.", false, false },
                { "1", "BANCO DO BRASIL S.A.", false, true } } },
        { 237, "TabBradescoCNAB240", "Crédito em Conta Corrente", "dbeCodBancoFornBradesco",
            { { "998", "", true, false }, { "341", "ITAU UNIBANCO S.A.", false, false } } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aba);
        naModalidade(c.banco, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            ui::person::choose(escolha(m, aba(c.aba)), QString::fromUtf8(c.tipo));
            auto& entrada = *m.find<ui::Control>(QLatin1String(c.entrada));
            for (const Passo& p : c.passos) {
                SCOPED_TRACE(p.codigo);
                // Written again before every step, so that a null afterwards belongs to that step
                // alone. On Banco do Brasil's tab, 237 and the blank code leave 018 in place, and
                // only 1, the paying bank itself, clears it.
                t.Q_Titulo_Modalidade.FieldByName(QStringLiteral("CODIGO_COMPENSACAO"))->SetAsString("018");
                ui::person::fill(entrada, QString::fromLatin1(p.codigo));
                if (p.aviso)
                    host.expectMessage(QStringLiteral("Banco não encontrado. Verifique!"), ui::mrOk);
                ui::person::focus(m.DBEdit1);
                EXPECT_EQ(campo(t, "BANCO_CREDITO").toString(), QString::fromUtf8(p.nome));
                EXPECT_EQ(campo(t, "CODIGO_COMPENSACAO").isNull(), p.compensacaoLimpa);
                // Focus was just sent to DBEdit1, so finding it on the entry shows that the
                // warning brought it back.
                if (p.aviso) {
                    EXPECT_TRUE(entrada.Focused());
                }
            }
        });
    }
}

} // namespace

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

// HSBC's code not found clears the parameter without a word; a failed look-up leaves the fields on
// Sicoob's tab and reaches the clerk on Sicredi's.
TEST_F(CodigosModalidade, EachTabTreatsAnUnknownCodeAndAFailedLookUpItsOwnWay)
{
    // The two flags are separate because a code that is not found and a look-up that fails are
    // different events: mensagem expects the not-found message, falhaMostrada expects one entry in
    // erros. Sicoob's tab has the first without the second.
    struct Caso {
        int banco;
        const char* aba;
        const char* tipo;
        const char* entrada;
        bool mensagem;
        bool falhaMostrada;
    };
    const Caso casos[] = {
        { 399, "TabHSBC", "Arrecadação de Tributos Federais", "DBEdit11", false, false },
        { 756, "TbSSicoob", "DARF Normal", "Edt_CodigoPagamentoSicoob", true, false },
        { 748, "TabSicredi", "DARF Normal", "EdtSicrediTributoCodPagamento", true, true },
    };
    // Bank 399 must be in the table before the loop opens it for the HSBC case.
    mundo.bancos.insert(399, { QStringLiteral("HSBC BANK BRASIL S.A."), QStringLiteral("CNAB 240") });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        naModalidade(c.banco, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            ui::person::choose(escolha(m, aba(c.aba)), QString::fromUtf8(c.tipo));
            auto& entrada = *m.find<ui::Control>(QLatin1String(c.entrada));
            auto& sair = m.DBEdit1;
            ui::person::fill(entrada, QStringLiteral("2100"));
            ui::person::focus(sair);
            EXPECT_EQ(campo(t, "ID_PARAMETRO_PAGAMENTO_INSS").toDouble(), 12);
            if (c.mensagem)
                host.expectMessage(
                    QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!"), ui::mrOk);
            ui::person::fill(entrada, QStringLiteral("9999"));
            ui::person::focus(sair);
            EXPECT_TRUE(campo(t, "ID_PARAMETRO_PAGAMENTO_INSS").isNull());
            EXPECT_TRUE(campo(t, "DESCRICAO_PARAMETRO_PAG_INSS").isNull());

            // Brings back a found parameter, since 9999 has just cleared it. Without this step,
            // fields left alone by the failure could not be told from fields it had emptied.
            ui::person::fill(entrada, QStringLiteral("2100"));
            ui::person::focus(sair);
            // The failure covers only the look-up of 2208, which happens as the focus leaves. It
            // has to be lifted before F3, whose choice looks a parameter up again and must
            // succeed.
            mundo.falhaParametroInss = true;
            ui::person::fill(entrada, QStringLiteral("2208"));
            ui::person::focus(sair);
            mundo.falhaParametroInss = false;
            // Three outcomes are told apart here: 14 would mean the look-up worked, 0 that the
            // failure cleared the field, and 12 that the earlier parameter was kept. All three
            // tabs keep it.
            EXPECT_EQ(campo(t, "ID_PARAMETRO_PAGAMENTO_INSS").toDouble(), 12);
            EXPECT_EQ(erros.size(), c.falhaMostrada ? 1 : 0);
            // The list outlives the lambda, so an error left from one tab would be counted against
            // the next.
            erros.clear();
            // F3 reaches the tab's lookup.
            host.expectForm(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form&) {
                ASSERT_TRUE(pesquisa->Query.Locate(QStringLiteral("Código"), 2208.0));
                ui::person::click(pesquisa->B_OK);
            });
            ui::person::press(entrada, QStringLiteral("F3"));
            EXPECT_EQ(campo(t, "ID_PARAMETRO_PAGAMENTO_INSS").toDouble(), 14);
        });
    }
}

// The fixed lists answered as the server answers a SELECT of constants: every row the text holds,
// the GPS list ordered by its document type.
class ListasModalidade : public CodigosModalidade {
protected:
    // The rows are read out of the SQL text the program sends, not kept as a second copy here, so
    // the tests see the lists the program really holds. A SELECT whose shape the pattern does not
    // match yields no row, which the record counts of 76 and 11 would reveal.
    void SetUp() override
    {
        CodigosModalidade::SetUp();
        server.addHandler(QStringLiteral("\"Tipo documento\" FROM DUAL UNION ALL"), [](Call& c) {
            const QRegularExpression linha(QStringLiteral(
                "SELECT (\\d+) \"Código\", '([^']*)' \"Descrição\", '(\\d)' \"Tipo documento\""));
            std::vector<db::scripted::Row> linhas;
            for (const auto& m : linha.globalMatch(c.sql()))
                linhas.push_back({ m.captured(1).toDouble(), m.captured(2), m.captured(3) });
            // Does the work of the statement's ORDER BY, which a scripted server does not perform.
            // Being stable, it keeps the codes of one document type in the order of the text.
            std::stable_sort(linhas.begin(), linhas.end(),
                [](const auto& a, const auto& b) { return a[2].toString() < b[2].toString(); });
            return Answer::result({ { "Código", FieldType::Float }, { "Descrição", FieldType::String, 120 },
                                      { "Tipo documento", FieldType::String, 1 } },
                linhas);
        });
        server.addHandler(QStringLiteral("\"Filial\" FROM DUAL"), [](Call& c) {
            const QRegularExpression linha(
                QStringLiteral("SELECT '(\\d+)' \"Código\", '([^']*)' \"Filial\""));
            // One handler serves two uses of the branch list: with the codigo_filial parameter it
            // returns only the matching branch, or no row for a code such as 099; without it, the
            // whole list for the lookup. Codes are compared as text, so 010 does not match 10.
            const bool busca = c.hasParam(QStringLiteral("codigo_filial"));
            std::vector<db::scripted::Row> linhas;
            for (const auto& m : linha.globalMatch(c.sql()))
                if (!busca || m.captured(1) == c.value(QStringLiteral("codigo_filial")).toString())
                    linhas.push_back({ m.captured(1), m.captured(2) });
            return Answer::result(
                { { "Código", FieldType::String, 3 }, { "Filial", FieldType::String, 40 } }, linhas);
        });
    }
};

TEST(CodigosGps, TheListHoldsEachCodeOnceOrderedByTheIdentifierItRequires)
{
    // The counts add up to 4 + 13 + 30 + 12 + 12 + 3 + 2 = 76. The set of distinct codes must also
    // have 76 members, and the two together rule out a repeated code. Adding a code to the list
    // means changing its type's count here and the 76 in both tests.
    const std::map<char, int> porTipo { { '1', 4 }, { '2', 13 }, { '3', 30 }, { '6', 12 }, { '7', 12 },
        { '8', 3 }, { '9', 2 } };
    std::map<char, int> contados;
    std::set<int> codigos;
    // Sorts below every type in the list, so the first code passes the order check.
    char anterior = '0';
    for (const modalidade::CodigoGps& c : modalidade::codigosGps()) {
        EXPECT_TRUE(c.codigo >= 1000 && c.codigo <= 9999) << c.codigo;
        EXPECT_GE(c.tipoDocumento, anterior) << c.codigo;
        // An apostrophe would end the quoted literal early when the description is put into the
        // SELECT, and would also break the pattern that the scripted server reads rows with.
        EXPECT_FALSE(QString::fromUtf8(c.descricao).contains(QLatin1Char('\''))) << c.codigo;
        anterior = c.tipoDocumento;
        ++contados[c.tipoDocumento];
        codigos.insert(c.codigo);
    }
    EXPECT_EQ(contados, porTipo);
    EXPECT_EQ(codigos.size(), 76u);
    EXPECT_TRUE(modalidade::sqlTipoDocUnb().endsWith(QStringLiteral(" ORDER BY \"Tipo documento\"")));
}

// The GPS code and its document type come from the whole GPS list, with no search word, each from
// its own column; the lookups show only for the GPS.
TEST_F(ListasModalidade, TheUnibancoGpsCodeAndDocumentTypeComeFromTheGpsList)
{
    naModalidade(409, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        auto& codigo = *m.find<ui::Control>(QStringLiteral("dbeCodReceitaUnb"));
        auto& tipo = *m.find<ui::Control>(QStringLiteral("dbeTipoDocUnb"));
        ui::person::choose(escolha(m, aba("TabUnibanco")), QStringLiteral("Tributo - DARF Normal"));
        // Hidden for another tax: F3 opens nothing (an opening would fail the host).
        ui::person::press(codigo, QStringLiteral("F3"));
        ui::person::choose(
            escolha(m, aba("TabUnibanco")), QStringLiteral("Tributo - GPS (Guia da Previdência Social)"));
        // Set to a type other than that of 1007, which is 7. If the code's lookup wrote the type
        // as well, the 3 expected after it would be lost.
        t.Q_Titulo_Modalidade.FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->SetAsString(QStringLiteral("3"));
        host.expectForm(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form&) {
            EXPECT_FALSE(pesquisa->WordSearch);
            EXPECT_EQ(pesquisa->Query.RecordCount(), 76);
            EXPECT_EQ(pesquisa->Query.FieldByName(QStringLiteral("Tipo documento"))->AsString(),
                QStringLiteral("1"));
            ASSERT_TRUE(pesquisa->Query.Locate(QStringLiteral("Código"), 1007.0));
            ui::person::click(pesquisa->B_OK);
        });
        ui::person::press(codigo, QStringLiteral("F3"));
        EXPECT_EQ(campo(t, "CODIGO_RECEITA_TRIBUTO"), QVariant(QStringLiteral("1007")));
        EXPECT_EQ(campo(t, "TIPO_DOCUMENTO").toString(), QStringLiteral("3"));
        host.expectForm(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form&) {
            ASSERT_TRUE(pesquisa->Query.Locate(QStringLiteral("Código"), 1007.0));
            ui::person::click(pesquisa->B_OK);
        });
        // The same row is chosen from the other entry, and now the type changes from 3 to 7: the
        // entry F3 is pressed on decides which column is taken.
        ui::person::press(tipo, QStringLiteral("F3"));
        EXPECT_EQ(campo(t, "TIPO_DOCUMENTO").toString(), QStringLiteral("7"));
    });
}

// The branch of an administrative cheque is named when its entry is left; an unknown or blank code
// leaves the label empty; the lookup writes the code as text.
TEST_F(ListasModalidade, TheCitibankBranchIsNamedFromTheBranchList)
{
    naModalidade(745, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        ui::person::choose(escolha(m, aba("TabCitibank")), QStringLiteral("Cheque administrativo"));
        auto& filial = *m.find<ui::Control>(QStringLiteral("dbeFilialCitiBank"));
        auto& rotulo = *m.find<ui::Label>(QStringLiteral("lblFilialCitiBank"));
        // Each code that must leave the label empty follows one that filled it, so a stale name
        // would show: 099 comes after CURITUBA, the blank after RIBEIRÃO PRETO.
        for (const auto& [codigo, nome] :
            { std::pair { "010", "CURITUBA" }, { "099", "" }, { "016", "RIBEIRÃO PRETO" }, { "", "" } }) {
            SCOPED_TRACE(codigo);
            ui::person::fill(filial, QString::fromLatin1(codigo));
            ui::person::focus(m.DBEdit1);
            EXPECT_EQ(rotulo.Caption(), QString::fromUtf8(nome));
        }
        const auto buscas = enviados(QStringLiteral("^select /\\*PRG #6018 \\*/ \\* from \\("));
        ASSERT_FALSE(buscas.empty());
        // The first search carries the first code typed, with its leading zero intact.
        EXPECT_EQ(param(*buscas.front(), "codigo_filial"), QVariant(QStringLiteral("010")));
        host.expectForm(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form&) {
            EXPECT_EQ(pesquisa->Query.RecordCount(), 11);
            ASSERT_TRUE(pesquisa->Query.Locate(QStringLiteral("Filial"), QStringLiteral("SALVADOR")));
            ui::person::click(pesquisa->B_OK);
        });
        ui::person::press(filial, QStringLiteral("F3"));
        // Read as a number, the code would come back as 7 and lose the zeros that the branch list
        // is searched by.
        EXPECT_EQ(campo(t, "CODIGO_FILIAL"), QVariant(QStringLiteral("007")));
    });
}

} // namespace
