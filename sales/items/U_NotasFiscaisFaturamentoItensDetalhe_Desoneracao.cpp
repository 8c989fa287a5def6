// The invoiced item's ICMS relief: the fiscal-benefit row of its ICMS group read at show, the
// company's benefit for the CST, and the relief amount, motive and adjustment code worked out
// when the relief rate, the reduction or the CST changes.

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "sales/items/DesoneracaoIcms.h"
#include "sales/items/RotinasItemSaida.h"
#include "sales/items/U_NotasFiscaisFaturamentoItensDetalhe.h"

using text::Decimal;

namespace {

// A column of the invoice row; null when the row does not carry it.
QVariant daNota(db::Dataset& nota, const char* nome)
{
    // FindField lets an absent column pass as an empty QVariant. Further down that reads as an
    // empty string, an invalid date or 0, so a missing ORGAO_PUBLICO counts as false.
    const db::Field* f = nota.FindField(QString::fromLatin1(nome));
    return f ? f->Value() : QVariant();
}

// Decides whether the rate limit is enforced. The match is exact and case-sensitive, and the empty
// name used for a null configuration is not in the list.
bool metodoCalculaDesoneracao(const QString& metodo)
{
    static const QStringList metodos = { QStringLiteral("METODO_M"), QStringLiteral("METODO_E"),
        QStringLiteral("METODO_H"), QStringLiteral("METODO_O"), QStringLiteral("METODO_P") };
    return metodos.contains(metodo);
}

} // namespace

void TF_NotasFiscaisFaturamentoItensDetalhe::CarregaBeneficioFiscal()
{
    item_saida::BeneficioFiscal b;
    // On false the four members keep their earlier values, so their starting values must already
    // be in place before this call.
    if (!item_saida::CarregaBeneficioFiscal(m_nota.NotaSaida(), campo("CODIGO_PRODUTO")->AsString(), b))
        return;
    V_PossuiResolucaoSefaz_33 = b.possuiResolucao;
    V_AliquotaBeneficioFiscal = b.aliquota;
    V_ReducaoBeneficioFiscal = b.reducao;
    V_CodigoAjusteIcmsDesonerado = b.codigoAjuste;
}

bool TF_NotasFiscaisFaturamentoItensDetalhe::EmpresaPossuiBeneficio(const QString& situacao, double empresa)
{
    return item_saida::EmpresaPossuiBeneficio(situacao, empresa);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::recusaAliquotaDesoneracao()
{
    item_saida::RecusaAliquotaDesoneracao(edtAliquotaDesoneracao);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::CalculaDesoneracaoIcms()
{
    const QVariant configuracao = BuscaConfiguracao(QStringLiteral("calculo_faturamento"));
    db::Dataset& nota = m_nota.NotaSaida();
    desoneracao_icms::Entrada e;
    e.metodo = configuracao.isNull() ? QString() : configuracao.toString();
    e.aliquota = decimal("ALIQUOTA_DESONERACAO");
    // Checked before anything is applied, so a refusal leaves the relief columns untouched. With
    // METODO_M a rate of 100 is refused; with a name outside the list the same rate goes on to
    // Calcula.
    if (metodoCalculaDesoneracao(e.metodo) && !desoneracao_icms::AliquotaValida(e.aliquota))
        recusaAliquotaDesoneracao();
    e.base = decimal("BASE_CALCULO_ICMS");
    // The price column is optional; without it e.preco keeps the default that Entrada gives it.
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
    // The order of the tests saves the benefit lookup: it runs only when the invoice flag is 1 and
    // the rate is above zero. A rate of 0 gives false without asking.
    e.beneficio = daNota(nota, "EXIGE_BENEFICIO_FISCAL_ICMS").toInt() == 1 && e.aliquota > Decimal()
        && EmpresaPossuiBeneficio(
            V_CodigoSituacaoTributaria, nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    // Calcula sees nothing but e, so a new factor in the relief must be added to Entrada and
    // filled above this line.
    aplicaDesoneracao(desoneracao_icms::Calcula(e));
}

void TF_NotasFiscaisFaturamentoItensDetalhe::aplicaDesoneracao(const desoneracao_icms::Resultado& r)
{
    item_saida::AplicaDesoneracao(item(), "VALOR_DESONERACAO_ICMS", r, V_CodigoAjusteIcmsDesonerado);
}
