// The user's printing preference of the manager form: one row of NORVA.USUARIO_PREFERENCIAS per
// user, applied and committed after every post.

#include "edoc/server/ModosEmissao.h"
#include "edoc/server/U_eDoc.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

namespace {

// Loads, edits and saves whether a user prints electronic documents through a chosen printer, and
// which one. Loading finds the user's entity, opens the matching row and leaves it in edit or
// append state, which the check box and combo handlers need before they write to its fields.
// Saving posts the row and commits it, and impressoraEdoc then reads the choice from the same
// dataset and combo. A user with no employee record gets entity 0.
int entidadeUsuario()
{
    auto q = NovaQuery({ "SELECT /*PRG #2112*/ F.ID_ENTIDADE", "  FROM NORVA_RH.FUNCIONARIO F",
                           " WHERE UPPER(F.USERNAME) = UPPER(TRIM(:USUARIO))" },
        { { "USUARIO", RetornaUsuario() } });
    q->Open();
    return q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger();
}

} // namespace

void TF_eDoc::carregarPreferenciasUsuario()
{
    ComboBoxImpressoras.Clear();
    // Kept on the form because gravarPreferenciasUsuario writes it as the row's key.
    vIdEntidadeUsuario = entidadeUsuario();
    Q_UsuarioPreferencias.Close();
    Q_UsuarioPreferencias.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsFloat(vIdEntidadeUsuario);
    Q_UsuarioPreferencias.Open();
    const bool semLinha = Q_UsuarioPreferencias.IsEmpty();
    // The row must leave Browse state before the check box is touched, or the click handler would
    // return without filling the printer list.
    if (semLinha)
        Q_UsuarioPreferencias.Append();
    else
        Q_UsuarioPreferencias.Edit();
    // A new row has no choice yet, so it is treated like a stored 0: unticked, with the printer
    // list hidden.
    if (semLinha
        || Q_UsuarioPreferencias.FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->AsInteger() == 0) {
        CheckUtilizaImpressaoEdoc.SetChecked(false);
        ComboBoxImpressoras.SetVisible(false);
    } else if (CheckUtilizaImpressaoEdoc.Checked()) {
        // Already ticked by an earlier load: the click handler does not run again by itself.
        CheckUtilizaImpressaoEdocClick(&CheckUtilizaImpressaoEdoc);
    } else {
        CheckUtilizaImpressaoEdoc.SetChecked(true);
    }
}

void TF_eDoc::CheckUtilizaImpressaoEdocClick(ui::Component*)
{
    // Ignores clicks while no row is being edited, since the fields could not be written.
    if (!Q_UsuarioPreferencias.Active() || Q_UsuarioPreferencias.State() == db::DataSetState::Browse)
        return;
    if (CheckUtilizaImpressaoEdoc.Checked()) {
        ComboBoxImpressoras.SetVisible(true);
        Q_UsuarioPreferencias.FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->SetAsInteger(1);
        const QString lista = Q_Parametros.Active()
            ? Q_Parametros.FieldByName(QStringLiteral("IMPRESSORAS_EDOC"))->AsString()
            : QString();
        carregarImpressorasEdoc(
            lista, Q_UsuarioPreferencias.FieldByName(QStringLiteral("IMPRESSORA"))->AsString());
    } else {
        ComboBoxImpressoras.Clear();
        ComboBoxImpressoras.SetVisible(false);
        // The stored printer name stays in the field here; gravarPreferenciasUsuario blanks it on
        // saving.
        Q_UsuarioPreferencias.FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->SetAsInteger(0);
    }
}

void TF_eDoc::carregarImpressorasEdoc(const QString& lista, const QString& impressoraUsuario)
{
    ComboBoxImpressoras.Clear();
    const QStringList impressoras = modos::ListaSeparada(lista);
    for (const QString& i : impressoras)
        ComboBoxImpressoras.AddItem(i);
    // With printers A, B and C, a saved B selects index 1 and an unlisted X falls back to 0. An
    // empty list selects -1.
    const int indice = static_cast<int>(impressoras.indexOf(impressoraUsuario));
    ComboBoxImpressoras.SetItemIndex(indice >= 0 ? indice : (impressoras.isEmpty() ? -1 : 0));
}

void TF_eDoc::ComboBoxImpressorasCloseUp(ui::Component*)
{
    // Copies the choice only while the row is open for editing; after a save it is picked up by
    // gravarPreferenciasUsuario.
    if (Q_UsuarioPreferencias.Active() && Q_UsuarioPreferencias.State() != db::DataSetState::Browse)
        Q_UsuarioPreferencias.FieldByName(QStringLiteral("IMPRESSORA"))
            ->SetAsString(ComboBoxImpressoras.Text());
}

void TF_eDoc::gravarPreferenciasUsuario()
{
    if (!Q_UsuarioPreferencias.Active())
        return;
    // Post returns the dataset to Browse, so a second save in the same session has to reopen the
    // row first.
    if (Q_UsuarioPreferencias.State() == db::DataSetState::Browse) {
        if (Q_UsuarioPreferencias.IsEmpty())
            Q_UsuarioPreferencias.Append();
        else
            Q_UsuarioPreferencias.Edit();
    }
    db::Field* utiliza = Q_UsuarioPreferencias.FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"));
    db::Field* impressora = Q_UsuarioPreferencias.FieldByName(QStringLiteral("IMPRESSORA"));
    if (CheckUtilizaImpressaoEdoc.Checked()) {
        utiliza->SetAsInteger(1);
        // An empty combo, as when no printers are configured, leaves the stored name untouched.
        if (!ComboBoxImpressoras.Text().isEmpty())
            impressora->SetAsString(ComboBoxImpressoras.Text());
    } else {
        utiliza->SetAsInteger(0);
        impressora->SetAsString({});
    }
    // Needed for an appended row, which has no key until now.
    Q_UsuarioPreferencias.FieldByName(QStringLiteral("ID_ENTIDADE"))->SetAsInteger(vIdEntidadeUsuario);
    Q_UsuarioPreferencias.Post();
    db::Transaction transacao(Q_UsuarioPreferencias.database());
    Q_UsuarioPreferencias.ApplyUpdates();
    transacao.commit();
    // Comes after the commit, so the cached change is not marked as saved if applying or
    // committing throws.
    Q_UsuarioPreferencias.CommitUpdates();
}

QString TF_eDoc::impressoraEdoc() const
{
    if (!Q_UsuarioPreferencias.Active() || Q_UsuarioPreferencias.IsEmpty())
        return {};
    const int utiliza
        = Q_UsuarioPreferencias.FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->AsInteger();
    // The first entry counts as no choice: with the option on, index 0 or -1 gives an empty name,
    // as does the option turned off.
    if (utiliza == 0 || (utiliza == 1 && ComboBoxImpressoras.ItemIndex() <= 0))
        return {};
    return Q_UsuarioPreferencias.FieldByName(QStringLiteral("IMPRESSORA"))->AsString();
}
