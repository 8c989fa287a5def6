// The slip's bank and bar-code type on the collection sub-tabs: the bank's name and default type
// when the bank entry is left, the type's description, the lookups and F3, the database errors each
// tab ignores or shows, Bradesco PAGFOR's layout radio and the grid's write-back on scrolling.

#include "framework/C_PesquisaGlobal.h"
#include "framework/DialogosGlobais.h"
#include "payables/modality/tests/BoletoTeste.h"
#include "platform/core/ScopedValue.h"

namespace {

using namespace boleto_teste;

const QString kAdvertencia = QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!");

class CobrancaModalidade : public BoletoModalidade {
protected:
    std::unique_ptr<TF_PesquisaGlobal> pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal>> pesquisaGlobal { F_PesquisaGlobal, pesquisa.get() };

    void SetUp() override
    {
        BoletoModalidade::SetUp();
        mundo.tiposCodBarPadrao = { { 341, 9001.0 } };
        // The bank lookup lists every bank of the server whatever the word.
        server.addHandler(
            QStringLiteral("^SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM NORVA_FIN\\.BANCO"),
            [this](Call&) {
                std::vector<db::scripted::Row> linhas;
                for (auto b = mundo.bancos.cbegin(); b != mundo.bancos.cend(); ++b)
                    linhas.push_back({ b->nome, double(b.key()) });
                return Answer::result(
                    { { "Nome", FieldType::String, 60 }, { "Código", FieldType::Float } }, linhas);
            });
        mundo.tiposCodBar = { { 9001, { 341, QStringLiteral("ITAÚ PADRÃO") } },
            { 9002, { 341, QStringLiteral("ITAÚ CARNÊ") } },
            { 5001, { 237, QStringLiteral("BRADESCO COBRANÇA") } },
            { 7001, { 748, QStringLiteral("SICREDI COBRANÇA") } } };
    }

    static QString rotulo(TF_Titulo_Pagar_Detalhe_Modalidade& m, const char* nome)
    {
        return m.find<ui::Label>(QLatin1String(nome))->Caption();
    }

    // The slip bank typed into its entry and left for the type entry.
    static void entraBanco(
        TF_Titulo_Pagar_Detalhe_Modalidade& m, const modalidade::ColetaBoleto& c, const QString& banco)
    {
        ui::person::fill(*m.find<ui::Control>(QLatin1String(c.bancoEntrada)), banco);
        ui::person::focus(*m.find<ui::Control>(QLatin1String(c.entrada)));
    }
};

// One clerk's visit to the Banco do Brasil sub-tab: each bank entered after the one before, with the
// type the form leaves and the two labels.
TEST_F(CobrancaModalidade, TheSlipBankShowsItsNameAndProposesItsDefaultTypeOnlyOnAChange)
{
    const auto& bb = *modalidade::coletaDoBanco(1, {});
    struct Passo {
        const char* banco;
        double tipoAntes; // 0: as the step before left it
        double tipo;
        const char* nomeBanco;
        const char* descricao;
    };
    const Passo passos[] = {
        { "237", 5001, 5001, "BANCO BRADESCO S.A.", "BRADESCO COBRANÇA" },
        // A bank with a default: its type replaces the one chosen.
        { "341", 0, 9001, "ITAU UNIBANCO S.A.", "ITAÚ PADRÃO" },
        // The same bank again keeps the type the clerk chose since, though of another bank.
        { "341", 5001, 5001, "ITAU UNIBANCO S.A.", "" },
        // A bank without a default keeps the type.
        { "1", 0, 5001, "BANCO DO BRASIL S.A.", "" },
        { "999", 0, 5001, "", "" },
    };
    naModalidade(1, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        ui::person::choose(escolha(m, aba("TabBrasil")), kProprio);
        for (const Passo& p : passos) {
            SCOPED_TRACE(p.banco);
            if (p.tipoAntes > 0)
                poe(t, "ID_TIPO_CODBAR", p.tipoAntes);
            entraBanco(m, bb, QString::fromLatin1(p.banco));
            EXPECT_EQ(campo(t, "ID_TIPO_CODBAR").toDouble(), p.tipo);
            EXPECT_EQ(rotulo(m, bb.rotuloBanco), QString::fromUtf8(p.nomeBanco));
            EXPECT_EQ(rotulo(m, bb.rotuloTipo), QString::fromUtf8(p.descricao));
        }
        EXPECT_EQ(m.RetornaTipoCodBarPadrao(341), 9001);
        EXPECT_EQ(m.RetornaTipoCodBarPadrao(237), 0);
        // The type's description is looked up with the bank bound, never written into the SQL.
        const auto descricoes = enviados(QStringLiteral("^SELECT DESCRICAO FROM NORVA_FIN\\.TIPO_CODBAR"));
        ASSERT_FALSE(descricoes.empty());
        EXPECT_EQ(param(*descricoes.back(), "codigo_banco").toDouble(), 999);
    });
}

// Without a slip bank the type entry warns and sends the clerk to the bank, and the lookup opens
// nothing; with one, the lookup lists the bank's types and a choice is described and laid out.
TEST_F(CobrancaModalidade, TheTypeEntryAndItsLookupWantTheSlipBank)
{
    naModalidade(1, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        const auto& bb = *modalidade::coletaDoBanco(1, {});
        ui::person::choose(escolha(m, aba("TabBrasil")), kProprio);
        auto& banco = *m.find<ui::Control>(QLatin1String(bb.bancoEntrada));
        auto& tipo = *m.find<ui::Control>(QLatin1String(bb.tipoEntrada));
        poe(t, "CODIGO_BANCO_FORNECEDOR", QVariant());
        poe(t, "ID_TIPO_CODBAR", 5001.0);
        ui::person::click(*m.find<ui::Control>(QLatin1String(bb.pesquisaTipo)));
        EXPECT_TRUE(banco.Focused());
        // Neither the bank entry nor the type entry lets the clerk on without a bank.
        host.expectMessage(kAdvertencia, ui::mrOk);
        ui::person::focus(tipo);
        EXPECT_TRUE(banco.Focused());
        EXPECT_EQ(campo(t, "ID_TIPO_CODBAR").toDouble(), 5001);

        poe(t, "CODIGO_BANCO_FORNECEDOR", QStringLiteral("341"));
        host.expectForm(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form&) {
            EXPECT_EQ(pesquisa->Query.RecordCount(), 2);
            ASSERT_TRUE(pesquisa->Query.Locate(QStringLiteral("Código"), 9002.0));
            ui::person::click(pesquisa->B_OK);
        });
        ui::person::press(tipo, QStringLiteral("F3"));
        EXPECT_EQ(campo(t, "ID_TIPO_CODBAR").toDouble(), 9002);
        EXPECT_EQ(rotulo(m, bb.rotuloTipo), QStringLiteral("ITAÚ CARNÊ"));
        const auto grades = enviados(QStringLiteral("^SELECT DISTINCT DESCRICAO, NOME_CAMPO"));
        ASSERT_FALSE(grades.empty());
        EXPECT_EQ(param(*grades.back(), "id_tipo_codbar").toDouble(), 9002);
        // A cancelled lookup changes nothing.
        host.expectForm(
            QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form&) { ui::person::click(pesquisa->B_Cancela); });
        ui::person::click(*m.find<ui::Control>(QLatin1String(bb.pesquisaBanco)));
        EXPECT_EQ(campo(t, "CODIGO_BANCO_FORNECEDOR").toString(), QStringLiteral("341"));
        // The bank lookup writes the bank chosen and runs the bank's exit.
        host.expectForm(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form&) {
            ASSERT_TRUE(
                pesquisa->Query.Locate(QStringLiteral("Nome"), QStringLiteral("BANCO DO BRASIL S.A.")));
            ui::person::click(pesquisa->B_OK);
        });
        ui::person::press(banco, QStringLiteral("F3"));
        EXPECT_EQ(campo(t, "CODIGO_BANCO_FORNECEDOR").toString(), QStringLiteral("1"));
        EXPECT_EQ(rotulo(m, bb.rotuloBanco), QStringLiteral("BANCO DO BRASIL S.A."));
    });
}

// F3 clicks the lookup only as each sub-tab allows: not while Itaú's button is disabled, never on
// Sicoob's type entry (an unexpected lookup fails the host).
TEST_F(CobrancaModalidade, F3OpensTheLookupOnlyWhereTheSubTabAllows)
{
    naModalidade(341, [&](TF_Titulo_Pagar_Detalhe&, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        const auto& itau = *modalidade::coletaDoBanco(341, {});
        ui::person::choose(
            escolha(m, aba("TabItau")), QStringLiteral("PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ"));
        m.find<ui::Control>(QLatin1String(itau.pesquisaTipo))->SetEnabled(false);
        ui::person::press(*m.find<ui::Control>(QLatin1String(itau.tipoEntrada)), QStringLiteral("F3"));
    });
    naModalidade(756, [&](TF_Titulo_Pagar_Detalhe&, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        const auto& sicoob = *modalidade::coletaDoBanco(756, {});
        ui::person::choose(escolha(m, aba("TbSSicoob")), QStringLiteral("Títulos Sicoob"));
        ui::person::press(*m.find<ui::Control>(QLatin1String(sicoob.tipoEntrada)), QStringLiteral("F3"));
    });
}

// A failed bank look-up is passed over on the bank tabs (the label keeps its text) and reaches the
// clerk on the cooperatives'; Bradesco CNAB 240 warns of an unknown bank and goes on; Sicredi drops
// a described type when the new bank has no default.
TEST_F(CobrancaModalidade, EachTabHandlesAnUnknownBankAndAFailedLookUpItsOwnWay)
{
    naModalidade(1, [&](TF_Titulo_Pagar_Detalhe&, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        const auto& bb = *modalidade::coletaDoBanco(1, {});
        ui::person::choose(escolha(m, aba("TabBrasil")), kProprio);
        entraBanco(m, bb, QStringLiteral("237"));
        mundo.falhaNomeBanco = true;
        entraBanco(m, bb, QStringLiteral("341"));
        EXPECT_EQ(rotulo(m, bb.rotuloBanco), QStringLiteral("BANCO BRADESCO S.A."));
        mundo.falhaNomeBanco = false;
    });
    naModalidade(756, [&](TF_Titulo_Pagar_Detalhe&, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        const auto& sicoob = *modalidade::coletaDoBanco(756, {});
        ui::person::choose(escolha(m, aba("TbSSicoob")), QStringLiteral("Títulos Sicoob"));
        mundo.falhaNomeBanco = true;
        entraBanco(m, sicoob, QStringLiteral("341"));
        mundo.falhaNomeBanco = false;
        EXPECT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros.value(0).contains(QStringLiteral("ORA-03113"))) << erros.join(u'\n').toStdString();
        erros.clear();
    });
    mundo.bancos[237].leiaute = QStringLiteral("CNAB 240");
    naModalidade(237, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        const auto& cnab = *modalidade::coletaDoBanco(237, QStringLiteral("CNAB 240"));
        ui::person::choose(
            escolha(m, aba("TabBradescoCNAB240")), QStringLiteral("Liquidação de Títulos do Próprio Banco"));
        poe(t, "ID_TIPO_CODBAR", 5001.0);
        host.expectMessage(QStringLiteral("Banco não encontrado. Verifique!"), ui::mrOk);
        entraBanco(m, cnab, QStringLiteral("998"));
        // The type's handling still ran: the type of another bank shows no description.
        EXPECT_EQ(rotulo(m, cnab.rotuloTipo), QString());
        EXPECT_EQ(campo(t, "ID_TIPO_CODBAR").toDouble(), 5001);
    });
    naModalidade(748, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        const auto& sicredi = *modalidade::coletaDoBanco(748, {});
        ui::person::choose(escolha(m, aba("TabSicredi")), QStringLiteral("Títulos Sicredi"));
        entraBanco(m, sicredi, QStringLiteral("748"));
        poe(t, "ID_TIPO_CODBAR", 7001.0);
        ui::person::focus(*m.find<ui::Control>(QLatin1String(sicredi.tipoEntrada)));
        ui::person::focus(*m.find<ui::Control>(QLatin1String(sicredi.entrada)));
        EXPECT_EQ(rotulo(m, sicredi.rotuloTipo), QStringLiteral("SICREDI COBRANÇA"));
        entraBanco(m, sicredi, QStringLiteral("237"));
        EXPECT_TRUE(campo(t, "ID_TIPO_CODBAR").isNull());
        EXPECT_EQ(rotulo(m, sicredi.rotuloTipo), QString());
    });
}

// Bradesco PAGFOR's layout radio captions the entry and, with a slip bank, runs the bank's exit
// (its name, its default type); without one it only reloads the grid, the label as it was.
TEST_F(CobrancaModalidade, ThePagforLayoutRadioRunsTheSlipBanksExit)
{
    for (const bool comBanco : { true, false }) {
        naModalidade(237, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            ui::person::choose(
                escolha(m, modalidade::abaPagfor()), QStringLiteral("Título de Terceiro (Boleto Bancário)"));
            poe(t, "CODIGO_BANCO_FORNECEDOR", comBanco ? QVariant(QStringLiteral("341")) : QVariant());
            poe(t, "ID_TIPO_CODBAR", 5001.0);
            auto& radio = *m.find<ui::RadioGroup>(QStringLiteral("rg_Linha_Barra"));
            ui::person::focus(radio);
            EXPECT_EQ(
                campo(t, "CODIGO_BANCO_FORNECEDOR").toString(), comBanco ? QStringLiteral("341") : QString());
            const QString antes = rotulo(m, "lbbanco");
            ui::person::choose(radio, 1);
            EXPECT_EQ(rotulo(m, "lb_Linha_Barra"), QStringLiteral("Linha Digitável"));
            EXPECT_EQ(rotulo(m, "lbbanco"), comBanco ? QStringLiteral("ITAU UNIBANCO S.A.") : antes);
            EXPECT_EQ(campo(t, "ID_TIPO_CODBAR").toDouble(), comBanco ? 9001 : 5001);
            const auto grades = enviados(QStringLiteral("^SELECT DISTINCT DESCRICAO, NOME_CAMPO"));
            ASSERT_FALSE(grades.empty());
            EXPECT_EQ(param(*grades.back(), "tipo").toInt(), 1);
        });
    }
}

// Moving to another row of the field grid writes the row left into the record.
TEST_F(CobrancaModalidade, ScrollingTheFieldGridWritesTheRowLeft)
{
    naModalidade(1, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        naCobrancaBB(m, kProprio, 5001);
        auto& entrada = *m.find<ui::Edit>(QStringLiteral("edtCodBarBB"));
        ui::person::fill(entrada, kCodigoBarra);
        ui::person::press(entrada, QStringLiteral("Enter"));
        ASSERT_TRUE(m.Q_Grid.Locate(QStringLiteral("NOME_CAMPO"), QStringLiteral("MOEDA")));
        m.Q_Grid.Edit();
        m.Q_Grid.FieldByName(QStringLiteral("VALOR_CAMPO"))->SetAsString(QStringLiteral("7"));
        m.Q_Grid.Next();
        EXPECT_EQ(campo(t, "MOEDA").toString(), QStringLiteral("7"));
        EXPECT_EQ(campo(t, "CODIGO_BANCO").toDouble(), 237);
    });
}

// Every collection sub-tab's slip bank as it is left: a known bank named, an unknown one emptying
// the label (Bradesco CNAB 240 also warns), a failed look-up passed over on the bank tabs (the label
// as it was) and reaching the clerk on the cooperatives'.
TEST_F(CobrancaModalidade, EverySlipBankEntryNamesItsBankAsItsTabSays)
{
    struct Caso {
        int banco;
        const char* leiaute;
        const char* aba;
        const char* tipo;
        bool aviso;
        bool falhaMostrada;
    };
    const Caso casos[] = {
        { 237, "PAGFOR", "TabBradesco", "Título de Terceiro (Boleto Bancário)", false, false },
        { 399, "CNAB 240", "TabHSBC", "Liquidação de Títulos em Carteira de Cobrança no HSBC", false, false },
        { 1, "CNAB 240", "TabBrasil", "Liquidação de Títulos do próprio Banco", false, false },
        { 356, "CNAB 240", "TabReal", "Liquidação de Títulos do Próprio Banco", false, false },
        { 409, "CNAB 240", "TabUnibanco", "Liquidação de Títulos do Próprio Banco", false, false },
        { 745, "CNAB 240", "TabCitibank", "Pagamento de título bancário (Ficha de Compensação)", false,
            false },
        { 341, "CNAB 240", "TabItau", "PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", false, false },
        { 33, "CNAB 240", "TabSantander", "Liquidação de Títulos do Próprio Banco", false, false },
        { 237, "CNAB 240", "TabBradescoCNAB240", "Liquidação de Títulos do Próprio Banco", true, false },
        { 756, "CNAB 240", "TbSSicoob", "Títulos Sicoob", false, true },
        { 637, "CNAB 240", "tabSofisa", "Títulos Sofisa", false, true },
        { 41, "CNAB 240", "tabBanrisul", "Títulos Banrisul", false, true },
        { 422, "CNAB 240", "tabSafra", "Cobrança", false, true },
        { 748, "CNAB 240", "TabSicredi", "Títulos Sicredi", false, true },
    };
    mundo.bancos.insert(399, { QStringLiteral("HSBC BANK BRASIL S.A."), QStringLiteral("CNAB 240") });
    for (const auto& [banco, texto] : { std::pair { 637, "Títulos Sofisa" }, { 41, "Títulos Banrisul" } })
        mundo.visoesPagto[QStringLiteral("v_descricao_modalidade_pagto")].push_back(
            { { "modalidade_pagamento", "30" }, { "descricao_modalidade", QString::fromUtf8(texto) },
                { "codigo_banco", banco }, { "tipo", "B" }, { "eviar_observacao", "N" } });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aba);
        mundo.bancos[237].leiaute = QString::fromLatin1(c.leiaute);
        naModalidade(c.banco, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            ui::person::choose(escolha(m, aba(c.aba)), QString::fromUtf8(c.tipo));
            const auto& coleta = *modalidade::coletaDoBanco(c.banco, QString::fromLatin1(c.leiaute));
            entraBanco(m, coleta, QStringLiteral("341"));
            EXPECT_EQ(rotulo(m, coleta.rotuloBanco), QStringLiteral("ITAU UNIBANCO S.A."));
            EXPECT_EQ(campo(t, "ID_TIPO_CODBAR").toDouble(), 9001);
            if (c.aviso)
                host.expectMessage(QStringLiteral("Banco não encontrado. Verifique!"), ui::mrOk);
            entraBanco(m, coleta, QStringLiteral("998"));
            EXPECT_EQ(rotulo(m, coleta.rotuloBanco), QString());
            entraBanco(m, coleta, QStringLiteral("341"));
            mundo.falhaNomeBanco = true;
            entraBanco(m, coleta, QStringLiteral("237"));
            mundo.falhaNomeBanco = false;
            if (c.falhaMostrada) {
                ASSERT_EQ(erros.size(), 1);
                EXPECT_TRUE(erros.value(0).contains(QStringLiteral("ORA-03113")));
                erros.clear();
            } else {
                EXPECT_TRUE(erros.isEmpty());
                EXPECT_EQ(rotulo(m, coleta.rotuloBanco), QStringLiteral("ITAU UNIBANCO S.A."));
            }
        });
    }
}

} // namespace
