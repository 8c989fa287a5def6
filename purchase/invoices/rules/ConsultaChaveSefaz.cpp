/*
 * Holds the pure steps around a query for an access key: check the key, build the date window and
 * the filter, then reduce the returned list to one result and its message. Nothing here calls the
 * service or keeps state; the caller runs chaveValida first and passes the list to interpreta.
 */
#include "purchase/invoices/rules/ConsultaChaveSefaz.h"

#include <QRegularExpression>

bool ConsultaChaveSefaz::chaveValida(const QString& chave)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{44}$"));
    return digitos.match(chave).hasMatch();
}

QString ConsultaChaveSefaz::dataInicial(const QDate& entrada, const QDate& emissao)
{
    // With entry on 20 March and no emission date the window starts at 05/03. Without an entry
    // date the result is an empty text, even when the emission is known.
    const QDate inicio = entrada.isValid() && emissao.isValid() ? emissao : entrada.addDays(-15);
    return inicio.toString(QStringLiteral("dd/MM/yyyy"));
}

QString ConsultaChaveSefaz::dataFinal(const QDate& entrada)
{
    return entrada.toString(QStringLiteral("dd/MM/yyyy"));
}

QString ConsultaChaveSefaz::filtro(const QString& chave)
{
    // Quotes are doubled so that the key cannot end the literal early.
    QString literal = chave;
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral(" chave LIKE '") + literal + QLatin1Char('\'');
}

ConsultaChaveSefaz::Resposta ConsultaChaveSefaz::interpreta(const NFeStructArray& lista, const QString& chave)
{
    Resposta r;
    r.resultado = lista.empty() ? Resultado::Vazia : Resultado::OutrasChaves;
    const QString procurada = chave.trimmed();
    for (const NFeStruct& d : lista) {
        if (d.chave.trimmed() != procurada)
            continue;
        // No break here: a later match overwrites an earlier one. The situation stays empty when
        // no key matches.
        r.situacao = d.situacao.trimmed();
        r.resultado = r.situacao == QLatin1String("AUTORIZADA") ? Resultado::Autorizada : Resultado::Recusada;
    }
    return r;
}

QString ConsultaChaveSefaz::linhaResultado(const QString& situacao)
{
    if (situacao == QLatin1String("CANCELADA"))
        return QStringLiteral("Nota Cancelada na SEFAZ!");
    if (situacao == QLatin1String("DENEGADA"))
        return QStringLiteral("Nota Denegada na SEFAZ!");
    return QStringLiteral("Nota com situação ") + situacao + QStringLiteral(" na SEFAZ!");
}

QString ConsultaChaveSefaz::mensagemRecusa(const QString& situacao)
{
    return QStringLiteral("Não é permitido gravar essa Nota pois ela se encontra ") + situacao
        + QStringLiteral(" na SEFAZ! Por favor, verifique!");
}
