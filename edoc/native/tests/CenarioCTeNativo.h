#pragma once

// What the in-process CT-e tab's tests share: the scripted key of a CT-e number, the TX2 queries'
// answer (the header's key and one vehicle), and the tab as gerenciarCTe leaves it.

#include <map>
#include <vector>

#include <QString>
#include <QVariant>

#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/Tx2CTeConsultas.h"
#include "platform/db/scripted/Server.h"

namespace cte_nativo {

inline QString chaveCTe(int numero)
{
    return QStringLiteral("3525061122233300018157001%1%2")
        .arg(numero, 9, 10, QChar(u'0'))
        .arg(numero, 10, 10, QChar(u'0'));
}

// A TX2 group of the CT-e of that number: the header with its key, one vehicle of SP, no other row.
inline db::scripted::Answer respostaTx2(tx2::sql::cte::Grupo grupo, int numero)
{
    using Grupo = tx2::sql::cte::Grupo;
    const QStringList nomes = tx2::sql::cte::campos(grupo);
    std::vector<db::Column> colunas;
    for (int i = 0; i < nomes.size(); ++i)
        colunas.push_back({ nomes[i], i + 1 == nomes.size() ? db::FieldType::Float : db::FieldType::String });
    std::map<QString, QVariant> linha;
    if (grupo == Grupo::Cabecalho)
        linha = { { "versao_2", "4.00" }, { "id_3", QStringLiteral("CTe") + chaveCTe(numero) },
            { "AUX_VERSAO_MODAL", "4.00" } };
    else if (grupo == Grupo::Veiculos)
        linha = { { "placa_334", "FAB1C23" }, { "uf_342", "SP" }, { "AUX_VERSAO_MODAL", "4.00" } };
    std::vector<std::vector<QVariant>> valores;
    if (!linha.empty()) {
        std::vector<QVariant> v;
        for (const QString& n : nomes)
            v.push_back(linha.count(n) ? linha[n] : QVariant());
        valores.push_back(v);
    }
    return db::scripted::Answer::result(colunas, valores);
}

// The CT-e tab of a new in-process form (state SP) as gerenciarCTe leaves it, without showing it.
inline TF_eDoc_Nativo* abreAbaCTe()
{
    auto* f = new TF_eDoc_Nativo();
    f->fcCTe->setUf(QStringLiteral("SP"));
    for (ui::TabSheet* a : { &f->TabSheetNFe, &f->TabSheetRomaneio, &f->TabSheetOrdemCompra,
             &f->TabSheetViagem, &f->TabSheetDFe, &f->TabSheetMDFe, &f->TabSheetNFSe })
        a->SetTabVisible(false);
    f->TabSheetCTe.SetTabVisible(true);
    f->PageControl1.SetActivePage(&f->TabSheetCTe);
    f->Q_Cte.Open();
    f->reabrirParametrosEdoc();
    f->carregarModosCTe();
    f->comboModo.SetItemIndex(0);
    return f;
}

} // namespace cte_nativo
