/*
 * Fills a coded field from the global search and writes descriptions, putting the row into edit
 * only when there is something to write.
 */
#include "sales/items/PesquisaItemSaida.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/DetailGridComum.h"
#include "framework/DialogosGlobais.h"
#include "platform/db/Field.h"

namespace {
constexpr int kIniciado = 1;
}

bool PesquisaItemSaida(ui::DBEdit& campo, db::Dataset& linha, const QString& sql, int coluna, pgStyle estilo)
{
    if (campo.CanFocus())
        campo.SetFocus();
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, coluna, 1, kIniciado, estilo, QString());
    db::Field* f = campo.Field();
    // Checked before Edit, so a cancelled search or an edit without a field leaves the row's state
    // unchanged.
    if (escolhido.isNull() || !f)
        return false;
    if (!detailgrid::EmEdicao(linha))
        linha.Edit();
    f->SetValue(escolhido);
    return true;
}

void PoeDescricaoItemSaida(db::Dataset& linha, const QString& campo, const QVariant& valor)
{
    db::Field* f = linha.FieldByName(campo);
    // Two nulls count as equal even if their variants compare as different.
    if (f->Value() == valor || (f->IsNull() && valor.isNull()))
        return;
    if (!detailgrid::EmEdicao(linha))
        linha.Edit();
    f->SetValue(valor);
}
