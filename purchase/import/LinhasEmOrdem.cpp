#include "purchase/import/LinhasEmOrdem.h"

#include <vector>

#include <QStringList>

#include "purchase/import/CamposMapeamento.h"

namespace mapeamento {

bool linhasEmOrdem(const db::Dataset& tabela, std::initializer_list<const char*> campos)
{
    if (tabela.State() != db::DataSetState::Browse || tabela.Filtered() || tabela.CachedUpdates())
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
    for (int r = 0; r < linhas; ++r) {
        for (std::size_t k = 0; k < indices.size(); ++k)
            atual[k] = tabela.RowValue(r, indices[k]);
        for (std::size_t k = 0; r > 0 && k < indices.size(); ++k) {
            const QVariant& a = anterior[k];
            const QVariant& b = atual[k];
            int c = 0;
            if (a.isNull() || b.isNull())
                c = a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
            else if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
                c = static_cast<const QString*>(a.constData())
                        ->compare(*static_cast<const QString*>(b.constData()), Qt::CaseSensitive);
            else
                return false;
            if (c > 0)
                return false;
            if (c < 0)
                break;
        }
        anterior.swap(atual);
    }
    return true;
}

void ordenaLinhas(db::MemoryDataset& tabela, std::initializer_list<const char*> campos)
{
    if (linhasEmOrdem(tabela, campos))
        return;
    QStringList nomes;
    for (const char* nome : campos)
        nomes << QString::fromLatin1(nome);
    tabela.SortOnFields(nomes.join(u';'));
}

} // namespace mapeamento
