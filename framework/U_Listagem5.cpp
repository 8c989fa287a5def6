#include "framework/U_Listagem5.h"

#include "platform/db/Field.h"

namespace {

using T = db::FieldType;

bool DireitaView(T tipo)
{
    return listagem::AlinhaDireita(tipo) || tipo == T::String || tipo == T::DateTime;
}

db::FieldType TipoDe(const db::Dataset* dados, const QString& campo)
{
    const db::Field* f = dados ? dados->FindField(campo) : nullptr;
    return f ? f->DataType() : T::Unknown;
}

} // namespace

TF_Listagem5::TF_Listagem5()
    : TListagemBase({
        .cabecalhoPrimeiro = false,
        .soColunasVisiveis = false,
        .tipoDaColunaDaGrade = false,
        .tituloAlinhadoAoTexto = true,
    })
{
}

void TF_Listagem5::CriaRelatorio(ui::GridDBTableView& cxGridTV)
{
    std::vector<ui::GridDBColumn*> colunas;
    for (int i = 0; i < cxGridTV.ColumnCount(); ++i)
        colunas.push_back(cxGridTV.Columns(i));
    CriaDaVisao(cxGridTV, colunas);
}

void TF_Listagem5::CriaRelatorio(ui::GridDBBandedTableView& cxGridBDTV)
{
    CriaRelatorioBandas(cxGridBDTV);
}

void TF_Listagem5::CriaRelatorioBandas(ui::GridDBTableView& cxGridBDTV)
{
    CriaDaVisao(cxGridBDTV, cxGridBDTV.visibleColumns());
}

void TF_Listagem5::CriaDaVisao(
    ui::GridDBTableView& visao, const std::vector<ui::GridDBColumn*>& colunasDaVisao)
{
    DataSet = visao.dataSet();
    if (!DataSet)
        return;
    std::vector<TColunaListagem> colunas;
    std::vector<std::pair<bool, bool>> alinhamentos;
    for (const ui::GridDBColumn* coluna : colunasDaVisao) {
        const T tipo = TipoDe(DataSet, coluna->FieldName());
        colunas.push_back({ coluna->Caption(), coluna->FieldName(), coluna->Width(), tipo });
        alinhamentos.push_back({ DireitaView(tipo), DireitaView(tipo) });
    }
    MontaListagem(*this, *ColumnHeaderBand1, *DetailBand1, colunas, alinhamentos);
}
