// The "Contas e Tributos com Código de Barras" sub-tabs: a bill's or tax's collection code typed as
// its bar code or as the four blocks of its typed line, checked and decomposed into the modality's
// code, typed line, amount and due date.

#include <QDate>

#include "framework/DetailGridComum.h"
#include "payables/modality/CodigoBoleto.h"
#include "payables/modality/ContasTributos.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Dialogs.h"

namespace {

using modalidade::ContaTributo;

// Turns the collection code of a bill or tax, typed as a bar code or as four blocks, into the
// modality's fields. montaContaTributo adds the clear buttons to a sub-tab and must run before
// ligaContasTributos, which finds them by name. Both ways of typing meet in decompoeCtaTri, which
// checks the code and writes the record. A refusal shows its message and throws ui::Abort, so the
// steps after it do not run; m_codigoCtaTriAntes keeps the code that stood before the entry was
// touched.
constexpr const char* kColunasBloco[4] = { "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
    "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4" };

void foca(ui::Control* c)
{
    // CanFocus is asked first because a hidden or disabled control cannot take the focus.
    if (c && c->CanFocus())
        c->SetFocus();
}

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::montaContaTributo(ui::Control* subAba)
{
    for (const ContaTributo& t : modalidade::contasTributos()) {
        auto* entrada = find<ui::Control>(QLatin1String(t.entrada));
        // Called with one sub-tab as parent, so entries not found or sitting on another sub-tab
        // are passed over.
        if (!entrada || entrada->Parent() != subAba)
            continue;
        const auto botao = [&](const char* nome, ui::Control* ao, const char* dica) {
            // A row without a button name gets no button, and its entry keeps its full width.
            if (!nome)
                return;
            // The 25 pixels make room for the gap of 2 and the button of 23: a field at 10 with
            // width 200 shrinks to 175, and the button spans 187 to 210, the old right edge.
            ao->SetWidth(ao->Width() - 25);
            auto* b = new ui::SpeedButton(this, QLatin1String(nome), subAba);
            b->SetCaption(QStringLiteral("X"));
            b->SetHint(QString::fromUtf8(dica));
            b->SetShowHint(true);
            b->SetBounds(ao->Left() + ao->Width() + 2, ao->Top(), 23, 21);
        };
        botao(t.limpaCodigo, entrada, "Limpar Código de Barras");
        // The button for the whole typed line sits beside the fourth block, so that block alone is
        // narrowed.
        botao(t.limpaBlocos, find<ui::Control>(QLatin1String(t.blocos[3])), "Limpar Linha Digitável");
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ligaContasTributos()
{
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    // Here a control is used as soon as it is found, so all the sub-tabs must be built by now.
    for (const ContaTributo& t : modalidade::contasTributos()) {
        auto* entrada = find<ui::Control>(QLatin1String(t.entrada));
        entrada->OnExit = ui::bind(this, &Self::CodBarraCtaTriExit);
        // The code as it was when the clerk came in: a refused code does not stay in the record.
        entrada->OnEnter = [this](ui::Component*) { m_codigoCtaTriAntes = valor("CODIGO_BARRA_BOLETO"); };
        for (const char* b : t.blocos)
            find<ui::Control>(QLatin1String(b))->OnExit = ui::bind(this, &Self::LinDigCtaTriExit);
        // The two names may be null, in step with the buttons that montaContaTributo did not
        // create.
        for (const char* b : { t.limpaCodigo, t.limpaBlocos })
            if (b)
                find<ui::Control>(QLatin1String(b))->OnClick = ui::bind(this, &Self::LimpaCtaTriClick);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AlternaEntradaCtaTriComCodigoBarra(
    const modalidade::AbaLeiaute& aba, const QString& tipo)
{
    const ContaTributo* t = modalidade::contaTributoDaAba(aba.aba);
    if (!t)
        return;
    // "B" opens the bar code and locks the blocks; another value does the reverse, so the two ways
    // of typing are never open together.
    const bool codigo = tipo == QLatin1String("B");
    editavel(t->entrada, codigo);
    for (const char* b : t->blocos)
        editavel(b, !codigo);
    // A due date the stored code carries is the code's; the amount is always the code's.
    editavel(t->vencimento,
        !boleto::PossuiVencimentoCodBarFEBRABAN(valor("CODIGO_BARRA_BOLETO").toString(), emissaoTitulo()));
    editavel(t->valor, false);
}

QDate TF_Titulo_Pagar_Detalhe_Modalidade::emissaoTitulo() const
{
    return doTitulo("DATA_EMISSAO").toDate();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarraCtaTriExit(ui::Component* Sender)
{
    const ContaTributo* t = modalidade::contaTributoDoComponente(Sender->Name());
    const QString texto = static_cast<ui::Edit*>(Sender)->Text();
    // Leaving an empty entry is allowed and changes nothing, so the clerk can pass through without
    // typing a code.
    if (!t || texto.isEmpty())
        return;
    try {
        decompoeCtaTri(*t, texto);
    } catch (const ui::Abort&) {
        // The entry wrote the refused text into the record as it was left: the record takes back
        // the code it had, and the focus stays for the clerk to type it again.
        if (m_codigoCtaTriAntes && detailgrid::EmEdicao(modalidade()))
            poe("CODIGO_BARRA_BOLETO", *m_codigoCtaTriAntes);
        // Thrown on after the record is put back, so that whoever called the handler still sees
        // the exit as aborted.
        throw;
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::decompoeCtaTri(const ContaTributo& t, const QString& codigo)
{
    const auto r = boleto::DecompoeCodBarFEBRABAN(codigo, emissaoTitulo());
    // The refusal is dealt with before the first write, so a bad code does not leave the record
    // half filled or put it in edit mode.
    if (const auto* recusa = std::get_if<boleto::Recusa>(&r)) {
        ui::MessageDlg(recusa->motivo, ui::mtError, ui::mbOK);
        throw ui::Abort();
    }
    const auto& d = std::get<boleto::CodBarFEBRABAN>(r);
    // A good code opens the record for editing if it was not already, since the writes below need
    // it.
    if (!detailgrid::EmEdicao(modalidade()))
        modalidade().Edit();
    poe("CODIGO_BARRA_BOLETO", d.codigoBarra);
    // A code without a due date leaves the stored date alone. With one, the null QTime gives
    // midnight of that day.
    if (d.dataVencimento.isValid())
        poe("DATA_VENCIMENTO_BOLETO", QDateTime(d.dataVencimento, QTime()));
    for (int i = 0; i < 4; ++i)
        poe(kColunasBloco[i], d.bloco(i));
    poe("LINHA_DIGITAVEL_BOLETO", d.linhaDigitavel());
    // The amount stays exact, as a whole number of cents with scale 2: 12345 becomes 123.45, with
    // no floating point between.
    const text::Decimal valorCodigo = text::Decimal::fromCoefficient(d.valorCentavos, 2);
    modalidade().FieldByName(QStringLiteral("VALOR"))->SetAsDecimal(valorCodigo);
    if (t.valorDocumento)
        modalidade().FieldByName(QStringLiteral("VALOR_DOCUMENTO"))->SetAsDecimal(valorCodigo);
    // The due date opens for typing just when the code brought none.
    editavel(t.vencimento, !d.dataVencimento.isValid());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LinDigCtaTriExit(ui::Component* Sender)
{
    int bloco = 0;
    const ContaTributo* t = modalidade::contaTributoDoComponente(Sender->Name(), &bloco);
    // Block number 0 means the sender is not one of the blocks. The blocks are checked only while
    // item 1 of the layout radio is selected.
    if (!t || bloco == 0 || find<ui::RadioGroup>(QLatin1String(t->tipoLeiaute))->ItemIndex() != 1)
        return;
    QString blocos[4];
    for (int i = 0; i < 4; ++i)
        blocos[i] = find<ui::Edit>(QLatin1String(t->blocos[i]))->Text();
    // All four texts go to the check along with the number of the block being left, so it can also
    // judge the order of filling.
    if (const auto recusa = boleto::verificaBloco(blocos, bloco)) {
        auto* deixado = static_cast<ui::Control*>(Sender);
        // The reason is recognised by its text, so these constants must remain the very strings
        // that verificaBloco returns. A wrong digit is shown as an error, the rest as warnings.
        if (recusa->motivo == QString::fromUtf8(boleto::kDigitoBloco)) {
            ui::MessageDlg(recusa->motivo, ui::mtError, ui::mbOK);
            foca(t->focoPrimeiro ? find<ui::Control>(QLatin1String(t->blocos[0])) : deixado);
        } else {
            ui::MessageDlg(recusa->motivo, ui::mtWarning, ui::mbOK);
            const bool primeiro = recusa->motivo == QString::fromUtf8(boleto::kBlocoUmPrimeiro);
            foca(primeiro && t->focoPrimeiro ? find<ui::Control>(QLatin1String(t->entrada)) : deixado);
        }
        throw ui::Abort();
    }
    // Four blocks of 12 make 48. Until the line is complete the clerk moves on from block to block
    // and nothing is decomposed.
    if ((blocos[0] + blocos[1] + blocos[2] + blocos[3]).size() != 48)
        return;
    // The bar code is each block without its own digit; its decomposition rebuilds the rest.
    QString codigo;
    for (const QString& b : blocos)
        codigo += b.left(11);
    decompoeCtaTri(*t, codigo);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCtaTriClick(ui::Component* Sender)
{
    const ContaTributo* t = modalidade::contaTributoDoComponente(Sender->Name());
    if (!t)
        return;
    // One handler serves both buttons; the name tells whether to clear the bar code or the typed
    // line.
    const bool codigo = Sender->Name() == QLatin1String(t->limpaCodigo);
    const bool edita = detailgrid::EmEdicao(modalidade());
    if (codigo) {
        auto* entrada = find<ui::Edit>(QLatin1String(t->entrada));
        entrada->SetText(QString());
        // The screen is cleared in either case, the record only while it is being edited.
        if (edita)
            poe("CODIGO_BARRA_BOLETO", QVariant());
        foca(entrada);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        find<ui::Edit>(QLatin1String(t->blocos[i]))->SetText(QString());
        if (edita)
            poe(kColunasBloco[i], QVariant());
    }
    if (edita)
        poe("LINHA_DIGITAVEL_BOLETO", QVariant());
}
