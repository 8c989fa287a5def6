// The invoice's header as the letters' list and the event query show it: read-only fields, each
// with its caption above it.
#pragma once

#include <span>

#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

namespace cce {

struct CampoNota {
    ui::Label* rotulo;
    const char* legenda;
    ui::DBEdit* texto;
    const char* campo;
    int esquerda, topo, largura;
};

// Places each caption and its edit, the edit bound read-only to the field of the data source.
void dispoeCamposNota(std::span<const CampoNota> campos, db::DataSource& fonte);

} // namespace cce
