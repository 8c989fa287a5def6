// The purchase-order tab: the entry and exit NF-e of the settlements of one cattle purchase order,
// and the two facts of the order that refuse an NF-e cancellation while the tab is shown.

#include <initializer_list>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_AbasEntrada.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

// Builds and shows the list of electronic notes tied to the settlements of one purchase order.
// fonteOrdemCompra produces one SELECT with a fixed column list and a fixed filter around a
// caller's FROM and WHERE, and montaOrdemCompra joins six of them into the tab's query.
// gerenciarOrdemCompra then runs the visit: it opens the list for an order id, loads the settings,
// sets the two refusal flags from the order and shows the form modally. The flags live on the
// form, so they are cleared both when a list is opened and when the visit ends.
QStringList abas_edoc::fonteOrdemCompra(const char* tipo, std::initializer_list<const char*> origem)
{
    // SEL preticks a row: a note in situation P or D starts with 1, one in any other with 0. The
    // columns must stay the same in number and order for every branch, since UNION ALL matches
    // them by position.
    QStringList r {
        QStringLiteral(
            "SELECT CASE WHEN NF.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL, '%1' TIPO, NF.MODELO,")
            .arg(QLatin1String(tipo)),
        QStringLiteral("       NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO,"),
        QStringLiteral("       SUBSTR(NORVA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,"),
        QStringLiteral("       SUBSTR(NORVA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,"),
        QStringLiteral("       NF.CATEGORIA, NF.ID_ENTIDADE_DEST, NF.NOME_DEST, NF.DATA_EMISSAO, "
                       "NF.DATA_SAIDA_ENTRADA,"),
        QStringLiteral("       NF.VALOR_TOTAL, NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, "
                       "'dd/mm/yyyy') CRIACAO,"),
        QStringLiteral(
            "       NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO, NF.SITUACAO, NF.CODIGO_EMPRESA, NF.TIPO_DOCUMENTO,"),
        QStringLiteral("       NF.FORMA_EMISSAO"),
    };
    // The caller's lines must declare the aliases A and NF and already contain a WHERE, because
    // the lines added below start with AND and use both aliases.
    for (const char* l : origem)
        r << QString::fromLatin1(l);
    // An unfinished settlement shows only notes in situation A, C or G. For example, a note in P
    // stays out while ENCERRADO is 0 or null, and appears, preticked, once it is 1.
    r << QStringLiteral("   AND A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO")
      << QStringLiteral("   AND (NVL(A.ENCERRADO, 0) = 1 OR NF.SITUACAO IN ('A', 'C', 'G'))");
    return r;
}

// Joins six sources, in this order: the settlement's own entry notes, the return exit note,
// cancelled exit notes, the return entry note, entry notes that complement a type F note, and
// cancelled entry notes. TIPO_DOCUMENTO is 0 in the E branches and 1 in the S ones. UNION ALL
// removes no duplicates, so a note reached through two branches is listed twice.
void TF_eDoc::montaOrdemCompra()
{
    const QStringList uniao { QStringLiteral("UNION ALL") };
    Q_OrdemCompra.SQL().Assign(QStringList { QStringLiteral("SELECT /*PRG #2847*/ * FROM (") }
        + abas_edoc::fonteOrdemCompra("E",
            { "  FROM NORVA_PEC.ACERTO A, NORVA_PEC.ACERTO_NOTA_FISCAL AN, NORVA_NFE.NOTA_FISCAL NF",
                " WHERE AN.ID_ACERTO = A.ID_ACERTO", "   AND AN.TIPO_NOTA IN ('F', 'P')",
                "   AND NF.SEQUENCIAL_NOTA = AN.SEQUENCIAL_NOTA_ENTRADA AND NF.TIPO_DOCUMENTO = 0" })
        + uniao
        + abas_edoc::fonteOrdemCompra("S",
            { "  FROM NORVA_PEC.ACERTO A, NORVA_NFE.NOTA_FISCAL NF",
                " WHERE NF.SEQUENCIAL_NOTA = A.SEQ_NOTA_SAIDA_DEVOLUCAO AND NF.TIPO_DOCUMENTO = 1" })
        + uniao
        + abas_edoc::fonteOrdemCompra("S",
            { "  FROM NORVA_PEC.ACERTO A, NORVA_PEC.ACERTO_NOTA_CANCELADA ANC, NORVA_NFE.NOTA_FISCAL NF",
                " WHERE ANC.ID_ACERTO = A.ID_ACERTO",
                "   AND NF.SEQUENCIAL_NOTA = ANC.SEQUENCIAL_NOTA_SAIDA AND NF.TIPO_DOCUMENTO = 1" })
        + uniao
        + abas_edoc::fonteOrdemCompra("E",
            { "  FROM NORVA_PEC.ACERTO A, NORVA_NFE.NOTA_FISCAL NF",
                " WHERE NF.SEQUENCIAL_NOTA = A.SEQ_NOTA_ENTRADA_DEVOLUCAO AND NF.TIPO_DOCUMENTO = 0" })
        + uniao
        + abas_edoc::fonteOrdemCompra("E",
            { "  FROM NORVA_PEC.ACERTO A, NORVA_PEC.ACERTO_NOTA_FISCAL AN, NORVA_MAT.NOTA_ENTRADA NP,",
                "       NORVA_MAT.NOTA_ENTRADA NC, NORVA_NFE.NOTA_FISCAL NF",
                " WHERE AN.ID_ACERTO = A.ID_ACERTO", "   AND AN.TIPO_NOTA = 'F'",
                "   AND NP.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA",
                "   AND NC.CODIGO_FORNECEDOR = NP.CODIGO_FORNECEDOR", "   AND NC.SERIE = NP.SERIE",
                "   AND NC.CODIGO_EMPRESA = NP.CODIGO_EMPRESA",
                "   AND NC.NOTA_COMPLEMENTO = NP.NOTA_ENTRADA",
                "   AND NF.SEQUENCIAL_NOTA = NC.SEQUENCIAL_NOTA_ENTRADA AND NF.TIPO_DOCUMENTO = 0" })
        + uniao
        + abas_edoc::fonteOrdemCompra("E",
            { "  FROM NORVA_PEC.ACERTO A, NORVA_PEC.ACERTO_NOTA_CANCELADA ANC, NORVA_NFE.NOTA_FISCAL NF",
                " WHERE ANC.ID_ACERTO = A.ID_ACERTO",
                "   AND NF.SEQUENCIAL_NOTA = ANC.SEQUENCIAL_NOTA_ENTRADA AND NF.TIPO_DOCUMENTO = 0" })
        + QStringList { QStringLiteral(") ORDER BY TIPO, ID_NOTA_FISCAL") });
    // The six branches name the same parameter, so abreListaOrdemCompra sets the order id once for
    // the whole union.
    Q_OrdemCompra.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->SetDataType(db::ParamType::Integer);
    upd_OrdemCompra.SetName(QStringLiteral("upd_OrdemCompra"));
    Q_OrdemCompra.SetUpdateObject(&upd_OrdemCompra);
}

// Runs the whole visit to the tab, and ends the form's life on every way out, including the early
// return and an exception. Callers must not keep the form for later use.
void TF_eDoc::gerenciarOrdemCompra(int id_ordem_compra)
{
    // The caller is done with the form once this returns: it goes when the caller's handler ends.
    struct Libera {
        // Declared before limpa and so destroyed after it: the flags are reset first, while the
        // form is still there, and only then is the form released.
        TF_eDoc& f;
        ~Libera() { f.Release(); }
    } libera { *this };
    // The order's refusals hold only while its tab is shown.
    const core::ScopeExit limpa([this] {
        V_ValidaSigSifApuracaoFechamentoAbate = false;
        V_ExistGuiaRecolhimento = false;
    });

    // With an empty list the user has already been told, so the form is never shown and the
    // order's checks do not run.
    if (!abas_edoc::abreListaOrdemCompra(*this, id_ordem_compra))
        return;
    configurarParametrosEdoc();
    VerificaVencimentoCertificado(QStringLiteral("nfe"));
    carregarMotivosContingencia(
        Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
    // Has to follow abreListaOrdemCompra, which resets both flags and leaves the cursor on the row
    // whose company is read here.
    abas_edoc::verificaOrdemCompra(*this, id_ordem_compra);
    ShowModal();
    // Runs only after the modal form has closed.
    carregarModosNFe();
}

// Leaves the order's tab as the only one visible of those handled here, then loads its list.
// Returns false, after a warning, when the order has no notes; the tabs and buttons have been
// switched by then.
bool abas_edoc::abreListaOrdemCompra(TF_eDoc& f, int id_ordem_compra)
{
    for (ui::TabSheet* a : { &f.TabSheetMDFe, &f.TabSheetCTe, &f.TabSheetNFSe, &f.TabSheetRomaneio,
             &f.TabSheetViagem, &f.TabSheetNFe, &f.TabSheetDFe })
        a->SetTabVisible(false);
    f.TabSheetOrdemCompra.SetTabVisible(true);
    f.PageControl1.SetActivePage(&f.TabSheetOrdemCompra);
    f.btnExportaRomaneioExcel.SetVisible(false);
    f.btnComprovante.SetVisible(false);
    f.btnObservacoesCompraGado.SetVisible(true);
    if (ui::GridDBColumn* id = f.DBTVOrdemCompra.GetColumnByFieldName(QStringLiteral("ID_NOTA_FISCAL")))
        id->SetVisible(false);

    // Closed first so that Open runs the query again with the new order id instead of keeping the
    // rows of an earlier one.
    f.Q_OrdemCompra.Close();
    f.Q_OrdemCompra.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->SetAsInteger(id_ordem_compra);
    f.Q_OrdemCompra.Open();
    // Drops the answers of an earlier order; they stay false until verificaOrdemCompra asks again.
    f.V_ValidaSigSifApuracaoFechamentoAbate = false;
    f.V_ExistGuiaRecolhimento = false;
    f.Panel4.SetVisible(true);
    if (f.Q_OrdemCompra.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"),
            ui::mtWarning, ui::mbOK);
        return false;
    }
    f.Q_OrdemCompra.First();
    return true;
}

void abas_edoc::verificaOrdemCompra(TF_eDoc& f, int id_ordem_compra)
{
    f.V_ValidaSigSifApuracaoFechamentoAbate = f.verificarApuracaoAbateFechada(id_ordem_compra);
    // The company comes from the current row of the list, so the list must be open and not empty.
    f.V_ExistGuiaRecolhimento = f.verificarGuiaRecolhimento(
        id_ordem_compra, f.Q_OrdemCompra.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
}

bool TF_eDoc::verificarApuracaoAbateFechada(int id_ordem_compra)
{
    // Counts the order's slaughter lots that belong to a slaughter record of the same date with a
    // closing date and a situation other than A. NVL matters: a null situation compared with 'A'
    // would drop the row, while the blank put in its place lets it count.
    auto q = NovaQuery(
        { "SELECT /*PRG #2750*/ COUNT(SAL.ID_LOTE_ABATE) QTD",
            "  FROM NORVA_PEC.ACERTO A, NORVA_PEC.ACERTO_LOTE AL, NORVA_PEC.LOTE_ABATE LA,",
            "       NORVA_PCP.SIGSIF_APURACAO_ABATE SIGSIF, NORVA_PCP.SIGSIF_APURACAO_ABATE_LOTE SAL",
            " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO", "   AND AL.ID_ACERTO = A.ID_ACERTO",
            "   AND LA.ID_LOTE_ABATE = AL.ID_LOTE_ABATE", "   AND SIGSIF.DATA_ABATE = LA.DATA_ABATE",
            "   AND SAL.ID_SIGSIF_APURACAO_ABATE = SIGSIF.ID_SIGSIF_APURACAO_ABATE",
            "   AND SAL.ID_LOTE_ABATE = LA.ID_LOTE_ABATE", "   AND SIGSIF.FECHAMENTO_DATA IS NOT NULL",
            "   AND NVL(SIGSIF.SITUACAO, ' ') <> 'A'" },
        { { "ID_ORDEM_COMPRA_GADO", id_ordem_compra } });
    q->Open();
    // COUNT without GROUP BY returns one row even when nothing matches, so QTD can be read without
    // an empty check. One matching lot is enough for true.
    return q->FieldByName(QStringLiteral("QTD"))->AsInteger() > 0;
}
