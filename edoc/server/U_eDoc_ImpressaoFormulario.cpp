// Invoices printed on pre-printed paper forms (see U_eDoc_ImpressaoFormulario.h).

#include "edoc/server/U_eDoc_ImpressaoFormulario.h"

#include "edoc/dialogs/ValidaNumeroNota.h"
#include "edoc/server/U_eDoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/report/Output.h"
#include "platform/report/ReportXml.h"
#include "platform/ui/Dialogs.h"

namespace {

// Prints the selected invoices on paper forms and moves each from "D" to "A" in the same
// transaction as its print job; it also starts and records their cancellation. For each invoice,
// imprimirNotaFiscal makes an empty report, loads the data, fetches the layout stored for the
// invoice's category, then prints and marks. That order is required, because the layout is found
// through the invoice row just opened. The cancel buttons share one routine, which leaves the
// choice in imprimeCancelamento while the form works through the selection. Most refusals show a
// message and then abort.
constexpr int kLimiteNotas = 50;

db::Database& base()
{
    return db::Database::byName(QString::fromLatin1(kDataBase));
}

// The constructor and definicaoNotaFiscal share this text. The left joins keep an invoice that has
// no order, load or export data; those columns are then null. The tax totals come from
// sub-selects, so the joins cannot multiply them. A missing term or one of 0 days gives "CONTADO",
// and 30 days gives "CREDITO".
const QStringList& sqlNotaFiscal()
{
    static const QStringList sql {
        QStringLiteral("SELECT /*PRG #2891*/ N.*, C.ID_LAYOUT_NOTA_FISCAL, C.DESCRICAO DESC_CATEGORIA,"),
        QStringLiteral("       DECODE(NVL(CP.NUMERO_DIAS, 0), 0, 'CONTADO', 'CREDITO') CONDICAO_VENDA,"),
        QStringLiteral("       NVL(CP.NUMERO_DIAS, 0) PRAZO_DIAS,"),
        QStringLiteral("       (SELECT NVL(SUM(I.VALOR_IVA), 0) FROM NORVA_NFE.ITEM_NOTA I"),
        QStringLiteral(
            "         WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND I.PERCENTUAL_IVA = 5) TOTAL_IVA_5,"),
        QStringLiteral("       (SELECT NVL(SUM(I.VALOR_IVA), 0) FROM NORVA_NFE.ITEM_NOTA I"),
        QStringLiteral(
            "         WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND I.PERCENTUAL_IVA = 10) TOTAL_IVA_10,"),
        QStringLiteral("       (SELECT NVL(SUM(I.VALOR_IVA), 0) FROM NORVA_NFE.ITEM_NOTA I"),
        QStringLiteral("         WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) TOTAL_IVA,"),
        QStringLiteral(
            "       NORVA.EXTENSO_ESPANHOL(N.VALOR_TOTAL, P.CODIGO_INDICE) VALOR_EXTENSO_ESPANHOL,"),
        QStringLiteral("       NORVA.EXTENSO_INGLES(N.VALOR_TOTAL) VALOR_EXTENSO_INGLES,"),
        QStringLiteral("       R.SEQUENCIAL_ROMANEIO, R.PLACA_VEICULO, T.NOME NOME_TRANSPORTADORA,"),
        QStringLiteral("       R.NOME_MOTORISTA, PE.REFERENCIA_EXPORTACAO, PE.NOME_NAVIO, PE.INCOTERMS,"),
        QStringLiteral("       PE.NUMERO_CONTAINER, PE.NUMERO_INVOICE, PE.VALOR_ADIANTAMENTO,"),
        QStringLiteral(
            "       'EMBARQUE No.: ' || R.SEQUENCIAL_ROMANEIO || ' Pedido: ' || P.SEQUENCIAL_PEDIDO"),
        QStringLiteral("         || ' NF: ' || N.NUMERO_DOCUMENTO RODAPE_EMBARQUE"),
        QStringLiteral("  FROM NORVA_NFE.NOTA_FISCAL N"),
        QStringLiteral("  LEFT JOIN NORVA_VEN.CATEGORIA_PEDIDO C ON C.CODIGO_CATEGORIA = N.CATEGORIA"),
        QStringLiteral(
            "  LEFT JOIN NORVA_VEN.PEDIDO_NOTA_SAIDA PNS ON PNS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA"),
        QStringLiteral("  LEFT JOIN NORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = PNS.SEQUENCIAL_PEDIDO"),
        QStringLiteral(
            "  LEFT JOIN NORVA_VEN.CONDICAO_PAGAMENTO CP ON CP.CODIGO_CONDICAO = P.CODIGO_CONDICAO"),
        QStringLiteral(
            "  LEFT JOIN NORVA_VEN.PEDIDO_EXPORTACAO PE ON PE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"),
        QStringLiteral(
            "  LEFT JOIN NORVA_VEN.PEDIDO_ROMANEIO PR ON PR.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"),
        QStringLiteral("  LEFT JOIN NORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = PR.SEQUENCIAL_ROMANEIO"),
        QStringLiteral(
            "  LEFT JOIN NORVA_VEN.TRANSPORTADORA T ON T.CODIGO_TRANSPORTADORA = R.CODIGO_TRANSPORTADORA"),
        QStringLiteral(" WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
    };
    return sql;
}

// Quantity and weight trade places for an item sold by the kilo; the taxable bases per rate and
// their totals over the invoice are what the layouts print.
const QStringList& sqlItemNota()
{
    // With unit "KG", quantity 10 and weight 250, the row shows QUANTIDADE 250 and PESO 10; with
    // another unit they stay as stored. TOTAL_QUANTIDADE and TOTAL_PESO add up the stored values,
    // without the swap. A sales item takes precedence over a service item. An item of 1000 at rate
    // 5 puts 1000 in BASE_IVA_5 and 0 in the other two bases, and the OVER () totals repeat on
    // each row.
    static const QStringList sql {
        QStringLiteral("SELECT /*PRG #2892*/ I.CODIGO_PRODUTO, I.DESCRICAO, I.UNIDADE, I.VALOR_UNITARIO,"),
        QStringLiteral(
            "       DECODE(I.UNIDADE, 'KG', NVL(IPV.PESO, IPS.PESO), NVL(IPV.QUANTIDADE, IPS.QUANTIDADE))"),
        QStringLiteral("         QUANTIDADE,"),
        QStringLiteral(
            "       DECODE(I.UNIDADE, 'KG', NVL(IPV.QUANTIDADE, IPS.QUANTIDADE), NVL(IPV.PESO, IPS.PESO))"),
        QStringLiteral("         PESO,"),
        QStringLiteral("       DECODE(I.PERCENTUAL_IVA, 0, I.VALOR_TOTAL, 0) BASE_IVA_0,"),
        QStringLiteral("       DECODE(I.PERCENTUAL_IVA, 5, I.VALOR_TOTAL, 0) BASE_IVA_5,"),
        QStringLiteral("       DECODE(I.PERCENTUAL_IVA, 10, I.VALOR_TOTAL, 0) BASE_IVA_10,"),
        QStringLiteral("       SUM(DECODE(I.PERCENTUAL_IVA, 0, I.VALOR_TOTAL, 0)) OVER () TOTAL_BASE_IVA_0,"),
        QStringLiteral("       SUM(DECODE(I.PERCENTUAL_IVA, 5, I.VALOR_TOTAL, 0)) OVER () TOTAL_BASE_IVA_5,"),
        QStringLiteral(
            "       SUM(DECODE(I.PERCENTUAL_IVA, 10, I.VALOR_TOTAL, 0)) OVER () TOTAL_BASE_IVA_10,"),
        QStringLiteral(
            "       I.CODIGO_PRODUTO || ' - ' || I.DESCRICAO || ' ' || I.INFORMACAO_ADICIONAL TEXTO_ITEM,"),
        QStringLiteral("       I.VALOR_TOTAL, I.CLASSIFICACAO_FISCAL, I.SITUACAO_TRIBUTARIA,"),
        QStringLiteral("       SUM(NVL(IPV.QUANTIDADE, IPS.QUANTIDADE)) OVER () TOTAL_QUANTIDADE,"),
        QStringLiteral("       SUM(NVL(IPV.PESO, IPS.PESO)) OVER () TOTAL_PESO"),
        QStringLiteral("  FROM NORVA_NFE.ITEM_NOTA I"),
        QStringLiteral("  LEFT JOIN NORVA_VEN.ITEM_PEDIDO_VENDA IPV ON IPV.ID_ITEM_NOTA = I.ID_ITEM_NOTA"),
        QStringLiteral("  LEFT JOIN NORVA_VEN.ITEM_PEDIDO_SERVICO IPS ON IPS.ID_ITEM_NOTA = I.ID_ITEM_NOTA"),
        QStringLiteral(" WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
        QStringLiteral(" ORDER BY I.NUMERO_ITEM"),
    };
    return sql;
}

// Shows the message and then aborts, so it does not return. Callers rely on that: the code after a
// call runs only when the check passed.
[[noreturn]] void erro(const QString& texto)
{
    ui::MessageDlg(texto, ui::mtError, ui::mbOK);
    throw ui::Abort();
}

} // namespace

TImpressaoFormulario::TImpressaoFormulario(TF_eDoc& form)
    : f(form)
{
    Q_NotaFiscal.SetName(QStringLiteral("Q_NotaFiscal"));
    Q_NotaFiscal.SQL().Assign(sqlNotaFiscal());
    Q_NotaFiscal.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetDataType(db::ParamType::Float);
    // Each invoice shows its own items.
    Q_NotaFiscal.AfterScroll = [this](db::Dataset&) {
        // The handler does not set the item query's parameter. criaPipelinesNotaFiscal must have
        // done so before Q_NotaFiscal opens, or the items of the previous invoice would be read.
        Q_ItemNota.Close();
        Q_ItemNota.Open();
    };
    Q_ItemNota.SetName(QStringLiteral("Q_ItemNota"));
    Q_ItemNota.SQL().Assign(sqlItemNota());
    Q_ItemNota.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetDataType(db::ParamType::Float);
    ppQ_Reports.SetName(QStringLiteral("ppQ_Reports"));
    ppQ_Reports.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2893*/ L.ID_LAYOUT_NOTA_FISCAL, L.DESCRICAO, L.LAYOUT"),
        QStringLiteral("  FROM NORVA_FIS.LAYOUT_NOTA_FISCAL L"),
        QStringLiteral(" WHERE L.ID_LAYOUT_NOTA_FISCAL = :ID_LAYOUT_NOTA_FISCAL"),
    });
    ppQ_Reports.ParamByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"))->SetDataType(db::ParamType::Float);

    // From here on the form's buttons call into this object, so it must live for as long as they
    // can be clicked.
    f.btnImprimeNota.OnClick = ui::bind(this, &TImpressaoFormulario::btnImprimeNotaClick);
    f.btnCancelaIntegral.OnClick = ui::bind(this, &TImpressaoFormulario::BtnCancelaIntegralClick);
    f.btnCancelaFormulario.OnClick = ui::bind(this, &TImpressaoFormulario::BtnCancelaFormularioClick);
}

TImpressaoFormulario::~TImpressaoFormulario() = default;

// Built from the same text the running query uses, as is definicaoItemNota, so a change to the SQL
// reaches both.
TDefinicaoQuery TImpressaoFormulario::definicaoNotaFiscal()
{
    return { sqlNotaFiscal().join(u'\n'), { { QStringLiteral("ID_NOTA_FISCAL"), db::ParamType::Float } } };
}

TDefinicaoQuery TImpressaoFormulario::definicaoItemNota()
{
    return { sqlItemNota().join(u'\n'), { { QStringLiteral("ID_NOTA_FISCAL"), db::ParamType::Float } } };
}

void TImpressaoFormulario::btnImprimeNotaClick(ui::Component*)
{
    imprimirNotaFiscal(*f.selecionarNFe());
}

// Walks the whole selection to count it and to look for any invoice that is not "D"; a single one
// refuses the entire batch. 50 invoices pass and 51 do not, and the limit is reported before the
// situation. An empty selection gives its own message, skips the loop and returns false. The
// cursor is put back on the first row.
bool TImpressaoFormulario::validaSelecaoImpressaoNota()
{
    db::Query& selecao = f.Q_NFeSelecionada();
    bool valida = true;
    if (selecao.IsEmpty()) {
        ui::MessageDlg(
            QStringLiteral("Atenção! Selecione uma nota para prosseguir! "), ui::mtWarning, ui::mbOK);
        valida = false;
    }
    int notas = 0;
    bool outraSituacao = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        ++notas;
        if (selecao.FieldByName(QStringLiteral("SITUACAO"))->AsString() != u"D")
            outraSituacao = true;
    }
    selecao.First();
    if (notas > kLimiteNotas) {
        ui::MessageDlg(QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 Notas"),
            ui::mtWarning, ui::mbOK);
        return false;
    }
    if (outraSituacao) {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é permitido imprimir Notas em Digitação!"),
            ui::mtWarning, ui::mbOK);
        return false;
    }
    return valida;
}

void TImpressaoFormulario::imprimirNotaFiscal(db::Query& selecao)
{
    // Whatever ends the run, the list shows the invoices as they now stand.
    const core::ScopeExit remarca([this, &selecao] { f.remarcarSelecao(selecao); });
    // The check reads f.Q_NFeSelecionada(), not the argument, so callers must pass that same
    // selection for the check to cover what is printed.
    if (!validaSelecaoImpressaoNota())
        throw ui::Abort();
    AtribuiPropriedadesImpressora();
    {
        TF_eDocValidaNumeroNota confirmacao(&f);
        selecao.First();
        // The dialog starts from the number of the first invoice. Any answer other than OK aborts
        // here, before anything has been printed or marked.
        confirmacao.v_numero_nota = selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsFloat();
        if (confirmacao.ShowModal() != ui::mrOk)
            throw ui::Abort();
    }
    // Each invoice is committed by itself. If the third one fails, the abort leaves the loop with
    // the first two printed and marked, and the rest still in "D".
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const double id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        CriaNovoReport();
        // The old entries leave the registry before new ones with the same names are added.
        removePipelinesNotaFiscal();
        criaPipelinesNotaFiscal(id);
        // Must follow criaPipelinesNotaFiscal, because the category and layout id are read from
        // the row it opened.
        carregarLayoutNotaFiscal();
        imprimirEMarcarNota(id, selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString());
    }
}

// Empty when the preferences are not open or have no row. The form size and the print job both
// take the printer from here, so they refer to the same one.
QString TImpressaoFormulario::impressoraUsuario() const
{
    const db::Query& preferencias = f.Q_UsuarioPreferencias;
    if (!preferencias.Active() || preferencias.IsEmpty())
        return {};
    return preferencias.FieldByName(QStringLiteral("IMPRESSORA"))->AsString().trimmed();
}

void TImpressaoFormulario::AtribuiPropriedadesImpressora()
{
    report::setCustomForm(impressoraUsuario(), QStringLiteral("Custom"), QSizeF(180, 180));
}

void TImpressaoFormulario::CriaNovoReport()
{
    // An empty report replaces that of the previous invoice, so a layout that fails to load cannot
    // leave the earlier one in place.
    CurrentReport = std::make_unique<report::Report>(QStringLiteral("CurrentReport"));
    CurrentReport->allowPrintToFile = true;
}

void TImpressaoFormulario::criaPipelinesNotaFiscal(double id_nota_fiscal)
{
    // Both queries are closed and both parameters set before the invoice opens, since opening it
    // can trigger AfterScroll, which opens the items at once.
    Q_ItemNota.Close();
    Q_NotaFiscal.Close();
    Q_NotaFiscal.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(id_nota_fiscal);
    Q_ItemNota.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(id_nota_fiscal);
    Q_NotaFiscal.Open();
    // Covers the case in which opening the invoice did not trigger the scroll handler.
    if (!Q_ItemNota.Active())
        Q_ItemNota.Open();
    // removePipelinesNotaFiscal uses these same two names; they have to change together.
    pipelines.add(
        std::make_unique<report::DatasetPipeline>(QStringLiteral("RBpp_NotaFiscal"), DS_NotaFiscal));
    pipelines.add(std::make_unique<report::DatasetPipeline>(QStringLiteral("RBpp_ItemNota"), DS_ItemNota));
}

void TImpressaoFormulario::removePipelinesNotaFiscal()
{
    pipelines.remove(QStringLiteral("RBpp_NotaFiscal"));
    pipelines.remove(QStringLiteral("RBpp_ItemNota"));
}

void TImpressaoFormulario::carregarLayoutNotaFiscal()
{
    const QString categoria = Q_NotaFiscal.FieldByName(QStringLiteral("DESC_CATEGORIA"))->AsString();
    // Ends in erro, which throws, so each check below can call it and let the code after it assume
    // that a layout was found.
    const auto semLayout = [&categoria] {
        erro(QStringLiteral("Layout não cadastrado na Categoria ") + categoria
            + QStringLiteral("! Por favor, verifique!"));
    };
    const double layout = Q_NotaFiscal.FieldByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"))->AsFloat();
    // Written as a negation so that NaN is refused along with zero and negative ids.
    if (!(layout > 0))
        semLayout();
    ppQ_Reports.Close();
    ppQ_Reports.ParamByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"))->SetAsFloat(layout);
    ppQ_Reports.Open();
    // Closes the layout query on every way out, including the aborts below.
    const core::ScopeExit fecha([this] { ppQ_Reports.Close(); });
    if (ppQ_Reports.IsEmpty() || ppQ_Reports.FieldByName(QStringLiteral("LAYOUT"))->IsNull())
        semLayout();
    const QString descricao = ppQ_Reports.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    const QString texto = QString::fromUtf8(ppQ_Reports.FieldByName(QStringLiteral("LAYOUT"))->AsBytes());
    // A layout holding only white space counts as missing, rather than reaching the parser and
    // being reported as a format error.
    if (texto.trimmed().isEmpty())
        semLayout();
    std::unique_ptr<report::Report> lido;
    try {
        // Parsed into a local first; CurrentReport is replaced only after the text has been read
        // without error.
        lido = report::reportFromXml(texto);
    } catch (const report::Error& e) {
        // The form of arg with three values fills all places in one pass, so a "%1" inside a
        // description or category is not replaced again.
        erro(
            QStringLiteral("O layout \"%1\" da Categoria %2 não está no formato de relatório deste sistema e "
                           "não pode ser impresso: %3")
                .arg(descricao, categoria, QString::fromUtf8(e.what())));
    }
    // The description also becomes the title of the print job.
    lido->name = descricao;
    lido->allowPrintToFile = true;
    CurrentReport = std::move(lido);
}

void TImpressaoFormulario::imprimirEMarcarNota(double id_nota_fiscal, const QString& numero)
{
    // The pages are made before the transaction starts: a layout that fails here leaves nothing to
    // undo, and the row is not held while the report runs.
    const report::Document paginas = CurrentReport->run(pipelines);
    db::Transaction transacao(base());
    try {
        // Marked before printing, so an invoice that has meanwhile left "D" is stopped before any
        // paper is used.
        setarSituacaoNotaImpressa(id_nota_fiscal);
    } catch (const std::exception& e) {
        // Rolled back before the message is shown; otherwise the transaction would stay open until
        // the user closes the box.
        transacao.rollback();
        erro(QStringLiteral("Problemas ao setar a situação da Nota para Impressa! ") + u'\n'
            + QStringLiteral("Nota %1: ").arg(numero) + TConexaoManager::textoErro(e));
    }
    report::PrintJob job;
    job.printerName = impressoraUsuario();
    job.title = CurrentReport->name;
    try {
        report::print(paginas, job);
    } catch (const std::exception& e) {
        // Undoes the mark, so the invoice is back in "D" and can be selected for printing again.
        transacao.rollback();
        erro(QStringLiteral("A Nota %1 não foi impressa e continua em Digitação: %2")
                 .arg(numero, QString::fromUtf8(e.what())));
    }
    // Reached only when the print call returned without an error; until then the new situation is
    // not final.
    transacao.commit();
}

// Does not commit: the caller's transaction decides whether the mark stays.
void TImpressaoFormulario::setarSituacaoNotaImpressa(double id_nota_fiscal)
{
    // Only an invoice still in typing becomes printed: one printed or cancelled meanwhile is left as it is.
    auto marca = NovaQuery({ "UPDATE /*PRG #2894*/ NORVA_NFE.NOTA_FISCAL", "   SET SITUACAO = 'A'",
                               " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL", "   AND SITUACAO = 'D'" },
        { { "ID_NOTA_FISCAL", id_nota_fiscal } });
    marca->ExecSQL();
    // Zero rows means the invoice was no longer in "D". The exception makes imprimirEMarcarNota
    // roll back and name the invoice.
    if (marca->RowsAffected() != 1)
        throw core::ModuleError(QStringLiteral("A nota não está mais em Digitação."));
}

void TImpressaoFormulario::BtnCancelaIntegralClick(ui::Component*)
{
    cancelarImpressao(0);
}

void TImpressaoFormulario::BtnCancelaFormularioClick(ui::Component*)
{
    cancelarImpressao(1);
}

// `pImprime` is 0 from btnCancelaIntegral and 1 from btnCancelaFormulario. It is visible to the
// rest of the class through imprimeCancelamento, and only while the run lasts.
void TImpressaoFormulario::cancelarImpressao(int pImprime)
{
    db::Query* selecao = f.selecionarNFe();
    f.verificaSelecaoCancelamento(*selecao);
    if (ui::MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?"), ui::mtConfirmation,
            ui::mbYes | ui::mbNo)
        != ui::mrYes)
        return;
    // Created after the confirmation, so answering No changes neither the controls nor the stored
    // choice. On later exits, errors included, both are set back.
    const core::ScopeExit reabilita([this] {
        imprimeCancelamento = 0;
        f.habilitaControlesImpressao(true, false);
    });
    try {
        imprimeCancelamento = pImprime;
        // Cleared before the selection is worked through, so answers given for an earlier
        // cancellation do not count for this one.
        f.cancelamento = {};
        f.habilitaControlesImpressao(false, false);
        f.gerenciaCancelamento(*f.selecionarNFe());
        if (f.cancelamento.cancelamento_nota && f.TabSheetNFe.TabVisible()) {
            f.GroupCancelamento.SetVisible(true);
            f.GroupCancelamento.SetHeight(50);
            // The protocol field and its caption are hidden when the group opens. Either lookup
            // may give null, which is skipped.
            for (ui::Control* c :
                { static_cast<ui::Control*>(f.campoNFe(QStringLiteral("PROTOCOLO_CANCELAMENTO"))),
                    static_cast<ui::Control*>(f.legendaNFe(QStringLiteral("PROTOCOLO_CANCELAMENTO"))) })
                if (c)
                    c->SetVisible(false);
        }
    } catch (const ui::Abort&) {
        // An abort is passed on without a red line in the log, unlike a real error.
        throw;
    } catch (const std::exception& e) {
        // The list is marked again first; then an empty line sets the error text apart in the log.
        f.remarcarSelecao(*selecao);
        f.exibirLog(QString(), ui::clRed);
        f.exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

// The situation is read again from the database instead of being taken from the list. Anything
// other than "A" gives a warning and a normal return, not an exception, so a caller cannot tell it
// from success by the return alone.
void TImpressaoFormulario::cancelarNotaImpressa(double id_nota_fiscal)
{
    db::Query& q = f.Q_cancelamento;
    q.Close();
    q.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(id_nota_fiscal);
    q.Open();
    if (q.FieldByName(QStringLiteral("SITUACAO"))->AsString() != u"A") {
        ui::MessageDlg(
            QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação "
                           "\"Impressa\"!"),
            ui::mtWarning, ui::mbOK);
        return;
    }
    f.vMensagemCancelamento.clear();
    // Without this flag nothing is recorded, though the previous message has already been cleared.
    if (!f.cancelamento.cancelamento_nota)
        return;
    try {
        db::Transaction transacao(base());
        f.registrarCancelamentoNFe(
            id_nota_fiscal, q.FieldByName(QStringLiteral("DATA_CANCELAMENTO_NFE"))->AsDateTime());
        // Committed only after the registration returned; an exception skips this line.
        transacao.commit();
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // Whether the box appears depends on the company's country code. A missing or non-numeric
        // setting is passed as 0, which is what toInt gives for such text.
        if (caixaErroCancelamento(BuscaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt()))
            ui::MessageDlg(QStringLiteral("Ocorreu um erro durante o cancelamento da Nota.") + u'\n'
                    + QStringLiteral(
                        "Verifique a mensagem destacada em vermelho no campo \"\"Progresso\"\" !"),
                ui::mtError, ui::mbOK);
        // Thrown with or without the box, so the failure still reaches the caller, carrying the
        // text that textoErro produced.
        throw core::ModuleError(TConexaoManager::textoErro(e));
    }
}
