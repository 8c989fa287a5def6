/*
 * Keeps a drop-down list in step with a dataset field and gives a two-button panel its insert and
 * delete actions. In the combo box a choice goes to the field first and to the form's handlers
 * only after the write succeeded; otherwise the field's value is shown again.
 */
#include "framework/ControlesDados.h"

#include <QComboBox>

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"

namespace controles {

DBComboBox::DBComboBox(ui::Component* owner, const QString& name, ui::Control* parent)
    : ui::ComboBox(owner, name, parent, QStringLiteral("TDBComboBox"))
{
    SetStyle(ui::csDropDownList);
    // The choice is written into the field before the click and change handlers run.
    QObject::disconnect(m_combo, SIGNAL(activated(int)), m_combo, nullptr);
    QObject::connect(m_combo, &QComboBox::activated, m_combo, [this](int index) { chosen(index); });
}

void DBComboBox::SetItems(const QStringList& items)
{
    ui::ComboBox::SetItems(items);
    // The selected index belonged to the old list, so the field's value is looked up again in the
    // new one.
    showField();
}

void DBComboBox::dataToControl()
{
    const db::Field* field = Field();
    // The match is exact, including case. With items "=" and ">", a field holding ">" selects
    // index 1, and "like" selects nothing (-1).
    SetItemIndex(field ? int(Items().indexOf(field->AsString())) : -1);
}

void DBComboBox::chosen(int index)
{
    if (showing() || index < 0)
        return;
    const QString valor = Items().value(index);
    // Becomes true only after the write has finished, so neither a refused edit nor an exception
    // lets the handlers below run.
    bool escrito = false;
    ui::guarded([&] {
        try {
            if (!beginEdit()) {
                showField();
                return;
            }
            writeField([&] { Field()->SetAsString(valor); });
            escrito = true;
        } catch (...) {
            showField();
            throw;
        }
    });
    if (!escrito)
        return;
    Click();
    // OnChange fires only when no OnSelect is assigned, never both.
    fire(OnSelect ? OnSelect : OnChange);
}

DBNavigator::DBNavigator(ui::Component* owner, const QString& name, ui::Control* parent)
    : ui::Panel(owner, name, parent, QStringLiteral("TDBNavigator"))
    , BtnInsert(owner, name + QStringLiteral("Insert"), this)
    , BtnDelete(owner, name + QStringLiteral("Delete"), this)
{
    SetBounds(0, 0, 50, 25);
    BtnInsert.SetCaption(QStringLiteral("+"));
    BtnInsert.SetHint(QStringLiteral("Inserir registro"));
    BtnInsert.SetShowHint(true);
    BtnInsert.SetBounds(0, 0, 25, 25);
    BtnDelete.SetCaption(QStringLiteral("-"));
    BtnDelete.SetHint(QStringLiteral("Excluir registro"));
    BtnDelete.SetShowHint(true);
    BtnDelete.SetBounds(25, 0, 25, 25);
    BtnInsert.OnClick = [this](ui::Component*) {
        if (db::Dataset* dados = dataSet())
            dados->Insert();
    };
    BtnDelete.OnClick = [this](ui::Component*) {
        // A row not posted yet is only given up.
        db::Dataset* dados = dataSet();
        // The insert state is tested apart from IsEmpty, so a new row can be given up whatever
        // IsEmpty says about it.
        if (dados && (dados->State() == db::DataSetState::Insert || !dados->IsEmpty()))
            dados->Delete();
    };
}

db::Dataset* DBNavigator::dataSet() const
{
    // Asked anew at each click. Without a source, a dataset or an open dataset the result is null
    // and both buttons do nothing.
    db::Dataset* dados = m_source ? m_source->DataSet() : nullptr;
    return dados && dados->Active() ? dados : nullptr;
}

} // namespace controles
