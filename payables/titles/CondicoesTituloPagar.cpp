/*
 * Turns a list filter into the names of the SQL blocks to switch on, and a search into its block,
 * bound value and operator. One table of search fields drives the search side: a field's position
 * picks its caption, block suffix, parameter and conversion. The same test of a usable search
 * guards both the block and the value, so neither comes without the other. The only state kept is
 * two lists built on first use.
 */
#include "payables/titles/CondicoesTituloPagar.h"

#include "platform/text/Format.h"

namespace titulos {

namespace {

// The three pattern operators, which become LIKE and keep the value as text whatever the field's
// type.
bool padrao(const QString& operador)
{
    return operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado")
        || operador == QLatin1String("Finalizado");
}

enum class Tipo { Texto, Numero, Data };

struct CampoBusca {
    const char* legenda;
    const char* parametro;
    Tipo tipo;
};

// The order is a contract: position 4 is both field 4 of a search and block CRITERIO-04, so moving
// a row changes the block it switches on.
const CampoBusca campos[] = {
    { "Numero_Titulo", "NUMERO_TITULO", Tipo::Texto },
    { "Sequencial_Titulo_Pagar", "CHAVE", Tipo::Numero },
    { "Codigo_Especie", "CODIGO_ESPECIE", Tipo::Texto },
    { "Numero_Titulo_Banco", "NUMERO_TITULO_BANCO", Tipo::Texto },
    { "Favorecido", "FAVORECIDO", Tipo::Texto },
    { "Nome_Fantasia_Fornecedor", "NOME_FANTASIA", Tipo::Texto },
    { "Data_Emissao", "DATA_EMISSAO", Tipo::Data },
    { "Data_Vencimento", "DATA_VENCIMENTO", Tipo::Data },
    { "Data_Baixa", "DATA_BAIXA", Tipo::Data },
    { "Valor", "VALOR", Tipo::Numero },
    { "Código Fornecedor", "CODIGO_FORNECEDOR", Tipo::Texto },
    { "No. Ordem Venda", "NUMERO_ORDEM_VENDA", Tipo::Texto },
    { "No. Referência Frigorifico", "NUMERO_REFERENCIA_FRIGORIFICO", Tipo::Texto },
    { "No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", Tipo::Texto },
};
constexpr int kCampos = int(std::size(campos));

// The range test also keeps campos[busca.campo] in valorBusca inside the table; a text of blanks
// alone counts as no search.
bool temBusca(const BuscaTitulo& busca)
{
    return busca.campo >= 0 && busca.campo < kCampos && !busca.texto.trimmed().isEmpty();
}

} // namespace

const QStringList& blocosTituloPagar()
{
    static const QStringList blocos = [] {
        QStringList b = { "CRITERIO-A", "CRITERIO-B", "CRITERIO-C", "CRITERIO-D", "CRITERIO-E", "CRITERIO-F",
            "CRITERIO-U", "CRITERIO-U2", "CRITERIO-R" };
        for (int i = 0; i < kCampos; ++i)
            b << QStringLiteral("CRITERIO-%1").arg(i, 2, 10, QLatin1Char('0'));
        return b;
    }();
    return blocos;
}

const QStringList& camposBuscaTitulo()
{
    static const QStringList legendas = [] {
        QStringList l;
        for (const CampoBusca& c : campos)
            l << QString::fromUtf8(c.legenda);
        return l;
    }();
    return legendas;
}

QStringList blocosLigados(const FiltroTitulo& filtro)
{
    QStringList ligados;
    if (filtro.restringeUsuario)
        ligados << QStringLiteral("CRITERIO-U");
    ligados << QStringLiteral("CRITERIO-U2");
    if (filtro.empresa != 0)
        ligados << QStringLiteral("CRITERIO-E");
    if (filtro.retornoPagfor == 1)
        ligados << QStringLiteral("CRITERIO-R");
    // A key leaves the status switches unread: the block of search field 1 finds the title, while
    // the user, company and R blocks still apply.
    if (filtro.chave != 0) {
        ligados << QStringLiteral("CRITERIO-01");
    } else {
        const QString chave = filtro.aberto + filtro.liquidado + filtro.vencido;
        // The three switches are read as one word: "S", "N", "N" gives "SNN" and blocks A and B.
        // "SSS" and "NNN" have no row here, so they add no status block.
        static const std::pair<const char*, QStringList> status[] = {
            { "SNN", { "CRITERIO-A", "CRITERIO-B" } },
            { "SSN", { "CRITERIO-F" } },
            { "SNS", { "CRITERIO-A" } },
            { "NSN", { "CRITERIO-D" } },
            { "NSS", { "CRITERIO-C" } },
            { "NNS", { "CRITERIO-A", "CRITERIO-C" } },
        };
        for (const auto& [combinacao, blocos] : status) {
            if (chave == QLatin1String(combinacao))
                ligados << blocos;
        }
    }
    // With a key set and a search on field 1, the marker is already in the list.
    const QString marcador = marcadorBusca(filtro.busca);
    if (!marcador.isEmpty() && !ligados.contains(marcador))
        ligados << marcador;
    // In the order of the query's blocks, so that the same filter always gives the same text.
    QStringList ordenados;
    for (const QString& b : blocosTituloPagar()) {
        if (ligados.contains(b))
            ordenados << b;
    }
    return ordenados;
}

QString marcadorBusca(const BuscaTitulo& busca)
{
    if (!temBusca(busca))
        return {};
    return QStringLiteral("CRITERIO-%1").arg(busca.campo, 2, 10, QLatin1Char('0'));
}

std::optional<ValorBusca> valorBusca(const BuscaTitulo& busca)
{
    if (!temBusca(busca))
        return std::nullopt;
    const CampoBusca& campo = campos[busca.campo];
    // With Maiuscula, a typed " abc " becomes "ABC%" for Iniciado, "%ABC%" for Contendo and "ABC"
    // for "=".
    QString texto = busca.texto.trimmed();
    if (busca.caixa == CaixaBusca::Maiuscula)
        texto = texto.toUpper();
    else if (busca.caixa == CaixaBusca::Minuscula)
        texto = texto.toLower();
    if (busca.operador == QLatin1String("Contendo"))
        texto = QLatin1Char('%') + texto + QLatin1Char('%');
    else if (busca.operador == QLatin1String("Iniciado"))
        texto += QLatin1Char('%');
    else if (busca.operador == QLatin1String("Finalizado"))
        texto.prepend(QLatin1Char('%'));
    ValorBusca out { QString::fromLatin1(campo.parametro), texto };
    // A pattern has to stay text even on a date or number field, since "%12%" could not be
    // converted.
    if (padrao(busca.operador) || campo.tipo == Tipo::Texto)
        return out;
    // The date and number are read as the workstation's conversions read them; what they cannot
    // read stops the open with their message.
    if (campo.tipo == Tipo::Data)
        out.valor = text::strToDate(texto).startOfDay();
    else
        out.valor = text::strToFloat(texto);
    return out;
}

void AjustaOperadorCriterio(QStringList& linhas, const QString& marcador, const QString& operador)
{
    // The lines must still hold their plain "=": replace does not rescan what it inserts, but a
    // second call with "<=" would turn "<=" into "<<=".
    const QString novo = padrao(operador) ? QStringLiteral("LIKE") : operador;
    for (QString& linha : linhas) {
        if (linha.contains(marcador))
            linha.replace(QLatin1Char('='), novo);
    }
}

} // namespace titulos
