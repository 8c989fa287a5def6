/*
 * Builds the SQL and the bound values that find commission and freight settlements for an invoice,
 * and checks a number typed by hand. For each kind, the look-up and the check append the same
 * condition list and take their values from the same map, which keeps their answers in agreement.
 * The look-up filters by supplier in SQL; the check drops that filter and compares the supplier
 * row by row, so it can tell a wrong supplier from a settlement that does not qualify. The message
 * functions turn that result into text for the user.
 */
#include "purchase/invoices/rules/LiquidacoesNota.h"

#include <QDateTime>
#include <QStringList>

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"

namespace liquidacao_nota {

namespace {

// The configuration columns of the start of each settlement process.
constexpr QLatin1StringView kParametroAgente { "inicio_fechamento_comissao" };
// Each kind of settlement has its own start parameter; the entity one serves both "CG" and "FG".
constexpr QLatin1StringView kParametroEntidade { "ini_fechamento_comissao_compra" };

// What makes an agent settlement qualify, shared by the look-up and the check.
QStringList condicoesAgente()
{
    // The lines begin with AND and use the alias C, so they must follow a WHERE in a query that
    // names the account table C. The invoice's own number is left out of the NOT EXISTS, so a
    // settlement already linked to this invoice still qualifies when it is opened again. A null
    // start date makes the comparison unknown in SQL and no row passes.
    return { QStringLiteral("   AND C.DATA_CRIACAO >= :inicio_fechamento"),
        QStringLiteral("   AND C.ID_HISTORICO_CALCULO_COMISSAO IS NOT NULL"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_ENTRADA N"),
        QStringLiteral("                    WHERE N.ID_CONTA_CORRENTE_AGENTE = C.ID_CONTA_CORRENTE_AGENTE"),
        QStringLiteral("                      AND N.SEQUENCIAL_NOTA_ENTRADA <> :sequencial_nota_entrada)") };
}

// What makes an entity settlement qualify, shared by the look-up and the check.
QStringList condicoesEntidade()
{
    // Besides C, these lines need the alias S for the commission kind. Kinds that generate a
    // payable title, and settlements that already have one, are shut out. A settlement without
    // calculation history passes only with origin 'E'.
    return { QStringLiteral("   AND C.TIPO = :tipo"), QStringLiteral("   AND S.GERAR_TITULO = 0"),
        QStringLiteral("   AND C.SEQUENCIAL_TITULO_PAGAR IS NULL"),
        QStringLiteral("   AND C.DATA_CRIACAO >= :inicio_fechamento"),
        QStringLiteral("   AND (C.ID_HISTORICO_COMISSAO_ENTIDADE IS NOT NULL OR C.ORIGEM = 'E')"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_ENTRADA N"),
        QStringLiteral(
            "                    WHERE N.ID_CONTA_CORRENTE_ENTIDADE = C.ID_CONTA_CORRENTE_ENTIDADE"),
        QStringLiteral("                      AND N.SEQUENCIAL_NOTA_ENTRADA <> :sequencial_nota_entrada)") };
}

// The check of a typed id: the look-up's values but the supplier, which the rows name instead. None
// found, the header's supplier among them, or only others.
Resultado confere(const QStringList& sql, QVariantMap valores, const QVariant& id, const QVariant& fornecedor)
{
    auto q = NovaQuery();
    q->SQL().Assign(sql);
    // The check's SQL has no :codigo_fornecedor placeholder, so the value must leave the map
    // before the loop binds each entry by name. The map is a copy, so the caller's one is
    // unchanged.
    valores.remove(QStringLiteral("codigo_fornecedor"));
    valores.insert(QStringLiteral("id_conta_corrente"), id.toDouble());
    for (auto i = valores.cbegin(); i != valores.cend(); ++i)
        q->ParamByName(i.key())->SetValue(i.value());
    q->Open();
    if (q->IsEmpty())
        return Resultado::NaoEncontrada;
    // One entity may be registered as several suppliers, which gives one row for each. With rows
    // 12 and 40, supplier 40 is accepted at the second row, while supplier 7 runs through both and
    // ends as another supplier. A null code, from an entity without a supplier, never matches.
    for (q->First(); !q->Eof(); q->Next()) {
        const db::Field* codigo = q->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"));
        if (!codigo->IsNull() && codigo->AsFloat() == fornecedor.toDouble())
            return Resultado::Aceita;
    }
    return Resultado::OutroFornecedor;
}

} // namespace

QString tipoEntidade(bool comissaoCompra)
{
    return comissaoCompra ? QStringLiteral("CG") : QStringLiteral("FG");
}

QVariant inicioProcesso(const QString& parametro)
{
    const QVariant inicio = BuscaConfiguracao(parametro);
    // A parameter that is null or does not convert to a date gives a null that still has the
    // date-time type, so the bound parameter keeps its type.
    if (inicio.isNull() || !inicio.toDateTime().isValid())
        return QVariant(QMetaType(QMetaType::QDateTime));
    // Midnight makes the whole first day count: with a start stored as 14:30, a settlement created
    // at 09:00 that day still qualifies.
    return QDateTime(inicio.toDateTime().date(), QTime(0, 0));
}

QString sqlPesquisaAgente()
{
    // The quoted aliases are the column titles, and the settlement's id must stay in fourth place
    // because callers take it by position.
    QStringList sql { QStringLiteral("SELECT /*PRG #1753*/ R.CODIGO_REPRESENTANTE \"Código Representante\", "
                                     "R.NOME_FANTASIA \"Nome Fantasia\","),
        QStringLiteral("       C.VALOR \"Valor\", C.ID_CONTA_CORRENTE_AGENTE \"Código Fechamento Comissão\""),
        QStringLiteral(
            "  FROM NORVA_FIN.CONTA_CORRENTE_AGENTE C, NORVA_FIN.REPRESENTANTE R, NORVA_MAT.FORNECEDOR F"),
        QStringLiteral(" WHERE R.CODIGO_REPRESENTANTE = C.CODIGO_REPRESENTANTE"),
        QStringLiteral("   AND F.ID_ENTIDADE = R.ID_ENTIDADE"),
        QStringLiteral("   AND F.CODIGO_FORNECEDOR = :codigo_fornecedor") };
    // The shared conditions come last, after the WHERE, since each starts with AND.
    sql << condicoesAgente();
    return sql.join(QLatin1Char('\n'));
}

QVariantMap valoresPesquisaAgente(const QVariant& fornecedor, double sequencialNota)
{
    // The keys must equal the placeholder names in the SQL without the colon; a renamed
    // placeholder has to change here too, for the look-up and for the check.
    return { { QStringLiteral("codigo_fornecedor"), fornecedor.toDouble() },
        { QStringLiteral("sequencial_nota_entrada"), sequencialNota },
        { QStringLiteral("inicio_fechamento"), inicioProcesso(QString(kParametroAgente)) } };
}

Resultado validaAgente(const QVariant& id, const QVariant& fornecedor, double sequencialNota)
{
    // The outer join keeps the settlement's row even when its representative has no supplier. The
    // user then hears that the supplier differs, not that the settlement was not found.
    const QStringList sql = QStringList { QStringLiteral("SELECT /*PRG #1753*/ F.CODIGO_FORNECEDOR"),
        QStringLiteral(
            "  FROM NORVA_FIN.CONTA_CORRENTE_AGENTE C, NORVA_FIN.REPRESENTANTE R, NORVA_MAT.FORNECEDOR F"),
        QStringLiteral(" WHERE R.CODIGO_REPRESENTANTE = C.CODIGO_REPRESENTANTE"),
        QStringLiteral("   AND F.ID_ENTIDADE(+) = R.ID_ENTIDADE"),
        QStringLiteral("   AND C.ID_CONTA_CORRENTE_AGENTE = :id_conta_corrente") }
        + condicoesAgente();
    return confere(sql, valoresPesquisaAgente(fornecedor, sequencialNota), id, fornecedor);
}

QString mensagemAgente(Resultado r)
{
    // An accepted settlement gives an empty text. The switch has no default, so a compiler can
    // warn when a new result is added without a message.
    switch (r) {
    case Resultado::OutroFornecedor:
        return QStringLiteral(
            "Fornecedor informado na nota diferente do representante informado no fechamento da comissão!");
    case Resultado::NaoEncontrada:
        return QStringLiteral("Comissão de Fechamento inválida ou não foi fechada a comissão!");
    case Resultado::Aceita:
        break;
    }
    return {};
}

QString sqlPesquisaEntidade()
{
    // The inner join on the supplier limits the list to settlements of the invoice's supplier. The
    // commission kind S shows no column but is needed by the shared conditions.
    QStringList sql { QStringLiteral("SELECT /*PRG #1753*/ E.CODIGO_ENTIDADE \"Código Entidade\", "
                                     "E.FANTASIA \"Nome Fantasia\","),
        QStringLiteral(
            "       C.VALOR \"Valor\", C.ID_CONTA_CORRENTE_ENTIDADE \"Código Fechamento Comissão\""),
        QStringLiteral("  FROM NORVA_VEN.CONTA_CORRENTE_ENTIDADE C, NORVA_VEN.ENTIDADE E, "
                       "NORVA_FIN.ESPECIE_COMISSAO S, NORVA_MAT.FORNECEDOR F"),
        QStringLiteral(" WHERE E.ID_ENTIDADE = C.ID_ENTIDADE"),
        QStringLiteral("   AND S.SEQUENCIAL_ESPECIE_COMISSAO = C.SEQUENCIAL_ESPECIE_COMISSAO"),
        QStringLiteral("   AND F.ID_ENTIDADE = C.ID_ENTIDADE"),
        QStringLiteral("   AND F.CODIGO_FORNECEDOR = :codigo_fornecedor") };
    sql << condicoesEntidade();
    return sql.join(QLatin1Char('\n'));
}

QVariantMap valoresPesquisaEntidade(const QString& tipo, const QVariant& fornecedor, double sequencialNota)
{
    // The type is bound to C.TIPO and must be "CG" or "FG", as tipoEntidade returns it; another
    // text finds nothing.
    return { { QStringLiteral("tipo"), tipo }, { QStringLiteral("codigo_fornecedor"), fornecedor.toDouble() },
        { QStringLiteral("sequencial_nota_entrada"), sequencialNota },
        { QStringLiteral("inicio_fechamento"), inicioProcesso(QString(kParametroEntidade)) } };
}

Resultado validaEntidade(
    const QVariant& id, const QString& tipo, const QVariant& fornecedor, double sequencialNota)
{
    // The kind S must be joined here as well, because condicoesEntidade tests S.GERAR_TITULO. The
    // entity table itself is not needed, as the account row carries ID_ENTIDADE for the supplier
    // join.
    const QStringList sql = QStringList { QStringLiteral("SELECT /*PRG #1753*/ F.CODIGO_FORNECEDOR"),
        QStringLiteral("  FROM NORVA_VEN.CONTA_CORRENTE_ENTIDADE C, NORVA_FIN.ESPECIE_COMISSAO S, "
                       "NORVA_MAT.FORNECEDOR F"),
        QStringLiteral(" WHERE S.SEQUENCIAL_ESPECIE_COMISSAO = C.SEQUENCIAL_ESPECIE_COMISSAO"),
        QStringLiteral("   AND F.ID_ENTIDADE(+) = C.ID_ENTIDADE"),
        QStringLiteral("   AND C.ID_CONTA_CORRENTE_ENTIDADE = :id_conta_corrente") }
        + condicoesEntidade();
    return confere(sql, valoresPesquisaEntidade(tipo, fornecedor, sequencialNota), id, fornecedor);
}

QString mensagemEntidade(Resultado r, const QString& tipo)
{
    switch (r) {
    case Resultado::OutroFornecedor:
        return QStringLiteral(
            "Fornecedor informado na nota diferente da entidade informada no fechamento da comissão!");
    case Resultado::NaoEncontrada: {
        // Only "CG" gets the wording for commission; any other type gets the one for freight. The
        // text lists several possible causes because the query only tells that no row passed, not
        // which condition failed.
        const bool comissao = tipo == QLatin1String("CG");
        return QStringLiteral("Código de Fechamento não Localizado!\rVerifique se ")
            + (comissao ? QStringLiteral("a Comissão Compra foi fechada ou ")
                        : QStringLiteral("o Frete Compra foi fechado ou "))
            + QStringLiteral("\rSe este fechamento já foi relacionado a um outra Nota Entrada ou "
                             "\rSe está setado a Data de Início do Processo de Fechamento de ")
            + (comissao ? QStringLiteral("Comissão de Compra") : QStringLiteral("Frete Compra"))
            + QStringLiteral(" no Config do Sistema ou \rSe a Espécie de Comissão de Fechamento está "
                             "configurada para gerar título a pagar!");
    }
    case Resultado::Aceita:
        break;
    }
    return {};
}

} // namespace liquidacao_nota
