/*
 * Lays out invoice fields in pairs: a caption 16 high, and its edit starting 18 below the
 * caption's top, so a pair placed at 4 ends at 46.
 */
#include "sales/cce/CamposNota.h"

namespace cce {

void dispoeCamposNota(std::span<const CampoNota> campos, db::DataSource& fonte)
{
    for (const CampoNota& c : campos) {
        c.rotulo->SetCaption(QString::fromUtf8(c.legenda));
        c.rotulo->SetBounds(c.esquerda, c.topo, c.largura, 16);
        c.texto->SetBounds(c.esquerda, c.topo + 18, c.largura, 24);
        c.texto->SetDataSource(&fonte);
        c.texto->SetDataField(QString::fromLatin1(c.campo));
        c.texto->SetReadOnly(true);
        c.rotulo->SetFocusControl(c.texto);
    }
}

} // namespace cce
