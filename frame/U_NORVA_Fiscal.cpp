/*
 * Computes and checks fiscal data, reading what it needs through parameterised queries from
 * NovaQuery. The central calculation shares an invoice's discount and expenses among its items and
 * derives an item's ICMS base and tax. ResiduoRateio supports it by keeping the stored shares of
 * one invoice, so that a run over the items reads them again only when the invoice or the
 * database's write version changes. The remaining functions stand alone: they validate an access
 * key against typed data or look up approvals, tax codes, units, fuel rates and regions. Where a
 * lookup tests for a missing row, it answers null, empty, zero or false instead of raising an
 * error.
 */
#include "frame/U_NORVA_Fiscal.h"

#include <algorithm>
#include <memory>

#include <QRegularExpression>

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/Application.h"

namespace {

double Arredonda2(double valor)
{
    return ArredondaDecimais(2, valor);
}

// A null equals nothing, not even another null. Two values that both read as numbers are compared
// as numbers, so "01" matches 1; otherwise their trimmed texts are compared.
bool MesmoValor(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return false;
    bool numeroA = false;
    bool numeroB = false;
    const double x = a.toDouble(&numeroA);
    const double y = b.toDouble(&numeroB);
    if (numeroA && numeroB)
        return x == y;
    return a.toString().trimmed() == b.toString().trimmed();
}

// The invoice is in the national currency when its index is the system's national currency.
bool NotaEmMoedaNacional(double sequencialNota)
{
    auto q = NovaQuery();
    q->SQL().Add("SELECT CODIGO_INDICE FROM NORVA_MAT.NOTA_ENTRADA");
    q->SQL().Add(" WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsFloat(sequencialNota);
    q->Open();
    // An invoice that is not stored counts as foreign currency, which makes CalculaICMSItem round
    // to two decimals.
    if (q->IsEmpty())
        return false;
    return MesmoValor(q->FieldByName("CODIGO_INDICE")->Value(), BuscaConfiguracao("moeda_nacional"));
}

// Gives the two-digit form used inside an access key: month 3 becomes "03" and year 2024 becomes
// "24".
QString DoisDigitos(int valor)
{
    return QStringLiteral("%1").arg(valor % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

// Reads the stored items of the invoice once and keeps three things for ajusta: the sums over all
// items, the shares under each item number, and the number of the item with the largest total.
void ResiduoRateio::le(double sequencialNota)
{
    auto q = NovaQuery(
        { "SELECT SEQUENCIAL_ITEM_ENTRADA, DESCONTO_NOTA, DESPESAS_ACESSORIAS, VALOR_TOTAL",
            "  FROM NORVA_MAT.ITEM_ENTRADA", " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            " ORDER BY SEQUENCIAL_ITEM_ENTRADA" },
        { { "SEQUENCIAL_NOTA_ENTRADA", sequencialNota } });
    m_total = {};
    m_porItem.clear();
    m_maior.reset();
    std::optional<text::Decimal> maiorTotal;
    q->Open();
    const db::Field* sequencial = q->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"));
    const db::Field* desconto = q->FieldByName(QStringLiteral("DESCONTO_NOTA"));
    const db::Field* despesas = q->FieldByName(QStringLiteral("DESPESAS_ACESSORIAS"));
    const db::Field* total = q->FieldByName(QStringLiteral("VALOR_TOTAL"));
    for (; !q->Eof(); q->Next()) {
        // As SUM does, a null share adds nothing; as MAX does, a null total is no candidate.
        Partes item;
        if (!desconto->IsNull())
            item.desconto = desconto->AsDecimal();
        if (!despesas->IsNull())
            item.despesas = despesas->AsDecimal();
        const double chave = sequencial->AsFloat();
        // Creates a zeroed entry on first sight of the item number; ajusta later subtracts this
        // entry from the total to get the other items.
        Partes& doItem = m_porItem[chave];
        doItem.desconto += item.desconto;
        doItem.despesas += item.despesas;
        doItem.itens += 1;
        m_total.desconto += item.desconto;
        m_total.despesas += item.despesas;
        m_total.itens += 1;
        // The strict comparison keeps the first of equal totals in item order: with 50, 80 and 80
        // the second item is chosen. A stable choice matters because only this item takes the
        // rounding difference.
        if (!total->IsNull() && (!maiorTotal || total->AsDecimal() > *maiorTotal)) {
            maiorTotal = total->AsDecimal();
            m_maior = chave;
        }
    }
    m_nota = sequencialNota;
    // ajusta compares this version with the current one to decide whether the kept sums may still
    // be used.
    m_versao = db::Database::byName(QString::fromLatin1(kDataBase)).writeVersion();
    m_lida = true;
}

// Gives the rounding difference of the shares to the item with the largest stored total. A
// discount of 10.00 over three equal items yields 3.33 each; the others hold 6.66, the difference
// is 0.01, and the chosen item ends at 3.34. The difference can also be negative: 20.00 shared as
// three times 6.67 takes the chosen item down to 6.66.
void ResiduoRateio::ajusta(double& descontoItem, double& despesasItem, double descontoNota,
    double despesasNota, double sequencialNota, double sequencialItem)
{
    // Without a discount or expenses there is nothing to share, and no statement to run.
    if (descontoNota <= 0 && despesasNota <= 0)
        return;
    if (!m_lida || m_nota != sequencialNota
        || m_versao != db::Database::byName(QString::fromLatin1(kDataBase)).writeVersion())
        le(sequencialNota);
    // The other items of the invoice, as stored.
    Partes outros = m_total;
    // The item's stored share is taken out because the newly calculated one in descontoItem and
    // despesasItem replaces it; keeping both would count the item twice. An item not stored yet
    // has nothing to subtract.
    if (const auto it = m_porItem.find(sequencialItem); it != m_porItem.end()) {
        outros.desconto -= it->second.desconto;
        outros.despesas -= it->second.despesas;
        outros.itens -= it->second.itens;
    }
    // Without other items there are no stored shares to reconcile with, so the calculated values
    // stay as they are.
    if (outros.itens == 0)
        return;
    // The differences in exact decimals, as the database computes them.
    const auto exato = [](double v) { return text::Decimal::fromDouble(v); };
    const text::Decimal diferencaDesconto = exato(descontoNota) - (outros.desconto + exato(descontoItem));
    const text::Decimal diferencaDespesas = exato(despesasNota) - (outros.despesas + exato(despesasItem));
    // Items other than the largest leave unchanged, so the difference is not added more than once.
    // When no stored item has a total, m_maior is empty and matches no item.
    if ((diferencaDesconto.isZero() && diferencaDespesas.isZero()) || m_maior != sequencialItem)
        return;
    descontoItem += diferencaDesconto.toDouble();
    despesasItem += diferencaDespesas.toDouble();
}

// Works in two stages: it first sets the item's share of the invoice discount and expenses, then
// the base and the tax from them. aliquota, reducao, baseICMS and valorICMS are read as well as
// written, so the caller's values decide what is recalculated. The flags count as set only at
// exactly 1, except ignoraDesconto and transferencia, where any value other than 0 has an effect.
void CalculaICMSItem(double& aliquota, double& reducao, double& baseICMS, double descontoNota,
    double valorItem, double totalProdutos, double despesasNota, double freteItem, double valorIPI,
    double tipoTributacao, double ajustaResiduo, double& descontoItem, double& despesasItem,
    double& valorICMS, double atualizaBase, double calculaValor, double sequencialNotaEntrada,
    double sequencialItemEntrada, double ignoraDesconto, double transferencia, double diferimento,
    double descontoProprio, double modoBase, double valorPauta, std::optional<double> codigoPaisEmpresa,
    ResiduoRateio* residuo)
{
    // The item's own discount is added on top, so both its weight in the sharing and its default
    // base use the higher amount.
    const double v = valorItem + descontoProprio;
    descontoItem = 0;
    despesasItem = 0;
    // An invoice without products has nothing to share out (and no division by its total).
    if (totalProdutos != 0) {
        // An item of 250 in products of 1000 weighs 25 percent, so an invoice discount of 10 gives
        // it 2.50.
        const double participacao = v * 100 / totalProdutos;
        if (descontoNota > 0)
            descontoItem = Arredonda2(participacao * descontoNota / 100);
        if (despesasNota > 0)
            despesasItem = Arredonda2(despesasNota * participacao / 100);
    }
    // A caller that goes through many items should pass one ResiduoRateio for all of them; the
    // local one starts empty and has to read the invoice anew on each call that needs it.
    if (ajustaResiduo == 1) {
        ResiduoRateio proprio;
        (residuo ? *residuo : proprio)
            .ajusta(descontoItem, despesasItem, descontoNota, despesasNota, sequencialNotaEntrada,
                sequencialItemEntrada);
    }

    // With v 200, IPI 10, expenses 5, freight 15 and discount 30 the gross base is 200; a
    // reduction of 10 percent takes off 20 and leaves 180. valorPauta replaces only v, and the
    // other parts are still added to it.
    const auto recalculaBase = [&](double percentualReducao) {
        const double valorBase = modoBase == 1 && valorPauta > 0 ? valorPauta : v;
        double bruto = valorBase + valorIPI + despesasItem + freteItem;
        if (ignoraDesconto == 0)
            bruto -= descontoItem;
        const double valorReducao = Arredonda2(bruto * percentualReducao / 100);
        baseICMS = Arredonda2(bruto - valorReducao);
    };

    // Three cases follow. Type 1, or a transfer value other than 0 and 1, gets the full
    // calculation. Another type with transfer 1 applies the rate to the base as passed in,
    // whatever calculaValor says. Another type without transfer carries no tax.
    if (tipoTributacao == 1 || transferencia != 0) {
        if (tipoTributacao == 1 || transferencia != 1) {
            // A base the caller already filled in is kept unless atualizaBase asks for a new one.
            if ((baseICMS == 0 || atualizaBase == 1) && v > 0)
                recalculaBase(reducao);
            // Leaves before the tax and its deferral, so valorICMS keeps the caller's value even
            // if the base has just changed.
            if (calculaValor != 1)
                return;
            // The configuration is consulted only when the caller did not supply the country.
            const double pais = codigoPaisEmpresa ? *codigoPaisEmpresa
                                                  : BuscaConfiguracao("codigo_pais_empresa").toDouble();
            if (pais != 5860) {
                valorICMS = Arredonda2(baseICMS * aliquota / 100);
            } else {
                // The tax is included in the price: take it out of the base.
                const int decimais = NotaEmMoedaNacional(sequencialNotaEntrada) ? 0 : 2;
                baseICMS = ArredondaDecimais(decimais, baseICMS);
                // With a base of 110 and a rate of 10 the tax is 110 / (110 / 10) = 10, and the
                // base then drops to 100. The test for a zero rate avoids dividing by zero.
                valorICMS = aliquota != 0
                    ? ArredondaDecimais(decimais, baseICMS / ((100 + aliquota) / aliquota))
                    : 0;
                // Has to follow the tax, which is computed from the base that still includes it.
                baseICMS = baseICMS - valorICMS;
            }
        } else {
            valorICMS = Arredonda2(baseICMS * aliquota / 100);
        }
        // diferimento is the percentage not charged: a tax of 50 with 20 becomes 40, and 100
        // leaves nothing.
        valorICMS = valorICMS * (1 - diferimento / 100);
    } else {
        // Both are references, so the caller sees its rate and reduction cleared too.
        aliquota = 0;
        reducao = 0;
        if (baseICMS == 0 || atualizaBase == 1)
            recalculaBase(0);
        if (calculaValor == 1)
            valorICMS = 0;
    }
}

// Returns an empty text when the key is accepted, otherwise the message to show. Length and check
// digit are tested first and end the check at once; the comparisons with the typed data then
// collect every divergence, so the user sees them together.
QString ValidaChaveAcesso(const QString& chave, int codigoEstado, const QString& cnpj,
    const QDateTime& dataEmissao, int modelo, int serie, int numero, const QString& segundoDocumento)
{
    const QString quebra = QStringLiteral("\r\n");
    if (chave.size() != 44)
        return QStringLiteral("Chave de Acesso deve possuir 44 dígitos") + quebra;
    // A key holding anything but digits is as invalid as one with a wrong check digit.
    const QString invalida = QStringLiteral("Chave de Acesso Inválida!") + quebra;
    if (SoNumeros(chave) != chave || chave.mid(43, 1) != CalculaModulo11(chave.left(43), 9, false))
        return invalida;
    // Without a document only the key itself is checked, and the other arguments are ignored.
    if (cnpj.isEmpty())
        return {};

    // Positions count from one: state 1-2, year 3-4, month 5-6, issuer 7-20, model 21-22, series
    // 23-25, number 26-34. The direct calls to mid count from zero, so mid(6, 14) is the issuer.
    // The digits-only test above ensures that toInt can read these parts.
    const auto numeroEm = [&](int posicao, int tamanho) { return chave.mid(posicao - 1, tamanho).toInt(); };
    const QDate data = dataEmissao.date();
    const QString emitente = chave.mid(6, 14);
    const int serieChave = numeroEm(23, 3);
    QString linhas;
    if (numeroEm(1, 2) != codigoEstado)
        linhas += QStringLiteral("   Estado inválido") + quebra;
    // An invalid issue date is reported as both a wrong month and a wrong year.
    if (!data.isValid() || chave.mid(4, 2) != DoisDigitos(data.month()))
        linhas += QStringLiteral("   Mês Inválido") + quebra;
    if (!data.isValid() || chave.mid(2, 2) != DoisDigitos(data.year()))
        linhas += QStringLiteral("   Ano Inválido") + quebra;
    // The issuer is compared only when the caller gives a second document to accept; series 890 to
    // 899 are issued by the tax authority under its own CNPJ.
    const bool emitidaPeloFisco = serieChave >= 890 && serieChave <= 899;
    if (emitente != CompletaZerosEsquerda(cnpj, 14) && !segundoDocumento.isEmpty()
        && emitente != CompletaZerosEsquerda(segundoDocumento, 14) && !emitidaPeloFisco)
        linhas += QStringLiteral("   CNPJ/CPF inválido") + quebra;
    if (numeroEm(21, 2) != modelo)
        linhas += QStringLiteral("   Modelo inválido") + quebra;
    if (serieChave != serie)
        linhas += QStringLiteral("   Série inválida") + quebra;
    if (numeroEm(26, 9) != numero)
        linhas += QStringLiteral("   Número inválido") + quebra;
    if (linhas.isEmpty())
        return {};
    return QStringLiteral("Divergencia entre Chave de Acesso e Informação Digitada na Nota: ") + quebra
        + linhas + QStringLiteral("Por Favor Corrija a Informação e Tente Novamente!");
}

// Approval is the mere existence of a row for the billing kind and the account number. conta takes
// no part in the search and appears only in the warning, which is shown only with avisa.
bool BoletoHomologado(
    const QString& conta, bool avisa, double idEspecieCobranca, double sequencialContaCorrente)
{
    auto q = NovaQuery();
    q->SQL().Add("SELECT 1 FROM NORVA_FIN.HOMOLOGACAO_BOLETO");
    q->SQL().Add(" WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA");
    q->SQL().Add("   AND SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE");
    q->ParamByName("ID_ESPECIE_COBRANCA")->SetAsFloat(idEspecieCobranca);
    q->ParamByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsFloat(sequencialContaCorrente);
    q->Open();
    if (!q->IsEmpty())
        return true;
    if (avisa)
        ui::application().MessageBox(
            QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta ") + conta
                + QStringLiteral(", espécie de cobrança ")
                + text::formatFloat(QStringLiteral("00000"), idEspecieCobranca)
                + QStringLiteral(
                    "  e não será possível a emissão do boleto, por favor, contacte o administrador do "
                    "sistema!"),
            QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
    return false;
}

// Takes the types as a quoted list such as 'A', 'B' and turns it into the parameters :TIPO1 and
// :TIPO2, so the list's text never becomes part of the statement.
void BuscaOperacaoSTDief(
    const QString& tiposNatureza, QVariant& resultado, double valorImposto, const QVariant& codigoNatureza)
{
    static const QRegularExpression lista("^\\s*'([A-Za-z0-9_]+)'\\s*(,\\s*'([A-Za-z0-9_]+)'\\s*)*$");
    static const QRegularExpression codigo("'([A-Za-z0-9_]+)'");
    // An empty list is refused here as well; it would leave an IN without members.
    if (!lista.match(tiposNatureza).hasMatch())
        throw core::ModuleError(QStringLiteral("Lista de tipos de natureza inválida: %1").arg(tiposNatureza));
    QStringList tipos;
    for (const QRegularExpressionMatch& m : codigo.globalMatch(tiposNatureza))
        tipos << m.captured(1);

    QStringList marcadores;
    for (qsizetype i = 0; i < tipos.size(); ++i)
        marcadores << QStringLiteral(":TIPO%1").arg(i + 1);
    auto q = NovaQuery();
    q->SQL().Add("SELECT OPERACAO_ST_DIEF, OPERACAO_ST_DIEF_SEM");
    q->SQL().Add("  FROM NORVA_MAT.NATUREZA_OPERACAO");
    q->SQL().Add(" WHERE TIPO_NATUREZA IN (" + marcadores.join(QStringLiteral(", ")) + ")");
    q->SQL().Add("   AND CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO");
    // The numbering has to match the markers built above, which also start at 1.
    for (qsizetype i = 0; i < tipos.size(); ++i)
        q->ParamByName(QStringLiteral("TIPO%1").arg(i + 1))->SetAsString(tipos[i]);
    q->ParamByName("CODIGO_NATUREZA_OPERACAO")->SetValue(codigoNatureza);
    q->Open();
    if (q->IsEmpty()) {
        resultado = QVariant();
        return;
    }
    // A tax of exactly zero selects the code for operations without tax.
    resultado = q->FieldByName(valorImposto == 0 ? "OPERACAO_ST_DIEF_SEM" : "OPERACAO_ST_DIEF")->Value();
}

// The decision is made by the database function; its integer is handed on unchanged.
int VerificaLiberacaoVencimento(const QString& numeroTitulo, const QString& usuarioLiberado,
    double codigoEmpresa, double codigoFornecedor, const QDateTime& dataVencimento)
{
    auto q = NovaQuery();
    q->SQL().Add(
        "SELECT NORVA_FIN.PKG_TITULO_PAGAR.LiberacaoVencimentoPagar(:codigo_empresa, :codigo_fornecedor,");
    q->SQL().Add("       :numero_titulo, :usuario_liberado, :data_vencimento) LIBERADO");
    q->SQL().Add("  FROM DUAL");
    q->ParamByName("codigo_empresa")->SetAsFloat(codigoEmpresa);
    q->ParamByName("codigo_fornecedor")->SetAsFloat(codigoFornecedor);
    q->ParamByName("numero_titulo")->SetAsString(numeroTitulo);
    q->ParamByName("usuario_liberado")->SetAsString(usuarioLiberado);
    q->ParamByName("data_vencimento")->SetAsDateTime(dataVencimento);
    q->Open();
    return q->Fields(0)->AsInteger();
}

// The last two digits act as a filter that saves the query: "060" is refused at once, while "061"
// goes on to the table, whose flag has the final word. A missing row or a null flag means false.
bool SituacaoTributariaMonofasica(const QString& codigoSituacaoTributaria)
{
    static const int finais[] = { 2, 15, 53, 61 };
    if (codigoSituacaoTributaria.size() < 3)
        return false;
    const int final = codigoSituacaoTributaria.right(2).toInt();
    if (std::find(std::begin(finais), std::end(finais), final) == std::end(finais))
        return false;
    auto q = NovaQuery();
    q->SQL().Add("SELECT NVL(TRIBUTACAO_MONOFASICA, 0) TRIBUTACAO_MONOFASICA");
    q->SQL().Add("  FROM NORVA_FIS.SITUACAO_TRIBUTARIA");
    q->SQL().Add(" WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA");
    q->ParamByName("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(codigoSituacaoTributaria);
    q->Open();
    return !q->IsEmpty() && q->FieldByName("TRIBUTACAO_MONOFASICA")->AsFloat() == 1;
}

// Passes on the result of the database function, with 0 standing for no row.
int ProdutoTributacaoMonofasica(const QString& tipo, double sequencialProduto)
{
    auto q = NovaQuery();
    q->SQL().Add(
        "SELECT NORVA_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL.PRODUTO_TRIBUTACAO_MONOFASICA(:SEQUENCIAL_PRODUTO, "
        ":TIPO)");
    q->SQL().Add("       MONOFASICA");
    q->SQL().Add("  FROM DUAL");
    q->ParamByName("SEQUENCIAL_PRODUTO")->SetAsFloat(sequencialProduto);
    q->ParamByName("TIPO")->SetAsString(tipo);
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
}

// The unit comes from the product's fiscal classification. The join drops a product without one,
// so it gives an empty text just like an unknown product.
QString RetornaUnidadeTributavel(double sequencialProduto)
{
    auto q = NovaQuery();
    q->SQL().Add("SELECT CF.UNIDADE_TRIBUTAVEL");
    q->SQL().Add("  FROM NORVA_VEN.PRODUTO P, NORVA_FIS.CLASSIFICACAO_FISCAL CF");
    q->SQL().Add(" WHERE CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL");
    q->SQL().Add("   AND P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO");
    q->ParamByName("SEQUENCIAL_PRODUTO")->SetAsFloat(sequencialProduto);
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

void BuscaAdRemCombustivel(
    double& aliquotaAdRem, double& indiceMistura, const QDateTime& dataEntrada, const QString& codigoMaterial)
{
    // Cleared first so that a material without a rate in force returns zeros and not the caller's
    // old values.
    aliquotaAdRem = 0;
    indiceMistura = 0;
    auto q = NovaQuery();
    q->SQL().Add("SELECT C.ADREM_ICMS, P.INDICE_MISTURA");
    q->SQL().Add("  FROM NORVA_VEN.PRODUTO P, NORVA_MAT.MATERIAL M, NORVA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC C");
    q->SQL().Add(" WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL");
    // Restricts the match to products kept in the material's own unit of measure.
    q->SQL().Add("   AND P.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA");
    q->SQL().Add("   AND C.CODIGO_PRODUTO_ANP = P.CODIGO_PRODUTO_ANP");
    q->SQL().Add("   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL");
    // A null limit leaves that side of the period open. Truncating drops the time of day, so an
    // entry at 15:00 on the last day still falls within the period.
    q->SQL().Add("   AND (C.INICIO_VIGENCIA IS NULL OR TRUNC(:DATA_ENTRADA) >= TRUNC(C.INICIO_VIGENCIA))");
    q->SQL().Add("   AND (C.FIM_VIGENCIA IS NULL OR TRUNC(:DATA_ENTRADA) <= TRUNC(C.FIM_VIGENCIA))");
    q->ParamByName("CODIGO_MATERIAL")->SetAsString(codigoMaterial);
    q->ParamByName("DATA_ENTRADA")->SetAsDateTime(dataEntrada);
    q->Open();
    if (q->IsEmpty())
        return;
    aliquotaAdRem = q->FieldByName("ADREM_ICMS")->AsFloat();
    indiceMistura = q->FieldByName("INDICE_MISTURA")->AsFloat();
}

// Goes from the client to its state and from the state to the region. regiao stays empty when the
// client, its state or the state's row is not found.
void RetornaRegiaoUFCliente(QString& regiao, double codigoCliente)
{
    regiao.clear();
    auto cliente = NovaQuery();
    cliente->SQL().Add("SELECT UF FROM NORVA_FIN.CLIENTE");
    cliente->SQL().Add(" WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE");
    cliente->ParamByName("CODIGO_CLIENTE")->SetAsFloat(codigoCliente);
    cliente->Open();
    const QString uf = cliente->IsEmpty() ? QString() : cliente->FieldByName("UF")->AsString().trimmed();
    if (uf.isEmpty())
        return;
    auto estado = NovaQuery();
    estado->SQL().Add("SELECT CODIGO_REGIAO_UF FROM NORVA_MAT.ESTADO");
    estado->SQL().Add(" WHERE UF = :UF");
    estado->ParamByName("UF")->SetAsString(uf);
    estado->Open();
    if (!estado->IsEmpty())
        regiao = estado->FieldByName("CODIGO_REGIAO_UF")->AsString();
}
