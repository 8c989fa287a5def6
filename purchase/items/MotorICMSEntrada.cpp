/*
 * Computes the taxes of one incoming item and writes them to its row, taking situations, switches
 * and callbacks from an Entrada and returning the flags it found in a Resultado. Calcula first
 * resolves the reference rows through caches, then runs the escreve steps in a fixed order. The
 * ICMS step must precede IPI, PIS/COFINS and ISS because it leaves the item's shares of expenses
 * and discount in m_despesas and m_desconto, from which their bases are built. Steps also pass
 * values to each other through the row: a later one reads back what an earlier one stored.
 */
#include "purchase/items/MotorICMSEntrada.h"

#include <algorithm>

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "purchase/items/ImpostosItemEntrada.h"
#include "purchase/items/RegrasItemEntrada.h"
#include "purchase/items/U_NotaEntradaRotinas.h"

namespace {

using text::Decimal;

// A hundredth, made where it is used so that loading the module runs no code.
Decimal centesimo()
{
    return Decimal::fromCoefficient(1, 2);
}

// Missing and null columns count as 0, and any fraction is cut off by the cast, not rounded.
int inteiro(const db::Query& q, const char* coluna)
{
    const db::Field* f = q.FindField(QString::fromLatin1(coluna));
    return !f || f->IsNull() ? 0 : static_cast<int>(f->AsFloat());
}

bool emEdicao(const db::Dataset& d)
{
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

} // namespace

MotorICMSEntrada::MotorICMSEntrada(db::Dataset& item, db::Dataset& cabecalho)
    : m_item(item)
    , m_cabecalho(cabecalho)
{
}

bool MotorICMSEntrada::Monofasica(const QString& situacao)
{
    // The whole three-digit code is compared, so "115" is not single-phase here, although
    // MonofasicoICMS chooses its case by the last two digits alone.
    return situacao == QLatin1String("002") || situacao == QLatin1String("015")
        || situacao == QLatin1String("053") || situacao == QLatin1String("061");
}

// ---- Reference rows

MotorICMSEntrada::SituacaoICMS MotorICMSEntrada::situacaoICMS(const QString& codigo)
{
    if (const auto it = m_icms.find(codigo); it != m_icms.end())
        return it->second;
    auto q = NovaQuery(
        { "SELECT /*PRG #1757*/ S.CODIGO_TIPO_TRIBUTACAO, S.SUBSTITUICAO_TRIBUTARIA,",
            "       S.CODIGO_TIPO_REDUCAO, S.DIFERIMENTO", "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA S",
            " WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA" },
        { { "CODIGO_SITUACAO_TRIBUTARIA", codigo } });
    q->Open();
    // A code without a row keeps these zeros and is cached like a known one, so a row inserted
    // later is not noticed until Esquece.
    SituacaoICMS s;
    if (!q->IsEmpty())
        s = { inteiro(*q, "CODIGO_TIPO_TRIBUTACAO"), inteiro(*q, "SUBSTITUICAO_TRIBUTARIA"),
            inteiro(*q, "CODIGO_TIPO_REDUCAO"), inteiro(*q, "DIFERIMENTO") };
    return m_icms.emplace(codigo, s).first->second;
}

int MotorICMSEntrada::tipoIPI(const QString& codigo)
{
    if (const auto it = m_ipi.find(codigo); it != m_ipi.end())
        return it->second;
    auto q = NovaQuery(
        { "SELECT /*PRG #1757*/ S.CODIGO_TIPO_TRIBUTACAO FROM NORVA_FIS.SITUACAO_TRIBUTARIA_IPI S",
            " WHERE S.CODIGO_SITUACAO_IPI = :CODIGO_SITUACAO_IPI" },
        { { "CODIGO_SITUACAO_IPI", codigo } });
    q->Open();
    // An unknown code gives type 0, which escreveIPI handles as untaxed because it tests for 1.
    return m_ipi.emplace(codigo, q->IsEmpty() ? 0 : inteiro(*q, "CODIGO_TIPO_TRIBUTACAO")).first->second;
}

MotorICMSEntrada::SituacaoPisCofins MotorICMSEntrada::situacaoPisCofins(const QString& codigo)
{
    if (const auto it = m_pisCofins.find(codigo); it != m_pisCofins.end())
        return it->second;
    auto q = NovaQuery({ "SELECT /*PRG #1757*/ S.CODIGO_TIPO_TRIBUTACAO,",
                           "       NVL(S.INCIDE_CUSTO_MEDIO, 0) INCIDE_CUSTO_MEDIO",
                           "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S",
                           " WHERE S.CODIGO_SITUACAO_PIS_COFINS = :CODIGO_SITUACAO_PIS_COFINS" },
        { { "CODIGO_SITUACAO_PIS_COFINS", codigo } });
    q->Open();
    // The default type 0 is neither 1 nor 3, so an unknown code makes escrevePisCofins clear rates
    // and values.
    SituacaoPisCofins s;
    if (!q->IsEmpty())
        s = { inteiro(*q, "CODIGO_TIPO_TRIBUTACAO"), inteiro(*q, "INCIDE_CUSTO_MEDIO") };
    return m_pisCofins.emplace(codigo, s).first->second;
}

QString MotorICMSEntrada::tipoNatureza(double cfop)
{
    // The key is a double matched exactly, which works while codes arrive as read from the field,
    // without arithmetic on them.
    if (const auto it = m_natureza.find(cfop); it != m_natureza.end())
        return it->second;
    auto q = NovaQuery({ "SELECT /*PRG #1757*/ N.TIPO_NATUREZA FROM NORVA_MAT.NATUREZA_OPERACAO N",
                           " WHERE N.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO" },
        { { "CODIGO_NATUREZA_OPERACAO", cfop } });
    q->Open();
    return m_natureza
        .emplace(cfop, q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("TIPO_NATUREZA"))->AsString())
        .first->second;
}

MotorICMSEntrada::Categoria MotorICMSEntrada::categoria(double sequencialCategoria)
{
    if (const auto it = m_categoria.find(sequencialCategoria); it != m_categoria.end())
        return it->second;
    auto q = NovaQuery({ "SELECT /*PRG #1757*/ NVL(C.NOTA_TRANSFERENCIA_ICMS, 0) NOTA_TRANSFERENCIA_ICMS,",
                           "       NVL(C.POSSUI_REGIME_ESPECIAL, 0) POSSUI_REGIME_ESPECIAL",
                           "  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA C",
                           " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA" },
        { { "SEQUENCIAL_CATEGORIA_ENTRADA", sequencialCategoria } });
    q->Open();
    Categoria c;
    // A flag holds only when its column is exactly 1; other numbers count as false.
    if (!q->IsEmpty())
        c = { inteiro(*q, "NOTA_TRANSFERENCIA_ICMS") == 1, inteiro(*q, "POSSUI_REGIME_ESPECIAL") == 1 };
    return m_categoria.emplace(sequencialCategoria, c).first->second;
}

bool MotorICMSEntrada::BuscaBaseICMS(double sequencialNota)
{
    if (const auto it = m_buscaBase.find(sequencialNota); it != m_buscaBase.end())
        return it->second;
    auto q = NovaQuery(
        { "SELECT /*PRG #1757*/ DECODE(NVL(C.IMPORTACAO, 0), 1, 0, DECODE(NVL(C.NOTA_COMPLEMENTO, 0), 1, 0, "
          "1))",
            "       BUSCA_BASE_ICMS", "  FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.CATEGORIA_NOTA_ENTRADA C",
            " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA",
            "   AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
        { { "SEQUENCIAL_NOTA_ENTRADA", sequencialNota } });
    q->Open();
    // An invoice that finds no row answers true, so its base is recomputed. The answer is cached
    // by invoice number: if the invoice changes category, Esquece must be called before the new
    // category counts.
    return m_buscaBase.emplace(sequencialNota, q->IsEmpty() || inteiro(*q, "BUSCA_BASE_ICMS") == 1)
        .first->second;
}

double MotorICMSEntrada::codigoPaisEmpresa()
{
    // The optional tells "not read yet" from a country code of 0, so a setting that does not
    // convert to a number is not looked up again each time.
    if (!m_codigoPaisEmpresa)
        m_codigoPaisEmpresa = BuscaConfiguracao(QStringLiteral("codigo_pais_empresa")).toDouble();
    return *m_codigoPaisEmpresa;
}

void MotorICMSEntrada::Esquece()
{
    // The cached field pointers are not dropped here; they are tied to the datasets' fieldsVersion
    // and renewed in campoItem and doCabecalho.
    m_codigoPaisEmpresa.reset();
    m_icms.clear();
    m_ipi.clear();
    m_pisCofins.clear();
    m_natureza.clear();
    m_categoria.clear();
    m_buscaBase.clear();
    m_residuo.esquece();
}

// ---- Fields

db::Field* MotorICMSEntrada::campoItem(const char* campo) const
{
    // The cached pointers belong to the dataset's current field list. Once the version moves they
    // may point to fields that are gone, so the list is emptied before any of them is used.
    if (m_camposVersao != m_item.fieldsVersion()) {
        m_campos.clear();
        m_camposVersao = m_item.fieldsVersion();
    }
    for (const auto& [nome, f] : m_campos)
        if (nome == campo)
            return f;
    db::Field* f = m_item.FindField(QString::fromLatin1(campo));
    // A field that was not found is stored as null too, so an absent column is searched for once
    // per field list.
    m_campos.emplace_back(campo, f);
    return f;
}

text::Decimal MotorICMSEntrada::valor(const char* campo) const
{
    const db::Field* f = campoItem(campo);
    return !f || f->IsNull() ? Decimal() : f->AsDecimal();
}

double MotorICMSEntrada::numero(const char* campo) const
{
    const db::Field* f = campoItem(campo);
    return !f || f->IsNull() ? 0 : f->AsFloat();
}

double MotorICMSEntrada::doCabecalho(const char* campo) const
{
    // The header has its own list and version, because its fields can change independently of the
    // item's.
    if (m_cabecalhoVersao != m_cabecalho.fieldsVersion()) {
        m_camposCabecalho.clear();
        m_cabecalhoVersao = m_cabecalho.fieldsVersion();
    }
    const db::Field* f = nullptr;
    const auto found = std::find_if(m_camposCabecalho.begin(), m_camposCabecalho.end(),
        [campo](const auto& c) { return c.first == campo; });
    if (found != m_camposCabecalho.end()) {
        f = found->second;
    } else {
        f = m_cabecalho.FindField(QString::fromLatin1(campo));
        m_camposCabecalho.emplace_back(campo, f);
    }
    return !f || f->IsNull() ? 0 : f->AsFloat();
}

void MotorICMSEntrada::poe(const char* campo, const text::Decimal& v)
{
    if (db::Field* f = campoItem(campo))
        f->SetAsDecimal(v);
}

void MotorICMSEntrada::poe(const char* campo, double v)
{
    // Both overloads end in the decimal one, so a missing field is skipped the same way for either
    // type.
    poe(campo, Decimal::fromDouble(v));
}

// ---- The run

MotorICMSEntrada::Resultado MotorICMSEntrada::Calcula(const Entrada& e)
{
    Resultado r;
    const db::Field* cst = campoItem("CODIGO_SITUACAO_TRIBUTARIA");
    // The 090 test looks at the code stored in the row, while the reference row below is chosen by
    // e.situacaoIcms; the caller should have both in step before the run.
    const QString cstItem = cst ? cst->AsString() : QString();
    r.categoria = categoria(doCabecalho("SEQUENCIAL_CATEGORIA_ENTRADA"));
    const bool flag090 = (r.categoria.transferencia || r.categoria.regime) && cstItem == QLatin1String("090");
    // Outside the 090 case the default is 0, which escreveReducao then writes as the rate of an
    // item that is not taxed.
    const double aliquotaPadrao = flag090 ? e.aliquotaDigitada : 0;

    r.icms = situacaoICMS(e.situacaoIcms);
    r.tipoIPI = tipoIPI(e.situacaoIpi);
    r.pisCofins = situacaoPisCofins(e.situacaoPisCofins);
    r.monofasica = Monofasica(e.situacaoIcms);
    const db::Field* cfop = campoItem("CODIGO_NATUREZA_OPERACAO");
    r.tipoNatureza = cfop && !cfop->IsNull() ? tipoNatureza(cfop->AsFloat()) : QString();
    // A single-phase situation rules out DIFAL for an "FE" nature, but a transport document
    // flagged by cteDifal has it regardless.
    r.difal = (r.tipoNatureza == QLatin1String("FE") && !r.monofasica) || e.cteDifal;

    // With automatic taxes the rate and reduction already in the row are kept, and escreveICMS
    // computes from them.
    if (!e.impostoAutomatico)
        escreveReducao(e, r, aliquotaPadrao);
    escreveSubstituicao(r);
    // The deferral must be cleared before escreveICMS, which passes ICMS_DIFERIDO to the
    // calculation; otherwise a percentage left from an earlier situation would still count.
    if (r.icms.diferimento != 1)
        poe("ICMS_DIFERIDO", Decimal());
    escreveICMS(e, r, flag090);
    escreveIPI(e, r);
    escrevePisCofins(e, r);
    escreveISS(e);
    // Relief comes after ICMS because it starts from the stored base and rate and replaces
    // VALOR_ICMS_NFE.
    escreveDesoneracao(e, r);
    // This has to be the last write: escreveICMS leaves the ICMS fields of a single-phase item
    // alone, and the callback supplies them.
    if (r.monofasica && e.calculaMonofasico)
        e.calculaMonofasico();
    return r;
}

void MotorICMSEntrada::escreveReducao(const Entrada&, const Resultado& r, double aliquotaPadrao)
{
    // Any type other than 1 loses its reduction and takes the default rate. Type 1 keeps its rate
    // and loses the reduction only if its situation has no reduction type.
    if (r.icms.tipo != 1) {
        poe("ICMS", aliquotaPadrao);
        poe("REDUCAO_ICMS", Decimal());
    } else if (r.icms.tipoReducao == 0 && emEdicao(m_item)) {
        poe("REDUCAO_ICMS", Decimal());
    }
}

void MotorICMSEntrada::escreveSubstituicao(const Resultado& r)
{
    // The two groups of fields exclude each other: a situation with substitution clears the
    // retained group, and the others clear the item's own substitution base and rates.
    if (r.icms.substituicao == 1) {
        // The format becomes null rather than 0, so it reads as not chosen.
        if (db::Field* f = campoItem("FORMATO_ICMS_ST_RETIDO"))
            f->Clear();
        for (const char* c :
            { "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO" })
            poe(c, Decimal());
        return;
    }
    for (const char* c : { "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST" })
        poe(c, Decimal());
    // VALOR_ICMS_ST is dropped only for formats 1 and 2 with no retained value; in other cases the
    // stored amount survives although its base and rates were just cleared.
    const double formato = numero("FORMATO_ICMS_ST_RETIDO");
    if ((formato == 1 || formato == 2) && valor("VALOR_ICMS_ST_RETIDO").isZero())
        poe("VALOR_ICMS_ST", Decimal());
}

void MotorICMSEntrada::escreveICMS(const Entrada& e, Resultado& r, bool flag090)
{
    if (doCabecalho("CREDITO_CIAP") != 0) {
        r.ciap = true;
        // The members outlive a run, so without this reset the shares of the previously computed
        // item would enter this item's IPI, PIS/COFINS and ISS bases. The early return also skips
        // the DIFAL callback.
        m_despesas = m_desconto = Decimal();
        return;
    }
    // Rate, reduction and base are plain variables because they are handed to CalculaICMSItem and
    // written back to the row after the call.
    double aliquota = numero("ICMS");
    double reducao = numero("REDUCAO_ICMS");
    double base = numero("BASE_CALCULO_ICMS");
    // An import or complement category keeps a base already typed, and its value is computed on
    // that base rather than on one that is not stored.
    const bool recalculaBase
        = e.chaves.atualiza_base && (base == 0 || BuscaBaseICMS(doCabecalho("SEQUENCIAL_NOTA_ENTRADA")));
    // The IPI value joins the calculation only for an item marked to carry it in the ICMS base.
    const double ipi = numero("DESTACA_IPI_BASE_CALCULO_ICMS") == 1 ? numero("VALOR_IPI") : 0;
    const double descontos = doCabecalho("DESCONTOS");
    // With descontoNota off the invoice's discount is passed as 0, whatever the header holds.
    const double descontoNota = e.descontoNota && descontos != 0 ? descontos : 0;
    const double pautaUnitaria = numero("VALOR_UNITARIO_PAUTA");
    // The product is made in decimals and rounded to cents before it becomes a double: 12.5 units
    // at 4.333 give 54.1625, passed on as 54.16. Without a positive unit price it is 0.
    const double pauta = pautaUnitaria > 0
        ? RegrasItemEntrada::Redonda(valor("QUANTIDADE_CONVERSAO") * valor("VALOR_UNITARIO_PAUTA"), 2)
              .toDouble()
        : 0;
    double descontoItem = 0;
    double despesasItem = 0;
    double valorICMS = 0;
    // The current situation's tax type, which this run stores for the item.
    // The residue of the shares is looked for only when the invoice has something to share.
    const double despesasNota = doCabecalho("DESPESAS_ACESSORIAS");
    const double ajustaResiduo = descontoNota > 0 || despesasNota > 0 ? 1 : 0;
    // The invoice total passed for the shares is products plus services. Arguments go by position
    // and many are plain doubles, so two of them swapped would still compile. m_residuo goes along
    // so that the items of one invoice reuse the shares already read.
    CalculaICMSItem(aliquota, reducao, base, descontoNota, numero("VALOR_MERCADORIA"),
        doCabecalho("TOTAL_PRODUTOS") + doCabecalho("VALOR_SERVICO"), despesasNota, numero("VALOR_FRETE"),
        ipi, r.icms.tipo, ajustaResiduo, descontoItem, despesasItem, valorICMS, recalculaBase ? 1 : 0, 1,
        doCabecalho("SEQUENCIAL_NOTA_ENTRADA"), numero("SEQUENCIAL_ITEM_ENTRADA"),
        numero("NAO_CONSIDERA_DESCONTO") == 1 ? 1 : 0, flag090 ? 1 : 0, numero("ICMS_DIFERIDO"),
        numero("VALOR_DESCONTO_ITEM"), numero("MODALIDADE_ICMS"), pauta, codigoPaisEmpresa(), &m_residuo);
    // A single-phase item needs the call for its shares, which are stored below in either case,
    // but must not take the rate, base and value computed here.
    if (!r.monofasica) {
        poe("ICMS", aliquota);
        poe("REDUCAO_ICMS", reducao);
        poe("BASE_CALCULO_ICMS", base);
        if (e.chaves.atualiza_valor_imposto)
            poe("VALOR_ICMS_NFE", valorICMS);
    }
    poe("DESPESAS_ACESSORIAS", despesasItem);
    poe("DESCONTO_NOTA", descontoItem);
    poe("codigo_tipo_tributacao", static_cast<double>(r.icms.tipo));
    // The shares are read back from the row instead of being converted from the doubles, so the
    // later bases add up with what the item shows.
    m_despesas = valor("DESPESAS_ACESSORIAS");
    m_desconto = valor("DESCONTO_NOTA");
    if (e.recalculaDifal) {
        e.recalculaDifal();
        // The callback is the caller's code, so the cached field pointers are dropped and the next
        // steps look them up afresh.
        m_campos.clear();
    }
}

void MotorICMSEntrada::escreveIPI(const Entrada& e, const Resultado& r)
{
    // An item marked to disregard the discount keeps its full merchandise value in the base, even
    // though its share was stored.
    const Decimal desconto = numero("NAO_CONSIDERA_DESCONTO") == 1 ? Decimal() : m_desconto;
    const Decimal mercadoria = valor("VALOR_MERCADORIA") + m_despesas - desconto;
    if (r.tipoIPI == 1) {
        // With merchandise 100, expenses 10, discount 5 and freight 20 the base is 125; at a rate
        // of 10 the value below is 12.50. If the base switch is off, the value is computed on the
        // base already in the row.
        if (e.chaves.atualiza_base_ipi)
            poe("BASE_CALCULO_IPI", mercadoria + valor("VALOR_FRETE"));
        if (e.chaves.atualiza_valor_ipi)
            poe("VALOR_IPI_NFE", valor("IPI") * valor("BASE_CALCULO_IPI") * centesimo());
        return;
    }
    // The rate is cleared whatever the switches say; they govern only the base and the value.
    poe("IPI", Decimal());
    // Untaxed IPI: the item's IPI value is part of the base.
    if (e.chaves.atualiza_base_ipi)
        poe("BASE_CALCULO_IPI", mercadoria + valor("VALOR_IPI") + valor("VALOR_FRETE"));
    if (e.chaves.atualiza_valor_ipi)
        poe("VALOR_IPI_NFE", Decimal());
}

void MotorICMSEntrada::escrevePisCofins(const Entrada& e, const Resultado& r)
{
    // On a complement invoice the bases already in the row stay, and the values further down are
    // computed on them.
    if (e.chaves.atualiza_base_pis_cofins && doCabecalho("CATEGORIA_NOTA_COMPLEMENTO") == 0) {
        const Decimal base = m_despesas + valor("VALOR_MERCADORIA") - m_desconto + valor("VALOR_FRETE");
        poe("BASE_CALCULO_PIS", base);
        poe("BASE_CALCULO_COFINS", base);
    }
    // The deduction has to follow the plain bases, which would otherwise overwrite its work, and
    // precede the values that use them. It depends on the highlighted ICMS alone, not on the base
    // switch.
    if (valor("VALOR_ICMS_DESTACADO_NFE").sign() > 0)
        ImpostosItemEntrada(m_item, m_cabecalho)
            .DeduzICMSBasePisCofins(valor("VALOR_MERCADORIA"), m_despesas, m_desconto, valor("VALOR_FRETE"));
    // Types 1 and 3 are the ones computed. For the rest, rates and values are cleared while the
    // bases written above remain.
    if (r.pisCofins.tipo != 1 && r.pisCofins.tipo != 3) {
        for (const char* c :
            { "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE" })
            poe(c, Decimal());
        return;
    }
    if (e.chaves.atualiza_valor_pis)
        poe("VALOR_PIS_NFE", valor("ALIQUOTA_PERCENTUAL_PIS") * valor("BASE_CALCULO_PIS") * centesimo());
    if (e.chaves.atualiza_valor_cofins) {
        // Without highlighted ICMS both taxes share one base, so the COFINS base is aligned with
        // PIS, including one typed by hand. With highlighted ICMS the COFINS base in the row is
        // used as it stands.
        if (valor("VALOR_ICMS_DESTACADO_NFE").isZero())
            poe("BASE_CALCULO_COFINS", valor("BASE_CALCULO_PIS"));
        poe("VALOR_COFINS_NFE",
            valor("ALIQUOTA_PERCENTUAL_COFINS") * valor("BASE_CALCULO_COFINS") * centesimo());
    }
}

void MotorICMSEntrada::escreveISS(const Entrada& e)
{
    // Freight is not part of the ISS base.
    if (e.chaves.atualiza_base_iss) {
        const Decimal desconto = numero("NAO_CONSIDERA_DESCONTO") == 1 ? Decimal() : m_desconto;
        poe("BASE_CALCULO_ISS", m_despesas + valor("VALOR_MERCADORIA") - desconto);
    }
    // The stored base is used, so with the base switch off a typed ISS base gives the value: 200
    // at a rate of 5 makes 10.
    if (e.chaves.atualiza_valor_iss)
        poe("VALOR_ISS", valor("ALIQUOTA_ISS") * valor("BASE_CALCULO_ISS") * centesimo());
}

void MotorICMSEntrada::escreveDesoneracao(const Entrada& e, Resultado& r)
{
    // When this returns, both optionals stay empty, which lets the caller tell "relief not
    // computed" from a relief of zero.
    if (!e.chaves.atualiza_valor_desoneracao || !r.categoria.regime || !emEdicao(m_item))
        return;
    r.icmsDesonerado = Decimal();
    r.valorDesonerado = Decimal();
    const Decimal percentual = valor("ALIQUOTA_DESONERACAO");
    if (percentual.sign() > 0) {
        Decimal devido;
        Decimal desonerado;
        // The call fills devido and desonerado from the base and rate now in the row, so it
        // depends on escreveICMS having run. The amount due then replaces VALOR_ICMS_NFE, even
        // when atualiza_valor_imposto is off.
        CalculaICMSDiferimento(devido, desonerado, valor("BASE_CALCULO_ICMS"), valor("ICMS"), percentual);
        r.icmsDesonerado = devido;
        r.valorDesonerado = desonerado;
        poe("VALOR_ICMS_NFE", devido);
        poe("VALOR_DESONERACAO", desonerado);
    } else if (valor("VALOR_DESONERACAO").sign() > 0) {
        // With no percentage, a relief left from an earlier run is removed, and VALOR_ICMS_NFE
        // keeps what escreveICMS stored.
        poe("VALOR_DESONERACAO", Decimal());
    }
}
