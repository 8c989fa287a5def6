// The INSS payment code of the tax sub-tabs: the parameter and its description looked up as the
// entry is left, a code not found shown with the parameter cleared, an emptied code clearing it, and
// the lookup.

#include "framework/C_PesquisaGlobal.h"
#include "framework/DialogosGlobais.h"
#include "payables/modality/CodigosInss.h"
#include "payables/modality/tests/LeiautesTeste.h"
#include "platform/core/ScopedValue.h"

namespace {

using modalidade_teste::LeiautesTeste;

class CodigosModalidade : public LeiautesTeste {
protected:
    std::unique_ptr<TF_PesquisaGlobal> pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal>> pesquisaGlobal { F_PesquisaGlobal, pesquisa.get() };

    void SetUp() override
    {
        LeiautesTeste::SetUp();
        mundo.parametrosInss = { { 2100, { 12.0, QStringLiteral("CONTRIBUINTE INDIVIDUAL") } },
            { 2208, { 14.0, QStringLiteral("EMPRESA OPTANTE") } } };
    }
};

TEST_F(CodigosModalidade, TheInssCodeFindsItsParameterAndAnEmptiedCodeClearsIt)
{
    struct Passo {
        const char* codigo;
        const char* mensagem; // nullptr: none
        double id; // 0: cleared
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
            EXPECT_EQ(pesquisa->Query.RecordCount(), 2);
            ASSERT_TRUE(pesquisa->Query.Locate(QStringLiteral("Código"), 2208.0));
            ui::person::click(pesquisa->B_OK);
        });
        ui::person::press(entrada, QStringLiteral("F3"));
        EXPECT_EQ(campo(t, "CODIGO_PARAMETRO_PAG_INSS").toInt(), 2208);
        EXPECT_EQ(campo(t, "ID_PARAMETRO_PAGAMENTO_INSS").toDouble(), 14);
        const auto buscas = enviados(QStringLiteral("^SELECT ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO"));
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
    mundo.bancos[237].leiaute = QStringLiteral("CNAB 240");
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
                t.Q_Titulo_Modalidade.FieldByName(QStringLiteral("CODIGO_COMPENSACAO"))->SetAsString("018");
                ui::person::fill(entrada, QString::fromLatin1(p.codigo));
                if (p.aviso)
                    host.expectMessage(QStringLiteral("Banco não encontrado. Verifique!"), ui::mrOk);
                ui::person::focus(m.DBEdit1);
                EXPECT_EQ(campo(t, "BANCO_CREDITO").toString(), QString::fromUtf8(p.nome));
                EXPECT_EQ(campo(t, "CODIGO_COMPENSACAO").isNull(), p.compensacaoLimpa);
                if (p.aviso) {
                    EXPECT_TRUE(entrada.Focused());
                }
            }
        });
    }
}

} // namespace
