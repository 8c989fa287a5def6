/*
 * Holds the helpers that the pages of the invoice detail form share. The class methods bind
 * controls to the invoice of the list form and place labels; the free functions build grid
 * columns, dress buttons, read and write fields, refuse bad input and classify an invoice's
 * situation.
 */
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Parte.h"

#include "platform/core/Abort.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/U_Nota_Entrada_Novo.h"

void ParteDetalheNota::ligaCampo(ui::DataBinding& controle, const QString& campo)
{
    controle.SetDataSource(&m_form.Lista.DS_Nota_Entrada);
    controle.SetDataField(campo);
}

void ParteDetalheNota::rotulo(ui::Control& pai, const QString& texto, int left, int top, int width)
{
    auto* l = new ui::Label(m_dono, QString(), &pai);
    l->SetCaption(texto);
    // Lowers the text by 3 and shortens it by 4, so the label ends one unit above the bottom of a
    // control of height kAltura placed at the same top.
    l->SetBounds(left, top + 3, width, detalhenota::kAltura - 4);
}

namespace detalhenota {

// Can be given columns that already exist: each is looked for by the view's name plus the field
// name and created only if missing. Captions, formats and order are then set on it, and editing is
// switched off, so callers make their exceptions afterwards.
void montaColunas(ui::GridDBTableView& view, std::initializer_list<Coluna> colunas)
{
    int posicao = 0;
    for (const Coluna& c : colunas) {
        const QString nome = view.Name() + QString::fromLatin1(c.campo);
        ui::GridDBColumn* coluna = nullptr;
        for (int i = 0; i < view.ColumnCount() && !coluna; ++i)
            if (view.Columns(i)->Name() == nome)
                coluna = view.Columns(i);
        if (!coluna)
            coluna = view.CreateColumn(nome);
        coluna->SetFieldName(QString::fromLatin1(c.campo));
        coluna->SetCaption(QString::fromUtf8(c.titulo));
        coluna->SetEditing(false);
        if (c.formato)
            coluna->SetDisplayFormat(QString::fromLatin1(c.formato));
        coluna->SetBandIndex(c.banda);
        // A negative band hides the column, yet it keeps its place in the order and can still
        // serve for sorting.
        coluna->SetVisible(c.banda >= 0);
        coluna->SetIndex(posicao++);
    }
}

void botao(ui::SpeedButton& b, const QString& hint, const char* acao)
{
    if (!hint.isEmpty()) {
        b.SetHint(hint);
        b.SetShowHint(true);
    }
    b.SetGlyph(ui::standardGlyph(QString::fromLatin1(acao)));
}

bool vazio(const db::Field* f)
{
    // A missing field, a null and a text of blanks such as "  " all count as empty.
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

bool editando(const db::Dataset& nota)
{
    return nota.State() == db::DataSetState::Edit || nota.State() == db::DataSetState::Insert;
}

double valorDe(const db::Dataset& nota, const char* nome)
{
    const db::Field* f = nota.FindField(QString::fromLatin1(nome));
    // A missing or null field gives 0, so the caller cannot tell it from a stored zero.
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

void gravaEscolha(db::Dataset& nota, const QString& campo, const QVariant& escolha)
{
    // Edit() is called only from outside an edit or insert, so a new row keeps its insert state.
    // The row is left unposted.
    if (!editando(nota))
        nota.Edit();
    nota.FieldByName(campo)->SetValue(escolha);
}

// Never returns to the caller: after the message it throws, so code after a call runs only for
// accepted input.
void recusa(ui::Control& campo, const QString& texto, ui::MsgDlgType tipo)
{
    ui::MessageDlg(texto, tipo, ui::mbOK);
    if (campo.CanFocus())
        campo.SetFocus();
    throw ui::Abort();
}

bool situacaoBloqueada(const QString& s)
{
    // Covers the three final situations and also "O", which situacaoFinal() leaves out. The
    // comparison is exact, so "f" does not match.
    return s == QLatin1String("F") || s == QLatin1String("C") || s == QLatin1String("R")
        || s == QLatin1String("O");
}

bool situacaoFinal(const QString& s)
{
    return s == QLatin1String("F") || s == QLatin1String("C") || s == QLatin1String("R");
}

} // namespace detalhenota
