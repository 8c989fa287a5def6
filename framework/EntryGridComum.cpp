#include "framework/EntryGridComum.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "framework/U_Preview.h"
#include "platform/db/UpdateSQL.h"
#include "platform/report/DatasetPipeline.h"

namespace entrygrid {

void VisualizaListagem(TRelatorioBase& relatorio)
{
    auto preview = std::make_unique<TF_Preview>(nullptr);
    if (!relatorio.DataSet) {
        relatorio.pipelineName.clear();
        preview->Execute(relatorio);
        return;
    }
    const QString nome = QStringLiteral("Listagem");
    report::PipelineRegistry pipelines;
    pipelines.add(std::make_unique<report::DatasetPipeline>(nome, *relatorio.DataSet));
    relatorio.pipelineName = nome;
    preview->Execute(relatorio, pipelines);
}

bool AtualizaLinha(db::Query& tabela, const db::Dataset& origem)
{
    if (tabela.State() != db::DataSetState::Browse || tabela.IsEmpty() || tabela.UpdatesPending())
        return false;

    // The row is posted through statements that do nothing; with cached updates the one change
    // the post leaves is marked as applied, which is the only one there is.
    db::UpdateSQL nada;
    nada.ModifySQL().Add(QStringLiteral("/* somente a linha em memória */"));
    db::UpdateSQL* const atualizacao = tabela.UpdateObject();
    tabela.SetUpdateObject(&nada);
    std::vector<std::pair<db::Field*, bool>> somenteLeitura;
    auto devolve = [&] {
        for (const auto& [campo, leitura] : somenteLeitura)
            campo->SetReadOnly(leitura);
        tabela.SetUpdateObject(atualizacao);
    };
    try {
        tabela.Edit();
        const int campos = std::min(tabela.FieldCount(), origem.FieldCount());
        for (int i = 0; i < campos; ++i) {
            db::Field* destino = tabela.Fields(i);
            if (destino->Calculated())
                continue;
            if (destino->ReadOnly()) {
                somenteLeitura.emplace_back(destino, true);
                destino->SetReadOnly(false);
            }
            destino->SetValue(origem.Fields(i)->Value());
        }
        tabela.Post();
        if (tabela.CachedUpdates())
            tabela.CommitUpdates();
    } catch (...) {
        if (tabela.State() == db::DataSetState::Edit)
            tabela.Cancel();
        // Nothing was pending before: a change left is the fresh row's, posted before a handler failed.
        if (tabela.CachedUpdates() && tabela.UpdatesPending())
            tabela.CommitUpdates();
        devolve();
        throw;
    }
    devolve();
    return true;
}

} // namespace entrygrid
