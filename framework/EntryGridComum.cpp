/*
 * Previews listings, refreshes one row of a list in memory, and gives the list base forms their
 * buttons, menus and rights. The functions in entrygrid work only on what they are handed.
 * TEntryGridBase reaches the components of its generation through lista(), so the generation
 * builds them first and then calls configuraMenuEHandlers. After that a menu item clicks its
 * button, and a button wired here calls a virtual method that a descendant can override.
 */
#include "framework/EntryGridComum.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "frame/U_NORVA.h"
#include "framework/C_EntryGrid2.h"
#include "framework/C_EntryGrid5.h"
#include "framework/ClausulasSQL.h"
#include "framework/DetailGridComum.h"
#include "framework/U_Preview.h"
#include "platform/db/UpdateSQL.h"
#include "platform/report/DatasetPipeline.h"

namespace entrygrid {

void VisualizaListagem(TRelatorioBase& relatorio)
{
    auto preview = std::make_unique<TF_Preview>(nullptr);
    if (!relatorio.DataSet) {
        // A name kept from an earlier showing would refer to a pipeline that is not registered
        // this time.
        relatorio.pipelineName.clear();
        preview->Execute(relatorio);
        return;
    }
    // The report finds its data by name, so the same name goes to the pipeline and to
    // pipelineName. The registry is local to keep the pipeline alive until Execute returns.
    const QString nome = QStringLiteral("Listagem");
    report::PipelineRegistry pipelines;
    pipelines.add(std::make_unique<report::DatasetPipeline>(nome, *relatorio.DataSet));
    relatorio.pipelineName = nome;
    preview->Execute(relatorio, pipelines);
}

bool AtualizaLinha(db::Query& tabela, const db::Dataset& origem)
{
    // Pending changes rule the refresh out because CommitUpdates, further down, marks whatever is
    // in the cache as applied: a change of the user's would then never reach the database.
    if (tabela.State() != db::DataSetState::Browse || tabela.IsEmpty() || tabela.UpdatesPending())
        return false;

    // The row is posted through statements that do nothing; with cached updates the one change
    // the post leaves is marked as applied, which is the only one there is.
    db::UpdateSQL nada;
    nada.ModifySQL().Add(QStringLiteral("/* somente a linha em memória */"));
    db::UpdateSQL* const atualizacao = tabela.UpdateObject();
    tabela.SetUpdateObject(&nada);
    std::vector<std::pair<db::Field*, bool>> somenteLeitura;
    // Runs on success and on failure alike, while nada still exists; otherwise tabela would keep a
    // pointer to a destroyed update object and its fields would stay writable.
    auto devolve = [&] {
        for (const auto& [campo, leitura] : somenteLeitura)
            campo->SetReadOnly(leitura);
        tabela.SetUpdateObject(atualizacao);
    };
    try {
        tabela.Edit();
        // Fields pair by position: with 6 fields in tabela and 4 in origem, positions 0 to 3 are
        // written and the last two keep their values.
        const int campos = std::min(tabela.FieldCount(), origem.FieldCount());
        for (int i = 0; i < campos; ++i) {
            db::Field* destino = tabela.Fields(i);
            // A skipped field still uses up its position, so the fields after it stay paired with
            // the right ones in origem.
            if (destino->Calculated())
                continue;
            // The field is noted before its flag is lifted, so devolve covers it even when a later
            // step of the loop throws.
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
        // A failure before the post is complete leaves the row being edited; cancelling brings
        // back its former values and the browse state. The original error is passed on once
        // everything is restored.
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

namespace {

void configuraItem(ui::MenuItem& item, const QString& caption, const QString& atalho = QString())
{
    item.SetCaption(caption);
    if (!atalho.isEmpty())
        item.SetShortCut(atalho);
}

// Items act through the button, so disabling a button also stops its menu item, with no need to
// disable the item as well.
void clicaBotao(ui::SpeedButton& botao)
{
    if (botao.Enabled())
        botao.Click();
}

} // namespace

// The generation's own members do not exist yet while this runs, so nothing here may call lista().
template<class Lista>
TEntryGridBase<Lista>::TEntryGridBase(
    ui::Component* AOwner, const QString& className, entrygrid::Geracao geracao)
    : ui::Form(AOwner, className)
    , m_geracao(geracao)
{
}

template<class Lista>
void TEntryGridBase<Lista>::configuraBotao(
    ui::SpeedButton& botao, const QString& caption, const QString& hint)
{
    // Without a hint the button's hint settings are left as they are, not cleared.
    botao.SetCaption(caption);
    if (!hint.isEmpty()) {
        botao.SetHint(hint);
        botao.SetShowHint(true);
    }
    botao.SetWidth(m_geracao.larguraBotao);
    if (m_geracao.glifoAcima)
        botao.SetLayoutGlyphTop(true);
}

template<class Lista> void TEntryGridBase<Lista>::configuraMenuEHandlers()
{
    Lista& l = lista();
    configuraItem(l.Novo1, QStringLiteral("&Novo"), QStringLiteral("Insert"));
    configuraItem(l.Altera1, QStringLiteral("&Altera"), QStringLiteral("Alt+Enter"));
    configuraItem(l.Exclui1, QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"));
    configuraItem(l.N1, QStringLiteral("-"));
    configuraItem(l.Filtro1, QStringLiteral("&Filtro"), QStringLiteral("Ctrl+F"));
    configuraItem(l.Imprime1, QStringLiteral("&Imprime"), QStringLiteral("Ctrl+P"));
    configuraItem(l.N2, QStringLiteral("-"));
    configuraItem(l.Sair1, QStringLiteral("&Sair"), QStringLiteral("Alt+F4"));

    // These lambdas call virtual methods when the event fires, so a descendant's override is the
    // one that runs. B_Novo gets no handler here: Novo1 does whatever the handler set on that
    // button elsewhere does.
    l.B_Altera.OnClick = [this](ui::Component* Sender) { B_AlteraClick(Sender); };
    l.B_Exclui.OnClick = [this](ui::Component* Sender) { B_ExcluiClick(Sender); };
    l.B_Filtro.OnClick = [this](ui::Component* Sender) { B_FiltroClick(Sender); };
    l.B_Print.OnClick = [this](ui::Component* Sender) { B_PrintClick(Sender); };
    l.B_Sair.OnClick = [this](ui::Component* Sender) { B_SairClick(Sender); };
    l.Novo1.OnClick = ui::bind(this, &TEntryGridBase::Novo1Click);
    l.Altera1.OnClick = ui::bind(this, &TEntryGridBase::Altera1Click);
    l.Exclui1.OnClick = ui::bind(this, &TEntryGridBase::Exclui1Click);
    l.Filtro1.OnClick = ui::bind(this, &TEntryGridBase::Filtro1Click);
    l.Imprime1.OnClick = ui::bind(this, &TEntryGridBase::Imprime1Click);
    l.Sair1.OnClick = ui::bind(this, &TEntryGridBase::Sair1Click);
    OnCreate = [this](ui::Component* Sender) { FormCreate(Sender); };
    OnShow = [this](ui::Component* Sender) { FormShow(Sender); };
    OnKeyPress = [this](ui::Component* Sender, QChar& Key) { FormKeyPress(Sender, Key); };
}

template<class Lista> void TEntryGridBase<Lista>::leDireitos()
{
    // All the rights are read before the first flag changes, so a failed reading leaves the
    // earlier flags as they were.
    const detailgrid::Direitos direitos = detailgrid::LeDireitos();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
}

// An override that does not call this one leaves out the mark set here.
template<class Lista> void TEntryGridBase<Lista>::FormCreate(ui::Component*)
{
    MarcaFormularioListaCriado();
}

template<class Lista> void TEntryGridBase<Lista>::B_SairClick(ui::Component*)
{
    Close();
}

template<class Lista> void TEntryGridBase<Lista>::B_AlteraClick(ui::Component*)
{
}

template<class Lista> void TEntryGridBase<Lista>::B_ExcluiClick(ui::Component*)
{
}

template<class Lista> void TEntryGridBase<Lista>::Novo1Click(ui::Component*)
{
    clicaBotao(lista().B_Novo);
}

template<class Lista> void TEntryGridBase<Lista>::Altera1Click(ui::Component*)
{
    clicaBotao(lista().B_Altera);
}

template<class Lista> void TEntryGridBase<Lista>::Exclui1Click(ui::Component*)
{
    clicaBotao(lista().B_Exclui);
}

template<class Lista> void TEntryGridBase<Lista>::Filtro1Click(ui::Component*)
{
    clicaBotao(lista().B_Filtro);
}

template<class Lista> void TEntryGridBase<Lista>::Imprime1Click(ui::Component*)
{
    clicaBotao(lista().B_Print);
}

template<class Lista> void TEntryGridBase<Lista>::Sair1Click(ui::Component*)
{
    clicaBotao(lista().B_Sair);
}

// The template's bodies are in this source file, so the linker finds them only for the types
// instantiated here; another generation would need its own line.
template class TEntryGridBase<TF_EntryGrid2>;
template class TEntryGridBase<TF_EntryGrid5>;
