/*
 * Tells whether a table's lines already stand in the order a sort on text fields gives, so that
 * the sort can be skipped. linhasEmOrdem reads a run of rows by number, while OrdemDasLinhas
 * compares each line a walk hands to segue with the one before. The walk starts with ordena or
 * ordenaSeFora; when segue returns false the walk is left off, and desordenada sorts the table.
 * From then on m_confere stays false: segue accepts every line and each later ordena sorts.
 */
#include "purchase/import/LinhasEmOrdem.h"

#include <vector>

#include "purchase/import/CamposMapeamento.h"

namespace mapeamento {

namespace {

// How the table's sort orders two values of a text field: nulls first, then texts with case.
int compara(bool nuloA, const QString& a, bool nuloB, const QString& b)
{
    // Two nulls tie, so the next field decides; a null against an empty text gives -1, as the null
    // flag is looked at before the text.
    if (nuloA || nuloB)
        return nuloA == nuloB ? 0 : (nuloA ? -1 : 1);
    return a.compare(b, Qt::CaseSensitive);
}

bool ordemVisivel(const db::Dataset& tabela)
{
    return tabela.State() == db::DataSetState::Browse && !tabela.Filtered() && !tabela.CachedUpdates();
}

} // namespace

bool linhasEmOrdem(const db::Dataset& tabela, std::initializer_list<const char*> campos, int desde)
{
    if (!ordemVisivel(tabela))
        return false;
    std::vector<int> indices;
    for (const char* nome : campos) {
        const db::Field* f = campo(tabela, nome);
        if (f->DataType() != db::FieldType::String)
            return false;
        indices.push_back(f->Index());
    }
    std::vector<QVariant> anterior(indices.size()), atual(indices.size());
    const int linhas = tabela.RecordCount();
    for (int r = desde < 0 ? 0 : desde; r < linhas; ++r) {
        for (std::size_t k = 0; k < indices.size(); ++k)
            atual[k] = tabela.RowValue(r, indices[k]);
        // The first field that differs decides: "5102" with "A" may follow "5101" with "B", since
        // the break skips the second field. The first row read has none before it to compare with.
        for (std::size_t k = 0; r > desde && k < indices.size(); ++k) {
            const QVariant& a = anterior[k];
            const QVariant& b = atual[k];
            const auto texto = [](const QVariant& v) { return static_cast<const QString*>(v.constData()); };
            // The cast in texto is valid only when the variant holds a QString, so this check has
            // to come before compara.
            if ((!a.isNull() && a.typeId() != QMetaType::QString)
                || (!b.isNull() && b.typeId() != QMetaType::QString))
                return false;
            const int c = compara(a.isNull(), a.isNull() ? QString() : *texto(a), b.isNull(),
                b.isNull() ? QString() : *texto(b));
            if (c > 0)
                return false;
            if (c < 0)
                break;
        }
        // The row just read becomes the previous one; the other buffer is overwritten in full on
        // the next turn.
        anterior.swap(atual);
    }
    return true;
}

OrdemDasLinhas::OrdemDasLinhas(db::MemoryDataset& tabela, const char* primeiro, const char* segundo)
    : m_tabela(tabela)
    , m_nomes { primeiro, segundo }
    , m_campos { campo(tabela, primeiro), campo(tabela, segundo) }
{
    m_confere = ordemVisivel(tabela) && m_campos[0]->DataType() == db::FieldType::String
        && m_campos[1]->DataType() == db::FieldType::String;
}

void OrdemDasLinhas::ordena()
{
    m_primeira = true;
    if (!m_confere)
        m_tabela.SortOnFields(
            QString::fromLatin1(m_nomes[0]) + QLatin1Char(';') + QString::fromLatin1(m_nomes[1]));
}

void OrdemDasLinhas::ordenaSeFora()
{
    m_primeira = true;
    if (m_confere)
        for (m_tabela.First(); !m_tabela.Eof(); m_tabela.Next())
            if (!segue(m_campos[0]->AsString(), m_campos[1]->AsString())) {
                m_confere = false;
                break;
            }
    // The walk above has used up the first-line state, so ordena resets it for the caller's own
    // walk, and sorts if a line was out of order or m_confere was already false.
    ordena();
}

void OrdemDasLinhas::desordenada()
{
    m_confere = false;
    ordena();
}

bool OrdemDasLinhas::segue(const QString& primeiro, const QString& segundo)
{
    if (!m_confere)
        return true;
    // An empty text is told from a null by the field (a text field keeps an empty text as null).
    const bool nulos[2]
        = { primeiro.isEmpty() && m_campos[0]->IsNull(), segundo.isEmpty() && m_campos[1]->IsNull() };
    // A refused line is not remembered: the kept texts stay those of the last line accepted.
    if (!m_primeira) {
        int c = compara(m_nulos[0], m_anteriores[0], nulos[0], primeiro);
        if (c == 0)
            c = compara(m_nulos[1], m_anteriores[1], nulos[1], segundo);
        if (c > 0)
            return false;
    }
    m_primeira = false;
    m_anteriores[0] = primeiro;
    m_anteriores[1] = segundo;
    m_nulos[0] = nulos[0];
    m_nulos[1] = nulos[1];
    return true;
}

bool OrdemDasLinhas::restoEmOrdem() const
{
    // linhasEmOrdem takes a row index from zero, hence RecNo less one.
    return !m_confere || linhasEmOrdem(m_tabela, { m_nomes[0], m_nomes[1] }, m_tabela.RecNo() - 1);
}

} // namespace mapeamento
