/*
 * Creates, updates and checks the fixed assets that an invoice item gives rise to, together with
 * their CIAP installments. The item's dataset supplies the values, the invoice header fills in
 * what the item lacks, and stored packages in the database do most of the writing. GerarBem
 * replaces the item's assets in one transaction, while atualizaDadosBemPatrimonio changes existing
 * ones in place. The installments are generated by one call and checked by another, which reads
 * them back from the table. The checks report through a message, and an empty one means there is
 * nothing to object to.
 */
#include "purchase/items/BensItemEntrada.h"

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

namespace {

// Starts with a line break because it is appended to another sentence. The message about the
// totals has its own closing words and does not use it.
constexpr QStringView kVerifiqueAbaCiap = u"\r\nPor favor, verifique na aba CIAP dentro da aba Patrimônio!";

// A missing field and a null one both give the default Decimal, so callers can calculate without
// testing first but cannot tell "not filled in" from zero.
text::Decimal decimalDe(const db::Field* campo)
{
    return campo && !campo->IsNull() ? campo->AsDecimal() : text::Decimal();
}

// For messages only; the comparisons are made on the unformatted values.
QString duasCasas(const text::Decimal& valor)
{
    return valor.format(QStringLiteral("#,##0.00"));
}

// The asset package's parameters of the inclusion, in the package's order: the item column each
// one takes (or a value given by the routine) and whether the package reads it as text.
struct ParametroInclusao {
    const char* nome;
    // Null when the routine supplies the value itself.
    const char* coluna;
    // Besides the parameter type, this picks the routine's value when there is no column: text
    // takes the asset code, a number takes the invoice key.
    bool texto;
};

// Names do not always match across a row: QUANTIDADE is fed from QUANTIDADE_UND, and VALOR_TOTAL
// from the unit value VALOR_UNITARIO_ITEM. A row added without a column must be one of the two
// values incluiBens knows how to supply.
constexpr ParametroInclusao kInclusaoBem[] = { { "SEQUENCIAL_NOTA_ENTRADA", nullptr, false },
    { "QUANTIDADE", "QUANTIDADE_UND", false },
    { "SEQUENCIAL_ITEM_ENTRADA", "SEQUENCIAL_ITEM_ENTRADA", false },
    { "DESCRICAO_BEM", "DESCRICAO_BEM", true }, { "COMPLEMENTO_BEM", "COMPLEMENTO_BEM", true },
    { "ID_CATEGORIA_BEM", "ID_CATEGORIA_BEM", false }, { "ID_MARCA_BEM", "ID_MARCA_BEM", false },
    { "ID_MODELO_BEM", "ID_MODELO_BEM", false }, { "VALOR_TOTAL", "VALOR_UNITARIO_ITEM", false },
    { "VALOR_BASE_DEPRECIACAO_BEM", "VALOR_BASE_DEPRECIACAO_BEM", false },
    { "VIDA_UTIL_BEM", "VIDA_UTIL_BEM", false }, { "TAXA_DEPRECIACAO_BEM", "TAXA_DEPRECIACAO_BEM", false },
    { "VALOR_DEPRECIACAO_ACUMULADA", "VALOR_DEPRECIACAO_ACUMULADA", false },
    { "CODIGO_OBJETO_CUSTO_BEM", "CODIGO_OBJETO_CUSTO_BEM", true }, { "ID_LOCAL_BEM", "ID_LOCAL_BEM", true },
    { "RESPONSAVEL_BEM", "RESPONSAVEL_BEM", true }, { "ID_BEM", "ID_BEM", false },
    { "OBSERVACAO_LOCAL_BEM", "OBSERVACAO_LOCAL_BEM", true }, { "CODIGO_BEM_INICIAL", nullptr, true },
    { "VALOR_BASE_CIAP", "VALOR_BASE_CIAP_BEM", false }, { "CREDITA_PIS", "CREDITA_PIS", false },
    { "ALIQUOTA_PIS", "ALIQUOTA_PIS", false }, { "CREDITA_COFINS", "CREDITA_COFINS", false },
    { "ALIQUOTA_COFINS", "ALIQUOTA_COFINS", false }, { "ID_AGREGADO", "ID_AGREGADO", true },
    { "NUMERO_PARCELA_CIAP_BEM", "NUMERO_PARCELA_CIAP_BEM", false },
    { "VALOR_ORIGINAL_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM", false } };

// The asset columns an item change copies into its assets, with the item column of each.
constexpr std::pair<const char*, const char*> kAtualizacaoBem[] = { { "DESCRICAO", "DESCRICAO_BEM" },
    { "COMPLEMENTO", "COMPLEMENTO_BEM" }, { "ID_CATEGORIA", "ID_CATEGORIA_BEM" },
    { "ID_MARCA_BEM", "ID_MARCA_BEM" }, { "ID_MODELO_BEM", "ID_MODELO_BEM" },
    { "VALOR_AQUISICAO", "VALOR_UNITARIO_ITEM" }, { "VALOR_BASE_DEPRECIACAO", "VALOR_BASE_DEPRECIACAO_BEM" },
    { "VALOR_DEPRECIACAO_ACUMULADA", "VALOR_DEPRECIACAO_ACUMULADA" }, { "VIDA_UTIL", "VIDA_UTIL_BEM" },
    { "TAXA_DEPRECIACAO", "TAXA_DEPRECIACAO_BEM" }, { "CODIGO_OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO_BEM" },
    { "ID_LOCAL", "ID_LOCAL_BEM" }, { "RESPONSAVEL", "RESPONSAVEL_BEM" },
    { "OBSERVACAO_LOCAL", "OBSERVACAO_LOCAL_BEM" }, { "VALOR_BASE_CIAP", "VALOR_BASE_CIAP_BEM" },
    { "CREDITA_PIS", "CREDITA_PIS" }, { "ALIQUOTA_PIS", "ALIQUOTA_PIS" },
    { "CREDITA_COFINS", "CREDITA_COFINS" }, { "ALIQUOTA_COFINS", "ALIQUOTA_COFINS" },
    { "NUMERO_PARCELA_CIAP", "NUMERO_PARCELA_CIAP_BEM" },
    { "VALOR_ORIGINAL_CIAP", "VALOR_ORIGINAL_CIAP_BEM" } };

// Every parameter is declared as a Float input, so this suits calls that pass only keys and
// quantities. The inclusion, which mixes text and numbers, builds its own call.
void chamaPacote(const char* nome, const std::vector<std::pair<const char*, QVariant>>& parametros)
{
    db::StoredProc pacote(QString::fromLatin1(kDataBase));
    pacote.SetStoredProcName(QString::fromLatin1(nome));
    for (const auto& [parametro, valor] : parametros)
        pacote.AddParam(QString::fromLatin1(parametro), db::ParamDirection::Input, db::ParamType::Float)
            ->SetValue(valor);
    pacote.ExecProc();
}

} // namespace

// Both conditions are needed: control 1 and operation "A" or "T", in capitals. Otherwise GerarBem
// and VerificaParcelasCiap return at once with an empty text.
bool ControlePatrimonialItem::geraBens() const
{
    return controle == 1 && (operacao == QLatin1String("A") || operacao == QLatin1String("T"));
}

BensItemEntrada::BensItemEntrada(db::Dataset& item, ContextoItemNota& nota, ControlePatrimonialItem controle)
    : m_item(item)
    , m_nota(nota)
    , m_controle(std::move(controle))
{
}

// Takes the highest code in the whole register, whatever the company: with 4120 as the highest,
// the next is 4121, and an empty register gives 1. The number is not reserved, so a caller that
// means to use it must hold the table lock, as GerarBem does.
double BensItemEntrada::ProximoCodigoBem()
{
    auto q = NovaQuery({ "SELECT NVL(MAX(B.CODIGO_BEM), 0) + 1 CODIGO_BEM FROM NORVA_FIS.BEM B" });
    q->Open();
    return q->IsEmpty() || q->Fields(0)->IsNull() ? 1 : q->Fields(0)->AsFloat();
}

// A blank code counts as free and is not looked up.
bool BensItemEntrada::CodigoBemEmUso(const QString& codigo, const QVariant& empresa, double sequencialItem)
{
    if (codigo.trimmed().isEmpty())
        return false;
    // Assets of the item itself are left out, so saving an item again can keep its code. The NVL
    // matters for assets tied to no item: comparing null with <> is never true in SQL, and without
    // the -1 their codes would look free.
    auto q = NovaQuery({ "SELECT COUNT(*) QUANTIDADE FROM NORVA_FIS.BEM B",
                           " WHERE B.CODIGO_BEM = :CODIGO_BEM", "   AND B.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                           "   AND NVL(B.SEQUENCIAL_ITEM_ENTRADA, -1) <> :SEQUENCIAL_ITEM_ENTRADA" },
        { { "CODIGO_BEM", codigo.trimmed().toDouble() }, { "CODIGO_EMPRESA", empresa.toDouble() },
            { "SEQUENCIAL_ITEM_ENTRADA", sequencialItem } });
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsFloat() > 0;
}

// Returns 0 when the company has no asset with the code; if several share it, the highest id wins.
double BensItemEntrada::BuscaIdBem(const QVariant& codigo, const QVariant& empresa)
{
    auto q = NovaQuery({ "SELECT NVL(MAX(B.ID_BEM), 0) ID_BEM FROM NORVA_FIS.BEM B",
                           " WHERE B.CODIGO_BEM = :CODIGO_BEM", "   AND B.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "CODIGO_BEM", codigo.toDouble() }, { "CODIGO_EMPRESA", empresa.toDouble() } });
    q->Open();
    return q->IsEmpty() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsFloat();
}

// The life is 100 divided by the yearly percentage: a rate of 20 gives 5. A zero rate returns the
// default value instead of dividing by zero.
text::Decimal BensItemEntrada::VidaUtil(const text::Decimal& taxa)
{
    return taxa.isZero() ? text::Decimal() : text::Decimal(100).dividedBy(taxa, 10);
}

// A credit of 4800 in 48 installments gives 100 each. Zero or fewer installments give the default
// value, which also avoids the division.
text::Decimal BensItemEntrada::ValorParcelaCiap(const text::Decimal& credito, int parcelas)
{
    return parcelas <= 0 ? text::Decimal() : credito.dividedBy(parcelas, 3);
}

QString BensItemEntrada::DivergenciaParcelasCiap(
    int parcelasInformadas, const ParcelasCiap& geradas, const text::Decimal& credito)
{
    // The tests go from coarse to fine, and the first that fails decides the message: no
    // installments, then the wrong number, then the wrong sum. With 48 asked for and 47 generated,
    // the sum is not looked at.
    if (geradas.quantidade == 0)
        return QStringLiteral("As parcelas do CIAP não foram geradas. ") + kVerifiqueAbaCiap.toString();
    if (geradas.quantidade != parcelasInformadas)
        return QStringLiteral(
                   "A quantidade de parcelas do CIAP não confere com o número de parcelas informado. ")
            + kVerifiqueAbaCiap.toString();
    // Both sides are rounded to four places first, so 100.00004 against 100 passes, while 100.01
    // against 100 does not.
    if (credito.roundDatabase(4) != geradas.total.roundDatabase(4))
        return QStringLiteral(
            "A Soma das parcelas do CIAP (R$ %1) não confere com o valor do Crédito (R$ %2). "
            "\r\nPor favor, verifique os valores na aba CIAP dentro da aba Patrimônio!")
            .arg(duasCasas(geradas.total), duasCasas(credito));
    return {};
}

void BensItemEntrada::excluirCiapItem(double sequencialItem)
{
    auto q = NovaQuery({ "DELETE FROM NORVA_MAT.ITEM_ENTRADA_BEM_CIAP C",
                           " WHERE C.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA" },
        { { "SEQUENCIAL_ITEM_ENTRADA", sequencialItem } });
    // This deletion has a transaction of its own and is committed here. If the delete throws, the
    // commit is not reached.
    db::Transaction transacao(q->database());
    q->ExecSQL();
    transacao.commit();
}

// An item with no key yet, or a dataset without the column, gives 0.
double BensItemEntrada::sequencial() const
{
    const db::Field* f = m_item.FindField(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// A column the dataset does not have gives a null variant instead of an error, so datasets with
// fewer columns can be used.
QVariant BensItemEntrada::valor(const char* campo) const
{
    const db::Field* f = m_item.FindField(QString::fromLatin1(campo));
    return f ? f->Value() : QVariant();
}

text::Decimal BensItemEntrada::decimal(const char* campo) const
{
    return decimalDe(m_item.FindField(QString::fromLatin1(campo)));
}

// Missing, null and only spaces all count as empty; a numeric 0 does not, because its text is "0".
bool BensItemEntrada::vazio(const char* campo) const
{
    const db::Field* f = m_item.FindField(QString::fromLatin1(campo));
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

// The part recovered through CIAP is not depreciated: a unit value of 1200 with 144 of CIAP leaves
// 1056. This reads VALOR_UNITARIO, whereas VerificaValorCiap compares against VALOR_UNITARIO_ITEM.
text::Decimal BensItemEntrada::BaseDepreciacao() const
{
    return decimal("VALOR_UNITARIO") - decimal("VALOR_BASE_CIAP_BEM");
}

QString BensItemEntrada::VerificaValorCiap() const
{
    const text::Decimal ciap = decimal("VALOR_BASE_CIAP_BEM");
    const text::Decimal unitario = decimal("VALOR_UNITARIO_ITEM");
    // The comparison is strict, so a CIAP value equal to the unit value also gets the message.
    if (ciap < unitario)
        return {};
    return QStringLiteral(
        "ATENÇÃO! O valor ICMS unitário do CIAP %1 (Aba Patrimônio) deve ser menor que o valor "
        "unitário do item %2")
        .arg(duasCasas(ciap), duasCasas(unitario));
}

// Returns the code handed to the package, which may differ from the one typed, or an empty text
// when the item generates no assets. The order matters: the old assets are removed, the table is
// locked, the code is settled, and only then are the new assets included.
QString BensItemEntrada::GerarBem()
{
    if (!m_controle.geraBens())
        return {};
    const bool gerarCiap = decimal("GERAR_CIAP_BEM") == text::Decimal(1);
    // One filled field is enough to go on, and so is a request for CIAP. Only an item with none of
    // them is left without touching the database.
    if (vazio("DESCRICAO_BEM") && vazio("ID_CATEGORIA_BEM") && vazio("CODIGO_MARCA_BEM")
        && vazio("CODIGO_MODELO_BEM") && !gerarCiap)
        return {};
    // Covers the removal and the inclusion together: the commit comes after both, so a failure in
    // between does not commit a removal without its replacement.
    db::Transaction transacao(db::Database::byName(QString::fromLatin1(kDataBase)));
    chamaPacote("NORVA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM",
        { { "SEQUENCIAL_ITEM_ENTRADA", sequencial() }, { "QUANTIDADE_NEW", valor("QUANTIDADE_UND") } });
    chamaPacote("NORVA_MAT.PKG_ITEM_ENTRADA.EXCLUIR_BEM", { { "SEQUENCIAL_ITEM_ENTRADA", sequencial() } });
    // The register stays locked until the save ends, so no other user takes the code meanwhile.
    NovaQuery({ "LOCK TABLE NORVA_FIS.BEM IN EXCLUSIVE MODE" })->ExecSQL();
    // The item's own company comes first, and the header's is used only when the item has none.
    // The update of existing assets follows the same rule, so both reach the same rows.
    const QVariant empresa = vazio("CODIGO_EMPRESA")
        ? m_nota.Cabecalho().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()
        : valor("CODIGO_EMPRESA");
    QString codigo = valor("CODIGO_BEM_INICIAL").toString();
    // The check runs under the lock, so the answer still holds when the assets are included. A
    // code that is free, or blank, is passed on as typed.
    if (CodigoBemEmUso(codigo, empresa, sequencial())) {
        // Formatted without decimals, because a large double turned into text by default could
        // come out in exponent form.
        codigo = QString::number(ProximoCodigoBem(), 'f', 0);
        // The item can take the new code only while it is being edited or inserted. In other
        // states the field stays as it was, and the caller learns the code from the return value.
        db::Field* inicial = m_item.FindField(QStringLiteral("CODIGO_BEM_INICIAL"));
        if (inicial
            && (m_item.State() == db::DataSetState::Edit || m_item.State() == db::DataSetState::Insert))
            inicial->SetAsFloat(codigo.toDouble());
    }
    incluiBens(codigo);
    transacao.commit();
    return codigo;
}

// Expects the caller's transaction to be open and the code already settled; it neither checks nor
// commits.
void BensItemEntrada::incluiBens(const QString& codigo)
{
    db::StoredProc pacote(QString::fromLatin1(kDataBase));
    pacote.SetStoredProcName(QStringLiteral("NORVA_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM"));
    for (const ParametroInclusao& p : kInclusaoBem) {
        db::Param* parametro = pacote.AddParam(QString::fromLatin1(p.nome), db::ParamDirection::Input,
            p.texto ? db::ParamType::String : db::ParamType::Float);
        QVariant v;
        if (!p.coluna)
            v = p.texto ? QVariant(codigo)
                        : m_nota.Cabecalho().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
        else
            v = valor(p.coluna);
        // Empty text goes as an empty string, but an empty number goes as null and not as zero, so
        // the package can tell a value that was not given. Numbers pass as Decimal to keep their
        // exact digits.
        if (p.texto)
            parametro->SetAsString(v.isNull() ? QString() : v.toString());
        else if (const auto d = text::Decimal::fromVariant(v); d && !v.isNull())
            parametro->SetAsDecimal(*d);
        else
            parametro->SetValue(QVariant());
    }
    pacote.ExecProc();
}

// Gives the item's current values to the assets it already has, keeping their ids and codes. It
// opens no transaction, so the commit is up to the caller.
void BensItemEntrada::atualizaDadosBemPatrimonio()
{
    // Each parameter bears the name of its asset column, not of the item column: DESCRICAO becomes
    // "DESCRICAO = :DESCRICAO" and is filled from DESCRICAO_BEM. The loop that assigns the values
    // relies on this naming.
    QStringList sets;
    for (const auto& [coluna, campo] : kAtualizacaoBem)
        // Assets split over cost objects keep theirs while the item names none of its own.
        sets << (QLatin1String(coluna) == QLatin1String("CODIGO_OBJETO_CUSTO")
                ? QStringLiteral(
                    "       CODIGO_OBJETO_CUSTO = NVL(:CODIGO_OBJETO_CUSTO, CODIGO_OBJETO_CUSTO)")
                : QStringLiteral("       %1 = :%1").arg(QLatin1String(coluna)));
    db::Query q(QString::fromLatin1(kDataBase));
    q.SQL().Add(QStringLiteral("UPDATE NORVA_FIS.BEM /*PRG #1757*/"));
    // The trim takes off the indentation of the first assignment, which follows SET on the same
    // line.
    q.SQL().Add(QStringLiteral("   SET ") + sets.join(QStringLiteral(",\n")).trimmed());
    q.SQL().Add(QStringLiteral(" WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"));
    q.SQL().Add(QStringLiteral("   AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    for (const auto& [coluna, campo] : kAtualizacaoBem) {
        db::Param* p = q.ParamByName(QString::fromLatin1(coluna));
        const db::Field* f = m_item.FindField(QString::fromLatin1(campo));
        // A column missing from the item is sent as null and so clears the asset's value, except
        // for the cost object, where the NVL keeps the stored one.
        if (f)
            p->AssignField(*f);
        else
            p->SetValue(QVariant());
    }
    // The filter is the item and not one asset, so if the item gave rise to three assets, all
    // three receive the same values.
    q.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsFloat(sequencial());
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetValue(vazio("CODIGO_EMPRESA")
                ? m_nota.Cabecalho().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()
                : valor("CODIGO_EMPRESA"));
    q.ExecSQL();
}

// With no installments the count is 0 and the NVL turns the null sum into 0, which
// DivergenciaParcelasCiap reports as not generated.
ParcelasCiap BensItemEntrada::LeParcelasCiap() const
{
    auto q = NovaQuery({ "SELECT COUNT(*) QUANTIDADE, NVL(SUM(C.VALOR), 0) TOTAL_PARCELAS",
                           "  FROM NORVA_MAT.ITEM_ENTRADA_BEM_CIAP C",
                           " WHERE C.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA" },
        { { "SEQUENCIAL_ITEM_ENTRADA", sequencial() } });
    q->Open();
    if (q->IsEmpty())
        return {};
    return { q->Fields(0)->AsInteger(), decimalDe(q->Fields(1)) };
}

// The installment value comes from the caller and is not recalculated here. The other values are
// read through decimal(), so a blank one is sent as a number and not as null, unlike in
// incluiBens.
void BensItemEntrada::GerarParcelasCiap(const text::Decimal& valorParcela)
{
    db::StoredProc pacote(QString::fromLatin1(kDataBase));
    pacote.SetStoredProcName(
        QStringLiteral("NORVA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA"));
    const std::pair<const char*, text::Decimal> parametros[]
        = { { "SEQUENCIAL_ITEM_ENTRADA", decimal("SEQUENCIAL_ITEM_ENTRADA") },
              { "NUMERO_PARCELAS", decimal("NUMERO_PARCELA_CIAP_BEM") },
              { "VALOR_CREDITO", decimal("VALOR_BASE_CIAP_BEM") }, { "VALOR_PARCELA", valorParcela } };
    for (const auto& [nome, v] : parametros)
        pacote.AddParam(QString::fromLatin1(nome), db::ParamDirection::Input, db::ParamType::Float)
            ->SetAsDecimal(v);
    pacote.ExecProc();
}

// Reads the installments as stored in the database, so it must run after they are generated. Items
// that create no assets or do not ask for CIAP pass without a query.
QString BensItemEntrada::VerificaParcelasCiap() const
{
    if (!m_controle.geraBens())
        return {};
    if (decimal("GERAR_CIAP_BEM") != text::Decimal(1))
        return {};
    const ParcelasCiap geradas = LeParcelasCiap();
    return DivergenciaParcelasCiap(
        decimal("NUMERO_PARCELA_CIAP_BEM").toInt(), geradas, decimal("VALOR_BASE_CIAP_BEM"));
}
