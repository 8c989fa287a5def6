// Small NF-e services of the manager: which notes may have their documents printed, the
// observations of a note, the paralysed-service reading, state codes, the retained ICMS-ST
// control and the taxable-unit print flag told to the manager.

#include "edoc/dialogs/InutilizacaoCTe.h"
#include "edoc/dialogs/InutilizacaoEdoc.h"
#include "edoc/dialogs/Observacao.h"
#include "edoc/server/U_eDoc.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/sys/Installation.h"
#include "platform/ui/Dialogs.h"

// An empty code is accepted, so a caller that requires a state must test for that itself. Case
// does not matter.
bool TF_eDoc::validarUF(const QString& uf)
{
    if (uf.isEmpty())
        return true;
    static const QString estados = QStringLiteral("SPMGRJRSSCPRESDFMTMSGOTOBASEALPBPEMARNCEPIPAAMAPFNACRRRO");
    // Found at an odd position (1, 3, ...): a pair of the list, not the end of one and the start of the next.
    const qsizetype p = estados.indexOf(uf.toUpper());
    // MG is at index 2 and passes; PM, the end of SP and the start of MG, is at index 1 and is
    // refused. Codes added to the list must keep it in whole pairs.
    return p >= 0 && p % 2 == 0;
}

// Needs both the word and the code, because 108 or 109 alone may be part of a key or protocol
// number in the answer. 108 is tested first and wins when both are there. The message is logged
// here, so the caller only acts on the result.
bool TF_eDoc::verificarServicoParalisado(const QString& retorno)
{
    const bool paralisado = retorno.toUpper().contains(QStringLiteral("PARALISADO"));
    if (paralisado && retorno.contains(QStringLiteral("108"))) {
        exibirLog(QStringLiteral("SEFAZ: Serviço paralizado Momentaneamente"), ui::clRed);
        return true;
    }
    if (paralisado && retorno.contains(QStringLiteral("109"))) {
        exibirLog(QStringLiteral("SEFAZ: Serviço paralizado sem Previsão"), ui::clRed);
        return true;
    }
    return false;
}

// Returns normally only when there is at least one row and each row read may be printed; otherwise
// it tells the user and aborts. It reads from where the cursor stands and leaves it at the end, so
// the caller positions the query before and rewinds it after.
void TF_eDoc::verificaSelecaoAutorizada(db::Query& query)
{
    QStringList recusadas;
    int linhas = 0;
    for (; !query.Eof(); query.Next()) {
        ++linhas;
        const QString s = query.FieldByName(QStringLiteral("SITUACAO"))->AsString();
        const bool normal = query.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1;
        // A passes in every form of emission. D and P pass only when FORMA_EMISSAO is not 1: D
        // with 1 is refused, D with 2 passes. Any other situation, such as C, is refused whatever
        // the form.
        if ((s != u"A" && s != u"D" && s != u"P") || ((s == u"D" || s == u"P") && normal))
            recusadas << query.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
    }
    // All refused numbers are gathered first, so one message names them all.
    if (!recusadas.isEmpty()) {
        ui::MessageDlg(QStringLiteral("Não é permitido a impressão dos Documentos da(s) nota(s) ")
                + recusadas.join(u',')
                + QStringLiteral(
                    " pois somente é permitido a impressão de Documentos de notas fiscais Autorizadas "
                    "ou Emitidas em Contingência! "),
            ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    if (linhas == 0) {
        ui::MessageDlg(
            QStringLiteral("Atenção! Selecione uma nota para prosseguir! "), ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
}

// Rewinds the query itself before counting and leaves it at the end. An abort means the user has
// already been told why.
void TF_eDoc::verificaSelecaoObservacoes(db::Query& query)
{
    int linhas = 0;
    int foraDeDigitacao = 0;
    int canceladas = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        const QString s = query.FieldByName(QStringLiteral("SITUACAO"))->AsString();
        ++linhas;
        foraDeDigitacao += s != u"D" ? 1 : 0;
        canceladas += s == u"C" ? 1 : 0;
    }
    if (linhas == 0) {
        ui::MessageDlg(QStringLiteral("Selecione uma nota para prosseguir!"), ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    // One C in the selection lifts the refusal: D with D passes, D with A is refused, A with C
    // passes.
    if (foraDeDigitacao > 0 && canceladas == 0) {
        ui::MessageDlg(
            QStringLiteral("Somente é permitido alterar observações de notas fiscais em digitaçao!"),
            ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
}

// Works on the first selected note only, even when several are ticked.
void TF_eDoc::observacoes()
{
    db::Query& selecao = *selecionarNFe();
    verificaSelecaoObservacoes(selecao);
    // The check left the cursor at the end, so without this the fields below would not be read
    // from a selected row.
    selecao.First();
    const QVariant id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value();
    Q_Observacoes.Close();
    // The kind of document is not known yet, so the same id goes to all four parameters; the TIPO
    // of the row that comes back tells the dialog which kind it was.
    for (const char* chave : { "ID_NOTA_FISCAL", "ID_NOTA_SAIDA", "ID_CTE", "ID_MDFE" })
        Q_Observacoes.ParamByName(QString::fromLatin1(chave))->SetAsFloat(id.toDouble());
    Q_Observacoes.Open();
    // The dialog gets its situation, kind, database and data source before ShowModal, which
    // returns when the user closes it.
    TF_eDocObservacao dialogo(this);
    dialogo.prc_set_situacaoDocumento(selecao.FieldByName(QStringLiteral("SITUACAO"))->AsString());
    dialogo.prc_set_tipoObservacao(Q_Observacoes.FieldByName(QStringLiteral("TIPO"))->AsString());
    dialogo.prc_set_database(db::Database::byName(QString::fromLatin1(kDataBase)));
    dialogo.prc_set_dsObservacoes(&DS_Observacoes);
    dialogo.prc_set_telaEdoc(this);
    dialogo.ShowModal();
}

// Has to run before observacoes, which fills the four parameters named in this SQL: renaming one
// here means renaming it there.
void TF_eDoc::montaObservacoes()
{
    Q_Observacoes.SetName(QStringLiteral("Q_Observacoes"));
    // The observation dialog's memo is typed into; the dialog writes the text with its own statement,
    // so the row only holds it while the dialog is open.
    Q_Observacoes.SetCachedUpdates(true);
    // Only the note's own key is known here: each kind of document is looked up by it.
    Q_Observacoes.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2196*/ 'ne' TIPO, E.OBSERVACOES_ADICIONAIS OBSERVACOES"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA E WHERE E.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT 'ns' TIPO, NS.OBSERVACOES_CORPO OBSERVACOES"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_SAIDA NS WHERE NS.ID_NOTA_FISCAL = :ID_NOTA_SAIDA"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT 'ct' TIPO, C.OBSERVACOES_GERAIS OBSERVACOES"),
        QStringLiteral("  FROM NORVA_FIS.CTE C WHERE C.ID_CTE = :ID_CTE"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT 'mdf' TIPO, M.INFORMACAO_COMPLEMENTAR OBSERVACOES"),
        QStringLiteral("  FROM NORVA_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE"),
    });
    // Set in AfterOpen so that the format is applied again at each opening. FindField is tested
    // because a list may lack VALOR_TOTAL.
    for (db::Query* q : { &Q_NFe, &Q_OrdemCompra })
        q->AfterOpen = [](db::Dataset& d) {
            if (db::Field* f = d.FindField(QStringLiteral("VALOR_TOTAL")))
                f->SetDisplayFormat(QStringLiteral("#,0.00"));
        };
    btnObservacoesRomaneio.OnClick = [this](ui::Component*) { observacoes(); };
    btnObservacoesCompraGado.OnClick = [this](ui::Component*) { observacoes(); };
}

// The block has no COMMIT, unlike the situation setters. The result is 0 whether or not a row was
// deleted.
double TF_eDoc::excluirControleICMSSTRetido(double sequencial_nota_saida)
{
    NovaQuery({ "BEGIN /*PRG #2197*/", "  DELETE NORVA_VEN.CONTROLE_ICMSST_RETIDO",
                  "   WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA;", "END;" },
        { { "SEQUENCIAL_NOTA_SAIDA", sequencial_nota_saida } })
        ->ExecSQL();
    return 0;
}

// The notes are those whose ids are in CLAUSULA_IN under CHAVE 1, so the caller fills that list
// first. Both units go through NVL: two nulls count as equal, a null against KG as different.
void TF_eDoc::configurarImpressaoUnidadeTributada()
{
    auto q = NovaQuery(
        { "SELECT /*PRG #2198*/ COUNT(*) QTD", "  FROM NORVA_NFE.ITEM_NOTA I",
            " WHERE I.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = :CHAVE)",
            "   AND NVL(I.UNIDADE_MEDIDA, ' ') <> NVL(I.UNIDADE_TRIBUTAVEL, ' ')" },
        { { "CHAVE", 1 } });
    // COUNT(*) gives a row even when nothing matches, so QTD is read without testing for an empty
    // query.
    q->Open();
    // Per-box invoicing prints the taxable unit whatever the items say.
    const bool porCaixa
        = sys::installationSetting("NORVA_FATURAMENTO_CAIXA", QStringLiteral("FaturamentoPorCaixa")).trimmed()
        == u"1";
    // One differing item in any listed note sets the flag for the whole batch. A 0 is sent as
    // well, so the manager is told in both cases.
    const QString flag = porCaixa || q->FieldByName(QStringLiteral("QTD"))->AsInteger() > 0
        ? QStringLiteral("1")
        : QStringLiteral("0");
    // On ServerURL like every request: a path alone would go to whichever host was asked last.
    validaException(manager.consulta(
        QStringLiteral("/ManagerAPIWeb/nfe/modo"), QStringLiteral("ImprimirUnidadeTributada=") + flag));
}

void TF_eDoc::btnInutilizaClick(ui::Component*)
{
    RichProgresso.Clear();
    inutilizarFacade();
}

// The open tab decides which dialog is shown; the tests run in order and the first match returns.
void TF_eDoc::inutilizarFacade()
{
    // Created before the buttons are disabled, so each way out, the early returns and an exception
    // included, enables them again.
    const core::ScopeExit reabilita([this] { habilitarBotoes(true, false); });
    habilitarBotoes(false, false);
    if (verificarAbaMDFeAtiva()) {
        ui::MessageDlg(QStringLiteral("Falta Desenvolver!"), ui::mtWarning, ui::mbOK);
        return;
    }
    if (verificarAbaCTeAtiva()) {
        TF_Inutilizacao_CTe dialogo(this);
        dialogo.ShowModal();
        return;
    }
    TF_Inutilizacao_eDoc dialogo(this, this);
    // Type 1 for the NFS-e tab, 0 for whatever tab is left.
    dialogo.setarTipoInutilizacao(verificarAbaNFSeAtiva() ? 1 : 0);
    dialogo.ShowModal();
}
