// The clearing of a new modality of the database-list layouts: after the layout's set-up, the
// columns the chosen kind does not use are emptied, so that a kind tried and left behind saves no
// leftovers, and the credit kinds take their transfer presets. An existing modality is never touched.

#include "framework/DetailGridComum.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Field.h"

namespace {

using modalidade::Leiaute;

bool vazio(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

bool naLista(const char* lista, const QString& codigo)
{
    return !codigo.isEmpty() && QString::fromLatin1(lista).split(QLatin1Char(' ')).contains(codigo);
}

// One member of the family: its code lists (apart by blanks), whether the credit presets fill only
// empty columns, the purpose of its bill and tax kinds, and the endings of its controls' names.
struct Limpeza {
    Leiaute leiaute;
    const char* credito; // list A
    const char* guardaTipoCodBar; // list A2: previous kinds that keep the bar-code type
    const char* docTed;
    bool presetsSoVazios;
    const char* boleto; // list B
    const char* tributo; // list C
    const char* finalidade; // F
    const char* compensacao;
    const char* sufixo;
    const char* codBarra; // the slip's bar-code entry
};

const Limpeza kLimpezas[] = {
    { Leiaute::Sicoob, "01 03 05 41 43", "01 03 05 41 43", "03 41 43", false, "30 31", "16 17 18", "3",
        "cxDBRadioGroup28", "Sicoob", "EdtCodBarraSicoob" },
    { Leiaute::Sicredi, "01 03 10 41", "01 03 10 41", "03 41", false, "30 31", "16 17 18", "20",
        "RGCompensacaoSicredi", "Sicredi", "Edt_CodBarraSicredi" },
    { Leiaute::Banrisul, "01 03 10 41 43 45", "01 03 10 41 43 45", "03 10 41 43", true, "20 30 31",
        "16 17 18", "3", "rgpBanrisulCamaraCompensacao", "Banrisul", "edtBanrisulCodBarraTT" },
    { Leiaute::Sofisa, "01 03 05 41 43 44 50 70", "01 03 05 41 43 44", "03 41 43 44", false, "30 31",
        "16 17 18 19 20 21 22 23 24 25 26 27", "3", "rgpSofisaCamaraCompensacao", "Sofisa",
        "edtSofisaCodBarraTT" },
};

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposModalidadeSicoob()
{
    limpaCamposCooperativa(Leiaute::Sicoob);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposModalidadeSicredi()
{
    limpaCamposCooperativa(Leiaute::Sicredi);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposModalidadeBanrisul()
{
    limpaCamposCooperativa(Leiaute::Banrisul);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposModalidadeSofisa()
{
    limpaCamposCooperativa(Leiaute::Sofisa);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::apagaRotulosBoleto(const char* sufixo)
{
    for (const char* prefixo : { "LblBancoForn", "LblTipoCodigoBarra" })
        if (auto* rotulo = find<ui::Label>(QLatin1String(prefixo) + QLatin1String(sufixo)))
            rotulo->SetCaption(QString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::limpaCamposCooperativa(Leiaute leiaute)
{
    if (!MainTable || !insercao())
        return;
    const Limpeza* l = nullptr;
    for (const Limpeza& m : kLimpezas)
        if (m.leiaute == leiaute)
            l = &m;
    const QString c = codigo();
    const QString codBarra = QLatin1String(l->codBarra);
    aplicaPresets("TIPO_PESSOA_FAVORECIDO=F TIPO_CONTRIBUINTE=2");
    if (valor("CODIGO_BANCO_FORNECEDOR").toString().trimmed() == QLatin1String("0"))
        poe("CODIGO_BANCO_FORNECEDOR", QVariant());
    if (naLista(l->credito, c)) {
        ativa(l->compensacao, true);
        aplicaPresets("@boleto @fgts @tributo @parametroInss !INDICATIVO_FORMA_PAGAMENTO !VALOR_DOCUMENTO");
        find<ui::Edit>(codBarra)->SetText(QString());
        if (!V_ModalidadePagamento.isEmpty() && !naLista(l->guardaTipoCodBar, V_ModalidadePagamento)) {
            poe("ID_TIPO_CODBAR", QVariant());
            apagaRotulosBoleto(l->sufixo);
        }
        for (const auto& [coluna, v] : { std::pair { "FINALIDADE_TED", "5" },
                 std::pair { "FINALIDADE_DOC", "20" }, std::pair { "COMP_TIPO_SERVICO", "01" } })
            if (!l->presetsSoVazios || vazio(valor(coluna)))
                poe(coluna, QString::fromLatin1(v));
        poe("INDICATIVO_FORMA_PAGAMENTO", QStringLiteral("01"));
        if (naLista(l->docTed, c)) {
            ativa(l->compensacao, false);
            poe("CODIGO_COMPENSACAO",
                c == QLatin1String("03") ? QStringLiteral("700") : QStringLiteral("018"));
        } else {
            poe("CODIGO_COMPENSACAO", QVariant());
        }
        V_ModalidadePagamento = c;
        if (leiaute == Leiaute::Banrisul && c == QLatin1String("45")) {
            // The PIX transfer's clearing house is PIX's alone: the choice stays locked on it.
            poe("CODIGO_COMPENSACAO", QStringLiteral("009"));
            ativa(l->compensacao, false);
            // Only a key of bank details keeps the payee's account.
            if (valor("TIPO_CHAVE").toString().trimmed() != QLatin1String("05"))
                aplicaPresets("@banco @conta !TIPO_CHAVE !CHAVE_PIX");
            aplicaPresets(
                "!PIX_QRCODE !LINHA_DIGITAVEL_BLOCO1 !LINHA_DIGITAVEL_BLOCO2 !LINHA_DIGITAVEL_BLOCO3 "
                "!LINHA_DIGITAVEL_BLOCO4 !DATA_VENCIMENTO_BOLETO !DATA_PAGAMENTO_BOLETO");
            chavePixDoFornecedor();
        }
    } else if (naLista(l->boleto, c)) {
        aplicaPresets("@transferencia @fgts @tributo @parametroInss @boleto");
        poe("FINALIDADE_DOC", QString::fromLatin1(l->finalidade));
        V_ModalidadePagamento = c;
    } else if (naLista(l->tributo, c)) {
        aplicaPresets("@transferencia @boleto !ID_TIPO_CODBAR !VALOR_DOCUMENTO");
        find<ui::Edit>(codBarra)->SetText(QString());
        apagaRotulosBoleto(l->sufixo);
        // DARF Normal keeps its reference and INSS code.
        if (c != QLatin1String("16"))
            aplicaPresets("!NUMERO_REFERENCIA_TRIBUTO @parametroInss");
        poe("FINALIDADE_DOC", QString::fromLatin1(l->finalidade));
        V_ModalidadePagamento = c;
    } else if (leiaute == Leiaute::Sofisa && (c == QLatin1String("45") || c == QLatin1String("47"))) {
        aplicaPresets("@banco @conta !TIPO_CHAVE !CHAVE_PIX !PIX_QRCODE !LINHA_DIGITAVEL_BLOCO1 "
                      "!LINHA_DIGITAVEL_BLOCO2 !LINHA_DIGITAVEL_BLOCO3 !LINHA_DIGITAVEL_BLOCO4 "
                      "!DATA_VENCIMENTO_BOLETO !DATA_PAGAMENTO_BOLETO");
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposModalidadeSafra()
{
    if (!MainTable || !insercao())
        return;
    const QString c = codigo();
    aplicaPresets("TIPO_PESSOA_FAVORECIDO=F TIPO_CONTRIBUINTE=2");
    if (valor("CODIGO_BANCO_FORNECEDOR").toString().trimmed() == QLatin1String("0"))
        poe("CODIGO_BANCO_FORNECEDOR", QVariant());
    aplicaPresets("INDICATIVO_FORMA_PAGAMENTO=01 TIPO_DOCUMENTO=OUT");
    if (naLista("CC DOC TED CHQ", c)) {
        aplicaPresets("@boleto @fgts @tributo @parametroInss !VALOR_DOCUMENTO !FINALIDADE_DOC");
        find<ui::Edit>(QStringLiteral("edtSafraCodBarraTT"))->SetText(QString());
        V_ModalidadePagamento = c;
    } else if (naLista("CAB COB", c)) {
        aplicaPresets(
            "!CODIGO_COMPENSACAO !COMP_TIPO_SERVICO !FINALIDADE_TED @fgts @tributo @parametroInss @boleto "
            "!FINALIDADE_DOC !ID_TIPO_CODBAR");
        apagaRotulosBoleto("Safra");
        V_ModalidadePagamento = c;
    }
}
