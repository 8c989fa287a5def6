/*
 * Holds the rules of an entry item: quantities in stock and taxable units, the choice and check of
 * its warehouse, and the spread of cost objects over its assets. The instance methods read the
 * item row and the note's header, with nulls taken as 0, and most lookups open a fresh query on
 * each call. Two methods write: CalculaQuantidadeEstoque sets a field of the item row, and
 * DistribuiObjetoCustoBens updates asset rows in the database. The warehouse checks show their own
 * error dialogs, so a caller only has to act on the result.
 */
#include "purchase/items/RegrasItemEntrada.h"

#include <QLocale>

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace {

// Gives the fewest digits that read back as the same double, so code 12 appears in a message as
// 12, without trailing zeros.
QString curto(double valor)
{
    return QString::number(valor, 'g', QLocale::FloatingPointShortest);
}

text::Decimal decimalDe(const db::Field* campo)
{
    return campo && !campo->IsNull() ? campo->AsDecimal() : text::Decimal();
}

} // namespace

RegrasItemEntrada::RegrasItemEntrada(db::Dataset& item, ContextoItemNota& nota)
    : m_item(item)
    , m_nota(nota)
{
}

// Null, a missing column and a real 0 can't be told apart in the result; ValidaNotaAlmoxarifado
// relies on this to read 0 as "no material yet".
double RegrasItemEntrada::numero(const QString& campo) const
{
    const db::Field* f = m_item.FindField(campo);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

text::Decimal RegrasItemEntrada::decimal(const QString& campo) const
{
    return decimalDe(m_item.FindField(campo));
}

double RegrasItemEntrada::cabecalho(const QString& campo) const
{
    const db::Field* f = m_nota.Cabecalho().FindField(campo);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// The rounding is done by the database's ROUND, at the price of one query per call. A negative
// casasDecimais rounds to the left of the point: 1234 with -2 gives 1200.
text::Decimal RegrasItemEntrada::Redonda(const text::Decimal& VR, int casasDecimais)
{
    auto q = NovaQuery({ "SELECT ROUND(:valor, :casas_decimais) VALOR FROM DUAL" },
        { { "valor", VR.toVariant() }, { "casas_decimais", casasDecimais } });
    q->Open();
    return decimalDe(q->Fields(0));
}

// A material may have several products; the lowest sequence wins. 0 means that there is none.
double RegrasItemEntrada::BuscaSequencialProduto(double codigoMaterial)
{
    auto q = NovaQuery({ "SELECT P.SEQUENCIAL_PRODUTO FROM NORVA_VEN.PRODUTO P",
                           " WHERE P.CODIGO_MATERIAL = :CODIGO_MATERIAL ORDER BY P.SEQUENCIAL_PRODUTO" },
        { { "CODIGO_MATERIAL", codigoMaterial } });
    q->Open();
    return q->IsEmpty() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsFloat();
}

// An unknown material gives an empty string, with no message.
QString RegrasItemEntrada::BuscaSituacaoMaterial(const QString& codigoMaterial)
{
    auto q = NovaQuery(
        { "SELECT M.SITUACAO FROM NORVA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL" },
        { { "CODIGO_MATERIAL", codigoMaterial } });
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

// Returns the warehouse's name, or an empty string after telling the person why it was refused.
// The join asks for a stock row of this material in that warehouse, so a warehouse of the right
// company is still refused when the material isn't kept there.
QString RegrasItemEntrada::ValidaAlmoxarifado(
    double CodigoAlmoxarifado, double CodigoEmpresa, double CodigoMaterial)
{
    auto q = NovaQuery(
        { "SELECT A.NOME, A.CODIGO_ALMOXARIFADO, E.ATIVO",
            "  FROM NORVA_MAT.V_ALMOXARIFADO A, NORVA_MAT.ESTOQUE E",
            " WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO",
            "   AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA", "   AND E.CODIGO_MATERIAL = :CODIGO_MATERIAL",
            "   AND A.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO" },
        { { "CODIGO_EMPRESA", CodigoEmpresa }, { "CODIGO_MATERIAL", CodigoMaterial },
            { "CODIGO_ALMOXARIFADO", CodigoAlmoxarifado } });
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(
            QStringLiteral("ATENÇÃO: O almoxarifado %1 não pertence a empresa %2, ou não pertence ao "
                           "material %3! Por favor, verifique! ")
                .arg(curto(CodigoAlmoxarifado), curto(CodigoEmpresa), curto(CodigoMaterial)),
            ui::mtError, ui::mbOK);
        return {};
    }
    // ATIVO comes from the stock row, so a warehouse can be switched off for one material and stay
    // open for others. Null counts as switched off.
    const db::Field* ativo = q->FieldByName(QStringLiteral("ATIVO"));
    if (ativo->IsNull() || ativo->AsFloat() == 0) {
        ui::MessageDlg(
            QStringLiteral("Operação não permitida! Almoxarifado %1 desativado para o Material %2! "
                           "Verifique o cadastro de Materiais!")
                .arg(curto(CodigoAlmoxarifado), curto(CodigoMaterial)),
            ui::mtError, ui::mbOK);
        return {};
    }
    return q->FieldByName(QStringLiteral("NOME"))->AsString();
}

// Only approved purchase lines count, and only those of orders delivered by this entry note.
bool RegrasItemEntrada::ExisteOrdemCompraMaterial(double codigoMaterial, double sequencialNotaEntrada)
{
    auto q = NovaQuery(
        { "SELECT COUNT(*) QUANTIDADE", "  FROM NORVA_MAT.V_ORDEM_COMPRA_ENTREGUE O, NORVA_MAT.ITEM_COMPRA I",
            " WHERE I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA",
            "   AND I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA", "   AND I.APROVADO = 1",
            "   AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL",
            "   AND O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
        { { "CODIGO_MATERIAL", codigoMaterial }, { "SEQUENCIAL_NOTA_ENTRADA", sequencialNotaEntrada } });
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsFloat() > 0;
}

// Tries three choices in turn: the material's own warehouse if it belongs to the company, then the
// lowest-numbered active one the company can use, then the material's own even though it isn't the
// company's. With own warehouse 7 of another company and active stock in 3 and 5 the result is 3;
// without that stock it is 7. Null comes back when the material is unknown or has no warehouse and
// no active stock was found.
QVariant RegrasItemEntrada::AlmoxarifadoPadrao(double codigoMaterial, double codigoEmpresa)
{
    auto proprio = NovaQuery(
        { "SELECT M.CODIGO_ALMOXARIFADO,", "       (SELECT COUNT(*) FROM NORVA_MAT.V_ALMOXARIFADO A",
            "         WHERE A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO",
            "           AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA) DA_EMPRESA",
            "  FROM NORVA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL" },
        { { "CODIGO_EMPRESA", codigoEmpresa }, { "CODIGO_MATERIAL", codigoMaterial } });
    proprio->Open();
    QVariant doMaterial;
    if (!proprio->IsEmpty()) {
        // Kept outside the block because it is also the last resort at the end.
        doMaterial = proprio->Fields(0)->Value();
        if (!doMaterial.isNull() && proprio->Fields(1)->AsFloat() > 0)
            return doMaterial;
    }
    auto ativo = NovaQuery({ "SELECT MIN(E.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO",
                               "  FROM NORVA_MAT.ESTOQUE E, NORVA_MAT.V_ALMOXARIFADO A",
                               " WHERE A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO",
                               "   AND E.CODIGO_MATERIAL = :CODIGO_MATERIAL", "   AND E.ATIVO = '1'",
                               "   AND (A.CODIGO_EMPRESA = :CODIGO_EMPRESA OR A.CODIGO_EMPRESA IS NULL)" },
        { { "CODIGO_MATERIAL", codigoMaterial }, { "CODIGO_EMPRESA", codigoEmpresa } });
    ativo->Open();
    // MIN without matching rows still returns one row holding null, so the null test is the one
    // that detects "none".
    if (!ativo->IsEmpty() && !ativo->Fields(0)->IsNull())
        return ativo->Fields(0)->Value();
    return doMaterial;
}

// An empty result means the database function gave no factor, which stays distinct from a factor
// of 0 for the caller.
std::optional<text::Decimal> RegrasItemEntrada::FatorConversaoCompra(
    double codigoMaterial, const QString& unidade)
{
    auto q = NovaQuery(
        { "SELECT NORVA_MAT.F_FATOR_CONVERSAO_COMPRA(:CODIGO_MATERIAL, :CODIGO_UNIDADE_MEDIDA) FATOR",
            "  FROM DUAL" },
        { { "CODIGO_MATERIAL", codigoMaterial }, { "CODIGO_UNIDADE_MEDIDA", unidade } });
    q->Open();
    if (q->IsEmpty() || q->Fields(0)->IsNull())
        return std::nullopt;
    return q->Fields(0)->AsDecimal();
}

// Converts only the pairs listed: 2500 KG become 2.5 TON, 2 KG become 2000 G, and MC passes to KG
// one to one. A quantity of 0 or less gives the default Decimal in those pairs, but equal or
// unlisted units return it unchanged, so -5 KG stays -5 when the taxable unit is KG. Only the
// item's unit is upper-cased; the taxable unit must arrive in capitals to match.
text::Decimal RegrasItemEntrada::QuantidadeNaUnidadeTributavel(
    const QString& unidadeItem, const QString& unidadeTributavel, const text::Decimal& quantidade)
{
    const QString u = unidadeItem.toUpper();
    const QString& t = unidadeTributavel;
    const bool positiva = quantidade.sign() > 0;
    if (u == t)
        return quantidade;
    if (t == QLatin1String("TON") && u == QLatin1String("KG"))
        return positiva ? quantidade.dividedBy(text::Decimal(1000), 10) : text::Decimal();
    if (t == QLatin1String("G") && u == QLatin1String("KG"))
        return positiva ? quantidade * text::Decimal(1000) : text::Decimal();
    if (t == QLatin1String("KG") && u == QLatin1String("MC"))
        return positiva ? quantidade : text::Decimal();
    return quantidade;
}

// Goes from material to product to taxable unit, then converts QUANTIDADE_UND.
// CalculaQuantidadeEstoque writes that column, so it has to run first when the quantity or unit
// has changed.
text::Decimal RegrasItemEntrada::QuantidadeUnidadeTributavel(double codigoMaterial) const
{
    const db::Field* unidade = m_item.FindField(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    return QuantidadeNaUnidadeTributavel(unidade ? unidade->AsString() : QString(),
        RetornaUnidadeTributavel(BuscaSequencialProduto(codigoMaterial)),
        decimal(QStringLiteral("QUANTIDADE_UND")));
}

// Multiplies the quantity by the purchase factor: 10 with a factor of 12 stores 120. Without a
// factor the default Decimal takes its place, overwriting the former stock quantity. The row isn't
// put into edit here, so the caller must have done it.
void RegrasItemEntrada::CalculaQuantidadeEstoque()
{
    const db::Field* unidade = m_item.FindField(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    const std::optional<text::Decimal> fator = FatorConversaoCompra(
        numero(QStringLiteral("CODIGO_MATERIAL")), unidade ? unidade->AsString() : QString());
    m_item.FieldByName(QStringLiteral("QUANTIDADE_UND"))
        ->SetAsDecimal(decimal(QStringLiteral("QUANTIDADE_CONVERSAO")) * fator.value_or(text::Decimal()));
}

// Compares the item's warehouse with the one on the receipt, and lets the item through when it has
// no material or no receipt row is found. The two parameters serve only the message; the
// comparison reads CODIGO_ALMOXARIFADO from the item row, which must therefore already hold the
// new code.
bool RegrasItemEntrada::ValidaNotaAlmoxarifado(
    const QString& codigoAlmoxarifado, const QString& nomeAlmoxarifado)
{
    const double material = numero(QStringLiteral("CODIGO_MATERIAL"));
    if (material == 0)
        return true;
    db::Dataset& nota = m_nota.Cabecalho();
    // Only the receipt row of the item's own material decides.
    auto q = NovaQuery(
        { "SELECT R.CODIGO_ALMOXARIFADO ALMOXARIFADO_RECEPCAO, A.NOME NOME_ALMOXARIFADO, I.CODIGO_MATERIAL,",
            "       N.NOTA_ENTRADA, N.SERIE, N.DATA_EMISSAO",
            "  FROM NORVA_VEN.ITEM_RECEPCAO_PRODUTO R, NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.ITEM_ENTRADA I,",
            "       NORVA_MAT.ALMOXARIFADO A", " WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA",
            "   AND R.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO",
            "   AND A.CODIGO_ALMOXARIFADO = R.CODIGO_ALMOXARIFADO",
            "   AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA", "   AND N.NOTA_ENTRADA = :NOTA_ENTRADA",
            "   AND N.SERIE = :SERIE", "   AND N.CODIGO_FORNECEDOR = :ENTIDADE",
            "   AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL" },
        { { "CODIGO_EMPRESA", cabecalho(QStringLiteral("CODIGO_EMPRESA")) },
            { "NOTA_ENTRADA", cabecalho(QStringLiteral("NOTA_ENTRADA")) },
            { "SERIE", nota.FieldByName(QStringLiteral("SERIE"))->AsString() },
            { "ENTIDADE", cabecalho(QStringLiteral("CODIGO_FORNECEDOR")) },
            { "CODIGO_MATERIAL", material } });
    q->Open();
    if (q->IsEmpty())
        return true;
    const double recepcao = q->FieldByName(QStringLiteral("ALMOXARIFADO_RECEPCAO"))->AsFloat();
    if (numero(QStringLiteral("CODIGO_ALMOXARIFADO")) == recepcao)
        return true;
    ui::MessageDlg(
        QStringLiteral("O Almoxarifado: %1 - %2 está Divergente do Almoxarifado %3 - %4 Informado nos "
                       "Itens da Nota: %5 Série: %6 Emitida Dia: %7 Por Favor, Verifique o Almoxarifado!")
            .arg(codigoAlmoxarifado, nomeAlmoxarifado, curto(recepcao),
                q->FieldByName(QStringLiteral("NOME_ALMOXARIFADO"))->AsString(),
                q->FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString(),
                q->FieldByName(QStringLiteral("SERIE"))->AsString(),
                q->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsString()),
        ui::mtError, ui::mbOK);
    return false;
}

// Adds up the quantities of the item's asset locations; NVL turns the null sum of an item without
// locations into 0.
text::Decimal RegrasItemEntrada::QuantidadeLocalizacaoBens() const
{
    auto q = NovaQuery({ "SELECT NVL(SUM(L.QUANTIDADE), 0) QUANTIDADE FROM NORVA_FIS.LOCALIZACAO_BEM L",
                           " WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA" },
        { { "SEQUENCIAL_ITEM_ENTRADA", numero(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")) } });
    q->Open();
    return q->IsEmpty() ? text::Decimal() : decimalDe(q->Fields(0));
}

// Walks locations and assets side by side, both in id order, giving each location's cost object to
// the next assets in line. With locations of 2 for A and 3 for B and four assets, the assets get
// A, A, B, B and the result is 4. Assets beyond the summed quantities keep the cost object they
// had.
int RegrasItemEntrada::DistribuiObjetoCustoBens()
{
    const double item = numero(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"));
    auto locais = NovaQuery(
        { "SELECT L.CODIGO_OBJETO_CUSTO, L.QUANTIDADE FROM NORVA_FIS.LOCALIZACAO_BEM L",
            " WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA", " ORDER BY L.ID_LOCALIZACAO_BEM" },
        { { "SEQUENCIAL_ITEM_ENTRADA", item } });
    auto bens
        = NovaQuery({ "SELECT B.ID_BEM FROM NORVA_FIS.BEM B",
                        " WHERE B.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA ORDER BY B.ID_BEM" },
            { { "SEQUENCIAL_ITEM_ENTRADA", item } });
    locais->Open();
    bens->Open();
    db::Transaction transacao(locais->database());
    int atualizados = 0;
    for (; !locais->Eof() && !bens->Eof(); locais->Next()) {
        // Taken as a raw value so that a location without a cost object writes null to its assets
        // instead of 0.
        const QVariant objeto = locais->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value();
        // A row's whole quantity; a row of 0 or less never reaches it and takes every asset left.
        const qint64 quantidade = decimalDe(locais->FieldByName(QStringLiteral("QUANTIDADE"))).toInt64();
        const bool todos = quantidade <= 0;
        // The asset cursor is never rewound: the next location goes on where this one stopped, so
        // no asset is updated twice.
        for (qint64 dado = 0; (todos || dado < quantidade) && !bens->Eof(); ++dado, bens->Next()) {
            auto update = NovaQuery({ "UPDATE NORVA_FIS.BEM SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO "
                                      "WHERE ID_BEM = :ID_BEM" },
                { { "CODIGO_OBJETO_CUSTO", objeto },
                    { "ID_BEM", bens->FieldByName(QStringLiteral("ID_BEM"))->Value() } });
            update->ExecSQL();
            ++atualizados;
        }
    }
    // Reached only after the last update, so the whole spread is confirmed at once.
    transacao.commit();
    return atualizados;
}
