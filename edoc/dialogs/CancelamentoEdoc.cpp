/*
 * Asks why the selected invoices are being cancelled, collects either a goods reception or a
 * destination order for those with reader items, and hands the answer to the caller through a
 * policy callback. FormShow scans the selection, loads the company's parameters and chooses
 * between single fields, for one such invoice, and a grid, for several. The field handlers then
 * validate, transfer or undo, and B_OKClick checks the whole before it reports and closes. All of
 * them share the selection query, with its cursor, filter and edited rows, so the order of these
 * steps matters. Closing without confirmation first undoes the transfers.
 */
#include "edoc/dialogs/CancelamentoEdoc.h"

#include <memory>

#include "edoc/dialogs/ExportacaoProdutosExpedidos.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace {

double numero(const QString& texto)
{
    bool ok = false;
    const double n = texto.trimmed().toDouble(&ok);
    return ok ? n : 0;
}

void aviso(const QString& texto, ui::MsgDlgType tipo = ui::mtWarning)
{
    ui::MessageDlg(texto, tipo, ui::mbOK);
}

} // namespace

TF_CancelamentoEdoc::TF_CancelamentoEdoc(ui::Component* AOwner, const QString& className, db::Query& selecao,
    db::Query& parametrosVendas, bool tabRomaneioVisivel, Politica politica)
    : TF_Single_Form5(AOwner, className)
    , vQ_NFeSelecionada(selecao)
    , vQ_ParametrosVendas(parametrosVendas)
    , vTabRomaneioVisible(tabRomaneioVisivel)
    , m_politica(std::move(politica))
{
    // The handlers are bound after montaTela, so nothing it sets, such as the checked radio
    // button, can reach them. DoCreate runs last, with controls and handlers in place.
    montaTela();
    OnShow = ui::bind(this, &TF_CancelamentoEdoc::FormShow);
    OnClose = ui::bind(this, &TF_CancelamentoEdoc::FormClose);
    B_OK.OnClick = ui::bind(this, &TF_CancelamentoEdoc::B_OKClick);
    rdbDesistenciaVenda.OnClick = ui::bind(this, &TF_CancelamentoEdoc::rdbMotivoClick);
    rdbNovoFaturamento.OnClick = ui::bind(this, &TF_CancelamentoEdoc::rdbMotivoClick);
    edtRecepcaoFisica.OnExit = ui::bind(this, &TF_CancelamentoEdoc::edtRecepcaoFisicaExit);
    edtPedidoDestino.OnExit = ui::bind(this, &TF_CancelamentoEdoc::edtPedidoDestinoExit);
    btnTranferenciaExpedicao.OnClick = ui::bind(this, &TF_CancelamentoEdoc::btnTranferenciaExpedicaoClick);
    DoCreate();
}

TF_CancelamentoEdoc::~TF_CancelamentoEdoc()
{
    // vConfirma is not looked at, so under this policy a confirmed dialog reports twice: true from
    // B_OKClick, then false from here. The callback is a stored function and not a virtual method,
    // so it can still be called when the derived part is already gone.
    if (!m_politica.reportaAoDestruir)
        return;
    // The manager takes what it needs now: the dialog is going.
    try {
        // The filter comes off before the report, so that the callback finds all the selected
        // rows. The catch below swallows everything because an exception leaving a destructor ends
        // the program.
        vQ_NFeSelecionada.SetFiltered(false);
        ColetaDadosCancelamento();
        vReimprime = 0;
        vCancelar = false;
        reporta(false);
    } catch (...) {
    }
}

void TF_CancelamentoEdoc::montaTela()
{
    SetCaption(QStringLiteral("Cancelamento"));
    SetBounds(0, 0, 640, 520);
    SetPosition(ui::poScreenCenter);
    B_OK.SetCaption(QStringLiteral("&OK"));
    B_OK.SetWidth(B_Sair.Width());
    B_OK.SetHint(QStringLiteral("Confirma os dados"));
    B_Sair.SetHint(QStringLiteral("Fecha a tela"));
    pnlJustificativa.SetAlign(ui::alTop);
    pnlJustificativa.SetHeight(110);
    lblJustificativa.SetCaption(QStringLiteral("Justificativa"));
    lblJustificativa.SetBounds(8, 4, 200, 16);
    lblJustificativa.SetFocusControl(&MemoJustificativaCancelamento);
    MemoJustificativaCancelamento.SetBounds(8, 22, 610, 80);
    pnlMotivoCancelamento.SetAlign(ui::alTop);
    pnlMotivoCancelamento.SetHeight(52);
    pnlMotivoCancelamento.SetCaption(QStringLiteral("Motivo"));
    rdbDesistenciaVenda.SetCaption(QStringLiteral("Desistência da Venda"));
    rdbDesistenciaVenda.SetBounds(12, 20, 200, 22);
    // Starting motive. FormShow does not set it again, so a dialog shown twice keeps the motive
    // last chosen.
    rdbDesistenciaVenda.SetChecked(true);
    rdbNovoFaturamento.SetCaption(QStringLiteral("Novo Faturamento"));
    rdbNovoFaturamento.SetBounds(230, 20, 200, 22);
    // Lays out one search row: the button starts at 130, two pixels after the edit ends at 8 + 120
    // = 128. The captions go through fromUtf8 because they carry accents.
    const auto campo = [](ui::Panel& p, ui::Label& l, const char* texto, ui::Edit& e, ui::SpeedButton& b) {
        p.SetAlign(ui::alTop);
        p.SetHeight(52);
        l.SetCaption(QString::fromUtf8(texto));
        l.SetBounds(8, 4, 200, 16);
        l.SetFocusControl(&e);
        e.SetBounds(8, 22, 120, 24);
        b.SetCaption(QStringLiteral("..."));
        b.SetBounds(130, 22, 24, 24);
    };
    campo(pnlRecepcaoFisica, lblRecepcaoFisica, "Recepção Física", edtRecepcaoFisica, btnPesquisaRecepcao);
    campo(pnlPedidoDestino, lblPedidoDestino, "Pedido Destino", edtPedidoDestino, btnPesquisaPedido);
    btnTranferenciaExpedicao.SetCaption(QStringLiteral("Transferir Expedição"));
    btnTranferenciaExpedicao.SetHint(
        QStringLiteral("Transferir Expedição do Pedido Origem para o Pedido Destino"));
    btnTranferenciaExpedicao.SetBounds(170, 20, 170, 28);
    pnlRealizouTransferencia.SetAlign(ui::alTop);
    pnlRealizouTransferencia.SetHeight(32);
    ckbRealizaTransferencia.SetCaption(QStringLiteral("Realizou Transferência dos Produtos Expedidos"));
    ckbRealizaTransferencia.SetBounds(8, 6, 400, 22);
    // Disabled for the user: the tick is a result, set by the transfer and cleared by an undo, and
    // TransferenciaConcluida relies on it.
    ckbRealizaTransferencia.SetEnabled(false);
    pnlDocumentosItensLeitor.SetAlign(ui::alClient);
    gbDocumentos.SetCaption(QStringLiteral(" Documentos com Leitor "));
    gbDocumentos.SetAlign(ui::alClient);
    montaGrade();
}

void TF_CancelamentoEdoc::validaReimpressao(const QString&)
{
}

// Only the justification is read live from the memo. The other values are those left by the last
// ColetaDadosCancelamento and by whoever set vReimprime and vCancelar, so these must run first.
// The braces fill the struct by position.
TDadosCancelamento TF_CancelamentoEdoc::informacoesCancelamento() const
{
    return { MemoJustificativaCancelamento.Text(), vMotivoCancelamento, vReimprime, vRecepcaoFisica,
        vPedidoDestino, vCancelar };
}

// True when exactly one selected invoice has reader items, however many are selected: three
// invoices with 0, 4 and 0 such items give true. The filter set in FormShow then leaves that one
// row, which is why the single fields can work on the current row.
bool TF_CancelamentoEdoc::unico() const
{
    return vExistePedidoItensLeitor && vQtdNfeSelecComLeitor == 1;
}

void TF_CancelamentoEdoc::FormShow(ui::Component* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    // Answers from an earlier showing are dropped, in the fields here and in each row below, so
    // that an old reception or destination order cannot pass for a new answer.
    edtRecepcaoFisica.SetText(QString());
    edtPedidoDestino.SetText(QString());
    oldPedido = newPedido = 0;
    ckbRealizaTransferencia.SetChecked(false);
    db::Query& q = vQ_NFeSelecionada;
    vExistePedidoItensLeitor = false;
    vQtdNfeSelecComLeitor = 0;
    if (q.Active()) {
        for (q.First(); !q.Eof(); q.Next()) {
            // The scan runs before the filter is set, since it has to see the invoices without
            // reader items as well.
            const bool leitor = q.FieldByName(QStringLiteral("QTD_ITENS_LEITOR"))->AsFloat() > 0;
            vExistePedidoItensLeitor = vExistePedidoItensLeitor || leitor;
            vQtdNfeSelecComLeitor += leitor ? 1 : 0;
            q.Edit();
            q.FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->Clear();
            q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->Clear();
            q.Post();
        }
        q.First();
    }
    // The parameters are loaded first because the motive fields depend on them, and before the
    // filter because the company comes from the current row. With no reader items the filter
    // leaves no row, and loading after it would turn vNotaFaturamento off.
    CarregaParametrosCancelamento();
    AjustaCamposMotivo();
    if (q.Active()) {
        q.SetFilter(QStringLiteral("qtd_itens_leitor >= 1"));
        q.SetFiltered(true);
    }
    // Last, since it needs the motive and the layout already settled.
    AjustaBotoesTransferencia();
}

void TF_CancelamentoEdoc::CarregaParametrosCancelamento()
{
    // Everything starts as false, so an inactive or empty selection leaves the panels below
    // hidden.
    vNotaFaturamento = vExigeRecepcaoFisicaDesistencia = vRecepcaoAutomatica = vVariosDocumentosComLeitor
        = false;
    db::Query& q = vQ_NFeSelecionada;
    if (q.Active() && !q.IsEmpty()) {
        // The company of the current row, the first one when called from FormShow, decides for the
        // whole selection. Without a parameter row both options stay off, while vNotaFaturamento
        // still follows the caller's tab.
        auto p = NovaQuery(
            { "SELECT EXIGE_RECEPCAO_CANCELAMENTO, REALIZA_RECEPCAO_AUTO FROM NORVA_VEN.PARAMETROS",
                " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA" },
            { { "CODIGO_EMPRESA", q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat() } });
        p->Open();
        vNotaFaturamento = vTabRomaneioVisible;
        if (!p->IsEmpty()) {
            vExigeRecepcaoFisicaDesistencia
                = p->FieldByName(QStringLiteral("EXIGE_RECEPCAO_CANCELAMENTO"))->AsFloat() == 1;
            vRecepcaoAutomatica = p->FieldByName(QStringLiteral("REALIZA_RECEPCAO_AUTO"))->AsFloat() == 1;
        }
    }
    // With billing on and reception required, one reader invoice shows the two single panels and
    // three show the grid instead. The motive panel appears in both cases, but not when no invoice
    // has reader items.
    const bool mostra = vNotaFaturamento && q.Active();
    pnlRecepcaoFisica.SetVisible(mostra && vExigeRecepcaoFisicaDesistencia && unico());
    pnlPedidoDestino.SetVisible(mostra && unico());
    pnlMotivoCancelamento.SetVisible(mostra && vExistePedidoItensLeitor);
    pnlDocumentosItensLeitor.SetVisible(
        mostra && vExigeRecepcaoFisicaDesistencia && vQtdNfeSelecComLeitor > 1);
    vVariosDocumentosComLeitor = pnlDocumentosItensLeitor.Visible();
}

void TF_CancelamentoEdoc::AjustaCamposMotivo()
{
    // All four controls are disabled first and only those of the chosen motive enabled again, so
    // the early return below leaves them all disabled.
    for (ui::Control* c : std::initializer_list<ui::Control*> {
             &edtRecepcaoFisica, &btnPesquisaRecepcao, &edtPedidoDestino, &btnPesquisaPedido })
        c->SetEnabled(false);
    if (!vNotaFaturamento || !vExistePedidoItensLeitor)
        return;
    const bool desistencia = rdbDesistenciaVenda.Checked();
    // One invoice uses the single fields. The field of the other motive is emptied, so reception
    // and destination order are not kept side by side; the transfer tick goes with the destination
    // it belonged to.
    if (unico()) {
        if (desistencia) {
            if (!edtPedidoDestino.Text().isEmpty()) {
                edtPedidoDestino.SetText(QString());
                ckbRealizaTransferencia.SetChecked(false);
            }
            pnlRecepcaoFisica.SetVisible(vExigeRecepcaoFisicaDesistencia);
            edtRecepcaoFisica.SetEnabled(vExigeRecepcaoFisicaDesistencia);
            btnPesquisaRecepcao.SetEnabled(vExigeRecepcaoFisicaDesistencia);
        } else {
            edtRecepcaoFisica.SetText(QString());
            edtPedidoDestino.SetEnabled(true);
            btnPesquisaPedido.SetEnabled(true);
        }
        return;
    }
    // From here on at least two invoices have reader items. Taken together, the tests below hide
    // the grid in one case only: Desistência da Venda with neither required nor automatic
    // reception.
    const bool varios = vQtdNfeSelecComLeitor > 1;
    pnlDocumentosItensLeitor.SetVisible(
        desistencia ? varios && (vExigeRecepcaoFisicaDesistencia || vRecepcaoAutomatica) : varios);
    colRecepcao.SetVisible(desistencia);
    // With automatic reception the column is shown but neither typed in nor searched, hence the
    // hidden button.
    colRecepcao.SetEditing(!vRecepcaoAutomatica);
    propPesquisaRecepcao.Buttons(0).Visible = !vRecepcaoAutomatica;
    colPedidoDestino.SetVisible(!desistencia);
    if (vRecepcaoAutomatica)
        pnlDocumentosItensLeitor.SetVisible(true);
    else if (!vExigeRecepcaoFisicaDesistencia)
        pnlDocumentosItensLeitor.SetVisible(!desistencia);
    vVariosDocumentosComLeitor = pnlDocumentosItensLeitor.Visible();
}

// The single controls and the grid columns exclude each other, and with Desistência da Venda all
// four are hidden. Hiding pnlRealizouTransferencia has an effect beyond looks:
// TransferenciaConcluida asks for the tick only while that panel is visible.
void TF_CancelamentoEdoc::AjustaBotoesTransferencia()
{
    const bool novo = rdbNovoFaturamento.Checked();
    const bool grade = this->grade();
    btnTranferenciaExpedicao.SetVisible(!grade && novo);
    pnlRealizouTransferencia.SetVisible(!grade && novo && vNotaFaturamento && unico());
    colTransferencia.SetVisible(grade && novo);
    colBotaoTransferencia.SetVisible(grade && novo);
}

void TF_CancelamentoEdoc::rdbMotivoClick(ui::Component* Sender)
{
    // The undo runs before AjustaCamposMotivo, which empties edtPedidoDestino: for a single
    // invoice that field tells which order to undo. If the undo fails, the motive goes back to
    // Novo Faturamento and the fields stay untouched.
    if (Sender == &rdbDesistenciaVenda && !DesfazTransferencias()) {
        rdbNovoFaturamento.SetChecked(true);
        return;
    }
    AjustaCamposMotivo();
    AjustaBotoesTransferencia();
}

// Turns the screen into the values informacoesCancelamento returns, keeping only the one that fits
// the motive. "1234" typed as reception under Desistência da Venda gives motive D, reception 1234
// and order 0. Grid answers are not gathered here; they stay in the rows of the selection.
void TF_CancelamentoEdoc::ColetaDadosCancelamento()
{
    const bool desistencia = rdbDesistenciaVenda.Checked();
    vMotivoCancelamento = desistencia ? QStringLiteral("D") : QStringLiteral("N");
    vRecepcaoFisica = desistencia ? static_cast<int>(numero(edtRecepcaoFisica.Text())) : 0;
    vPedidoDestino = rdbNovoFaturamento.Checked() ? static_cast<int>(numero(edtPedidoDestino.Text())) : 0;
}

// The reception typed in the single field, else the grid row's.
bool TF_CancelamentoEdoc::ValidarRecepcaoFisica()
{
    db::Query& q = vQ_NFeSelecionada;
    if (!q.Active())
        return true;
    const bool doCampo = !edtRecepcaoFisica.Text().trimmed().isEmpty();
    const double recepcao = doCampo ? numero(edtRecepcaoFisica.Text()) : linha("ID_RECEPCAO_PRODUTO");
    // No number counts as valid, because whether one is required is decided in B_OKClick; only a
    // reception that was given is looked up.
    if (recepcao == 0 || recepcaoValida(recepcao))
        return true;
    if (doCampo)
        aviso(QStringLiteral(
            "Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por "
            "favor, verifique!"));
    else
        aviso(QStringLiteral("Documento Nº %1, não será possível cancelar a Nota porque a Recepção Física "
                             "informada não foi Encerrado! Por favor, verifique!")
                  .arg(q.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString()));
    return false;
}

// A reception passes only if it is of the current row's company and invoice, of type N, closed and
// with at least one item, and if the invoice's order has an item dispatched in mode L. A single
// unmet condition brings the count to 0.
bool TF_CancelamentoEdoc::recepcaoValida(double recepcao)
{
    db::Query& q = vQ_NFeSelecionada;
    auto r = NovaQuery(
        {
            "SELECT COUNT(*) QTDE",
            "  FROM NORVA_VEN.RECEPCAO_PRODUTO R",
            " WHERE R.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO",
            "   AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA",
            "   AND R.TIPO_RECEPCAO = 'N'",
            "   AND R.DATA_ENCERRAMENTO IS NOT NULL",
            "   AND EXISTS (SELECT 1 FROM NORVA_VEN.ITEM_RECEPCAO_PRODUTO IR",
            "                WHERE IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)",
            "   AND EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_SAIDA NS, NORVA_VEN.ITEM_PEDIDO I",
            "                WHERE NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA",
            "                  AND NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA",
            "                  AND I.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
            "                  AND I.MODO_EXPEDICAO = 'L')",
        },
        { { "ID_RECEPCAO_PRODUTO", recepcao },
            { "CODIGO_EMPRESA", q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat() },
            { "SEQUENCIAL_NOTA", q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->AsFloat() } });
    r->Open();
    // COUNT without GROUP BY gives one row even when nothing matches, so the field can be read
    // without testing for an empty result.
    return r->FieldByName(QStringLiteral("QTDE"))->AsFloat() > 0;
}

void TF_CancelamentoEdoc::edtRecepcaoFisicaExit(ui::Component*)
{
    ValidarRecepcaoFisica();
}

bool TF_CancelamentoEdoc::ValidaPedidoDestino(double pedido)
{
    // An order whose transfer is already finished is not tested again, and 0 means no order was
    // given. The finished mark comes from the grid row or, with the single field, from the tick.
    const bool movido = grade() ? linha("FINALIZADA_TRANFERENCIA_PEDIDO") > 0
                                : rdbNovoFaturamento.Checked() && ckbRealizaTransferencia.Checked();
    if (pedido == 0 || movido)
        return true;
    // The aggregate brings back one row even for an unknown order, with QTDE 0. One subquery
    // counts lots of the other orders on the same romaneio, the other those of the order itself.
    // The order number is bound once by name and used in three places.
    auto q = NovaQuery(
        {
            "SELECT COUNT(*) QTDE, MAX(R.EXPEDIDO) EXPEDIDO,",
            "       (SELECT COUNT(*) FROM NORVA_VEN.ITEM_PEDIDO_LOTE L, NORVA_VEN.ITEM_PEDIDO I, "
            "NORVA_VEN.PEDIDO O",
            "         WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO",
            "           AND I.SEQUENCIAL_PEDIDO = O.SEQUENCIAL_PEDIDO",
            "           AND O.ID_ROMANEIO = MAX(P.ID_ROMANEIO)",
            "           AND O.SEQUENCIAL_PEDIDO <> :SEQUENCIAL_PEDIDO) CAIXAS_ROMANEIO,",
            "       (SELECT COUNT(*) FROM NORVA_VEN.ITEM_PEDIDO_LOTE L, NORVA_VEN.ITEM_PEDIDO I",
            "         WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO",
            "           AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) CAIXAS_PEDIDO",
            "  FROM NORVA_VEN.PEDIDO P, NORVA_VEN.ROMANEIO R",
            " WHERE R.ID_ROMANEIO = P.ID_ROMANEIO",
            "   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
            "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
            "   AND P.SITUACAO = 'A'",
        },
        { { "SEQUENCIAL_PEDIDO", pedido },
            { "CODIGO_EMPRESA",
                vQ_NFeSelecionada.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat() } });
    q->Open();
    const auto valor = [&q](const char* c) { return q->FieldByName(QString::fromLatin1(c))->AsFloat(); };
    if (valor("QTDE") == 0) {
        aviso(QStringLiteral(
            "Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui "
            "Romaneio ou não está na situação de Aprovado! Por favor, verifique!"));
        return false;
    }
    const bool expedido = valor("EXPEDIDO") == 1;
    // Boxes block only when the romaneio is marked as dispatched. With EXPEDIDO 1 and 12 lots in
    // other orders the romaneio message appears; with 0 there and 3 in the order itself, the other
    // one; with EXPEDIDO 0, neither.
    const bool outras = expedido && valor("CAIXAS_ROMANEIO") > 0;
    if (outras || (expedido && valor("CAIXAS_PEDIDO") > 0)) {
        aviso(outras
                ? QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado possui Romaneio "
                                 "Expedido! Por favor, verifique!")
                : QStringLiteral(
                    "Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por "
                    "favor, verifique!"));
        // The refused order is erased where it was entered, in the field or in the grid row.
        // edtPedidoDestinoExit depends on this, as it reads the field again after the call.
        if (edtPedidoDestino.CanFocus() && !edtPedidoDestino.Text().isEmpty()) {
            edtPedidoDestino.SetText(QString());
            ckbRealizaTransferencia.SetChecked(false);
        } else if (grade()) {
            vQ_NFeSelecionada.Edit();
            vQ_NFeSelecionada.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->Clear();
            vQ_NFeSelecionada.Post();
        }
        return false;
    }
    // Composition and similar products are both tested over every item of the order.
    auto itens = NovaQuery(
        {
            "SELECT SUM(CASE WHEN NVL(PR.ROMANEIO_COMPOSICAO, 0) = 1",
            "                  OR NVL(NORVA_MAT.COMPOSICAO_VIRTUAL(PR.CODIGO_MATERIAL), 0) = 1 THEN 1 ELSE 0 "
            "END) COMPOSTOS,",
            "       SUM(CASE WHEN EXISTS (SELECT 1 FROM NORVA_VEN.GRUPO_PRODUTO G",
            "                              WHERE G.SEQUENCIAL_PRODUTO_AGRUPADO = I.SEQUENCIAL_PRODUTO",
            "                                 OR G.SEQUENCIAL_PRODUTO_SUBSTITUIDO = I.SEQUENCIAL_PRODUTO)",
            "                THEN 1 ELSE 0 END) SIMILARES",
            "  FROM NORVA_VEN.ITEM_PEDIDO I, NORVA_VEN.PRODUTO PR",
            " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
            "   AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        },
        { { "SEQUENCIAL_PEDIDO", pedido } });
    itens->Open();
    const QString manual
        = QStringLiteral("O Pedido de Destino informado possui itens de Composição ou Similares e será "
                         "obrigado a fazer a transferência de produtos Expedidos manualmente!");
    if (itens->FieldByName(QStringLiteral("SIMILARES"))->AsFloat() > 0) {
        aviso(manual + u' ');
        return false;
    }
    if (itens->FieldByName(QStringLiteral("COMPOSTOS"))->AsFloat() > 0) {
        aviso(manual);
        return false;
    }
    return true;
}

// With origin 100 and previous destination 200, order 100 is refused, 200 is accepted without a
// query, and 300 passes only if none of its items has a lot. The previous destination is exempt
// because it may already hold what was transferred to it.
bool TF_CancelamentoEdoc::ValidaPedido(double origem, double destino, double antigo)
{
    if (destino == origem) {
        aviso(QStringLiteral("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! "));
        return false;
    }
    if (destino != antigo) {
        auto q
            = NovaQuery({ "SELECT COUNT(*) QTDE FROM NORVA_VEN.ITEM_PEDIDO_LOTE L, NORVA_VEN.ITEM_PEDIDO I",
                            " WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO",
                            "   AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO" },
                { { "SEQUENCIAL_PEDIDO", destino } });
        q->Open();
        if (q->FieldByName(QStringLiteral("QTDE"))->AsFloat() > 0) {
            aviso(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado já esta expedido! "
                                 "Por favor, verifique!"));
            return false;
        }
    }
    return true;
}

void TF_CancelamentoEdoc::edtPedidoDestinoExit(ui::Component*)
{
    const double digitado = numero(edtPedidoDestino.Text());
    // The result is not used here; what counts is that the call may empty the field, so the number
    // is read again on the next line.
    ValidaPedidoDestino(digitado);
    newPedido = numero(edtPedidoDestino.Text());
    const double origem = vQ_NFeSelecionada.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
    // A refused order falls back to the previous one, which also makes the undo below unnecessary.
    if (newPedido > 0 && !ValidaPedido(origem, newPedido, oldPedido))
        newPedido = oldPedido;
    // Changing or clearing the destination first undoes the transfer to the old one. Going from
    // 200 to 300 undoes 200 and keeps 300; if the undo fails, 200 returns to the field, so the
    // screen still names the order that holds the boxes.
    if (oldPedido > 0 && oldPedido != newPedido) {
        if (desfaz(origem, oldPedido)) {
            ckbRealizaTransferencia.SetChecked(false);
        } else {
            newPedido = oldPedido;
        }
    }
    // Format 'f' with no decimals writes the whole number; the default format would turn 1234567
    // into 1.23457e+06.
    if (newPedido != digitado)
        edtPedidoDestino.SetText(newPedido > 0 ? QString::number(newPedido, 'f', 0) : QString());
    oldPedido = newPedido;
}

void TF_CancelamentoEdoc::btnTranferenciaExpedicaoClick(ui::Component*)
{
    // Needed first, because vPedidoDestino is filled there. It is 0 with the other motive or an
    // empty field, and then there is nothing to transfer.
    ColetaDadosCancelamento();
    if (vPedidoDestino <= 0 || !vQ_NFeSelecionada.Active())
        return;
    const auto f = std::make_unique<TF_ExportacaoProdutosExpedidos>(this);
    f->SetarPedidoOrigemDestino(
        vQ_NFeSelecionada.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat(), vPedidoDestino);
    ckbRealizaTransferencia.SetChecked(f->vFinalizadaTransferencia);
    // Recorded even when items remain, so that a later change of destination in
    // edtPedidoDestinoExit also undoes a partial transfer.
    oldPedido = vPedidoDestino;
    if (ckbRealizaTransferencia.Checked())
        aviso(QStringLiteral("Transferência Concluída"), ui::mtInformation);
    else
        aviso(QStringLiteral(
            "Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra "
            "serem transferidos para o Pedido de Destino! Por favor, clique novamente em "
            "\"Transferência Expedição\""));
}

bool TF_CancelamentoEdoc::desfaz(double origem, double destino)
{
    const auto f = std::make_unique<TF_ExportacaoProdutosExpedidos>(this);
    return f->DesfazerTransferenciaPedidoOrigemDestino(origem, destino);
}

// True means that nothing is left in the way, including when there was nothing to undo. vConfirma
// is what keeps the transfers of a confirmed cancellation when FormClose calls this.
bool TF_CancelamentoEdoc::DesfazTransferencias()
{
    db::Query& q = vQ_NFeSelecionada;
    if (!vNotaFaturamento || !q.Active() || vConfirma)
        return true;
    if (!pnlDocumentosItensLeitor.Visible()) {
        const double destino = numero(edtPedidoDestino.Text());
        if (destino <= 0)
            return true;
        const bool ok = desfaz(q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat(), destino);
        if (ok)
            ckbRealizaTransferencia.SetChecked(false);
        return ok;
    }
    bool ok = true;
    // Stops at the first failure. Rows undone before it stay undone, with their finished mark at 0
    // and their entry gone from m_destinoTransferido, so the marks match what was really reversed.
    for (q.First(); ok && !q.Eof(); q.Next()) {
        const double destino = rdbNovoFaturamento.Checked()
            ? q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->AsFloat()
            : 0;
        if (destino <= 0)
            continue;
        ok = desfaz(q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat(), destino);
        if (ok) {
            q.Edit();
            q.FieldByName(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"))->SetAsFloat(0);
            q.Post();
            m_destinoTransferido.erase(q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->AsFloat());
        }
    }
    return ok;
}

// For a single invoice the tick decides. With neither that panel nor the grid in use, or with
// another motive, there is nothing to transfer and the answer is true. In the grid each row must
// be marked 1, and the cursor stays on the first that is not.
bool TF_CancelamentoEdoc::TransferenciaConcluida()
{
    if (pnlRealizouTransferencia.Visible())
        return ckbRealizaTransferencia.Checked();
    if (!pnlDocumentosItensLeitor.Visible() || !rdbNovoFaturamento.Checked())
        return true;
    try {
        db::Query& q = vQ_NFeSelecionada;
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"))->AsFloat() != 1)
                return false;
        return true;
    } catch (const std::exception&) {
        // An error while reading the rows counts as not finished, so it blocks the cancellation
        // instead of letting it through.
        return false;
    }
}

void TF_CancelamentoEdoc::B_OKClick(ui::Component*)
{
    if (MemoJustificativaCancelamento.Text().size() < 15) {
        // The rule accepts fifteen characters although the message says "more than 15".
        aviso(QStringLiteral("A justificativa deve conter mais de 15 caracteres!"), ui::mtError);
        return;
    }
    const bool desistencia = rdbDesistenciaVenda.Checked();
    // The motive panel is visible only when some invoice has reader items, so a selection without
    // them skips the questions about reception and destination order.
    if (vNotaFaturamento && pnlMotivoCancelamento.Visible()) {
        if (!desistencia && !rdbNovoFaturamento.Checked()) {
            aviso(QStringLiteral("ATENÇÃO! Informe o Motivo do Cancelamento. Por favor verifique!"));
            return;
        }
        db::Query& q = vQ_NFeSelecionada;
        if (pnlDocumentosItensLeitor.Visible()) {
            // Only rows with reader items are visited, as the filter is still on. Returning from
            // inside the loop leaves the cursor on the invoice named in the message.
            for (q.First(); !q.Eof(); q.Next()) {
                const QString documento = q.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
                if (desistencia && vExigeRecepcaoFisicaDesistencia
                    && q.FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->IsNull()) {
                    aviso(QStringLiteral(
                        "ATENÇÃO!\rPara o motivo \"Desistência da Venda\" é obrigatório informar uma "
                        "Recepção Física encerrada para Documento Nº %1,\r e a mesma se encontra sem "
                        "preenchimento! Por favor, verifique!")
                              .arg(documento));
                    return;
                }
                if (!desistencia && q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->IsNull()) {
                    aviso(QStringLiteral(
                        "ATENÇÃO!\rPara o motivo \"Novo Faturamento\" é obrigatório informar um Pedido "
                        "de Destino para Documento Nº %1,\r e o mesmo se encontra sem "
                        "preenchimento! Por favor, verifique!")
                              .arg(documento));
                    return;
                }
            }
        } else if (desistencia && vExistePedidoItensLeitor && vExigeRecepcaoFisicaDesistencia
            && edtRecepcaoFisica.Text().trimmed().isEmpty()) {
            aviso(QStringLiteral(
                "ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção "
                "Física encerrada e a mesma se encontra sem preenchimento! Por favor, verifique!"));
            if (edtRecepcaoFisica.CanFocus())
                edtRecepcaoFisica.SetFocus();
            return;
        } else if (!desistencia && edtPedidoDestino.Text().trimmed().isEmpty()) {
            aviso(QStringLiteral(
                "ATENÇÃO! Para o motivo \"Novo Faturamento\" é obrigatório informar uma Pedido de "
                "Destino e o mesmo se encontra sem preenchimento! Por favor, verifique!"));
            if (edtPedidoDestino.CanFocus())
                edtPedidoDestino.SetFocus();
            return;
        }
    }
    // Comes after the field checks, so a missing destination order is reported as such and not as
    // an unfinished transfer.
    if (vNotaFaturamento && !TransferenciaConcluida()) {
        aviso(QStringLiteral(
            "ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram itens da "
            "expedição pra serem transferidos para o Pedido de Destino! Por favor, clique novamente "
            "em \"Transferência Expedição."));
        return;
    }
    // The callback has to find the full selection, including invoices without reader items, so the
    // filter comes off before the report.
    vQ_NFeSelecionada.SetFiltered(false);
    if (vQ_ParametrosVendas.Active()
        && vQ_ParametrosVendas.FieldByName(QStringLiteral("UTILIZA_NFE"))->AsFloat() == 1)
        imprime = 0;
    // The values are collected again right before the report because the callback reads them.
    // imprime is settled by now, since the NF-e parameter above may have set it to 0.
    ColetaDadosCancelamento();
    vReimprime = imprime;
    vCancelar = true;
    reporta(true);
    // Set after the report, so a callback that throws leaves the dialog unconfirmed, and before
    // Close, because FormClose would otherwise undo the transfers just confirmed.
    vConfirma = true;
    Close();
}

void TF_CancelamentoEdoc::B_SairClick(ui::Component* Sender)
{
    // Leaving by this button reports a refusal: vCancelar false and no reprint, whatever was
    // filled in. This happens before the base class handles the click.
    if (m_politica.reportaAoSair) {
        ColetaDadosCancelamento();
        vReimprime = 0;
        vCancelar = false;
        reporta(false);
        vQ_NFeSelecionada.SetFiltered(false);
    }
    TF_Single_Form5::B_SairClick(Sender);
}

// The undo comes before the filter is removed because its loop is meant for the filtered rows.
// When closing is refused the filter stays on, as the open dialog still works with it.
void TF_CancelamentoEdoc::FormClose(ui::Component*, ui::TCloseAction& Action)
{
    // An unconfirmed dialog gives the boxes back; an undo that fails keeps it open.
    if (!DesfazTransferencias()) {
        Action = ui::caNone;
        return;
    }
    // The manager's selection is whole again once the dialog is closed.
    vQ_NFeSelecionada.SetFiltered(false);
}

void TF_CancelamentoEdoc::reporta(bool cancelamento)
{
    // The callback may be absent; calling an empty std::function would throw.
    if (m_politica.reporta)
        m_politica.reporta(*this, cancelamento);
}

// The procedure gets the dialog alone, without the flag that tells a cancellation from a refusal,
// so it has to ask informacoesCancelamento for the outcome. A null procedure is accepted and
// ignored.
TF_eDocNFeCancelamento::TF_eDocNFeCancelamento(ui::Component* AOwner, db::Query& Q_NFeSelecionada,
    db::Query& Q_ParametrosVendas, bool pTabRomaneioVisible,
    std::function<void(ui::Component* Sender)> pProcedure)
    : TF_CancelamentoEdoc(AOwner, QStringLiteral("TF_eDocNFeCancelamento"), Q_NFeSelecionada,
        Q_ParametrosVendas, pTabRomaneioVisible,
        { [pProcedure](TF_CancelamentoEdoc& d, bool) {
             if (pProcedure)
                 pProcedure(&d);
         },
            true, false })
{
}

// The manager is captured by reference and must outlive any report from the dialog. It becomes the
// owner only if it is also a ui::Component; otherwise the cast gives null.
TF_eDocCancelamento::TF_eDocCancelamento(IManagerCallbacks& F_eDoc)
    : TF_CancelamentoEdoc(dynamic_cast<ui::Component*>(&F_eDoc), QStringLiteral("TF_eDocCancelamento"),
        F_eDoc.Q_NFeSelecionada(), F_eDoc.Q_ParametrosVendas(), F_eDoc.TabSheetRomaneioVisivel(),
        { [&F_eDoc](TF_CancelamentoEdoc& d, bool cancelamento) {
             const TDadosCancelamento dados = d.informacoesCancelamento();
             // The print choice is passed on only with a real cancellation; a refusal sends 0.
             F_eDoc.dadosCancelamento(dados.justificativa, dados.motivo, cancelamento ? d.imprime : 0,
                 dados.id_recepcao_produto, dados.sequencial_pedido_destino, cancelamento);
         },
            false, true })
{
}
