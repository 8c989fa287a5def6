// The cancellation dialog's documents grid (one row per selected document with reader items) and
// the look-ups of the reception and the destination order, for the single fields and the grid.

#include <memory>

#include "edoc/dialogs/CancelamentoEdoc.h"
#include "edoc/dialogs/ExportacaoProdutosExpedidos.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DialogosGlobais.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

namespace {

constexpr QLatin1StringView kRecepcao("ID_RECEPCAO_PRODUTO");
constexpr QLatin1StringView kDestino("SEQUENCIAL_PEDIDO_DESTINO");
constexpr QLatin1StringView kFinalizada("FINALIZADA_TRANFERENCIA_PEDIDO");

// Every write to the current row from this unit's buttons and checks goes through here. The value
// is posted at once, so the next read through linha() sees it and the row is not left half edited.
void gravaLinha(db::Dataset& q, QLatin1StringView campo, const QVariant& valor)
{
    // A row already being edited or inserted is used as it is, so what the user has typed there is
    // posted together with this value.
    if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert)
        q.Edit();
    q.FieldByName(QString(campo))->SetValue(valor);
    q.Post();
}

} // namespace

void TF_CancelamentoEdoc::montaGrade()
{
    DS_NFeSelecionada.SetDataSet(&vQ_NFeSelecionada);
    DS_NFeSelecionada.OnDataChange
        = [this](db::DataSource& s, db::Field* f) { DS_NFeSelecionadaDataChange(s, f); };
    grdDocumentos.SetAlign(ui::alClient);
    viewDocumentos.SetDataSource(&DS_NFeSelecionada);
    viewDocumentos.OnKeyDown = ui::bind(this, &TF_CancelamentoEdoc::viewDocumentosKeyDown);
    colDocumento.SetFieldName(QStringLiteral("NUMERO_DOCUMENTO"));
    colDocumento.SetCaption(QStringLiteral("Documento"));
    colDocumento.SetEditing(false);
    colDocumento.SetWidth(110);
    colRecepcao.SetFieldName(QString(kRecepcao));
    colRecepcao.SetCaption(QStringLiteral("Recepção Física"));
    colRecepcao.SetWidth(130);
    colRecepcao.SetProperties(&propPesquisaRecepcao);
    propPesquisaRecepcao.OnButtonClick = [this](ui::Component* s, int b) { colRecepcaoButtonClick(s, b); };
    colPedidoDestino.SetFieldName(QString(kDestino));
    colPedidoDestino.SetCaption(QStringLiteral("Pedido Destino"));
    colPedidoDestino.SetWidth(130);
    colPedidoDestino.SetProperties(&propPesquisaPedido);
    propPesquisaPedido.OnButtonClick = [this](ui::Component* s, int b) { colPedidoDestinoButtonClick(s, b); };
    colTransferencia.SetFieldName(QString(kFinalizada));
    colTransferencia.SetCaption(QStringLiteral("Transferência Expedição"));
    // The check box values are the 1 and 0 that gravaLinha stores in this field once a transfer
    // finishes or is given up; changing one side means changing the other.
    colTransferencia.SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    colTransferencia.SetEditing(false);
    colTransferencia.SetWidth(160);
    colBotaoTransferencia.SetFieldName(QStringLiteral("BOTAO_TRANFERENCIA_PEDIDO"));
    colBotaoTransferencia.SetCaption(QStringLiteral(" "));
    colBotaoTransferencia.SetWidth(40);
    colBotaoTransferencia.SetProperties(&propTransferencia);
    propTransferencia.SetReadOnly(true);
    propTransferencia.Buttons(0).Hint
        = QStringLiteral("Transferir Expedição do Pedido Origem para o Pedido Destino");
    propTransferencia.OnButtonClick
        = [this](ui::Component* s, int b) { colBotaoTransferenciaButtonClick(s, b); };
    btnPesquisaRecepcao.OnClick = ui::bind(this, &TF_CancelamentoEdoc::btnPesquisaRecepcaoClick);
    btnPesquisaPedido.OnClick = ui::bind(this, &TF_CancelamentoEdoc::btnPesquisaPedidoClick);
    // Both edits share one key handler, which tells them apart by its Sender.
    edtRecepcaoFisica.OnKeyDown = ui::bind(this, &TF_CancelamentoEdoc::edtPesquisaKeyDown);
    edtPedidoDestino.OnKeyDown = ui::bind(this, &TF_CancelamentoEdoc::edtPesquisaKeyDown);
}

// The visibility of the panel is itself the mode flag: shown means one row per document, hidden
// means the single fields. Hiding it for layout reasons would also change which checks run.
bool TF_CancelamentoEdoc::grade() const
{
    return pnlDocumentosItensLeitor.Visible();
}

// Reads the row under the cursor, so a caller must not move the cursor between reads that belong
// together. Callers take a destination of zero or less as "none chosen".
double TF_CancelamentoEdoc::linha(const char* campo) const
{
    return vQ_NFeSelecionada.FieldByName(QString::fromLatin1(campo))->AsFloat();
}

// Closed receptions of the current document, as the reception check accepts them.
QVariant TF_CancelamentoEdoc::PesquisaRecepcao(int campoPadrao)
{
    // The last EXISTS ties the reception to the invoice of the current row and asks for at least
    // one item with MODO_EXPEDICAO 'L' in its order. A reception that is still open, or has no
    // items, is not offered. The highest reception number comes first.
    const QString sql = QStringLiteral(
        "SELECT R.ID_RECEPCAO_PRODUTO \"Nº Recepção Física\", R.DATA_RECEPCAO \"Data Recepção\"\n"
        "  FROM NORVA_VEN.RECEPCAO_PRODUTO R\n"
        " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND R.TIPO_RECEPCAO = 'N'\n"
        "   AND R.DATA_ENCERRAMENTO IS NOT NULL\n"
        "   AND EXISTS (SELECT 1 FROM NORVA_VEN.ITEM_RECEPCAO_PRODUTO IR\n"
        "                WHERE IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)\n"
        "   AND EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_SAIDA NS, NORVA_VEN.ITEM_PEDIDO I\n"
        "                WHERE NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
        "                  AND NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA\n"
        "                  AND I.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
        "                  AND I.MODO_EXPEDICAO = 'L')\n"
        " ORDER BY R.ID_RECEPCAO_PRODUTO DESC");
    // The search form is shared by both look-ups, so its query is closed before it gets another
    // SQL text and other parameters.
    F_PesquisaGlobal5->Query.Close();
    return F_PesquisaGlobal5->Open(sql, 1, campoPadrao, 3, pgWordSearch, QString(),
        { { QStringLiteral("CODIGO_EMPRESA"), linha("CODIGO_EMPRESA") },
            { QStringLiteral("SEQUENCIAL_NOTA"), linha("SEQUENCIAL_NOTA") } });
}

// Approved orders of the company with a shipping list and no boxes yet.
QVariant TF_CancelamentoEdoc::PesquisaPedidoDestino(int campoPadrao)
{
    // One ITEM_PEDIDO_LOTE row on any item is enough to leave an order out. The joins are inner
    // ones, so an order whose client has no matching entity does not show up either.
    const QString sql = QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO \"Nº Pedido Destino\", P.CODIGO_CLIENTE \"Cliente\",\n"
        "       E.NOME_FANTASIA \"Nome Fantasia\", P.DATA_EMISSAO \"Data Emissao\"\n"
        "  FROM NORVA_VEN.PEDIDO P, NORVA_FIN.CLIENTE C, NORVA_VEN.ENTIDADE E\n"
        " WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "   AND E.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND P.SITUACAO = 'A'\n"
        "   AND P.ID_ROMANEIO IS NOT NULL\n"
        "   AND NOT EXISTS (SELECT 1 FROM NORVA_VEN.ITEM_PEDIDO_LOTE L, NORVA_VEN.ITEM_PEDIDO I\n"
        "                    WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
        "                      AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)\n"
        " ORDER BY P.SEQUENCIAL_PEDIDO DESC");
    F_PesquisaGlobal5->Query.Close();
    return F_PesquisaGlobal5->Open(sql, 1, campoPadrao, 3, pgWordSearch, QString(),
        { { QStringLiteral("CODIGO_EMPRESA"), linha("CODIGO_EMPRESA") } });
}

void TF_CancelamentoEdoc::btnPesquisaRecepcaoClick(ui::Component*)
{
    // A null choice means nothing was picked; the field then keeps its text and no check runs.
    const QVariant escolha = PesquisaRecepcao(2);
    if (escolha.isNull())
        return;
    // Format 'f' with no decimals writes the whole number: 1234567 stays "1234567", while the
    // default format would give "1.23457e+06".
    edtRecepcaoFisica.SetText(QString::number(escolha.toDouble(), 'f', 0));
    // Setting the text from code does not leave the field, so the exit handler is called by hand
    // and a picked number takes the same path as a typed one.
    edtRecepcaoFisicaExit(&edtRecepcaoFisica);
}

void TF_CancelamentoEdoc::btnPesquisaPedidoClick(ui::Component*)
{
    const QVariant escolha = PesquisaPedidoDestino(2);
    if (escolha.isNull())
        return;
    edtPedidoDestino.SetText(QString::number(escolha.toDouble(), 'f', 0));
    edtPedidoDestinoExit(&edtPedidoDestino);
}

void TF_CancelamentoEdoc::edtPesquisaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState)
{
    if (Key != ui::VK_F3)
        return;
    // Any sender other than the reception edit is taken as the order edit, so a third field bound
    // to this handler would open the order look-up.
    ui::SpeedButton& botao = Sender == &edtRecepcaoFisica ? btnPesquisaRecepcao : btnPesquisaPedido;
    // F3 is consumed even when the button turns out to be disabled, so it does nothing else in the
    // edit.
    Key = 0;
    // Going through the button keeps the key and the mouse under the same enabled state.
    if (botao.Enabled() && botao.OnClick)
        botao.OnClick(&botao);
}

void TF_CancelamentoEdoc::colRecepcaoButtonClick(ui::Component*, int)
{
    // While the column is closed to editing the look-up does not even open, since its choice could
    // not be kept.
    if (!colRecepcao.Editing())
        return;
    const QVariant escolha = PesquisaRecepcao(1);
    // No check is called here: the change of this field reaches DS_NFeSelecionadaDataChange, which
    // runs the reception check.
    if (!escolha.isNull())
        gravaLinha(vQ_NFeSelecionada, kRecepcao, escolha.toDouble());
}

void TF_CancelamentoEdoc::colPedidoDestinoButtonClick(ui::Component*, int)
{
    const QVariant escolha = PesquisaPedidoDestino(1);
    if (escolha.isNull())
        return;
    // The choice has to be in the row first, because TrocaDestinoLinha reads the new destination
    // from there and not from a parameter.
    gravaLinha(vQ_NFeSelecionada, kDestino, escolha.toDouble());
    TrocaDestinoLinha();
}

// The row's transfer: its boxes move to the row's destination, which passes the destination checks
// first as the single field's does on leaving it.
void TF_CancelamentoEdoc::colBotaoTransferenciaButtonClick(ui::Component*, int)
{
    db::Query& q = vQ_NFeSelecionada;
    if (!q.Active() || !rdbNovoFaturamento.Checked())
        return;
    // A destination still being typed is posted first, so the checks and the transfer work on a
    // settled row.
    if (q.State() == db::DataSetState::Edit)
        q.Post();
    if (!TrocaDestinoLinha())
        return;
    const double destino = linha("SEQUENCIAL_PEDIDO_DESTINO");
    // TrocaDestinoLinha accepts a row without a destination, so that case is stopped here, as is a
    // row whose transfer is already finished, which would otherwise move its boxes twice.
    if (destino <= 0 || linha("FINALIZADA_TRANFERENCIA_PEDIDO") > 0)
        return;
    const bool concluida = transfere(linha("SEQUENCIAL_PEDIDO"), destino);
    if (concluida)
        ui::MessageDlg(QStringLiteral("Transferência Concluída"), ui::mtInformation, ui::mbOK);
    // Recorded whether or not the transfer finished, so that a later change of destination still
    // finds which order may hold boxes of this document.
    m_destinoTransferido[linha("SEQUENCIAL_NOTA")] = destino;
    gravaLinha(q, kFinalizada, concluida ? 1.0 : 0.0);
}

bool TF_CancelamentoEdoc::transfere(double origem, double destino)
{
    // The unique_ptr destroys the form on return, so the finished flag is read before that and
    // must be settled by the time SetarPedidoOrigemDestino returns.
    const auto f = std::make_unique<TF_ExportacaoProdutosExpedidos>(this);
    f->SetarPedidoOrigemDestino(origem, destino);
    return f->vFinalizadaTransferencia;
}

// The grid row's destination after an edit: a transfer to the destination it replaces is undone
// first (a failed undo puts that destination back), then the new one is checked. False when the
// row's destination is refused.
bool TF_CancelamentoEdoc::TrocaDestinoLinha()
{
    // Example: a document moved to order 71 now shows 82. The move to 71 is undone, its record
    // erased and the finished flag cleared, and then 82 is checked. If the undo fails, 71 goes
    // back into the row and both record and flag stay as they were.
    db::Query& q = vQ_NFeSelecionada;
    const double nota = linha("SEQUENCIAL_NOTA");
    const double destino = linha("SEQUENCIAL_PEDIDO_DESTINO");
    const auto anterior = m_destinoTransferido.find(nota);
    if (anterior != m_destinoTransferido.end() && anterior->second > 0 && anterior->second != destino) {
        // The conditions are evaluated left to right, so desfaz runs just for an invoice that is
        // not yet confirmed. In the other cases the old record is dropped without moving boxes.
        if (vNotaFaturamento && !vConfirma && !desfaz(linha("SEQUENCIAL_PEDIDO"), anterior->second)) {
            gravaLinha(q, kDestino, anterior->second);
            return false;
        }
        m_destinoTransferido.erase(anterior);
        // The flag must be cleared before the return below, which skips ValidaPedido for a
        // finished row; left at 1, it would let the new destination through without that check.
        gravaLinha(q, kFinalizada, 0.0);
    }
    if (!ValidaPedidoDestino(destino))
        return false;
    // An empty destination counts as accepted here, so a caller that needs one must test for it
    // itself.
    return destino <= 0 || linha("FINALIZADA_TRANFERENCIA_PEDIDO") > 0
        || ValidaPedido(linha("SEQUENCIAL_PEDIDO"), destino, 0);
}

// Enter in the motive's column checks the row and moves down in the same column.
void TF_CancelamentoEdoc::viewDocumentosKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState Shift)
{
    if (Key != ui::VK_RETURN || Shift != 0)
        return;
    ui::GridDBColumn* coluna = viewDocumentos.FocusedColumn();
    // The column that answers Enter follows the chosen motive: the reception for "Desistência da
    // Venda", otherwise the destination order. In other columns the key is left to the grid.
    ui::GridDBColumn* doMotivo = rdbDesistenciaVenda.Checked() ? &colRecepcao : &colPedidoDestino;
    if (coluna != doMotivo)
        return;
    Key = 0;
    db::Query& q = vQ_NFeSelecionada;
    if (!q.Active())
        return;
    if (q.State() == db::DataSetState::Edit)
        q.Post();
    if (coluna == &colPedidoDestino)
        TrocaDestinoLinha();
    else
        ValidaPedidoDestino(linha("SEQUENCIAL_PEDIDO_DESTINO"));
    // On the last row the focus stays: with 3 rows, index 2 gives 3, which is not below the row
    // count.
    const int proxima = viewDocumentos.FocusedRowIndex() + 1;
    if (proxima < viewDocumentos.RowCount())
        viewDocumentos.SetFocusedRowIndex(proxima);
    // The column is set again after the row change, so repeated Enter runs down one column.
    viewDocumentos.SetFocusedColumn(coluna);
}

// A reception typed into the grid is checked as it is written.
void TF_CancelamentoEdoc::DS_NFeSelecionadaDataChange(db::DataSource&, db::Field* Field)
{
    // Field is null when the change is not about one particular field, so it is tested first. The
    // handler stays connected while the single fields are in use, hence the test of grade(). An
    // emptied reception is not checked.
    if (Field && Field->FieldName().compare(kRecepcao, Qt::CaseInsensitive) == 0 && grade()
        && rdbDesistenciaVenda.Checked() && !Field->IsNull())
        ValidarRecepcaoFisica();
}
