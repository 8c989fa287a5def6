/*
 * Binds controls to the list form's invoice and supplies the shared rules for reading, writing and
 * refusing its values. The writers put the dataset into edit state when it is neither editing nor
 * inserting, since a field can be set only then. A refusal unwinds through ui::Abort, so nothing
 * after it in the caller runs.
 */
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"

#include "platform/core/Abort.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"

void ParteDetalheNota::ligaCampo(ui::DataBinding& controle, const QString& campo)
{
    controle.SetDataSource(&m_form.Lista.DS_Nota_Entrada);
    controle.SetDataField(campo);
}

void ParteDetalheNota::rotulo(ui::Control& pai, const QString& texto, int left, int top, int width)
{
    auto* l = new ui::Label(m_dono, QString(), &pai);
    l->SetCaption(texto);
    l->SetBounds(left, top + 3, width, detalhenota::kAltura - 4);
}

namespace detalhenota {

bool vazio(const db::Field* f)
{
    // Text made only of spaces counts as empty; a 0 does not.
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

bool editando(const db::Dataset& nota)
{
    return nota.State() == db::DataSetState::Edit || nota.State() == db::DataSetState::Insert;
}

double valorDe(const db::Dataset& nota, const char* nome)
{
    const db::Field* f = nota.FindField(QString::fromLatin1(nome));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

void gravaEscolha(db::Dataset& nota, const QString& campo, const QVariant& escolha)
{
    if (!editando(nota))
        nota.Edit();
    nota.FieldByName(campo)->SetValue(escolha);
}

void poeSeDifere(db::Dataset& nota, const char* campo, const QVariant& valor)
{
    db::Field* f = nota.FieldByName(QString::fromLatin1(campo));
    // Nulls are compared apart from values, so a null column given 0 counts as a change and is
    // written.
    if (f->IsNull() && valor.isNull())
        return;
    if (!f->IsNull() && !valor.isNull() && f->Value() == valor)
        return;
    if (!editando(nota))
        nota.Edit();
    f->SetValue(valor);
}

void recusa(ui::Control& campo, const QString& texto, ui::MsgDlgType tipo)
{
    ui::MessageDlg(texto, tipo, ui::mbOK);
    // A hidden or disabled control cannot take the focus; the operation still ends.
    if (campo.CanFocus())
        campo.SetFocus();
    throw ui::Abort();
}

bool situacaoBloqueada(const QString& s)
{
    // Adds only "O" to the list of situacaoFinal, so a final invoice is blocked too, but not the
    // reverse.
    return s == QLatin1String("F") || s == QLatin1String("C") || s == QLatin1String("R")
        || s == QLatin1String("O");
}

bool situacaoFinal(const QString& s)
{
    return s == QLatin1String("F") || s == QLatin1String("C") || s == QLatin1String("R");
}

bool umDe(const QString& texto, std::initializer_list<const char*> valores)
{
    for (const char* v : valores)
        if (texto == QLatin1String(v))
            return true;
    return false;
}

} // namespace detalhenota
