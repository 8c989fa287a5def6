#include "framework/U_Listagem.h"

#include "platform/db/Field.h"

namespace {

bool Numerico(db::FieldType tipo)
{
    using T = db::FieldType;
    return tipo == T::Integer || tipo == T::SmallInt || tipo == T::Float || tipo == T::Currency || tipo == T::BCD
        || tipo == T::LargeInt;
}

} // namespace

TF_Listagem::TF_Listagem()
{
    ColumnHeaderBand1 = &addBand(report::BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 5.5);
    DetailBand1 = &addBand(report::BandKind::Detail, QStringLiteral("DetailBand1"), 4.8);
}

void TF_Listagem::CriaRelatorio(ui::DBGrid& Grid)
{
    DataSet = Grid.dataSet();
    if (!DataSet)
        return;
    std::vector<TColunaListagem> colunas;
    std::vector<std::pair<bool, bool>> alinhamentos;
    for (int i = 0; i < Grid.ColumnCount(); ++i) {
        const ui::DBGridColumn* coluna = Grid.Columns(i);
        if (!coluna->Visible())
            continue;
        const db::Field* campo = coluna->Field();
        const db::FieldType tipo = campo ? campo->DataType() : db::FieldType::Unknown;
        colunas.push_back({ coluna->Title(), coluna->FieldName(), coluna->Width(), tipo });
        // The grid's columns take the alignment of their fields (numbers to the right); titles are
        // left-aligned.
        alinhamentos.push_back({ false, Numerico(tipo) });
    }
    MontaListagem(*this, *ColumnHeaderBand1, *DetailBand1, colunas, alinhamentos);
}
