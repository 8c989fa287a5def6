/*
 * Runs the shared search dialog for one bound edit and stores the choice through its dataset row.
 */
#include "purchase/items/PesquisaCampo.h"

#include "framework/C_PesquisaGlobal2.h"
#include "framework/DetailGridComum.h"
#include "framework/DialogosGlobais.h"
#include "platform/db/Field.h"

bool PesquisaCampo(ui::DBEdit& campo, db::Dataset& linha, const QString& sql, int coluna, int padrao)
{
    if (campo.CanFocus())
        campo.SetFocus();
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, coluna, padrao, 1, pgWordSearch);
    db::Field* f = campo.Field();
    if (escolhido.isNull() || !f)
        return false;
    // Edit mode starts only with a value in hand, so a cancelled search leaves the row's state
    // alone.
    if (!detailgrid::EmEdicao(linha))
        linha.Edit();
    f->SetValue(escolhido);
    return true;
}
