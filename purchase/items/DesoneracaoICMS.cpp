/*
 * Works out the ICMS relief of an invoice item and writes its amount, reason and adjustment code
 * into the item row. CalculaDesoneracaoICMS gathers row, header and configuration into an Entrada,
 * Decide picks an action from it without touching the database, and Valor computes the amount for
 * the formula actions. The benefit lookups must therefore be done before Decide is called. Limpa
 * resets an earlier relief, while Nada leaves the row as it is.
 */
#include "purchase/items/DesoneracaoICMS.h"

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace {

using text::Decimal;
using Acao = DesoneracaoICMS::Acao;

Decimal centesimo()
{
    return Decimal::fromCoefficient(1, 2);
}

// A missing or null field becomes a default Decimal, so optional columns need no test by the
// caller.
Decimal decimalDe(const db::Field* f)
{
    return f && !f->IsNull() ? f->AsDecimal() : Decimal();
}

// The deferral rule of a taxed situation with the SEFAZ resolution.
DesoneracaoICMS::Decisao regraDiferimento(const DesoneracaoICMS::Entrada& e)
{
    // A reduction without deferral needs both the rate and the reduction above 0 to get F3. Every
    // other combination falls to the second return, where only a deferral of exactly 1 gives F2;
    // no deferral and no reduction type ends in Limpa.
    if (e.diferimento == 0 && e.tipoReducao > 0)
        return e.aliquota.sign() > 0 && e.reducao.sign() > 0 ? DesoneracaoICMS::Decisao { Acao::F3, 9, true }
                                                             : DesoneracaoICMS::Decisao { Acao::Limpa };
    return e.aliquota.sign() > 0 && e.diferimento == 1 ? DesoneracaoICMS::Decisao { Acao::F2, 9, true }
                                                       : DesoneracaoICMS::Decisao { Acao::Limpa };
}

} // namespace

// F2 and F3 divide by 1 - rate/100, which is zero at 100 and negative above it.
bool DesoneracaoICMS::AliquotaValida(const Decimal& aliquota)
{
    return aliquota < Decimal(100);
}

// The order of the tests matters, since the first one that applies decides. The Suframa and public
// body cases come before the benefit gate and so do not depend on it.
DesoneracaoICMS::Decisao DesoneracaoICMS::Decide(const Entrada& e)
{
    const QString& m = e.metodo;
    const bool metodoM = m == QLatin1String("METODO_M");
    const bool metodoH = m == QLatin1String("METODO_H");
    const bool metodoOP = m == QLatin1String("METODO_O") || m == QLatin1String("METODO_P");
    // METODO_E needs no flag of its own: it passes this test, skips both Suframa branches and goes
    // straight to the benefit gate.
    if (!metodoM && !metodoH && !metodoOP && m != QLatin1String("METODO_E"))
        return {};
    const bool temSuframa = !e.suframa.trimmed().isEmpty();
    if (metodoOP && temSuframa)
        return {};
    // The Suframa validity includes its last day, and a missing validity date does not qualify.
    // Reason 8 is given only to a public body without a Suframa number; with one, the reason is 7.
    if ((metodoM || metodoH)
        && ((temSuframa && e.validadeSuframa.isValid() && e.dataEntrada <= e.validadeSuframa)
            || e.orgaoPublico == 1))
        return { Acao::F1, e.orgaoPublico == 1 && !temSuframa ? 8 : 7, false };

    const bool gate = e.exigeBeneficio == 1 && e.aliquota.sign() > 0 && e.possuiBeneficio;
    if (!gate)
        return { Acao::Limpa };
    // METODO_M accepts any nonzero resolution flag, the other methods only 1. Without the
    // resolution METODO_M still gets F1 with reason 9, but no adjustment code.
    const bool sefaz = metodoM ? e.resolucaoSefaz != 0 : e.resolucaoSefaz == 1;
    if (!sefaz)
        return metodoM ? Decisao { Acao::F1, 9, false } : Decisao {};
    if (e.tipoTributacao == 1)
        return regraDiferimento(e);
    return { Acao::F2, 9, true };
}

Decimal DesoneracaoICMS::Valor(Acao formula, const Entrada& e)
{
    const Decimal a = e.aliquota * centesimo();
    switch (formula) {
    case Acao::F1:
        // A rate of 18 on a base of 1000 gives 180.
        return a * e.base;
    case Acao::F2:
        if (!AliquotaValida(e.aliquota))
            return {};
        // The goods value is first grossed up to include the tax: 820 at 18 percent gives 820 /
        // 0.82 = 1000, and 18 percent of that is 180.
        return e.mercadoria.dividedBy(Decimal(1) - a, 20) * a;
    case Acao::F3:
        if (!AliquotaValida(e.aliquota))
            return {};
        // The grossed-up value less the tax on the reduced base, minus the goods value. With 820,
        // a rate of 18 and a reduction of 50, that is (1 - 0.18 * 0.5) * 1000 - 820 = 90.
        return (Decimal(1) - a * (Decimal(1) - e.reducao * centesimo()))
            * e.mercadoria.dividedBy(Decimal(1) - a, 20)
            - e.mercadoria;
    default:
        return {};
    }
}

// An unknown company and a null flag both give 0, which closes the benefit gate in Decide.
int DesoneracaoICMS::ExigeBeneficioFiscalICMS(double codigoEmpresa)
{
    auto q = NovaQuery({ "SELECT NVL(E.EXIGE_BENEFICIO_FISCAL_ICMS, 0) EXIGE_BENEFICIO_FISCAL_ICMS",
                           "  FROM NORVA_FIS.EMPRESA E", " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "CODIGO_EMPRESA", codigoEmpresa } });
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
}

bool DesoneracaoICMS::PossuiBeneficioICMS(const QString& situacao, double codigoEmpresa)
{
    auto q = NovaQuery({ "SELECT COUNT(*) QUANTIDADE FROM NORVA_FIS.EMPRESA_BENEFICIO_ICMS B",
                           " WHERE B.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                           "   AND B.CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA" },
        { { "CODIGO_EMPRESA", codigoEmpresa }, { "CODIGO_SITUACAO_TRIBUTARIA", situacao } });
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsFloat() > 0;
}

// Several adjustments can match the state and category; the one with the lowest ID_HISTORICO_ICMS
// is taken.
QString DesoneracaoICMS::BuscaCodigoAjusteDesonerado(const QString& uf, double sequencialCategoria)
{
    auto q = NovaQuery({ "SELECT C.CODIGO_AJUSTE FROM NORVA_MAT.CATEGORIA_AJUSTES_EFD C", " WHERE C.UF = :UF",
                           "   AND C.FINALIDADE = 'ID'",
                           "   AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA",
                           " ORDER BY C.ID_HISTORICO_ICMS" },
        { { "UF", uf }, { "SEQUENCIAL_CATEGORIA_ENTRADA", sequencialCategoria } });
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

// The tax situation and its three flags are passed in because they are not read from the item row.
// Fields are fetched with FindField, so a dataset lacking some of the columns still works with
// zeros, empty texts or invalid dates.
void DesoneracaoICMS::CalculaDesoneracaoICMS(db::Dataset& item, db::Dataset& cabecalho,
    const QString& situacao, int tipoTributacao, int diferimento, int tipoReducao)
{
    const auto noItem = [&item](const char* n) { return decimalDe(item.FindField(QString::fromLatin1(n))); };
    const auto doCabecalho
        = [&cabecalho](const char* n) { return cabecalho.FindField(QString::fromLatin1(n)); };
    const auto numeroCabecalho = [&](const char* n) {
        const db::Field* f = doCabecalho(n);
        return f && !f->IsNull() ? f->AsFloat() : 0.0;
    };
    const auto textoCabecalho = [&](const char* n) {
        const db::Field* f = doCabecalho(n);
        return f ? f->AsString() : QString();
    };
    const auto dataCabecalho = [&](const char* n) {
        const db::Field* f = doCabecalho(n);
        return f && !f->IsNull() ? f->AsDateTime() : QDateTime();
    };

    Entrada e;
    e.metodo = BuscaConfiguracao(QStringLiteral("calculo_faturamento")).toString().trimmed();
    e.suframa = textoCabecalho("SUFRAMA");
    e.validadeSuframa = dataCabecalho("DATA_VALIDADE_SUFRAMA");
    e.dataEntrada = dataCabecalho("DATA_ENTRADA");
    e.orgaoPublico = static_cast<int>(numeroCabecalho("ORGAO_PUBLICO"));
    e.tipoTributacao = tipoTributacao;
    e.diferimento = diferimento;
    e.tipoReducao = tipoReducao;
    e.aliquota = noItem("ALIQUOTA_DESONERACAO");
    e.base = noItem("BASE_CALCULO_ICMS");
    e.mercadoria = noItem("VALOR_MERCADORIA");
    e.reducao = noItem("REDUCAO_ICMS");
    e.resolucaoSefaz = noItem("POSSUI_RESOLUCAO_ICMS_SEFAZ").toInt();
    const double empresa = numeroCabecalho("CODIGO_EMPRESA");
    e.exigeBeneficio = ExigeBeneficioFiscalICMS(empresa);
    // The short circuit spares the benefit query when the company does not demand a benefit or the
    // rate is not positive; Decide would refuse in those cases anyway.
    e.possuiBeneficio
        = e.exigeBeneficio == 1 && e.aliquota.sign() > 0 && PossuiBeneficioICMS(situacao, empresa);

    const Decisao d = Decide(e);
    db::Field* valor = item.FindField(QStringLiteral("VALOR_DESONERACAO"));
    db::Field* motivo = item.FindField(QStringLiteral("MOTIVO_DESONERACAO_ICMS"));
    db::Field* codigo = item.FindField(QStringLiteral("COD_AJUSTE_ICMS_DESONERADO"));
    // The amount is the one column the row must have; reason and code are written only where they
    // exist.
    if (!valor)
        return;
    if (d.acao == Acao::Nada)
        return;
    if (d.acao == Acao::Limpa) {
        // Only a positive amount is reset. A row that holds zero or null is not touched, its
        // reason and code included.
        if (decimalDe(valor).sign() > 0) {
            valor->SetAsDecimal(Decimal());
            if (motivo)
                motivo->Clear();
            if (codigo)
                codigo->Clear();
        }
        return;
    }
    const Decimal v = Valor(d.acao, e);
    valor->SetAsDecimal(v);
    // A result of zero or less is stored, but reason and code are set only for a positive relief.
    if (v.sign() <= 0)
        return;
    if (motivo)
        motivo->SetAsFloat(d.motivo);
    // F2 and F3 carry an adjustment code, F1 does not. A code already in the row wins and is only
    // trimmed; the category's code is looked up when the row's is blank.
    if (d.comCodigo && codigo) {
        const QString proprio = codigo->AsString().trimmed();
        codigo->SetAsString(proprio.isEmpty() ? BuscaCodigoAjusteDesonerado(
                                textoCabecalho("UF_EMPRESA"), numeroCabecalho("SEQUENCIAL_CATEGORIA_ENTRADA"))
                                              : proprio);
    }
}
