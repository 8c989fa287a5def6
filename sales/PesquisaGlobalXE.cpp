/*
 * Checks the ordering and search columns of a lookup against the rows its query returned before
 * the base dialog uses them. Open makes a trial read without the ordering, and B_LocalizaClick
 * checks the column picked in the combo box. The one dialog and its context sit in two file-level
 * pointers, set through RegistraPesquisaGlobalXE and emptied by the cleanup it hands to the
 * context.
 */
#include "sales/PesquisaGlobalXE.h"

#include <utility>

#include "framework/ClausulasSQL.h"
#include "framework/ModuleContext.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"

GlobalForm<TF_PesquisaGlobalXE> F_PesquisaGlobalXE;

namespace {

bool EhColuna(const db::Dataset& dataset, const QString& nome)
{
    // The match is exact, case included: neither "numero" nor "N.NUMERO" finds a column read as
    // NUMERO.
    for (int i = 0; i < dataset.FieldCount(); ++i)
        if (dataset.Fields(i)->FieldName() == nome)
            return true;
    return false;
}

// The dialog of the live context, built on its first use.
TF_PesquisaGlobalXE* g_dialogo = nullptr;
ModuleContext* g_dono = nullptr;

} // namespace

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(ui::Component* AOwner)
    : TF_PesquisaGlobal5(AOwner, QStringLiteral("TF_PesquisaGlobalXE"))
{
    B_Localiza.OnClick = ui::bind(this, &TF_PesquisaGlobalXE::B_LocalizaClick);
    DoCreate();
}

QVariant TF_PesquisaGlobalXE::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
    pgStyle Style, const QString& OrderField)
{
    const QString ordem = OrderField.trimmed();
    if (!ordem.isEmpty()) {
        // The ordering names a column of the rows, found before the ordering is sent.
        pesquisa::FechaAoSair fecha { Query };
        Query.Close();
        Query.SQL().Assign(SQLPesquisa(SQL));
        Query.Open();
        if (!EhColuna(Query, ordem))
            throw core::ModuleError(QStringLiteral("Coluna de ordenação inválida: ") + ordem);
    }
    return TF_PesquisaGlobal5::Open(SQL, ResultField, DefaultField, DefaultOperator, Style, ordem);
}

void TF_PesquisaGlobalXE::B_LocalizaClick(ui::Component* Sender)
{
    if (!EhColuna(Query, ComboBox1.Text()))
        throw core::ModuleError(QStringLiteral("Coluna de pesquisa inválida: ") + ComboBox1.Text());
    TF_PesquisaGlobal5::B_LocalizaClick(Sender);
}

void RegistraPesquisaGlobalXE(ModuleContext& contexto)
{
    g_dono = &contexto;
    F_PesquisaGlobalXE.buildOnFirstUse([]() -> TF_PesquisaGlobalXE* {
        // Both pointers are read at each call, not captured, so a call under another context gets
        // null instead of this dialog.
        if (!g_dono || ModuleContext::current() != g_dono)
            return nullptr;
        if (!g_dialogo)
            g_dialogo = new TF_PesquisaGlobalXE(&ui::application());
        return g_dialogo;
    });
    contexto.addModuleDialog([] {
        // The handle is reset before the delete so that it does not outlive the dialog; the
        // exchange empties g_dialogo before the destructor runs.
        F_PesquisaGlobalXE.reset();
        delete std::exchange(g_dialogo, nullptr);
        g_dono = nullptr;
    });
}
