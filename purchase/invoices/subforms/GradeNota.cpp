/*
 * Builds grid columns from a table of field, title, format and band, and sets up the buttons and
 * CNPJ/CPF fields of the invoice forms. The functions keep no state of their own: what they set
 * lives in the view, button or field passed in.
 */
#include "purchase/invoices/subforms/GradeNota.h"

#include "frame/Rotinas.h"

namespace nota_entrada {

void montaColunas(ui::GridDBTableView& view, std::initializer_list<Coluna> colunas)
{
    // The view lays its columns out once, after the last one is set.
    const ui::GridUpdate atualizacao { view };
    int posicao = 0;
    for (const Coluna& c : colunas) {
        // The name identifies the column: view V with field TIPO gives VTIPO, so a second call
        // updates that column instead of adding a twin.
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
        coluna->SetVisible(c.banda >= 0);
        // Hidden columns take a position too, so the index follows the list order.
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

void mascaraCnpjCpf(db::Field* campo)
{
    if (campo)
        campo->EditMaskFor = [](const QVariant& valor) { return MascaraCnpjCpf(valor.toString()); };
}

} // namespace nota_entrada
