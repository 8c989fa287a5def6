// The invoiced item's ICMS relief: the fiscal-benefit row of its ICMS group read at show, the
// company's benefit for the CST, and the relief amount, motive and adjustment code worked out
// when the relief rate, the reduction or the CST changes.

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "sales/items/DesoneracaoIcms.h"
#include "sales/items/U_NotasFiscaisFaturamentoItensDetalhe.h"

using text::Decimal;

namespace {

// A column of the invoice row; null when the row does not carry it.
QVariant daNota(db::Dataset& nota, const char* nome)
{
    const db::Field* f = nota.FindField(QString::fromLatin1(nome));
    return f ? f->Value() : QVariant();
}

bool metodoCalculaDesoneracao(const QString& metodo)
{
    static const QStringList metodos = { QStringLiteral("METODO_M"), QStringLiteral("METODO_E"),
        QStringLiteral("METODO_H"), QStringLiteral("METODO_O"), QStringLiteral("METODO_P") };
    return metodos.contains(metodo);
}

} // namespace

void TF_NotasFiscaisFaturamentoItensDetalhe::CarregaBeneficioFiscal()
{
    db::Dataset& nota = m_nota.NotaSaida();
    QString destino;
    RetornaRegiaoUFCliente(destino, nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
    auto q = NovaQuery(
        { "SELECT /*PRG #6754*/ NVL(B.POSSUI_RESOLUCAO_SEFAZ_33, 0) POSSUI_RESOLUCAO_SEFAZ_33,",
            "       B.ALIQUOTA_BENEFICIO_FISCAL, B.REDUCAO_BENEFICIO_FISCAL, B.CODIGO_AJUSTE",
            "  FROM NORVA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL B, NORVA_VEN.ITEM_GRUPO_ICMS IG, NORVA_VEN.PRODUTO "
            "P",
            " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO",
            "   AND IG.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS", "   AND IG.DESTINO = :DESTINO",
            "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO",
            "   AND B.ID_ITEM_GRUPO_ICMS = IG.ID_ITEM_GRUPO_ICMS", "   AND B.BENEFICIO_FISCAL = 'ID'" },
        { { "CODIGO_PRODUTO", campo("CODIGO_PRODUTO")->AsString() }, { "DESTINO", destino },
            { "SEQUENCIAL_CATEGORIA_PEDIDO",
                nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsFloat() } });
    q->Open();
    if (q->IsEmpty())
        return;
    V_PossuiResolucaoSefaz_33 = q->FieldByName(QStringLiteral("POSSUI_RESOLUCAO_SEFAZ_33"))->AsInteger();
    V_AliquotaBeneficioFiscal = q->FieldByName(QStringLiteral("ALIQUOTA_BENEFICIO_FISCAL"))->AsDecimal();
    V_ReducaoBeneficioFiscal = q->FieldByName(QStringLiteral("REDUCAO_BENEFICIO_FISCAL"))->AsDecimal();
    V_CodigoAjusteIcmsDesonerado = V_PossuiResolucaoSefaz_33 != 0
        ? q->FieldByName(QStringLiteral("CODIGO_AJUSTE"))->AsString()
        : QString();
}

bool TF_NotasFiscaisFaturamentoItensDetalhe::EmpresaPossuiBeneficio(const QString& situacao, double empresa)
{
    auto q = NovaQuery({ "SELECT /*PRG #6754*/ 1 FROM norva_fis.empresa_beneficio_icms",
                           " WHERE codigo_empresa = :codigo_empresa",
                           "   AND codigo_situacao_tributaria = :codigo_situacao_tributaria" },
        { { "codigo_empresa", empresa }, { "codigo_situacao_tributaria", situacao } });
    q->Open();
    return !q->IsEmpty();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::recusaAliquotaDesoneracao()
{
    ui::MessageDlg(
        QStringLiteral("A alíquota de desoneração deve ser menor que 100%!"), ui::mtError, ui::mbOK);
    if (edtAliquotaDesoneracao.CanFocus())
        edtAliquotaDesoneracao.SetFocus();
    throw ui::Abort();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::CalculaDesoneracaoIcms()
{
    const QVariant configuracao = BuscaConfiguracao(QStringLiteral("calculo_faturamento"));
    db::Dataset& nota = m_nota.NotaSaida();
    desoneracao_icms::Entrada e;
    e.metodo = configuracao.isNull() ? QString() : configuracao.toString();
    e.aliquota = decimal("ALIQUOTA_DESONERACAO");
    if (metodoCalculaDesoneracao(e.metodo) && !desoneracao_icms::AliquotaValida(e.aliquota))
        recusaAliquotaDesoneracao();
    e.base = decimal("BASE_CALCULO_ICMS");
    if (const db::Field* preco = item().FindField(QStringLiteral("PRECO_NOTA_FISCAL")))
        e.preco = preco->AsDecimal();
    e.reducao = decimal("ALIQUOTA_REDUCAO");
    e.tipoTributacao = V_CodigoTipoTributacao;
    e.possuiResolucao = V_PossuiResolucaoSefaz_33;
    e.diferimento = V_Diferimento;
    e.tipoReducao = V_CodigoTipoReducao;
    e.suframa = daNota(nota, "SUFRAMA").toString();
    e.dataSaida = daNota(nota, "DATA_SAIDA").toDate();
    e.validadeSuframa = daNota(nota, "DATA_VALIDADE_SUFRAMA").toDate();
    e.operacao = daNota(nota, "OPERACAO").toString();
    e.orgaoPublico = daNota(nota, "ORGAO_PUBLICO").toInt() == 1;
    e.beneficio = daNota(nota, "EXIGE_BENEFICIO_FISCAL_ICMS").toInt() == 1 && e.aliquota > Decimal()
        && EmpresaPossuiBeneficio(
            V_CodigoSituacaoTributaria, nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    aplicaDesoneracao(desoneracao_icms::Calcula(e));
}

// Clearing takes the motive and code along even when the amount was already 0, so that none is
// left over from an earlier calculation.
void TF_NotasFiscaisFaturamentoItensDetalhe::aplicaDesoneracao(const desoneracao_icms::Resultado& r)
{
    if (r.limpa) {
        if (decimal("VALOR_DESONERACAO_ICMS") > Decimal())
            poe("VALOR_DESONERACAO_ICMS", Decimal());
        poeDescricao("MOTIVO_DESONERACAO_ICMS", QVariant());
        poeDescricao("COD_AJUSTE_ICMS_DESONERADO", QVariant());
        return;
    }
    if (r.valor)
        poe("VALOR_DESONERACAO_ICMS", *r.valor);
    if (r.motivo == 0 || decimal("VALOR_DESONERACAO_ICMS") <= Decimal())
        return;
    poe("MOTIVO_DESONERACAO_ICMS", Decimal(r.motivo));
    if (r.codigo)
        poeDescricao("COD_AJUSTE_ICMS_DESONERADO",
            V_CodigoAjusteIcmsDesonerado.isEmpty() ? QVariant() : QVariant(V_CodigoAjusteIcmsDesonerado));
}
