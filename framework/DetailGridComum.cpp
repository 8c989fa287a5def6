#include "framework/DetailGridComum.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Controles.h"
#include "platform/core/Abort.h"
#include "platform/db/Database.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDB.h"
#include "platform/ui/Menus.h"

namespace detailgrid {

namespace {

const QString kSpeedButton = QStringLiteral("TSpeedButton");
const QString kMenuItem = QStringLiteral("TMenuItem");
const QString kDBGrid = QStringLiteral("TDBGrid");

bool negado(const db::Query& q, const char* coluna)
{
    const QVariant valor = q.FieldByName(QString::fromLatin1(coluna))->Value();
    return !valor.isNull() && valor.toDouble() == 1.0;
}

} // namespace

Direitos LeDireitos()
{
    auto q = std::make_unique<db::Query>(QString::fromLatin1(kDataBase));
    q->SQL().Add(QStringLiteral("SELECT NVL(norva.pkg_norva.get_NO_INSERT, 0) NO_INSERT,"));
    q->SQL().Add(QStringLiteral("       NVL(norva.pkg_norva.get_NO_UPDATE, 0) NO_UPDATE,"));
    q->SQL().Add(QStringLiteral("       NVL(norva.pkg_norva.get_NO_DELETE, 0) NO_DELETE"));
    q->SQL().Add(QStringLiteral("  FROM DUAL"));
    q->Open();
    Direitos direitos;
    if (!q->IsEmpty()) {
        direitos.NO_Insert = negado(*q, "NO_INSERT");
        direitos.NO_Update = negado(*q, "NO_UPDATE");
        direitos.NO_Delete = negado(*q, "NO_DELETE");
    }
    return direitos;
}

bool EmEdicao(const db::Dataset& tabela)
{
    return tabela.State() == db::DataSetState::Edit || tabela.State() == db::DataSetState::Insert;
}

bool RegistroNovo(const db::Dataset& tabela)
{
    return tabela.Active() && tabela.UpdateStatus() == db::UpdateStatus::Inserted;
}

bool DadosAlterados(const db::Dataset& tabela)
{
    return tabela.CachedUpdates() && (tabela.UpdatesPending() || RegistroAlterado(&tabela));
}

bool PodeGravar(const db::Dataset& tabela, bool noInsert, bool noUpdate)
{
    if (RegistroNovo(tabela))
        return !noInsert;
    const bool alterado = tabela.State() == db::DataSetState::Edit
        || (tabela.Active() && tabela.UpdateStatus() == db::UpdateStatus::Modified);
    return !(alterado && noUpdate);
}

void VerificaDireitoGravacao(const db::Dataset& tabela, bool noInsert, bool noUpdate)
{
    if (PodeGravar(tabela, noInsert, noUpdate))
        return;
    ui::MessageDlg(RegistroNovo(tabela)
            ? QStringLiteral("Usuário sem permissão para incluir registros. O registro não foi gravado.")
            : QStringLiteral("Usuário sem permissão para alterar registros. O registro não foi gravado."),
        ui::mtWarning, ui::mbOK);
    throw ui::Abort();
}

void VerificaDireitoExclusao(bool noDelete)
{
    if (!noDelete)
        return;
    ui::MessageDlg(
        QStringLiteral("Usuário sem permissão para excluir registros. O registro não foi excluído."),
        ui::mtWarning, ui::mbOK);
    throw ui::Abort();
}

void ExibeSomenteLeitura(
    ui::Form& form, TSavedObjects& salvos, const ui::Component* botaoSair, const ui::Component* itemSair)
{
    form.BringToFront();
    if (salvos.empty())
        salvos.push_back(TSavedObject {});
    if (form.OnShow)
        salvos.front().OnShow = form.OnShow;
    form.OnShow = nullptr;

    std::unordered_set<const ui::Component*> guardados;
    for (const TSavedObject& s : salvos)
        guardados.insert(s.SavedObject);
    // Only the exact classes count: descendants of a speed button or of the plain grid are left alone.
    for (ui::Component* c : form.components()) {
        const QString& classe = c->ClassName();
        TSavedObject s;
        s.SavedObject = c;
        s.SavedClass = classe;
        if (auto* botao = dynamic_cast<ui::Control*>(c); botao && classe == kSpeedButton && c != botaoSair) {
            s.Enabled = botao->Enabled();
            botao->SetEnabled(false);
        } else if (auto* item = dynamic_cast<ui::MenuItem*>(c);
                   item && classe == kMenuItem && c != itemSair) {
            s.Enabled = item->Enabled();
            item->SetEnabled(false);
        } else if (auto* grade = dynamic_cast<ui::DBGrid*>(c); grade && classe == kDBGrid) {
            s.ReadOnly = grade->ReadOnly();
            grade->SetReadOnly(true);
        } else {
            continue;
        }
        if (guardados.insert(c).second)
            salvos.push_back(std::move(s));
    }
}

void RestauraEstados(ui::Form& form, TSavedObjects& salvos)
{
    if (salvos.empty())
        return;
    const std::unordered_set<const ui::Component*> vivos(form.components().begin(), form.components().end());
    form.OnShow = salvos.front().OnShow;
    for (std::size_t i = 1; i < salvos.size(); ++i) {
        const TSavedObject& s = salvos[i];
        if (!vivos.contains(s.SavedObject))
            continue;
        if (s.SavedClass == kSpeedButton) {
            if (auto* botao = dynamic_cast<ui::Control*>(s.SavedObject))
                botao->SetEnabled(s.Enabled);
        } else if (s.SavedClass == kMenuItem) {
            if (auto* item = dynamic_cast<ui::MenuItem*>(s.SavedObject))
                item->SetEnabled(s.Enabled);
        } else if (s.SavedClass == kDBGrid) {
            if (auto* grade = dynamic_cast<ui::DBGrid*>(s.SavedObject))
                grade->SetReadOnly(s.ReadOnly);
        }
    }
    salvos.clear();
}

namespace {

// Ends a failed save or delete: rolls back and restores the dataset, keeping the first error.
void desfaz(db::Database& base, const std::function<void()>& restaura)
{
    if (base.InTransaction()) {
        try {
            base.Rollback();
        } catch (...) {
        }
    }
    try {
        if (restaura)
            restaura();
    } catch (...) {
    }
}

} // namespace

void GravaEmTransacao(
    db::Query& tabela, const std::function<void(bool)>& onCommit, const std::function<void()>& altera)
{
    db::Database& base = tabela.database();
    if (!base.InTransaction())
        base.StartTransaction();
    try {
        tabela.Post();
        tabela.ApplyUpdates();
        if (onCommit)
            onCommit(false);
        if (base.InTransaction())
            base.Commit();
    } catch (...) {
        desfaz(base, altera);
        throw;
    }
    tabela.CommitUpdates();
}

void ExcluiEmTransacao(
    db::Query& tabela, const std::function<void(bool)>& onCommit, const std::function<void()>& cancela)
{
    db::Database& base = tabela.database();
    if (!base.InTransaction())
        base.StartTransaction();
    try {
        tabela.Delete();
        tabela.ApplyUpdates();
        if (onCommit)
            onCommit(true);
        if (base.InTransaction())
            base.Commit();
    } catch (...) {
        desfaz(base, cancela);
        throw;
    }
    tabela.CommitUpdates();
}

void MostraModal(ui::Form& form, db::Query* const& tabela)
{
    auto cancelaPendente = [&tabela] {
        if (tabela && EmEdicao(*tabela))
            tabela->Cancel();
    };
    try {
        form.ShowModal();
    } catch (...) {
        try {
            cancelaPendente();
        } catch (...) {
        }
        throw;
    }
    cancelaPendente();
}

ui::DBEdit* EditDeDados(ui::Control* controle)
{
    return dynamic_cast<ui::DBEdit*>(controle);
}

void EscrevePendente(ui::Form& form)
{
    ui::Control* ativo = form.ActiveControl();
    if (auto* edit = dynamic_cast<ui::DBEdit*>(ativo); edit && edit->Modified())
        edit->UpdateRecord();
    else if (auto* memo = dynamic_cast<ui::DBMemo*>(ativo); memo && memo->Modified())
        memo->UpdateRecord();
}

void TeclaEnter(ui::Form& form, QChar& key)
{
    if (key != QLatin1Char('\r'))
        return;
    ui::Control* ativo = form.ActiveControl();
    // The grid moves to its next column and still gets the key.
    if (auto* grade = dynamic_cast<ui::DBGrid*>(ativo)) {
        grade->SelectNextColumn();
        return;
    }
    if (dynamic_cast<ui::Memo*>(ativo))
        return;
    key = QChar();
    form.SelectNext(true);
}

} // namespace detailgrid
