// The CT-e tab: the company's own CT-e handed over under key 15, the working selection of key 1, the
// checks the shared buttons run on it, the situation setters of a CT-e, the re-ticking after an
// operation, the observations of a trip's CT-e and the vehicles of the DACTE's detail band.

#include <exception>

#include <QSet>

#include "edoc/dialogs/Observacao.h"
#include "edoc/server/ModosEmissao.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_Comum_p.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace {

// Drives the CT-e tab from two queries built in montaCTe, both fed by ids stored in CLAUSULA_IN:
// Q_Cte lists what is stored under key 15, and Q_CTeSelecionado holds what the user ticked, stored
// under key 1. A shared button first calls selecionarCTe, which copies the ticks of the visible
// grid to key 1 and reopens the second query, then passes that query to a verificaSelecao method,
// which ends the action with ui::Abort when it refuses. The setarSituacao methods write a CT-e's
// new situation in PL/SQL blocks that commit themselves, so they belong outside an open
// transaction; registrarCancelamentoCTe leaves the commit to its caller. After an operation
// remarcarSelecaoCTe ticks the same rows again.
constexpr int kChaveCTe = 15;
// Rewritten on each call of selecionarCTe, so ids stored here last just until the next selection.
constexpr int kChaveSelecao = 1;

// Runs one block; a failure becomes the prefix followed by the database's text.
void executa(const QString& prefixo, std::initializer_list<const char*> sql,
    std::initializer_list<ParametroConsulta> params)
{
    // The prefixes passed in end with a carriage return, which puts the database's text on a line
    // of its own below the explanation.
    try {
        NovaQuery(sql, params)->ExecSQL();
    } catch (const std::exception& e) {
        throw core::ModuleError(prefixo + TConexaoManager::textoErro(e));
    }
}

// Shows the warning before throwing, because the handlers in these files rethrow ui::Abort without
// logging it: the user has already been told. Being noreturn, it lets a check go on to its next
// test without a return after each refusal.
[[noreturn]] void recusa(const QString& texto)
{
    ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
    throw ui::Abort();
}

// Shared by the checks that refuse an empty selection with the same words.
QString selecioneCTe()
{
    return QStringLiteral("Atenção! Selecione uma CTe para prosseguir! ");
}
using comum::naoAutorizadasNemCanceladas;
using comum::Recusadas;

} // namespace

void TF_eDoc::montaCTe()
{
    // Edits to the list stay in the dataset's cache, with UpdCTe as the object that would apply
    // them. The tick column SEL is computed by the query and is not a column of the CTE table.
    Q_Cte.SetCachedUpdates(true);
    Q_Cte.SetUpdateObject(&UpdCTe);
    // SEL preselects what is still to be sent: situation 'D' with DOCUMENTO_MANUAL 0 or null opens
    // ticked (1), while 'A', or a 'D' whose category is manual, opens unticked (0). The insurance
    // subquery keeps the row with the lowest ID_CTE_SEGURO among those with RESPONSAVEL_SEGURO 4,
    // so that several insurance rows do not repeat the CT-e in the grid; the left join keeps a
    // CT-e that has none. A CT-e without FECHADO = 1 is left out even when its id is under the
    // key.
    Q_Cte.SQL().Assign({
        QStringLiteral(
            "SELECT /*PRG #2601*/ C.ID_CTE, C.CODIGO_EMPRESA, C.MODELO_DOCUMENTO_FISCAL, C.ESPECIE,"),
        QStringLiteral(
            "       C.SERIE, C.NUMERO_DOCUMENTO, C.SITUACAO, C.FORMA_EMISSAO, C.TIPO_CTE, C.TIPO_SERVICO,"),
        QStringLiteral("       C.DATA_EMISSAO, C.CHAVE_ACESSO, C.VERSAO_MODAL, C.EMITENTE_ID_ENTIDADE,"),
        QStringLiteral("       C.TOMADOR_PAPEL, C.TOMADOR_ID_ENTIDADE, C.REMETENTE_ID_ENTIDADE,"),
        QStringLiteral(
            "       C.REMETENTE_RAZAO_SOCIAL, C.DESTINATARIO_ID_ENTIDADE, C.DESTINATARIO_RAZAO_SOCIAL,"),
        QStringLiteral("       C.RECEBEDOR_ID_ENTIDADE, C.EXPEDIDOR_ID_ENTIDADE, C.VALOR_TOTAL_CARGA,"),
        QStringLiteral("       C.VALOR_RECEBER, C.ICMS_CST, C.VALOR_ICMS, C.ID_CTE_SUBSTITUIDO,"),
        QStringLiteral("       C.USUARIO_CRIACAO, C.OBSERVACOES_GERAIS,"),
        QStringLiteral("       CASE WHEN C.SITUACAO IN ('P', 'D') AND NVL(CC.DOCUMENTO_MANUAL, 0) = 0"),
        QStringLiteral("            THEN 1 ELSE 0 END SEL,"),
        QStringLiteral("       C.ID_CTE ID_NOTA_FISCAL,"),
        QStringLiteral(
            "       SUBSTR(NORVA_FIS.PKG_CTE.DESCRICAO_SITUACAO(C.SITUACAO), 1, 100) SITUACAO_NOTA,"),
        QStringLiteral(
            "       SUBSTR(NORVA_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO(C.FORMA_EMISSAO), 1, 100) MODO,"),
        QStringLiteral("       DECODE(C.TIPO_CTE, 0, 'Normal', 1, 'Complemento de Valores',"),
        QStringLiteral("              2, 'Anulação de Valores', 3, 'Substitutivo') DESCRICAO_TIPO_CTE,"),
        QStringLiteral("       C.NUMERO_PROTOCOLO || ' - ' ||"),
        QStringLiteral("         TO_CHAR(C.DATA_AUTORIZACAO, 'dd/mm/yyyy HH24:MI:SS') PROTOCOLO,"),
        QStringLiteral("       C.NUMERO_PROTOCOLO_CANCELAMENTO || ' - ' ||"),
        QStringLiteral(
            "         TO_CHAR(C.DATA_CANCELAMENTO, 'dd/mm/yyyy HH24:MI:SS') PROTOCOLO_CANCELAMENTO,"),
        QStringLiteral("       E.CNPJ_CPF CNPJ, E.RAZAO_SOCIAL NOME,"),
        QStringLiteral("       NVL(C.VALOR_PRESTACAO_SERVICO_TOTAL, 0) VALOR_PREST_SERVICO_TOTAL,"),
        QStringLiteral("       NVL(C.VALOR_PRESTACAO_SERVICO_TOTAL, 0) VALOR_PRESTACAO_SERVICO_TOTAL,"),
        QStringLiteral("       NVL(CC.DOCUMENTO_MANUAL, 0) DOCUMENTO_MANUAL,"),
        QStringLiteral("       SG.NUMERO_AVERBACAO,"),
        QStringLiteral("       DECODE(SG.SITUACAO_AVERBACAO, 'A', 'Aut', 'P', 'Proc', 'C', 'Canc', NULL)"),
        QStringLiteral("         SITUACAO_AVERBACAO,"),
        QStringLiteral("       CAST(NULL AS VARCHAR2(100)) LINHA_DIGITAVEL,"),
        QStringLiteral("       NVL(C.CTE_IMPORTADO_TERCEIRO, 0) CTE_IMPORTADO_TERCEIRO"),
        QStringLiteral("  FROM NORVA_FIS.CTE C"),
        QStringLiteral("  JOIN NORVA_FIS.CATEGORIA_CTE CC ON CC.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE"),
        QStringLiteral("  JOIN NORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE"),
        QStringLiteral("  LEFT JOIN (SELECT S.ID_CTE, S.NUMERO_AVERBACAO, S.SITUACAO_AVERBACAO"),
        QStringLiteral("               FROM NORVA_FIS.CTE_SEGURO S"),
        QStringLiteral("              WHERE S.ID_CTE_SEGURO = (SELECT MIN(S2.ID_CTE_SEGURO)"),
        QStringLiteral("                                         FROM NORVA_FIS.CTE_SEGURO S2"),
        QStringLiteral("                                        WHERE S2.ID_CTE = S.ID_CTE"),
        QStringLiteral("                                          AND S2.RESPONSAVEL_SEGURO = 4)) SG"),
        QStringLiteral("    ON SG.ID_CTE = C.ID_CTE"),
        QStringLiteral(
            " WHERE C.ID_CTE IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI WHERE CI.CHAVE = :CHAVE)"),
        QStringLiteral("   AND C.FECHADO = 1"),
        QStringLiteral(" ORDER BY C.NUMERO_DOCUMENTO"),
    });
    // The key is bound once, here. Each reopening reads the ids that are under it at that moment,
    // so they must be stored before the list is opened.
    Q_Cte.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(kChaveCTe);
    // Runs after each opening, so the display formats are set again whenever the list is reread.
    Q_Cte.AfterOpen = [this](db::Dataset& d) { Q_CteAfterOpen(d); };
    // The grid fits its columns when the list opens, before the after-open handler formats the
    // fields: the money column carries the format itself, so that its width fits the formatted value.
    if (ui::GridDBColumn* valor
        = cxGridDBTCTeAvulso.GetColumnByFieldName(QStringLiteral("VALOR_PRESTACAO_SERVICO_TOTAL")))
        valor->SetDisplayFormat(QStringLiteral("#,0.00"));

    Q_CTeSelecionado.SetName(QStringLiteral("Q_CTeSelecionado"));
    // ID_ENTIDADE_EMAIL follows TOMADOR_PAPEL: 0 takes the remetente, 1 the expedidor, 2 the
    // recebedor, 3 the destinatario and 4 the tomador's own id, so a CT-e with role 3 yields
    // DESTINATARIO_ID_ENTIDADE; another value yields null. There is no FECHADO filter as in the
    // tab's list, so a ticked CT-e comes back whether it is closed or not. The checks and
    // operations read their fields by name from this query, so a column dropped here breaks them
    // at run time.
    Q_CTeSelecionado.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2602*/ C.ID_CTE, C.SERIE, C.ESPECIE, C.NUMERO_DOCUMENTO, C.SITUACAO,"),
        QStringLiteral("       C.CHAVE_ACESSO, C.CODIGO_EMPRESA, C.VERSAO_MODAL,"),
        QStringLiteral("       SUBSTR(NORVA_NFE.DESCRICAO_SITUACAO(C.SITUACAO), 1, 100) SITUACAO_NOTA,"),
        QStringLiteral("       SUBSTR(NORVA_NFE.DESCRICAO_FORMA_EMISSAO(C.FORMA_EMISSAO), 1, 100) MODO,"),
        QStringLiteral("       C.DESTINATARIO_ID_ENTIDADE, C.DESTINATARIO_RAZAO_SOCIAL,"),
        QStringLiteral("       C.TOMADOR_ID_ENTIDADE, C.TOMADOR_RAZAO_SOCIAL,"),
        QStringLiteral("       C.RECEBEDOR_ID_ENTIDADE, C.RECEBEDOR_RAZAO_SOCIAL,"),
        QStringLiteral("       C.EXPEDIDOR_ID_ENTIDADE, C.EXPEDIDOR_RAZAO_SOCIAL,"),
        QStringLiteral("       C.REMETENTE_ID_ENTIDADE, C.REMETENTE_RAZAO_SOCIAL,"),
        QStringLiteral("       C.FORMA_EMISSAO, C.TOMADOR_PAPEL, C.EMITENTE_RAZAO_SOCIAL,"),
        QStringLiteral("       C.EMITENTE_CIDADE || ' - ' || C.EMITENTE_UF EMITENTE_CIDADE,"),
        QStringLiteral(
            "       DECODE(C.TOMADOR_PAPEL, 0, C.REMETENTE_ID_ENTIDADE, 1, C.EXPEDIDOR_ID_ENTIDADE,"),
        QStringLiteral("              2, C.RECEBEDOR_ID_ENTIDADE, 3, C.DESTINATARIO_ID_ENTIDADE,"),
        QStringLiteral("              4, C.TOMADOR_ID_ENTIDADE) ID_ENTIDADE_EMAIL,"),
        QStringLiteral("       C.ID_NOTA_FISCAL, C.EMITENTE_ID_ENTIDADE, CF.SEQUENCIAL_CARTA_FRETE,"),
        QStringLiteral(
            "       NVL(CC.DOCUMENTO_MANUAL, 0) DOCUMENTO_MANUAL, CC.DOCUMENTO_EMITIDO_FORA_SISTEMA,"),
        QStringLiteral("       CASE WHEN EXISTS (SELECT 1 FROM NORVA_FIS.CTE_CARTA_FRETE_EMISSAO CE"),
        QStringLiteral("                          WHERE CE.ID_CTE_CARTA_FRETE = CF.SEQUENCIAL_CARTA_FRETE)"),
        QStringLiteral("            THEN 1 ELSE 0 END IMPRESSA,"),
        QStringLiteral("       CAST(NULL AS VARCHAR2(100)) LINHA_DIGITAVEL,"),
        QStringLiteral("       NVL(C.CTE_IMPORTADO_TERCEIRO, 0) CTE_IMPORTADO_TERCEIRO"),
        QStringLiteral("  FROM NORVA_FIS.CTE C"),
        QStringLiteral("  JOIN NORVA_FIS.CATEGORIA_CTE CC ON CC.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE"),
        QStringLiteral("  LEFT JOIN NORVA_FIS.CTE_CARTA_FRETE CF ON CF.ID_CTE = C.ID_CTE"),
        QStringLiteral(
            " WHERE C.ID_CTE IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI WHERE CI.CHAVE = :CHAVE)"),
        QStringLiteral(" ORDER BY C.NUMERO_DOCUMENTO"),
    });
    // Bound once as well; selecionarCTe changes the ids under the key, not the parameter.
    Q_CTeSelecionado.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(kChaveSelecao);

    Q_DacteTransportador.SetName(QStringLiteral("Q_DacteTransportador"));
    // Code '00' is shown as Reboque and any other as Tração. The descending order puts the towing
    // vehicle first: with rows '00' and '03', the DACTE prints the Cavalo Mecânico and then the
    // trailer. DISTINCT merges rows that agree in all the listed columns, so a vehicle stored
    // twice with the same data prints once.
    Q_DacteTransportador.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2603*/ DISTINCT V.ID_CTE,"),
        QStringLiteral("       DECODE(V.TIPO_RODADO, '00', 'Reboque', 'Tração') TIPO_VEICULO,"),
        QStringLiteral("       DECODE(V.TIPO_RODADO, '00', 'Não Aplicável', '01', 'Truck', '02', 'Toco',"),
        QStringLiteral("              '03', 'Cavalo Mecânico', '04', 'VAN', '05', 'Utilitário',"),
        QStringLiteral("              '06', 'Outros') TIPO_RODADO_DESCRICAO,"),
        QStringLiteral("       V.TIPO_RODADO, V.PLACA_VEICULO, V.UF, V.RNTRC_PROPRIETARIO"),
        QStringLiteral("  FROM NORVA_FIS.CTE_VEICULO V"),
        QStringLiteral(" WHERE V.ID_CTE = :ID_CTE"),
        QStringLiteral(" ORDER BY V.TIPO_RODADO DESC, V.PLACA_VEICULO, V.UF, V.RNTRC_PROPRIETARIO"),
    });

    // The tab's button above its grid.
    pnlCTeAvulso.SetAlign(ui::alTop);
    pnlCTeAvulso.SetHeight(33);
    btnAverbarSeguroManual.SetBounds(4, 4, 110, 25);
    btnAverbarSeguroManual.SetCaption(QStringLiteral("Averbar Seguro"));
    btnObservacoesViagem.SetCaption(QStringLiteral("Observações"));
    btnObservacoesViagem.OnClick = ui::bind(this, &TF_eDoc::btnObservacoesViagemClick);
    TabSheetCTe.SetCaption(QStringLiteral("CTe"));
    // These three prepare the parts of the tab that have their own builders. montaCancelamentoCTe
    // gives Q_CancelamentoCTe its SQL, which cteCancelavel needs before it can open it.
    montaImpressaoCTe();
    montaCancelamentoCTe();
    montaAverbacaoSeguro();
}

void TF_eDoc::Q_CteAfterOpen(db::Dataset& DataSet)
{
    // FindField gives null for a column the dataset lacks, and that name is skipped, so the list
    // may lose one of these columns without breaking the opening. 1234.5 is shown with a thousands
    // separator and two decimals.
    for (const char* campo :
        { "VALOR_PREST_SERVICO_TOTAL", "VALOR_PRESTACAO_SERVICO_TOTAL", "VALOR_TOTAL_CARGA" })
        if (db::Field* f = DataSet.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral("#,0.00"));
}

void TF_eDoc::gerenciarCTe()
{
    // The caller is done with the form once this returns: it goes when the caller's handler ends.
    struct Libera {
        // The destructor runs on each way out of the method: the early return for an empty list,
        // the normal end after ShowModal, and an exception from a step in between.
        TF_eDoc& f;
        ~Libera() { f.Release(); }
    } libera { *this };

    // Must come first: it opens Q_Cte and leaves it on its first row, from which the next step
    // reads the issuer's CNPJ.
    if (!abreAbaCTe())
        return;
    // The issuer of the first listed CT-e sets the parameters for the whole list.
    configurarParametrosEdoc(Q_Cte.FieldByName(QStringLiteral("CNPJ"))->Value());
    VerificaVencimentoCertificado(QStringLiteral("cte"));
    carregarMotivosContingencia(
        Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
    // The combo is filled before index 0 is chosen, so that a mode is selected when the form
    // appears. retornaFormaEmissaoCTe turns that index into the issue mode, so the order of the
    // items matters.
    carregarModosCTe();
    comboModo.SetItemIndex(0);
    ShowModal();
}

// The CT-e tab alone with its bar, the list of key 15 open on its first CT-e; false, after the
// warning, when it lists none.
bool TF_eDoc::abreAbaCTe()
{
    // Activated before the other tabs are hidden, so that none of them is the active page when it
    // disappears, and activated again below once the visibilities are settled.
    PageControl1.SetActivePage(&TabSheetCTe);
    for (ui::TabSheet* a : { &TabSheetMDFe, &TabSheetNFSe, &TabSheetOrdemCompra, &TabSheetRomaneio,
             &TabSheetNFe, &TabSheetViagem, &TabSheetDFe })
        a->SetTabVisible(false);
    // This visibility is more than display: selecionarCTe tests it to decide which grid the ticks
    // come from. With the tab hidden it would read the trip grid.
    TabSheetCTe.SetTabVisible(true);
    PageControl1.SetActivePage(&TabSheetCTe);
    Panel4.SetVisible(true);
    btnExportaRomaneioExcel.SetVisible(false);
    btnDocumentos.SetVisible(true);
    BtnCertificados.SetVisible(false);
    btnTermoCompromisso.SetVisible(false);
    btnComprovante.SetVisible(false);
    LblDanfeDacte.SetCaption(QStringLiteral("DACTE"));

    // Closed first so that Open runs the query again and picks up the ids now under key 15.
    Q_Cte.Close();
    Q_Cte.Open();
    if (Q_Cte.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"),
            ui::mtWarning, ui::mbOK);
        // On false the caller leaves at once, and its guard releases the form without showing it.
        return false;
    }
    Q_Cte.First();
    return true;
}

// A row counts as ticked when its tick cell shows "1"; the ids go in view order.
void TF_eDoc::carregaSelecaoCTe(const ui::GridDBTableView& view)
{
    // Adds to key 1 without emptying it; selecionarCTe clears the key beforehand. The two columns
    // are looked up once, before the walk, since they are the same for each row.
    const ui::GridDBColumn* sel = view.GetColumnByFieldName(QStringLiteral("SEL"));
    const ui::GridDBColumn* id = view.GetColumnByFieldName(QStringLiteral("ID_CTE"));
    const int n = view.RowCount();
    // A row with a negative record index is passed over before its cells are read, so the order of
    // the two conditions matters. The tick is compared as displayed text, so a display format on
    // SEL that changed "1" would leave the row out of the selection.
    for (int linha = 0; linha < n; ++linha)
        if (view.RecordIndex(linha) >= 0 && view.DisplayText(linha, sel) == u"1")
            InsereClausulaIn(kChaveSelecao, view.Value(linha, id));
}

void TF_eDoc::carregarSelecaoCTeAvulso()
{
    carregaSelecaoCTe(cxGridDBTCTeAvulso);
}

// Shares the walk with the CT-e grid, so the trip grid needs SEL and ID_CTE columns under the same
// names.
void TF_eDoc::carregarSelecaoViagem()
{
    carregaSelecaoCTe(cxGridDBTViagem);
}

// Returns the form's own query, not a copy. A second call reopens the same object, so a reference
// kept from an earlier call then sees the new rows, with the cursor back on the first one. With
// nothing ticked the result is an open but empty query, which the verificaSelecao methods turn
// into a refusal.
db::Query* TF_eDoc::selecionarCTe()
{
    // Without this, ids from the previous operation would still be under the key and would be
    // processed together with the new ticks.
    LimpaClausulaIn(kChaveSelecao);
    if (TabSheetCTe.TabVisible())
        carregarSelecaoCTeAvulso();
    else
        carregarSelecaoViagem();
    Q_CTeSelecionado.Close();
    Q_CTeSelecionado.Open();
    return &Q_CTeSelecionado;
}

// The combo's index gives the mode through the CT-e's own table; the contingency reason is copied
// from its combo whatever the mode is.
TFormaEmissao TF_eDoc::retornaFormaEmissaoCTe() const
{
    TFormaEmissao f = modos::FormaEmissaoCTe(comboModo.ItemIndex());
    f.MotivoContingencia = ComboBoxMotivoContingencia.Text();
    return f;
}

void TF_eDoc::verificaSelecaoExportaXMLCTe(db::Query& query)
{
    // The helper's result carries the numbers of the refused CT-es and whether there were no rows
    // at all. Refused numbers are joined by commas into one message, so 12 and 15 read as "12,15"
    // and the user can untick both at once.
    const Recusadas r = naoAutorizadasNemCanceladas(query);
    if (!r.numeros.isEmpty())
        recusa(QStringLiteral("A(s) CTe(s) ") + r.numeros.join(u',')
            + QStringLiteral(" selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de "
                             "CTes Autorizadas ou Canceladas! "));
    if (r.vazia)
        recusa(selecioneCTe());
}

void TF_eDoc::verificaSelecaoReenviarEmailCTe(db::Query& query)
{
    // Same rule as for the export, with the message worded for e-mail: one CT-e that is neither
    // authorised nor cancelled stops the sending for the whole selection.
    const Recusadas r = naoAutorizadasNemCanceladas(query);
    if (!r.numeros.isEmpty())
        recusa(QStringLiteral("Para a(s) cte(s) ") + r.numeros.join(u',')
            + QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido enviar "
                             "e-mail de CTes Autorizadas ou Canceladas! "));
    if (r.vazia)
        recusa(selecioneCTe());
}

void TF_eDoc::verificaSelecaoCancelamentoCTe(db::Query& query)
{
    QStringList recusadas;
    int linhas = 0;
    int scan = 0;
    // Starts at the current row without calling First, so the query must come freshly opened, as
    // selecionarCTe returns it, and it is left at its end. The whole selection is walked before
    // anything is refused, so that the message can name each CT-e that is not in situation 'A'.
    for (; !query.Eof(); query.Next()) {
        ++linhas;
        if (query.FieldByName(QStringLiteral("SITUACAO"))->AsString() != u"A")
            recusadas << query.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        // Counts the CT-es issued in mode 3, for the last test below. With two authorised CT-es of
        // modes 1 and 3, scan is 1: the cancellation is refused while the combo stands on another
        // mode and goes on once it stands on mode 3. The opposite case, mode 3 chosen with no such
        // CT-e, is let through.
        if (query.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 3)
            ++scan;
    }
    if (!recusadas.isEmpty())
        recusa(QStringLiteral("Não é permitido o cancelamento da(s) CTe(s) ") + recusadas.join(u',')
            + QStringLiteral(" pois somente é permitido o cancelamento de CTe Autorizadas! "));
    // Tested after the list of refused numbers, which is empty when there are no rows, so an empty
    // selection gets the message that asks for one.
    if (linhas == 0)
        recusa(selecioneCTe());
    // The CT-e's own mode list decides (the NF-e reading does not know the CT-e items).
    if (retornaFormaEmissaoCTe().codigo != 3 && scan > 0)
        recusa(QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe "
                              "selecionada transmitida em Contigência SCAN "));
}

void TF_eDoc::verificaSelecaoObservacoesCTe(db::Query& query)
{
    int linhas = 0;
    int foraDeDigitacao = 0;
    // Rewinds first, so it does not depend on where the cursor stands, and leaves the query at its
    // end; the caller has to go back to the first row.
    for (query.First(); !query.Eof(); query.Next()) {
        ++linhas;
        foraDeDigitacao += query.FieldByName(QStringLiteral("SITUACAO"))->AsString() != u"D" ? 1 : 0;
    }
    if (linhas == 0)
        recusa(QStringLiteral("Selecione um conhecimento para prosseguir!"));
    // One CT-e outside situation 'D' refuses the whole selection.
    if (foraDeDigitacao > 0)
        recusa(QStringLiteral(
            "Somente é permitido alterar observações de conhecimento de transporte em digitaçao!"));
}

// Also puts FORMA_EMISSAO back to 1, so the CT-e loses the issue mode it had. The COMMIT in the
// block ends the session's open transaction, so a call in the middle of one would commit the
// caller's pending work too.
void TF_eDoc::setarSituacaoCTeDigitacao(double id_cte)
{
    executa(QStringLiteral("Problemas ao setar a CTe em digitação\r"),
        { "BEGIN /*PRG #2611*/", "  UPDATE NORVA_FIS.CTE", "     SET SITUACAO = 'D', FORMA_EMISSAO = 1",
            "   WHERE ID_CTE = :ID_CTE;", "  COMMIT;", "END;" },
        { { "ID_CTE", id_cte } });
}

// Records the current user as the one transmitting. The cancellation calls this as well, before it
// opens its transaction, because the block commits by itself.
void TF_eDoc::setarSituacaoCTeProcessamento(double id_cte)
{
    executa(QStringLiteral("Problemas ao setar a CTe em processamento\r"),
        { "BEGIN /*PRG #2612*/", "  UPDATE NORVA_FIS.CTE",
            "     SET SITUACAO = 'P', USUARIO_TRANSMISSAO = :USUARIO", "   WHERE ID_CTE = :ID_CTE;",
            "  COMMIT;", "END;" },
        { { "USUARIO", RetornaUsuario().trimmed() }, { "ID_CTE", id_cte } });
}

void TF_eDoc::setarSituacaoCTeAutorizada(const TRetornoManager& retorno)
{
    // Any other situation is ignored without an error, so a caller may pass each reply it gets and
    // just the authorised ones are stored.
    if (retorno.situacao != u"A")
        return;
    // The date arrives as text and must be day first with a 24-hour time, as the mask in the block
    // reads it; text in another layout makes the block fail with the prefixed message.
    executa(QStringLiteral("Problemas ao setar a CTe para Autorizada\r"),
        { "BEGIN /*PRG #2613*/", "  UPDATE NORVA_FIS.CTE", "     SET SITUACAO = 'A',",
            "         DATA_AUTORIZACAO = TO_DATE(:DATA_AUTORIZACAO, 'dd/MM/YYYY HH24:MI:ss'),",
            "         NUMERO_PROTOCOLO = :NUMERO_PROTOCOLO", "   WHERE ID_CTE = :ID_CTE;", "  COMMIT;",
            "END;" },
        { { "DATA_AUTORIZACAO", retorno.dataAutorizacao }, { "NUMERO_PROTOCOLO", retorno.protocolo },
            { "ID_CTE", retorno.id_documento } });
}

// The situation and the business posting in one block with one commit: a failing posting leaves the
// CT-e as it was.
void TF_eDoc::setarSituacaoCTeDenegado(double id_cte)
{
    // The inner block exists for its handler: when the UPDATE fails, replication mode is switched
    // off before the error is raised again, so the session is not left in that mode. CANCELAR_CTE
    // runs after the mode is off, in the normal regime, and receives 'G', the same letter the
    // UPDATE stores.
    executa(QStringLiteral("Problemas ao setar a CTe para Denegada\r"),
        { "BEGIN /*PRG #2614*/", "  NORVA.PKG_RPL.ENABLE_REPLICATION_MODE;", "  BEGIN",
            "    UPDATE NORVA_FIS.CTE SET SITUACAO = 'G' WHERE ID_CTE = :ID_CTE;", "  EXCEPTION",
            "    WHEN OTHERS THEN", "      NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;", "      RAISE;", "  END;",
            "  NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;",
            "  NORVA_FIS.PKG_CTE.CANCELAR_CTE(:ID_CTE, SYSDATE, 'G');", "  COMMIT;", "END;" },
        { { "ID_CTE", id_cte } });
}

// Asks the manager for the cancellation's data before it writes anything. With tipo "R" the block
// also calls CANCELAR_CTE; with another value, such as the "N" that cancelarCTe passes, it just
// updates the row, because the posting was made before and would otherwise be made twice.
void TF_eDoc::setarSituacaoCTeCancelado(double id_cte, const QString& chave_acesso, const QString& tipo)
{
    TRetornoManager consulta;
    // Stands outside the try: a failed query leaves the method with its own error and no write
    // done. The answer supplies the cancellation date stored below.
    consultarCTePorChave(chave_acesso, consulta, id_cte);
    // May be empty, since a failure to fetch the XML does not stop the cancellation from being
    // recorded.
    const QString xml = buscarXMLCancelamentoCTe(chave_acesso);
    try {
        // A cancellation found by a resolve or a send is posted here; the cancellation has posted its own.
        auto q = tipo == u"R"
            ? NovaQuery({ "BEGIN /*PRG #2615*/", "  NORVA.PKG_RPL.ENABLE_REPLICATION_MODE;", "  BEGIN",
                "    UPDATE NORVA_FIS.CTE",
                "       SET SITUACAO = 'C', XML_CANCELAMENTO = :XML_CANCELAMENTO,",
                "           DATA_CANCELAMENTO = TO_DATE(:DATA_CANCELAMENTO, 'dd/MM/YYYY HH24:MI:ss')",
                "     WHERE ID_CTE = :ID_CTE;", "  EXCEPTION", "    WHEN OTHERS THEN",
                "      NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;", "      RAISE;", "  END;",
                "  NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;",
                "  NORVA_FIS.PKG_CTE.CANCELAR_CTE(:ID_CTE, SYSDATE, 'C');", "  COMMIT;", "END;" })
            : NovaQuery({ "BEGIN /*PRG #2616*/", "  NORVA.PKG_RPL.ENABLE_REPLICATION_MODE;", "  BEGIN",
                "    UPDATE NORVA_FIS.CTE",
                "       SET SITUACAO = 'C', XML_CANCELAMENTO = :XML_CANCELAMENTO,",
                "           DATA_CANCELAMENTO = TO_DATE(:DATA_CANCELAMENTO, 'dd/MM/YYYY HH24:MI:ss')",
                "     WHERE ID_CTE = :ID_CTE;", "  EXCEPTION", "    WHEN OTHERS THEN",
                "      NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;", "      RAISE;", "  END;",
                "  NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;", "  COMMIT;", "END;" });
        // Both blocks use the same three parameter names, so one set of assignments serves
        // whichever was chosen.
        q->ParamByName(QStringLiteral("XML_CANCELAMENTO"))->SetAsMemo(xml);
        q->ParamByName(QStringLiteral("DATA_CANCELAMENTO"))->SetAsString(consulta.dataCancelamento);
        q->ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(id_cte);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::ModuleError(
            QStringLiteral("Problemas ao setar a CTe Cancelado\r") + TConexaoManager::textoErro(e));
    }
}

void TF_eDoc::registrarCancelamentoCTe(double id_cte, const QString& data_cancelamento)
{
    // A justification typed in the dialog wins; otherwise the one stored on the CT-e is used, and
    // if that is blank too, the fixed text. So a blank dialog and a stored "Duplicada" give
    // "Duplicada". The result is left in cancelamento because the request to the manager and
    // gravarCancelamentoCTe read it from there afterwards.
    if (cancelamento.justificativa.trimmed().isEmpty()) {
        auto q = NovaQuery({ "SELECT /*PRG #2606*/ C.JUSTIFICATIVA_CANCELAMENTO", "  FROM NORVA_FIS.CTE C",
                               " WHERE C.ID_CTE = :ID_CTE" },
            { { "ID_CTE", id_cte } });
        q->Open();
        // A CT-e that is not found counts as having no stored justification, so Fields(0) is not
        // read on an empty result.
        const QString guardada = q->IsEmpty() ? QString() : q->Fields(0)->AsString();
        cancelamento.justificativa
            = guardada.trimmed().isEmpty() ? QStringLiteral("Erro na Digitação da Nota Fiscal") : guardada;
    }
    // Has no COMMIT, unlike the blocks above: the posting stays in the transaction of cancelarCTe,
    // which can still undo it if the manager refuses. The date must be day first with the time,
    // the format Q_CancelamentoCTe produces.
    NovaQuery({ "BEGIN /*PRG #2617*/", "  NORVA.PKG_NORVA.SET_USUARIO(USER);",
                  "  NORVA_FIS.PKG_CTE.CANCELAR_CTE(:ID_CTE, TO_DATE(:DATA_CANCELAMENTO, 'dd/MM/YYYY "
                  "HH24:MI:ss'), 'C');",
                  "END;" },
        { { "ID_CTE", id_cte }, { "DATA_CANCELAMENTO", data_cancelamento } })
        ->ExecSQL();
}

void TF_eDoc::consultarCTePorChave(const QString& chave, TRetornoManager& result, double id_cte)
{
    const QString retorno = manager.consulta(QStringLiteral("/ManagerAPIWeb/cte/consulta"),
        QStringLiteral("limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,emailtomador,"
                       "dtCancelamento,dtAutorizacao,numero,serie&Filtro=chave=")
            + chaveRequisicao(chave));
    // An error reply is raised here, before its text could be parsed as data.
    validaException(retorno);
    // Just the first line is parsed, without its carriage return: "x\r\ny" becomes "x". The id
    // goes along because the reply is looked up by access key and does not carry it among the
    // fields asked for.
    lerRetornoManager(retorno.section(u'\n', 0, 0).remove(u'\r'), result, id_cte);
}

QString TF_eDoc::buscarXMLCancelamentoCTe(const QString& chave_acesso)
{
    try {
        // A query apart from consultarCTePorChave, so that a failure in fetching the XML does not
        // lose the date and situation read there.
        const QString retorno = manager.consulta(QStringLiteral("/ManagerAPIWeb/cte/consulta"),
            QStringLiteral("limite=1&Campos=xmlctecancelamento&Visao=TfcCTe&Filtro=chave=")
                + chaveRequisicao(chave_acesso));
        validaException(retorno);
        // Takes the whole reply, not just its first line as the consultation does.
        return extrairXmlEventoCTe(retorno);
    } catch (const std::exception&) {
        // The cancellation XML is optional: a failed query stores none.
        return {};
    }
}

void TF_eDoc::remarcarSelecaoCTe(db::Query& selecao)
{
    // Failures here are logged and not passed on, because the ticks are just a convenience after
    // the work is done. The cancellation also calls this from its error handler, where a new
    // exception would keep the original error from reaching the log.
    try {
        db::Query* documento = obterDataSetDocumento();
        // With no list to tick there is nothing to do.
        if (!documento)
            return;
        // The selection's ids looked up in one walk of the list, each row found by its id.
        comum::remarcaPorId(*documento, selecao, QStringLiteral("ID_CTE"));
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(TConexaoManager::textoErro(e), ui::clBlack);
    }
}

void TF_eDoc::btnObservacoesViagemClick(ui::Component*)
{
    db::Query& selecao = *selecionarCTe();
    verificaSelecaoObservacoesCTe(selecao);
    // The check left the cursor at the end; the dialog is opened for the first CT-e of the
    // selection.
    selecao.First();
    Q_Observacoes.Close();
    // The query can look up observations by several kinds of document. The other ids are cleared
    // so that a value from an earlier use does not bring in another document's observations.
    for (const char* outro : { "ID_NOTA_FISCAL", "ID_NOTA_SAIDA", "ID_MDFE" })
        Q_Observacoes.ParamByName(QString::fromLatin1(outro))->Clear();
    Q_Observacoes.ParamByName(QStringLiteral("ID_CTE"))
        ->SetAsFloat(selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
    Q_Observacoes.Open();
    TF_eDocObservacao dialogo(this);
    // The dialog gets its situation, type, database, data source and owner form before ShowModal.
    // TIPO can be read just because Q_Observacoes was opened above.
    dialogo.prc_set_situacaoDocumento(selecao.FieldByName(QStringLiteral("SITUACAO"))->AsString());
    dialogo.prc_set_tipoObservacao(Q_Observacoes.FieldByName(QStringLiteral("TIPO"))->AsString());
    dialogo.prc_set_database(db::Database::byName(QString::fromLatin1(kDataBase)));
    dialogo.prc_set_dsObservacoes(&DS_Observacoes);
    dialogo.prc_set_telaEdoc(this);
    dialogo.ShowModal();
}

void TF_eDoc::ppDetailBand4BeforePrint(ui::Component*)
{
    // Runs before the band prints and reloads the vehicles for the CT-e on which
    // Q_DacteConferencia stands, so that each printed CT-e gets its own. The query is closed
    // before the parameter changes, so that Open executes it with the new id.
    Q_DacteTransportador.Close();
    Q_DacteTransportador.ParamByName(QStringLiteral("ID_CTE"))
        ->SetAsFloat(Q_DacteConferencia.FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
    Q_DacteTransportador.Open();
}
