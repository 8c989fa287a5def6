#include "framework/U_Listagem5.h"

#include "platform/db/Field.h"

namespace {

using T = db::FieldType;

bool DireitaGrid(T tipo)
{
    return tipo == T::SmallInt || tipo == T::Integer || tipo == T::Float || tipo == T::Currency || tipo == T::BCD
        || tipo == T::LargeInt;
}

// The cx views right-align texts and dates as well.
bool DireitaView(T tipo)
{
    return DireitaGrid(tipo) || tipo == T::String || tipo == T::DateTime;
}

db::FieldType TipoDe(const db::Dataset* dados, const QString& campo)
{
    const db::Field* f = dados ? dados->FindField(campo) : nullptr;
    return f ? f->DataType() : T::Unknown;
}

} // namespace

TF_Listagem5::TF_Listagem5()
{
    DetailBand1 = &addBand(report::BandKind::Detail, QStringLiteral("DetailBand1"), 4.8);
    ColumnHeaderBand1 = &addBand(report::BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 5.5);
}

void TF_Listagem5::CriaRelatorio(ui::DBGrid& Grid)
{
    DataSet = Grid.dataSet();
    if (!DataSet)
        return;
    std::vector<TColunaListagem> colunas;
    std::vector<std::pair<bool, bool>> alinhamentos;
    for (int i = 0; i < Grid.ColumnCount(); ++i) {
        const ui::DBGridColumn* coluna = Grid.Columns(i);
        const T tipo = TipoDe(DataSet, coluna->FieldName());
        colunas.push_back({ coluna->Title(), coluna->FieldName(), coluna->Width(), tipo });
        alinhamentos.push_back({ DireitaGrid(tipo), DireitaGrid(tipo) });
    }
    MontaListagem(*this, *ColumnHeaderBand1, *DetailBand1, colunas, alinhamentos);
}

void TF_Listagem5::CriaRelatorio(ui::GridDBTableView& cxGridTV)
{
    DataSet = cxGridTV.dataSet();
    if (!DataSet)
        return;
    std::vector<TColunaListagem> colunas;
    std::vector<std::pair<bool, bool>> alinhamentos;
    for (int i = 0; i < cxGridTV.ColumnCount(); ++i) {
        const ui::GridDBColumn* coluna = cxGridTV.Columns(i);
        const T tipo = TipoDe(DataSet, coluna->FieldName());
        colunas.push_back({ coluna->Caption(), coluna->FieldName(), coluna->Width(), tipo });
        alinhamentos.push_back({ DireitaView(tipo), DireitaView(tipo) });
    }
    MontaListagem(*this, *ColumnHeaderBand1, *DetailBand1, colunas, alinhamentos);
}
