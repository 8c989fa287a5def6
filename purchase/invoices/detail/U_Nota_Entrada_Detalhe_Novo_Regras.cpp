/*
 * Enforces rules on the invoice's links, items and other taxes, mostly from data-set and control
 * events. The decisions sit in free functions that take their data as arguments, while
 * DetalheNotaRegras connects them to the form's parts in liga. Refusals follow one pattern: warn
 * the user, then throw Abort so that the action in progress stops. Two methods of the form itself
 * are also defined here, for counting selected items and checking import data.
 */
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Regras.h"

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/items/RegrasImportacaoItem.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

namespace {

constexpr QStringView kInvoiceRelacionada = u"Operação não permitida ! Selecione uma invoice que não esteja "
                                            u"relacionada para esta Nota de Entrada !";

// Insert counts as editing too, so a new item row locks the selection column just as a changed one
// does.
bool emEdicao(const db::Dataset& d)
{
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

} // namespace

namespace detalhenota {

// The link's own row is left out of the count. If link 7 already ties this pair, checking link 7
// counts 0, while a new row with a null key is compared as 7 <> 0 and counts 1. Without NVL the
// comparison with null would match nothing and every new duplicate would pass.
bool InvoiceJaRelacionada(const QVariant& notaEntrada, const QVariant& invoice, const QVariant& vinculo)
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ COUNT(*) QUANTIDADE FROM NORVA_MAT.NOTA_ENTRADA_INVOICE NI",
                           " WHERE NI.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                           "   AND NI.ID_INVOICE = :ID_INVOICE",
                           "   AND NI.ID_NOTA_ENTRADA_INVOICE <> NVL(:ID_NOTA_ENTRADA_INVOICE, 0)" },
        { { "SEQUENCIAL_NOTA_ENTRADA", notaEntrada }, { "ID_INVOICE", invoice },
            { "ID_NOTA_ENTRADA_INVOICE", vinculo } });
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsFloat() > 0;
}

void RecusaInvoiceDuplicada(db::Dataset& vinculos, bool paginaVisivel)
{
    // With the page hidden the test stops here, so no query is run and the post goes on.
    if (!paginaVisivel
        || !InvoiceJaRelacionada(vinculos.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value(),
            vinculos.FieldByName(QStringLiteral("ID_INVOICE"))->Value(),
            vinculos.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_INVOICE"))->Value()))
        return;
    ui::MessageDlg(kInvoiceRelacionada.toString(), ui::mtWarning, ui::mbOK);
    // Deleting the focused row would delete a stored link that was being edited: only the edit goes.
    vinculos.Cancel();
    throw ui::Abort();
}

int ContaSelecionados(db::Dataset& itens)
{
    // A closed data set or one without the column counts as nothing selected.
    const db::Field* selecionado = itens.Active() ? itens.FindField(QStringLiteral("SELECIONADO")) : nullptr;
    if (!selecionado)
        return 0;
    // The field's value, not its display text, and without moving the item grid's cursor.
    int n = 0;
    for (int linha = 0; linha < itens.RecordCount(); ++linha) {
        const QVariant v = itens.RowValue(linha, selecionado->Index());
        // Null is tested separately from 0, and only 1 counts: rows holding 1, null, 0 and 1 give
        // 2.
        if (!v.isNull() && v.toDouble() == 1)
            ++n;
    }
    return n;
}

// Deleting needs everything that modifying needs, plus an open situation. A manual row on an
// invoice in situation "C" gives modifica true and exclui false; origin "A" gives false for both.
BotoesOutraTributacao HabilitaOutraTributacao(const QString& origem, const QString& situacao)
{
    const bool manual = origem != QLatin1String("A");
    return { manual, manual && situacao != QLatin1String("C") && situacao != QLatin1String("F") };
}

} // namespace detalhenota

DetalheNotaRegras::DetalheNotaRegras(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono)
    : ParteDetalheNota(form, dono)
    , view_ItensEntradaSELECIONADO(
          dono, QStringLiteral("view_ItensEntradaSELECIONADO"), &form.Itens.view_ItensEntrada)
{
    view_ItensEntradaSELECIONADO.SetFieldName(QStringLiteral("SELECIONADO"));
    view_ItensEntradaSELECIONADO.SetCaption(QString());
    view_ItensEntradaSELECIONADO.SetWidth(24);
    // The checked value must remain 1, since ContaSelecionados counts rows by that value.
    view_ItensEntradaSELECIONADO.SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    view_ItensEntradaSELECIONADO.SetIndex(0);
}

// Call it once, after the other parts have set their handlers: a handler assigned later would
// replace these, and a second call would chain them twice. BeforePost is assigned outright, while
// the other events keep the handler they had.
void DetalheNotaRegras::liga()
{
    m_form.Invoices.Q_NotaEntradaInvoice.BeforePost
        = [this](db::Dataset& d) { Q_NotaEntradaInvoiceBeforePost(d); };
    // A data-set event of another part is kept and runs first.
    auto encadeia = [](db::Dataset::Notify& evento, db::Dataset::Notify meu) {
        // The earlier handler is copied into the new one before the event is overwritten;
        // capturing the event by reference would make it call itself without end.
        evento = [anterior = evento, meu](db::Dataset& d) {
            if (anterior)
                anterior(d);
            meu(d);
        };
    };
    encadeia(m_form.Impostos.Q_Outra_Tributacao.AfterScroll,
        [this](db::Dataset& d) { Q_Outra_TributacaoAfterScroll(d); });
    encadeia(m_form.Documentos.Q_CartaFrete.AfterOpen, [this](db::Dataset& d) { Q_CartaFreteAfterOpen(d); });
    db::DataSource& itens = m_form.Itens.DS_Item_Entrada;
    const auto estado = itens.OnStateChange;
    itens.OnStateChange = [this, estado](db::DataSource& fonte) {
        if (estado)
            estado(fonte);
        DS_Item_EntradaStateChange();
    };
    ui::DBEdit& modelo = m_form.DBEdtModeloDocumento;
    const ui::NotifyEvent saida = modelo.OnExit;
    modelo.OnExit = [this, saida](ui::Component* Sender) {
        if (saida)
            saida(Sender);
        DBEdtModeloDocumentoExit(Sender);
    };
}

void DetalheNotaRegras::Q_NotaEntradaInvoiceBeforePost(db::Dataset& DataSet)
{
    detalhenota::RecusaInvoiceDuplicada(DataSet, m_form.Invoices.TabInvoice.TabVisible());
}

// Runs at each move to another row, because the origin belongs to the row while the situation
// belongs to the invoice.
void DetalheNotaRegras::Q_Outra_TributacaoAfterScroll(db::Dataset& DataSet)
{
    const db::Field* origem = DataSet.FindField(QStringLiteral("ORIGEM"));
    const detalhenota::BotoesOutraTributacao botoes = detalhenota::HabilitaOutraTributacao(
        origem && !DataSet.IsEmpty() ? origem->AsString() : QString(), m_form.situacao());
    m_form.Impostos.b_modifica_tributacao.SetEnabled(botoes.modifica);
    m_form.Impostos.b_del_tributacao.SetEnabled(botoes.exclui);
}

// Set after opening, when the fields can be looked up; a column absent from the result is skipped.
void DetalheNotaRegras::Q_CartaFreteAfterOpen(db::Dataset& DataSet)
{
    for (const char* nome : { "VALOR_CTE", "VALOR_CARTA_FRETE" })
        if (db::Field* f = DataSet.FindField(QString::fromLatin1(nome)))
            f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
}

void DetalheNotaRegras::DS_Item_EntradaStateChange()
{
    view_ItensEntradaSELECIONADO.SetEditing(!emEdicao(m_form.Itens.Q_Item_Entrada));
}

void DetalheNotaRegras::DBEdtModeloDocumentoExit(ui::Component*)
{
    m_form.Energia.ConfiguraAbaEnergia();
    m_form.exibePageControlInferior();
}

// ---- The detail form's own rules

int TF_Nota_Entrada_Detalhe_Novo::QuantidadeItensSelecionados()
{
    return detalhenota::ContaSelecionados(Itens.Q_Item_Entrada);
}

// Throws Abort on a failure, so a caller goes on to import only when this returns normally.
void TF_Nota_Entrada_Detalhe_Novo::validaDadosImportacao()
{
    const std::optional<FalhaImportacao> falha
        = RegrasImportacaoItem::VerificaDadosImportacao(Itens.Q_Item_Entrada);
    if (!falha)
        return;
    ui::MessageDlg(falha->mensagem, ui::mtWarning, ui::mbOK);
    // The item form may not exist at this point; the warning is shown either way, and only the
    // display inside that form is skipped.
    if (FormItem)
        FormItem->Importacao.MostraFalha(*falha);
    throw ui::Abort();
}
