// The supplier's bank of every credit sub-tab: what leaving its entry does with a known, a blank, an
// unknown bank and a failed look-up (strict, lenient and warning tabs), its lookup and F3; the DOC and
// DDA entries of Bradesco PAGFOR; and the paying bank's lookup of the top panel.

#include "framework/C_PesquisaGlobal.h"
#include "framework/DialogosGlobais.h"
#include "payables/modality/tests/LeiautesTeste.h"
#include "platform/core/ScopedValue.h"

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

class BancosModalidade : public modalidade_teste::LeiautesTeste {
protected:
    std::unique_ptr<TF_PesquisaGlobal> pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal>> pesquisaGlobal { F_PesquisaGlobal, pesquisa.get() };

    void SetUp() override
    {
        LeiautesTeste::SetUp();
        mundo.bancos.insert(399, { QStringLiteral("HSBC BANK BRASIL S.A."), QStringLiteral("CNAB 240") });
        mundo.visoesPagto[QStringLiteral("v_descricao_modalidade_pagto")].push_back(
            { { "modalidade_pagamento", "01" },
                { "descricao_modalidade", QStringLiteral("Crédito em Conta") }, { "codigo_banco", 637 },
                { "tipo", "C" }, { "eviar_observacao", "N" } });
        // The bank lookup lists every bank whatever the word; the paying bank's, only the banks that
        // send electronic payments.
        server.addHandler(
            QStringLiteral("^SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM NORVA_FIN\\.BANCO"),
            [this](Call& c) {
                const bool soComRemessa = c.sql().contains(QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO"));
                std::vector<db::scripted::Row> linhas;
                for (auto b = mundo.bancos.cbegin(); b != mundo.bancos.cend(); ++b)
                    if (b->remessa || !soComRemessa)
                        linhas.push_back({ b->nome, double(b.key()) });
                return Answer::result(
                    { { "Nome", FieldType::String, 60 }, { "Código", FieldType::Float } }, linhas);
            });
    }

    // The lookup shows, the clerk picks the bank of that name.
    void escolheBanco(const char* nome)
    {
        host.expectForm(QStringLiteral("TF_PesquisaGlobal"), [this, nome](ui::Form&) {
            ASSERT_TRUE(pesquisa->Query.Locate(QStringLiteral("Nome"), QString::fromLatin1(nome)));
            ui::person::click(pesquisa->B_OK);
        });
    }
};

const QString kNaoLocalizado = QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!");
const QString kNaoEncontrado = QStringLiteral("Banco não encontrado. Verifique!");

// What leaving the entry does with a bank that is not in the registry.
enum class Desconhecido {
    Vazio, // the name emptied, no word
    Recusa, // the tab's message, the name emptied, the clerk kept in the entry
    Aviso, // the warning, the name emptied, the focus back in the entry; the exit goes on
};

TEST_F(BancosModalidade, EveryCreditTabNamesTheSuppliersBankAsItsFormSays)
{
    struct Caso {
        int banco;
        const char* leiaute;
        const char* aba;
        const char* tipo;
        const char* entrada;
        Desconhecido desconhecido;
        QString mensagem;
        bool brancoMantem; // a blank bank keeps the name (else it is cleared)
        bool falhaIgnorada; // a failed look-up leaves the name as it was (else it reaches the clerk)
    };
    const QString sicredi = QStringLiteral("Banco do fornecedor não localizado! Por favor, verifique.");
    using D = Desconhecido;
    const Caso casos[] = {
        { 237, "PAGFOR", "TabBradesco", "Crédito Conta Corrente", "DBEdit19", D::Vazio, {}, false, true },
        { 237, "PAGFOR", "TabBradesco", "Rastreamento de Titulo (DDA)", "DBEdit115", D::Vazio, {}, false,
            true },
        { 399, "CNAB 240", "TabHSBC", "Crédito Conta Corrente", "DBEdit6", D::Vazio, {}, true, true },
        { 1, "CNAB 240", "TabBrasil", "Crédito em Conta Corrente", "dbeCodBancoFornBB", D::Vazio, {}, true,
            false },
        { 356, "CNAB 240", "TabReal", "DOC / TED", "dbeCodBancoFornReal", D::Vazio, {}, false, false },
        { 409, "CNAB 240", "TabUnibanco", "Crédito em Conta Corrente de Outros Bancos (DOC / TED)",
            "dbeCodBancoFornUnb", D::Vazio, {}, false, false },
        { 745, "CNAB 240", "TabCitibank", "DOC COMPE", "dbeCodBancoFornCtb", D::Vazio, {}, false, false },
        { 341, "CNAB 240", "TabItau", "CRÉDITO EM CONTA CORRENTE NO ITAÚ", "dbeCodBancoFornItau", D::Vazio,
            {}, false, false },
        { 33, "CNAB 240", "TabSantander", "Transferências para outros bancos (DOC, TED CIP e TED STR)",
            "dbeCodBancoFornSantander", D::Vazio, {}, false, false },
        { 237, "CNAB 240", "TabBradescoCNAB240", "Crédito em Conta Corrente", "dbeCodBancoFornBradesco",
            D::Aviso, kNaoEncontrado, false, false },
        { 756, "CNAB 240", "TbSSicoob", "Crédito em Conta", "DBEdit156", D::Recusa, kNaoLocalizado, true,
            false },
        { 637, "CNAB 240", "tabSofisa", "Crédito em Conta", "edtSofisaBancoFornecedor", D::Recusa,
            kNaoLocalizado, true, false },
        { 41, "CNAB 240", "tabBanrisul", "Crédito em Conta", "edtBanrisulBancoFornecedor", D::Recusa,
            kNaoLocalizado, true, false },
        { 422, "CNAB 240", "tabSafra", "Crédito em Conta", "edtSafraBancoFornecedor", D::Recusa,
            kNaoLocalizado, true, false },
        { 748, "CNAB 240", "TabSicredi", "Crédito em Conta Sicredi", "Edt_CredioBancoFornecedorSicredi",
            D::Recusa, sicredi, true, false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        mundo.bancos[237].leiaute = QString::fromLatin1(c.leiaute);
        naModalidade(c.banco, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            ui::person::choose(escolha(m, aba(c.aba)), QString::fromUtf8(c.tipo));
            auto& entrada = *m.find<ui::Control>(QLatin1String(c.entrada));
            const auto sai = [&](const char* codigo) {
                ui::person::fill(entrada, QString::fromLatin1(codigo));
                ui::person::focus(m.DBEdit1);
            };
            sai("341");
            EXPECT_EQ(campo(t, "BANCO_CREDITO").toString(), QStringLiteral("ITAU UNIBANCO S.A."));
            sai("");
            EXPECT_EQ(campo(t, "BANCO_CREDITO").toString(),
                c.brancoMantem ? QStringLiteral("ITAU UNIBANCO S.A.") : QString());

            if (c.desconhecido != D::Vazio)
                host.expectMessage(c.mensagem, ui::mrOk);
            sai("998");
            EXPECT_EQ(campo(t, "BANCO_CREDITO").toString(), QString());
            EXPECT_EQ(entrada.Focused(), c.desconhecido != D::Vazio);

            t.Q_Titulo_Modalidade.FieldByName(QStringLiteral("BANCO_CREDITO"))->SetAsString("ANTERIOR");
            mundo.falhaNomeBanco = true;
            sai("237");
            mundo.falhaNomeBanco = false;
            if (c.falhaIgnorada) {
                EXPECT_TRUE(erros.isEmpty());
                EXPECT_EQ(campo(t, "BANCO_CREDITO").toString(), QStringLiteral("ANTERIOR"));
            } else {
                ASSERT_EQ(erros.size(), 1);
                EXPECT_TRUE(erros.value(0).contains(QStringLiteral("ORA-03113")));
                erros.clear();
            }

            // F3 opens the tab's lookup; the bank chosen is written and named.
            escolheBanco("BANCO DO BRASIL S.A.");
            ui::person::press(entrada, QStringLiteral("F3"));
            EXPECT_EQ(campo(t, "CODIGO_BANCO_FORNECEDOR").toString(), QStringLiteral("1"));
            EXPECT_EQ(campo(t, "BANCO_CREDITO").toString(), QStringLiteral("BANCO DO BRASIL S.A."));
        });
    }
}

// HSBC's bank 0 is no bank: the name stays. Real's F3 waits for its enabled button; Sicredi's for a
// button that shows.
TEST_F(BancosModalidade, F3AndTheNoBankOfHsbcFollowTheirTabs)
{
    naModalidade(399, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        ui::person::choose(escolha(m, modalidade::abaHsbc()), QStringLiteral("Crédito Conta Corrente"));
        t.Q_Titulo_Modalidade.FieldByName(QStringLiteral("BANCO_CREDITO"))->SetAsString("ANTERIOR");
        ui::person::fill(*m.find<ui::Control>(QStringLiteral("DBEdit6")), QStringLiteral("0"));
        ui::person::focus(m.DBEdit1);
        EXPECT_EQ(campo(t, "BANCO_CREDITO").toString(), QStringLiteral("ANTERIOR"));
    });
    naModalidade(356, [&](TF_Titulo_Pagar_Detalhe&, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        ui::person::choose(escolha(m, aba("TabReal")), QStringLiteral("DOC / TED"));
        m.find<ui::Control>(QStringLiteral("psqBancoReal1"))->SetEnabled(false);
        // No lookup is expected: one opening would fail the host.
        ui::person::press(*m.find<ui::Control>(QStringLiteral("dbeCodBancoFornReal")), QStringLiteral("F3"));
    });
    naModalidade(748, [&](TF_Titulo_Pagar_Detalhe&, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        ui::person::choose(escolha(m, aba("TabSicredi")), QStringLiteral("Crédito em Conta Sicredi"));
        m.find<ui::Control>(QStringLiteral("SpB_CredioBancoFornecedorSicredi"))->SetVisible(false);
        ui::person::press(
            *m.find<ui::Control>(QStringLiteral("Edt_CredioBancoFornecedorSicredi")), QStringLiteral("F3"));
    });
}

// The DOC entry has no exit of its own: its lookup names the bank through the credit entry's exit,
// and a cancelled lookup changes nothing. The DDA entry shows the slip data only for another bank.
TEST_F(BancosModalidade, PagforsDocLookupNamesTheBankAndTheDdaPanelFollowsIt)
{
    naModalidade(237, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        ui::person::choose(
            escolha(m, modalidade::abaPagfor()), QStringLiteral("DOC - Documento Ordem de Crédito"));
        auto& doc = *m.find<ui::Control>(QStringLiteral("DBEdit26"));
        ui::person::fill(doc, QStringLiteral("998"));
        ui::person::focus(m.DBEdit1);
        EXPECT_EQ(campo(t, "BANCO_CREDITO").toString(), QStringLiteral("BANCO BRADESCO S.A."));
        host.expectForm(
            QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form&) { ui::person::click(pesquisa->B_Cancela); });
        ui::person::click(*m.find<ui::Control>(QStringLiteral("SpeedButton3")));
        EXPECT_EQ(campo(t, "CODIGO_BANCO_FORNECEDOR").toString(), QStringLiteral("998"));
        EXPECT_TRUE(doc.Focused());
        escolheBanco("ITAU UNIBANCO S.A.");
        ui::person::click(*m.find<ui::Control>(QStringLiteral("SpeedButton3")));
        EXPECT_EQ(campo(t, "CODIGO_BANCO_FORNECEDOR").toString(), QStringLiteral("341"));
        EXPECT_EQ(campo(t, "BANCO_CREDITO").toString(), QStringLiteral("ITAU UNIBANCO S.A."));
    });
    naModalidade(237, [&](TF_Titulo_Pagar_Detalhe&, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        ui::person::choose(
            escolha(m, modalidade::abaPagfor()), QStringLiteral("Rastreamento de Titulo (DDA)"));
        auto& dda = *m.find<ui::Control>(QStringLiteral("DBEdit115"));
        auto& painel = *m.find<ui::Control>(QStringLiteral("Panel14"));
        for (const auto& [codigo, mostra] : { std::pair { "341", true }, { "237", false }, { "", false } }) {
            SCOPED_TRACE(codigo);
            ui::person::fill(dda, QString::fromLatin1(codigo));
            ui::person::focus(m.DBEdit1);
            EXPECT_EQ(painel.Visible(), mostra);
        }
    });
}

// The paying bank's lookup lists only the banks that send electronic payments, and the bank chosen
// brings its tab as DBEdit2's exit does.
TEST_F(BancosModalidade, ThePayingBanksLookupListsTheRemittanceBanksAndShowsTheTab)
{
    naModalidade(237, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        host.expectForm(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form&) {
            EXPECT_FALSE(
                pesquisa->Query.Locate(QStringLiteral("Nome"), QStringLiteral("CAIXA ECONOMICA FEDERAL")));
            ASSERT_TRUE(pesquisa->Query.Locate(QStringLiteral("Nome"), QStringLiteral("ITAU UNIBANCO S.A.")));
            ui::person::click(pesquisa->B_OK);
        });
        ui::person::press(m.DBEdit2, QStringLiteral("F3"));
        EXPECT_EQ(campo(t, "CODIGO_BANCO_MODALIDADE").toInt(), 341);
        EXPECT_EQ(campo(t, "BANCO_MODALIDADE").toString(), QStringLiteral("ITAU UNIBANCO S.A."));
        EXPECT_EQ(m.abaVisivel(), m.find<ui::TabSheet>(QStringLiteral("TabItau")));
    });
}

} // namespace
