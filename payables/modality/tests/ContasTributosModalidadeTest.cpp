// The bills sub-tabs of the modality form: a collection code left in the bar-code entry fills the
// typed line, amount and due date; each block is checked as it is left, with the focus each bank
// gives; the four blocks make the code; the entry modes and the clear buttons.

#include "payables/modality/CodigoBoleto.h"
#include "payables/modality/ColetaBoleto.h"
#include "payables/modality/ContasTributos.h"
#include "payables/modality/tests/LeiautesTeste.h"
#include "platform/text/Decimal.h"

namespace {

using modalidade_teste::LeiautesTeste;

// Modulo 10, due 2024-06-15 (the title was issued on 2024-05-08), 123,45.
const QString kCodigo = QStringLiteral("82610000001234500012024061500000000000000000");
const QString kLinha = QStringLiteral("826100000015234500012021406150000007000000000000");
// The same with 2024-05-01 in its free field: before the title's issue, no due date.
const QString kCodigoAntes = QStringLiteral("82680000001234500012024050100000000000000000");

struct Sub {
    int banco;
    const char* aba;
    const char* tipo;
};
const Sub kSantander { 33, "TabSantander", "Pagamento de Contas e Tributos com Código de Barras" };
const Sub kSofisa { 637, "tabSofisa", "Contas com Código de Barras" };
const Sub kSicredi { 748, "TabSicredi", "Contas com Código de Barras" };

class ContasTributosModalidade : public LeiautesTeste {
protected:
    // The bank's bills sub-tab shown, in the entry mode asked.
    const modalidade::ContaTributo& abre(TF_Titulo_Pagar_Detalhe_Modalidade& m, const Sub& s, int modo)
    {
        ui::person::choose(escolha(m, aba(s.aba)), QString::fromUtf8(s.tipo));
        const auto& t = *modalidade::contaTributoDoBanco(s.banco);
        ui::person::choose(*m.find<ui::RadioGroup>(QLatin1String(t.tipoLeiaute)), modo);
        return t;
    }

    static ui::DBEdit& edit(TF_Titulo_Pagar_Detalhe_Modalidade& m, const char* nome)
    {
        return *m.find<ui::DBEdit>(QLatin1String(nome));
    }

    // Text put into an entry without the clerk passing through it.
    static void poeTexto(ui::Edit& e, const QString& texto) { e.SetText(texto); }

    static QVariantMap colunas(TF_Titulo_Pagar_Detalhe& t)
    {
        QVariantMap r;
        for (const char* c : { "CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BOLETO", "VALOR", "VALOR_DOCUMENTO",
                 "DATA_VENCIMENTO_BOLETO" })
            r.insert(QLatin1String(c), campo(t, c));
        return r;
    }
};

// The code typed in the bar-code entry of each bank, its columns once the entry is left, and a code
// refused leaving every column as it was.
TEST_F(ContasTributosModalidade, LeavingTheBarCodeFillsTheTypedLineAmountAndDueDate)
{
    struct Caso {
        const Sub* sub;
        QString codigo;
        bool vencimento; // the code's due date taken
    };
    const Caso casos[]
        = { { &kSantander, kCodigo, true }, { &kSofisa, kCodigo, true }, { &kSicredi, kCodigoAntes, false } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sub->aba);
        naModalidade(c.sub->banco, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            const auto& sub = abre(m, *c.sub, 0);
            EXPECT_TRUE(edit(m, sub.blocos[0]).ReadOnly());
            EXPECT_TRUE(edit(m, sub.valor).ReadOnly());
            ui::person::fill(edit(m, sub.entrada), c.codigo);
            ui::person::focus(edit(m, sub.blocos[0]));
            EXPECT_EQ(campo(t, "CODIGO_BARRA_BOLETO").toString(), c.codigo);
            EXPECT_EQ(campo(t, "LINHA_DIGITAVEL_BOLETO").toString().size(), 48);
            EXPECT_EQ(campo(t, "LINHA_DIGITAVEL_BLOCO4").toString().size(), 12);
            EXPECT_EQ(text::Decimal::fromVariant(campo(t, "VALOR")), text::Decimal::parse(u"123,45"));
            EXPECT_EQ(campo(t, "VALOR_DOCUMENTO").isNull(), !sub.valorDocumento);
            EXPECT_EQ(
                campo(t, "DATA_VENCIMENTO_BOLETO").toDate(), c.vencimento ? QDate(2024, 6, 15) : QDate());
            EXPECT_EQ(m.find<ui::DBDateEdit>(QLatin1String(sub.vencimento))->ReadOnly(), c.vencimento);
            if (c.codigo == kCodigo) {
                EXPECT_EQ(campo(t, "LINHA_DIGITAVEL_BOLETO").toString(), kLinha);
            }
            // A code of 45 digits is refused whole: the record keeps the code it had.
            const QVariantMap antes = colunas(t);
            auto& entrada = edit(m, sub.entrada);
            ui::person::fill(entrada, c.codigo + u'0');
            host.expectMessage(QString::fromUtf8(boleto::kQuantidadeCodigoBarra), ui::mrOk);
            ui::person::focus(edit(m, sub.blocos[0]));
            EXPECT_TRUE(entrada.Focused());
            EXPECT_EQ(colunas(t), antes);
        });
    }
}

// Each block as it is left: its message and where each bank puts the focus; the fourth block whole
// makes the code and everything the code fills.
TEST_F(ContasTributosModalidade, EachBlockIsCheckedAsItIsLeftAndTheFourMakeTheCode)
{
    struct Caso {
        const char* nome;
        QString blocos[4]; // as typed; the block left is `bloco`
        int bloco;
        const char* mensagem;
        // The focus after the message: the block left (-1), block 1 (0) or the bar-code entry (4).
        int focoSicredi;
        int focoSofisa;
    };
    const QString b1 = kLinha.mid(0, 12), b2 = kLinha.mid(12, 12), b3 = kLinha.mid(24, 12),
                  b4 = kLinha.mid(36, 12);
    QString b2Errado = b2;
    b2Errado[11] = u'9';
    const Caso casos[] = {
        { "a block of 11", { b1.left(11), {}, {}, {} }, 1, boleto::kBlocoDozeDigitos, -1, -1 },
        { "block 1 not whole", { b1.left(11), {}, b3, {} }, 3, boleto::kBlocoUmPrimeiro, -1, 4 },
        { "a wrong digit", { b1, b2Errado, {}, {} }, 2, boleto::kDigitoBloco, -1, 0 },
        { "the fourth completes the code", { b1, b2, b3, b4 }, 4, nullptr, -1, -1 },
    };
    for (const Sub* s : { &kSicredi, &kSofisa })
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(s->aba) + ": " + c.nome);
            naModalidade(s->banco, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
                const auto& sub = abre(m, *s, 1);
                EXPECT_TRUE(edit(m, sub.entrada).ReadOnly());
                for (int i = 0; i < 4; ++i)
                    if (i != c.bloco - 1)
                        poeTexto(edit(m, sub.blocos[i]), c.blocos[i]);
                auto& deixado = edit(m, sub.blocos[c.bloco - 1]);
                ui::person::fill(deixado, c.blocos[c.bloco - 1]);
                if (c.mensagem)
                    host.expectMessage(QString::fromUtf8(c.mensagem), ui::mrOk);
                ui::person::focus(*m.find<ui::Control>(QLatin1String(sub.vencimento)));
                if (!c.mensagem) {
                    EXPECT_EQ(campo(t, "CODIGO_BARRA_BOLETO").toString(), kCodigo);
                    EXPECT_EQ(campo(t, "LINHA_DIGITAVEL_BOLETO").toString(), kLinha);
                    EXPECT_EQ(text::Decimal::fromVariant(campo(t, "VALOR")), text::Decimal::parse(u"123,45"));
                    return;
                }
                EXPECT_TRUE(campo(t, "CODIGO_BARRA_BOLETO").isNull());
                const int foco = s == &kSicredi ? c.focoSicredi : c.focoSofisa;
                const char* esperado = foco < 0 ? sub.blocos[c.bloco - 1]
                    : foco == 4                 ? sub.entrada
                                                : sub.blocos[0];
                EXPECT_TRUE(m.find<ui::Control>(QLatin1String(esperado))->Focused()) << esperado;
                // Nothing left behind to be refused again when the form closes.
                for (const char* b : sub.blocos)
                    poeTexto(edit(m, b), QString());
            });
        }
}

// The clear buttons empty their entries and clear their column; the code's due date locks the
// due-date entry when the sub-tab is put back into bar-code entry.
TEST_F(ContasTributosModalidade, TheClearButtonsEmptyTheirEntriesAndColumns)
{
    naModalidade(kSofisa.banco, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        const auto& sub = abre(m, kSofisa, 0);
        ui::person::fill(edit(m, sub.entrada), kCodigo);
        ui::person::focus(edit(m, sub.blocos[0]));
        ui::person::click(*m.find<ui::Control>(QLatin1String(sub.limpaBlocos)));
        for (const char* b : sub.blocos)
            EXPECT_TRUE(edit(m, b).Text().isEmpty());
        EXPECT_TRUE(campo(t, "LINHA_DIGITAVEL_BOLETO").isNull());
        EXPECT_EQ(campo(t, "CODIGO_BARRA_BOLETO").toString(), kCodigo);
        ui::person::choose(*m.find<ui::RadioGroup>(QLatin1String(sub.tipoLeiaute)), 1);
        EXPECT_TRUE(m.find<ui::DBDateEdit>(QLatin1String(sub.vencimento))->ReadOnly());
        ui::person::choose(*m.find<ui::RadioGroup>(QLatin1String(sub.tipoLeiaute)), 0);
        ui::person::click(*m.find<ui::Control>(QLatin1String(sub.limpaCodigo)));
        EXPECT_TRUE(edit(m, sub.entrada).Text().isEmpty());
        EXPECT_TRUE(edit(m, sub.entrada).Focused());
        EXPECT_TRUE(campo(t, "CODIGO_BARRA_BOLETO").isNull());
    });
}

// Every clear button empties its own entry: a slip's bar-code entry is emptied and focused with the
// record untouched; a bills sub-tab's code or blocks also clear their column.
TEST_F(ContasTributosModalidade, EachSubTabsClearButtonsEmptyTheirOwnEntries)
{
    struct Caso {
        int banco;
        const char* leiaute;
        const char* aba;
        const char* tipo;
        const char* botao;
    };
    const Caso cobrancas[] = {
        { 237, "PAGFOR", "TabBradesco", "Título de Terceiro (Boleto Bancário)", "SpeedButton1" },
        { 399, "CNAB 240", "TabHSBC", "Liquidação de Títulos em Carteira de Cobrança no HSBC",
            "SpeedButton12" },
        { 356, "CNAB 240", "TabReal", "Liquidação de Títulos do Próprio Banco", "SpeedButton16" },
        { 409, "CNAB 240", "TabUnibanco", "Liquidação de Títulos do Próprio Banco", "SpeedButton18" },
        { 745, "CNAB 240", "TabCitibank", "Pagamento de título bancário (Ficha de Compensação)",
            "SpeedButton20" },
        { 341, "CNAB 240", "TabItau", "PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "SpeedButton22" },
        { 33, "CNAB 240", "TabSantander", "Liquidação de Títulos do Próprio Banco", "SpeedButton23" },
        { 237, "CNAB 240", "TabBradescoCNAB240", "Liquidação de Títulos do Próprio Banco", "SpeedButton26" },
    };
    mundo.bancos.insert(399, { QStringLiteral("HSBC BANK BRASIL S.A."), QStringLiteral("CNAB 240") });
    for (const Caso& c : cobrancas) {
        SCOPED_TRACE(c.botao);
        mundo.bancos[237].leiaute = QString::fromLatin1(c.leiaute);
        naModalidade(c.banco, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            ui::person::choose(escolha(m, aba(c.aba)), QString::fromUtf8(c.tipo));
            const auto* coleta = modalidade::coletaDoComponente(QLatin1String(c.botao));
            ASSERT_NE(coleta, nullptr);
            auto& entrada = *m.find<ui::Edit>(QLatin1String(coleta->entrada));
            t.Q_Titulo_Modalidade.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->SetAsFloat(5001);
            poeTexto(entrada, kCodigo);
            ui::person::click(*m.find<ui::Control>(QLatin1String(c.botao)));
            EXPECT_TRUE(entrada.Text().isEmpty());
            EXPECT_TRUE(entrada.Focused());
            EXPECT_EQ(campo(t, "ID_TIPO_CODBAR").toDouble(), 5001);
        });
    }
    for (const int banco : { 756, 41 })
        mundo.visoesPagto[QStringLiteral("v_descricao_modalidade_pagto")].push_back(
            { { "modalidade_pagamento", "11" },
                { "descricao_modalidade", QStringLiteral("Contas com Código de Barras") },
                { "codigo_banco", banco }, { "tipo", "C" }, { "eviar_observacao", "N" } });
    mundo.bancos[237].leiaute = QStringLiteral("CNAB 240");
    const Sub contas[]
        = { { 237, "TabBradescoCNAB240", "Pagamento de Contas e Tributos com Código de Barras" }, kSantander,
              { 756, "TbSSicoob", "Contas com Código de Barras" },
              { 41, "tabBanrisul", "Contas com Código de Barras" } };
    for (const Sub& s : contas) {
        SCOPED_TRACE(s.aba);
        naModalidade(s.banco, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            const auto& sub = abre(m, s, 0);
            ui::person::fill(edit(m, sub.entrada), kCodigo);
            ui::person::focus(m.DBEdit1);
            ASSERT_EQ(campo(t, "CODIGO_BARRA_BOLETO").toString(), kCodigo);
            ASSERT_FALSE(campo(t, "LINHA_DIGITAVEL_BOLETO").isNull());
            ui::person::click(*m.find<ui::Control>(QLatin1String(sub.limpaCodigo)));
            EXPECT_TRUE(edit(m, sub.entrada).Text().isEmpty());
            EXPECT_TRUE(edit(m, sub.entrada).Focused());
            EXPECT_TRUE(campo(t, "CODIGO_BARRA_BOLETO").isNull());
            if (!sub.limpaBlocos)
                return;
            ui::person::choose(*m.find<ui::RadioGroup>(QLatin1String(sub.tipoLeiaute)), 1);
            ui::person::click(*m.find<ui::Control>(QLatin1String(sub.limpaBlocos)));
            for (const char* b : sub.blocos)
                EXPECT_TRUE(edit(m, b).Text().isEmpty());
            EXPECT_TRUE(campo(t, "LINHA_DIGITAVEL_BOLETO").isNull());
        });
    }
}

} // namespace
