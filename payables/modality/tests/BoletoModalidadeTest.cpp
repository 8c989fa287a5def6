// The collection-title sub-tabs of the modality form: a slip's bar code or typed line checked when
// the entry is left or Enter is pressed, cut by the bar-code type's field layout into the record,
// the field grid that shows and writes back those columns, and the clear buttons.

#include "payables/modality/tests/BoletoTeste.h"

namespace {

using namespace boleto_teste;

// Each road into the entry: what the clerk types under which kind and layout kind, the key that ends
// it, and either the message shown (the record unchanged, the focus kept) or the slip decoded.
TEST_F(BoletoModalidade, TheEntryChecksOnExitAndOnEnterAndDecodesTheSlipWhole)
{
    QString digitoErrado = kCodigoBarra;
    digitoErrado[4] = u'7';
    struct Caso {
        const char* nome;
        bool verificado; // kind 30 (else 01, which is not checked)
        int leiaute;
        QString texto;
        bool enter; // Enter pressed (else the entry is left)
        const char* mensagem; // nullptr: no message
        bool decodifica;
    };
    const Caso casos[] = {
        { "too long on a checked kind", true, 0, kCodigoBarra + u'1', false, boleto::kQuantidadeCodigoBarra,
            false },
        { "too long on an unchecked kind passes the exit", false, 0, kCodigoBarra + u'1', false, nullptr,
            false },
        { "wrong digit on leaving", true, 0, digitoErrado, false, boleto::kCodigoBarraIncorreto, false },
        { "wrong digit on Enter is refused too", true, 0, digitoErrado, true, boleto::kCodigoBarraIncorreto,
            false },
        { "bar code decoded on Enter", true, 0, kCodigoBarra, true, nullptr, true },
        { "bar code not decoded on leaving", true, 0, kCodigoBarra, false, nullptr, false },
        { "typed line decoded on leaving", true, 1, boleto::semSeparadores(kLinhaImpressa), false, nullptr,
            true },
        { "a lone ! is not read", false, 0, QStringLiteral("!"), true, nullptr, false },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        naModalidade(1, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            naCobrancaBB(m, kProprio, 5001);
            if (!caso.verificado)
                poe(t, "MODALIDADE_PAGAMENTO", QStringLiteral("01"));
            auto& entrada = *m.find<ui::Edit>(QStringLiteral("edtCodBarBB"));
            ui::person::choose(*m.find<ui::RadioGroup>(QStringLiteral("rgTipoLayoutBB")), caso.leiaute);
            const QVariantMap antes = colunasBoleto(t);
            ui::person::fill(entrada, caso.texto);
            if (caso.mensagem)
                host.expectMessage(QString::fromUtf8(caso.mensagem), ui::mrOk);
            if (caso.enter)
                ui::person::press(entrada, QStringLiteral("Enter"));
            else
                ui::person::focus(*m.find<ui::Control>(QStringLiteral("dbtTipoCodBarBB")));
            if (caso.mensagem) {
                EXPECT_TRUE(entrada.Focused());
                // The code is not left in the entry, whose exit would refuse it again.
                entrada.SetText(QString());
            }
            if (!caso.decodifica) {
                EXPECT_EQ(colunasBoleto(t), antes);
                return;
            }
            EXPECT_EQ(campo(t, "CODIGO_BANCO").toDouble(), 237);
            EXPECT_EQ(campo(t, "MOEDA").toString(), QStringLiteral("9"));
            EXPECT_EQ(campo(t, "DIGITO_CODIGO_BARRA").toString(), QStringLiteral("1"));
            EXPECT_EQ(campo(t, "FATOR_VENCIMENTO").toString(), QStringLiteral("1000"));
            EXPECT_EQ(
                text::Decimal::fromVariant(campo(t, "VALOR_DOCUMENTO")), text::Decimal::parse(u"123,45"));
            EXPECT_EQ(campo(t, "CAMPO_LIVRE").toString(), QStringLiteral("1234567890123456789012345"));
            // The field grid lists the layout's fields with the values decoded.
            ASSERT_TRUE(m.Q_Grid.Active());
            QStringList grade;
            for (m.Q_Grid.First(); !m.Q_Grid.Eof(); m.Q_Grid.Next())
                grade << m.Q_Grid.FieldByName(QStringLiteral("NOME_CAMPO"))->AsString() + u'='
                        + m.Q_Grid.FieldByName(QStringLiteral("VALOR_CAMPO"))->AsString();
            EXPECT_TRUE(grade.contains(QStringLiteral("CAMPO_LIVRE=1234567890123456789012345")))
                << grade.join(u' ').toStdString();
            EXPECT_EQ(grade.size(), 6);
        });
    }
}

// A code the layout cannot fill, or whose piece a column cannot take, is refused whole: the record
// keeps every slip column it had.
TEST_F(BoletoModalidade, ARefusedCodeLeavesTheRecordExactlyAsItWas)
{
    const std::pair<double, QString> casos[] = {
        { 5002,
            QStringLiteral(
                "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização "
                "desse banco!\rExistem campos parametrizados que vão até a posição 47 e o código de "
                "barras informado possui apenas 44 posições.") },
        { 5003, QString::fromUtf8(boleto::kCodigoBarraIncorreto) },
    };
    for (const auto& [idTipo, mensagem] : casos) {
        naModalidade(1, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            naCobrancaBB(m, kProprio, idTipo);
            poe(t, "CAMPO_LIVRE", QStringLiteral("ANTERIOR"));
            poe(t, "NOSSO_NUMERO", QStringLiteral("77"));
            const QVariantMap antes = colunasBoleto(t);
            auto& entrada = *m.find<ui::Edit>(QStringLiteral("edtCodBarBB"));
            ui::person::fill(entrada, kCodigoBarra);
            host.expectMessage(mensagem, ui::mrOk);
            ui::person::press(entrada, QStringLiteral("Enter"));
            EXPECT_EQ(colunasBoleto(t), antes);
        });
    }
}

// The grid's value entry writes the row's value back when left, and only rows the clerk changed are
// written; the clear button empties the entry only.
TEST_F(BoletoModalidade, TheGridWritesBackAndTheClearButtonEmptiesOnlyTheEntry)
{
    naModalidade(1, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        naCobrancaBB(m, kProprio, 5001);
        auto& entrada = *m.find<ui::Edit>(QStringLiteral("edtCodBarBB"));
        ui::person::fill(entrada, kCodigoBarra);
        ui::person::press(entrada, QStringLiteral("Enter"));
        ASSERT_TRUE(m.Q_Grid.Locate(QStringLiteral("NOME_CAMPO"), QStringLiteral("FATOR_VENCIMENTO")));
        auto& valor = *m.find<ui::Control>(QStringLiteral("dbeCampoBoletoBB"));
        ui::person::fill(valor, QStringLiteral("2000"));
        ui::person::focus(entrada);
        EXPECT_EQ(campo(t, "FATOR_VENCIMENTO").toString(), QStringLiteral("2000"));
        // The save's write-back of every row leaves alone a column changed since the grid was loaded.
        poe(t, "CAMPO_LIVRE", QStringLiteral("OUTRO"));
        m.SetaValorCampoBoleto(true);
        EXPECT_EQ(campo(t, "CAMPO_LIVRE").toString(), QStringLiteral("OUTRO"));
        EXPECT_EQ(campo(t, "FATOR_VENCIMENTO").toString(), QStringLiteral("2000"));
        poe(t, "CAMPO_LIVRE", QStringLiteral("1234567890123456789012345"));
        ui::person::click(*m.find<ui::Control>(QStringLiteral("btnApagaCodBarBB")));
        EXPECT_TRUE(entrada.Text().isEmpty());
        EXPECT_TRUE(entrada.Focused());
        EXPECT_EQ(campo(t, "CAMPO_LIVRE").toString(), QStringLiteral("1234567890123456789012345"));
    });
}

// Santander keeps the whole bar code for its checked kinds (a typed line converted); the
// cooperatives want the supplier's bank before a code.
TEST_F(BoletoModalidade, SantanderKeepsTheBarCodeAndTheCooperativesWantTheBankFirst)
{
    for (const bool verificado : { true, false }) {
        naModalidade(33, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            ui::person::choose(
                escolha(m, aba("TabSantander")), QStringLiteral("Liquidação de Títulos outros Bancos"));
            if (!verificado)
                poe(t, "MODALIDADE_PAGAMENTO", QStringLiteral("01"));
            ui::person::choose(*m.find<ui::RadioGroup>(QStringLiteral("rgTipoLayoutSantander")), 1);
            auto& entrada = *m.find<ui::Edit>(QStringLiteral("edtCodBarSantander"));
            ui::person::fill(entrada, boleto::semSeparadores(kLinhaImpressa));
            ui::person::focus(*m.find<ui::Control>(QStringLiteral("dbtTipoCodBarSantander")));
            EXPECT_EQ(campo(t, "CODIGO_BARRA_BOLETO").toString(), verificado ? kCodigoBarra : QString());
        });
    }
    naModalidade(756, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        ui::person::choose(escolha(m, aba("TbSSicoob")), QStringLiteral("Títulos Sicoob"));
        poe(t, "CODIGO_BANCO_FORNECEDOR", QVariant());
        auto& entrada = *m.find<ui::Edit>(QStringLiteral("EdtCodBarraSicoob"));
        ui::person::fill(entrada, kCodigoBarra);
        host.expectMessage(
            QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"), ui::mrOk);
        ui::person::focus(*m.find<ui::Control>(QStringLiteral("DBEdTipoCodBarSicoob")));
        EXPECT_TRUE(m.find<ui::Control>(QStringLiteral("DBEdtCodBancoFornSicoob"))->Focused());
    });
}

// Checked kinds are a set: a kind is one of them exactly, never a piece of their text.
TEST(ColetaBoleto, CheckedKindsAreExactMembersAndEachBankHasItsSubTab)
{
    const auto* safra = modalidade::coletaDoBanco(422, {});
    const auto* sicoob = modalidade::coletaDoBanco(756, {});
    ASSERT_TRUE(safra && sicoob);
    EXPECT_TRUE(modalidade::tipoVerificado(*safra, QStringLiteral("COB")));
    EXPECT_FALSE(modalidade::tipoVerificado(*safra, QStringLiteral("B")));
    EXPECT_FALSE(modalidade::tipoVerificado(*safra, QStringLiteral("B, C")));
    EXPECT_TRUE(modalidade::tipoVerificado(*sicoob, QStringLiteral("31")));
    EXPECT_FALSE(modalidade::tipoVerificado(*sicoob, QStringLiteral("3")));
    EXPECT_FALSE(modalidade::tipoVerificado(*sicoob, QString()));
    EXPECT_STREQ(modalidade::coletaDoBanco(237, QStringLiteral("CNAB 240"))->entrada, "edtCodBarBradesco");
    EXPECT_STREQ(modalidade::coletaDoBanco(237, QStringLiteral("PAGFOR"))->entrada, "ed_Codigo_Barra");
    EXPECT_EQ(modalidade::coletaDoBanco(104, {}), nullptr);
}

} // namespace
