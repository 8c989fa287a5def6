#pragma once

// What the pages and header groups of the incoming-invoice detail form share: the form that owns
// their components and edits the invoice, and the small rules every part reads the invoice with.

#include <initializer_list>

#include <QString>
#include <QVariant>

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridView.h"
#include "purchase/invoices/subforms/GradeNota.h"

class TF_Nota_Entrada_Detalhe_Novo;

// A page or group of the detail form. Its components are owned by the form, so that they are
// found by name and closed with the form's queries.
class ParteDetalheNota {
protected:
    TF_Nota_Entrada_Detalhe_Novo& m_form;
    ui::Component* const m_dono;

    ParteDetalheNota(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono)
        : m_form(form)
        , m_dono(dono)
    {
    }
    ~ParteDetalheNota() = default;
    ParteDetalheNota(const ParteDetalheNota&) = delete;
    ParteDetalheNota& operator=(const ParteDetalheNota&) = delete;

    // Binds a data-aware control to a column of the list form's invoice.
    void ligaCampo(ui::DataBinding& controle, const QString& campo);
    // A label of the layout, with no name of its own, owned by the form.
    void rotulo(ui::Control& pai, const QString& texto, int left, int top, int width = 72);
};

// A part that hangs from a control of the form: a page of a page control, or a panel of the header.
template<class Pai> class ParteDetalheNotaEm : public ParteDetalheNota {
protected:
    Pai* const m_pai;

    ParteDetalheNotaEm(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, Pai* pai)
        : ParteDetalheNota(form, dono)
        , m_pai(pai)
    {
    }
};

namespace detalhenota {

// The height of an edit of the layout; labels and texts are set 3 pixels lower and 4 shorter.
inline constexpr int kAltura = 21;

// Captions of the closing button and the questions of the closing.
inline constexpr QLatin1StringView kFecharNota { "&Fechar Nota" };
inline constexpr QLatin1StringView kReabrirNota { "&Reabrir Nota" };
inline constexpr QStringView kPerguntaInvoices {
    u"A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?"
};
inline constexpr QStringView kPerguntaDivergencias {
    u"Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"
};

using nota_entrada::botao;
using nota_entrada::Coluna;
using nota_entrada::kTaxa;
using nota_entrada::kValor;
using nota_entrada::montaColunas;

inline void em(ui::Control& c, int left, int top, int width, int height = kAltura)
{
    c.SetBounds(left, top, width, height);
}

bool vazio(const db::Field* f);
bool editando(const db::Dataset& nota);
// A numeric column of the invoice; 0 when it is null or missing.
double valorDe(const db::Dataset& nota, const char* nome);
// The value a look-up returned, written into the invoice (put into edit state when it is not).
void gravaEscolha(db::Dataset& nota, const QString& campo, const QVariant& escolha);
// Writes the value only when it differs from the column's (put into edit state only then), so that
// an unchanged value does not mark the invoice as altered.
void poeSeDifere(db::Dataset& nota, const char* campo, const QVariant& valor);
// A refused value: the message, the focus back on the field, and the operation ends.
[[noreturn]] void recusa(ui::Control& campo, const QString& texto, ui::MsgDlgType tipo = ui::mtError);
// An invoice closed, cancelled, denied or awaiting analysis cannot be edited.
bool situacaoBloqueada(const QString& s);
// Closed, cancelled or denied: the save and the new invoice skip their checks.
bool situacaoFinal(const QString& s);
// Whether the text is one of the values.
bool umDe(const QString& texto, std::initializer_list<const char*> valores);

} // namespace detalhenota
