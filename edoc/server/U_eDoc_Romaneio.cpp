// The load tab: the outgoing NF-e of the loads handed over under key 14, the trip CT-e and MDF-e a
// load's rows lead to (resolved once per load as the current row moves), the tab's buttons and the
// export of the list to a spreadsheet.

#include <utility>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_AbasEntrada.h"
#include "frame/U_NORVA_Controles.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"

namespace {

// Prepares and runs the load tab: the loads arrive as rows of NORVA.CLAUSULA_IN under this key,
// Q_Romaneio lists their notes, and the current row's load decides which trip and manifests are
// looked up. montaRomaneio has to run first, since it writes the SQL and hooks the events that the
// rest relies on. gerenciarRomaneio then opens the list, resolves the first load itself and shows
// the form modally; later loads are resolved by the scroll event.
// v_sequencial_romaneio_selecionado is shared by the open and scroll handlers, so that a load is
// not looked up again on each of its rows.
constexpr int kChaveRomaneios = 14;

} // namespace

// Q_MDFe must already hold its own SQL when this runs, because the select and joins of the MDF-e
// tab are copied from it below. No query is opened here; the texts, parameters and events are only
// put in place.
void TF_eDoc::montaRomaneio()
{
    // One row comes out per order and note of a load, so a note tied to two orders of the same
    // load appears twice. The charge kind and bank come from the receivables of the note, or from
    // those of the order while they have no note yet. QTDE_REENTREGA is summed over the whole
    // result: with 2 redeliveries among 5 rows, all five rows show 2.
    Q_Romaneio.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2841*/ CASE WHEN NF.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL,"),
        QStringLiteral(
            "       NVL(MD.CODIGO, MDC.CODIGO) MODELO, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO,"),
        QStringLiteral("       CP.DESCRICAO CATEGORIA, NF.ID_ENTIDADE_DEST, NF.NOME_DEST, NF.DATA_EMISSAO,"),
        QStringLiteral("       NF.DATA_SAIDA_ENTRADA, NF.VALOR_TOTAL, NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO,"),
        QStringLiteral(
            "       NF.SITUACAO, NF.CODIGO_EMPRESA, NF.TIPO_DOCUMENTO, NF.FORMA_EMISSAO, NF.PESO_BRUTO,"),
        QStringLiteral("       SUBSTR(NORVA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,"),
        QStringLiteral("       SUBSTR(NORVA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,"),
        QStringLiteral("       EN.CODIGO_ENTIDADE CODIGO_ENTIDADE_DEST, EN.RAZAO_SOCIAL RAZAO,"),
        QStringLiteral("       (SELECT EC.DESCRICAO FROM NORVA_FIN.ESPECIE_COBRANCA EC"),
        QStringLiteral("         WHERE EC.ID_ESPECIE_COBRANCA = (SELECT MAX(TR.ID_ESPECIE_COBRANCA)"),
        QStringLiteral("                                           FROM NORVA_FIN.TITULO_RECEBER TR"),
        QStringLiteral("                                          WHERE TR.SEQUENCIAL_NOTA_SAIDA = "
                       "NS.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral(
            "                                             OR (TR.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"),
        QStringLiteral(
            "                                                 AND TR.SEQUENCIAL_NOTA_SAIDA IS NULL)))"),
        QStringLiteral("         ESPECIE_COBRANCA,"),
        QStringLiteral("       (SELECT MAX(TR.CODIGO_BANCO) FROM NORVA_FIN.TITULO_RECEBER TR"),
        QStringLiteral("         WHERE TR.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("            OR (TR.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"),
        QStringLiteral("                AND TR.SEQUENCIAL_NOTA_SAIDA IS NULL)) BANCO,"),
        QStringLiteral("       NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'dd/mm/yyyy') CRIACAO,"),
        QStringLiteral("       R.SEQUENCIAL_ROMANEIO, R.DISTRIBUIR,"),
        QStringLiteral("       (SELECT COUNT(*) FROM NORVA_VEN.PEDIDO_ROMANEIO PR2, NORVA_VEN.PEDIDO P2,"),
        QStringLiteral("               NORVA_VEN.TIPO_COMISSAO TC"),
        QStringLiteral("         WHERE PR2.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("           AND P2.SEQUENCIAL_PEDIDO = PR2.SEQUENCIAL_PEDIDO"),
        QStringLiteral("           AND P2.ID_REPRESENTANTE = P2.ID_ENTIDADE"),
        QStringLiteral("           AND TC.ID_TIPO_COMISSAO = P2.ID_TIPO_COMISSAO"),
        QStringLiteral("           AND TC.COMPOSICAO = 'R') MARCHANT,"),
        QStringLiteral("       DECODE(ECP.TIPO, 'CA', 'S', 'N') DUPLICATA,"),
        QStringLiteral("       NS.SEQUENCIAL_NOTA_SAIDA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO,"),
        QStringLiteral(
            "       T.RAZAO_SOCIAL NOME_TRANSPORTADORA, CAST(NULL AS VARCHAR2(100)) LINHA_DIGITAVEL,"),
        QStringLiteral("       DECODE(PR.REENTREGA, 1, 'Sim', 'Não') REENTREGA,"),
        QStringLiteral("       SUM(DECODE(PR.REENTREGA, 1, 1, 0)) OVER () QTDE_REENTREGA"),
        QStringLiteral("  FROM NORVA_VEN.ROMANEIO R"),
        QStringLiteral(
            "  JOIN NORVA_VEN.PEDIDO_ROMANEIO PR ON PR.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"),
        QStringLiteral(
            "  JOIN NORVA_VEN.PEDIDO_NOTA_SAIDA PNS ON PNS.SEQUENCIAL_PEDIDO = PR.SEQUENCIAL_PEDIDO"),
        QStringLiteral(
            "  JOIN NORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = PNS.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("  JOIN NORVA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = NS.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("                               AND NF.TIPO_DOCUMENTO = 1"),
        // The shipment on another party's account names its own order.
        QStringLiteral("  JOIN NORVA_VEN.PEDIDO P"),
        QStringLiteral(
            "    ON P.SEQUENCIAL_PEDIDO = NVL(NS.SEQUENCIAL_PEDIDO_CONTA_ORDEM, PR.SEQUENCIAL_PEDIDO)"),
        QStringLiteral(
            "  JOIN NORVA_VEN.CATEGORIA_PEDIDO CP ON CP.ID_CATEGORIA_PEDIDO = P.ID_CATEGORIA_PEDIDO"),
        QStringLiteral("  LEFT JOIN NORVA_FIN.ESPECIE_COBRANCA ECP"),
        QStringLiteral("    ON ECP.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"),
        QStringLiteral(
            "  LEFT JOIN NORVA_FIS.MODELO_DOCUMENTO MD ON MD.ID_MODELO_DOCUMENTO = NS.ID_MODELO_DOCUMENTO"),
        QStringLiteral(
            "  LEFT JOIN NORVA_FIS.MODELO_DOCUMENTO MDC ON MDC.ID_MODELO_DOCUMENTO = CP.ID_MODELO_DOCUMENTO"),
        QStringLiteral("  JOIN NORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = NF.ID_ENTIDADE_DEST"),
        QStringLiteral("  LEFT JOIN NORVA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = NS.ID_TRANSPORTADORA"),
        QStringLiteral(" WHERE R.SEQUENCIAL_ROMANEIO IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE "
                       "C.CHAVE = :CHAVE)"),
        // A redelivery is listed only once its delivery control for this load is finished.
        QStringLiteral("   AND (NVL(PR.REENTREGA, 0) = 0"),
        QStringLiteral("        OR EXISTS (SELECT 1 FROM NORVA_VEN.CONTROLE_PEDIDO_ENTREGAS CPE"),
        QStringLiteral("                    WHERE CPE.SEQUENCIAL_PEDIDO = PR.SEQUENCIAL_PEDIDO"),
        QStringLiteral("                      AND CPE.SEQUENCIAL_ROMANEIO_REENTREGA = R.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("                      AND CPE.SITUACAO = 'F'))"),
        QStringLiteral(" ORDER BY NF.NUMERO_DOCUMENTO"),
    });
    // The key picks the handed-over list in CLAUSULA_IN; with no rows under it the IN matches
    // nothing and the list opens empty.
    Q_Romaneio.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(kChaveRomaneios);
    upd_Romaneio.SetName(QStringLiteral("upd_Romaneio"));
    Q_Romaneio.SetUpdateObject(&upd_Romaneio);
    Q_Romaneio.AfterOpen = [this](db::Dataset& d) { Q_RomaneioAfterOpen(d); };
    // The grid fits its columns when the list opens, before the after-open handler formats the
    // fields: the columns carry the formats themselves, so that their widths fit the values shown.
    for (const auto& [campo, formato] :
        { std::pair { "VALOR_TOTAL", "#,0.00" }, std::pair { "PESO_BRUTO", "#,0.000" } })
        if (ui::GridDBColumn* c = DBTVRomaneio.GetColumnByFieldName(QString::fromLatin1(campo)))
            c->SetDisplayFormat(QString::fromLatin1(formato));
    Q_Romaneio.AfterScroll = [this](db::Dataset& d) { Q_RomaneioAfterScroll(d); };

    Q_VerificaFat_NFe_CTe.SetName(QStringLiteral("Q_VerificaFat_NFe_CTe"));
    // Several notes of a load can belong to one trip, hence the DISTINCT. The order matters too:
    // verificarViagemRomaneio reads just the first row, so for trips 31 and 40 it takes 31.
    Q_VerificaFat_NFe_CTe.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2842*/ DISTINCT VP.ID_CTE_VIAGEM"),
        QStringLiteral("  FROM NORVA_FIS.CTE_VIAGEM_PEDIDO VP, NORVA_VEN.PEDIDO_ROMANEIO PR,"),
        QStringLiteral("       NORVA_VEN.PEDIDO_NOTA_SAIDA PNS"),
        QStringLiteral(" WHERE PR.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        QStringLiteral("   AND PNS.SEQUENCIAL_PEDIDO = PR.SEQUENCIAL_PEDIDO"),
        QStringLiteral("   AND VP.SEQUENCIAL_NOTA_SAIDA = PNS.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral(" ORDER BY VP.ID_CTE_VIAGEM"),
    });
    Q_VerificaFat_NFe_CTe.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        ->SetDataType(db::ParamType::Integer);

    // The load's master load (else the load itself) and the trip, each restricted only when given.
    Q_VerificaFatVia_MDFe.SetName(QStringLiteral("Q_VerificaFatVia_MDFe"));
    // A manifest reached by either half is enough, and UNION drops the repeat when both reach it.
    // For load 20 under master load 15 the first half looks for manifests of 15; without a master
    // it looks for those of 20.
    Q_VerificaFatVia_MDFe.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2843*/ M.ID_MDFE"),
        QStringLiteral("  FROM NORVA_FIS.MDFE M, NORVA_VEN.ROMANEIO R"),
        QStringLiteral(" WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        QStringLiteral(
            "   AND M.SEQUENCIAL_ROMANEIO = NVL(R.SEQUENCIAL_ROMANEIO_MASTER, R.SEQUENCIAL_ROMANEIO)"),
        QStringLiteral("UNION"),
        QStringLiteral("SELECT M.ID_MDFE"),
        QStringLiteral("  FROM NORVA_FIS.MDFE M"),
        QStringLiteral(" WHERE M.ID_CTE_VIAGEM = :ID_CTE_VIAGEM"),
    });
    Q_MDFeRomaneioViagem.SetName(QStringLiteral("Q_MDFeRomaneioViagem"));
    // The MDF-e tab's own list (its columns and its closed manifests), restricted to the load's
    // master load (else the load itself) and to the trip.
    QStringList mdfe;
    // Copying stops at the first line that begins with exactly one space and WHERE, so a more
    // deeply indented WHERE of a subquery is kept. Changing the layout of the MDF-e tab's SQL can
    // therefore move the cut.
    for (const QString& linha : Q_MDFe.SQL().List()) {
        if (linha.startsWith(QLatin1String(" WHERE")))
            break;
        // The replacement works on a copy of the line, which leaves Q_MDFe's own text as it was.
        mdfe << QString(linha).replace(QLatin1String("PRG #2192"), QLatin1String("PRG #2844"));
    }
    // habilitaEdocViagem later puts this text into Q_MDFe itself, so its columns have to stay
    // those of the tab's list. Unlike Q_VerificaFatVia_MDFe, it also asks for SITUACAO_FECHAMENTO
    // = 'F'.
    Q_MDFeRomaneioViagem.SQL().Assign(mdfe
        + QStringList {
            QStringLiteral(" WHERE M.ID_MDFE IN (SELECT M2.ID_MDFE"),
            QStringLiteral("                       FROM NORVA_FIS.MDFE M2, NORVA_VEN.ROMANEIO R"),
            QStringLiteral("                      WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
            QStringLiteral("                        AND M2.SEQUENCIAL_ROMANEIO"),
            QStringLiteral(
                "                            = NVL(R.SEQUENCIAL_ROMANEIO_MASTER, R.SEQUENCIAL_ROMANEIO)"),
            QStringLiteral("                     UNION"),
            QStringLiteral("                     SELECT M3.ID_MDFE FROM NORVA_FIS.MDFE M3"),
            QStringLiteral("                      WHERE M3.ID_CTE_VIAGEM = :ID_CTE_VIAGEM)"),
            QStringLiteral("   AND M.SITUACAO_FECHAMENTO = 'F'"),
            QStringLiteral(" ORDER BY M.NUMERO_MDFE"),
        });

    Q_VerificaControle.SetName(QStringLiteral("Q_VerificaControle"));
    Q_VerificaControle.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2855*/ * FROM NORVA_VEN.CONTROLE_ICMSST_RETIDO"),
        QStringLiteral(" WHERE SEQUENCIAL_NOTA_SAIDA = :P_NOTA_SAIDA"),
    });
    // The note is taken from the current row at the moment of opening, so Q_Romaneio has to be
    // open by then. Moving to another row does not refresh an open result; it takes a close and a
    // new opening.
    Q_VerificaControle.BeforeOpen = [this](db::Dataset&) {
        Q_VerificaControle.ParamByName(QStringLiteral("P_NOTA_SAIDA"))
            ->SetAsFloat(Q_Romaneio.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
    };

    btnDesfazer.SetCaption(QStringLiteral("Desfazer Faturamento"));
    btnDesfazer.SetBounds(293, 50, 130, 25);
    // Starts hidden; abreListaRomaneios shows it together with the load list.
    btnDesfazer.SetVisible(false);
    btnDesfazer.OnClick = ui::bind(this, &TF_eDoc::btnDesfazerClick);
    btnExportaRomaneioExcel.SetHint(QStringLiteral("Exportar para Excel"));
    btnExportaRomaneioExcel.OnClick = ui::bind(this, &TF_eDoc::btnExportaRomaneioExcelClick);
}

// Answers false when the handed-over loads have no notes to list; the load tab and its buttons
// have been switched on by then. On true the list stands on its first row, which
// utilizaNFeRomaneio and gerenciarRomaneio read.
bool abas_edoc::abreListaRomaneios(TF_eDoc& f)
{
    // Hiding the tabs also settles the document kind, since verificarAbaCTeAtiva answers true for
    // a CT-e tab that is merely visible. The MDF-e tab may come back through habilitaEdocViagem.
    for (ui::TabSheet* a : { &f.TabSheetMDFe, &f.TabSheetCTe, &f.TabSheetNFSe, &f.TabSheetOrdemCompra,
             &f.TabSheetViagem, &f.TabSheetNFe, &f.TabSheetDFe })
        a->SetTabVisible(false);
    f.TabSheetRomaneio.SetTabVisible(true);
    f.PageControl1.SetActivePage(&f.TabSheetRomaneio);
    f.btnExportaRomaneioExcel.SetVisible(true);
    f.btnComprovante.SetVisible(true);
    f.btnObservacoesRomaneio.SetVisible(true);
    f.btnDesfazer.SetVisible(true);

    // Closing first makes the query run again over the rows now under the key. Opening fires
    // Q_RomaneioAfterOpen, which records the first load.
    f.Q_Romaneio.Close();
    f.Q_Romaneio.Open();
    f.Panel4.SetVisible(true);
    if (f.Q_Romaneio.IsEmpty())
        return false;
    f.Q_Romaneio.First();
    return true;
}

// Needs an open list with a current row, because the company comes from it; the answer for the
// first row then governs the whole form. A value that does not convert to a number counts as 0,
// thus as not using NF-e.
bool abas_edoc::utilizaNFeRomaneio(TF_eDoc& f)
{
    return BuscaValorCampo(QStringLiteral("NORVA_VEN.PARAMETROS"), QStringLiteral("UTILIZA_NFE"),
               QStringLiteral("CODIGO_EMPRESA"), QString(),
               f.Q_Romaneio.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value())
               .toInt()
        == 1;
}

// Runs the load tab from opening to release: list, parameters, the panels for a company with or
// without NF-e, the first load's trip and manifests, then the modal form. The caller must not use
// the form afterwards.
void TF_eDoc::gerenciarRomaneio()
{
    // The caller is done with the form once this returns: it goes when the caller's handler ends.
    struct Libera {
        TF_eDoc& f;
        ~Libera() { f.Release(); }
    } libera { *this };
    // The hand-over list and the form's queries go on every way out, a failed login included.
    const core::ScopeExit fecha([this] {
        // Locals are destroyed in reverse order, so this clean-up runs before Libera releases the
        // form, while its queries can still be closed. Clearing the key keeps these loads out of
        // the next hand-over.
        LimpaClausulaIn(kChaveRomaneios);
        FechaQueries(this);
        fecharConsultasAbas();
    });

    // With nothing to list the form is never shown, yet both clean-ups above still run.
    if (!abas_edoc::abreListaRomaneios(*this))
        return;
    reabreParametros();
    lerParametrosVendasNFe();
    if (!abas_edoc::utilizaNFeRomaneio(*this)) {
        exibirPainelImpressao();
    } else {
        pnlVerificaCertificado.SetVisible(true);
        configurarParametrosEdoc();
        VerificaVencimentoCertificado(QStringLiteral("nfe"));
        // Reads Q_Parametros, so it has to stay after reabreParametros.
        carregarMotivosContingencia(
            Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
        Panel1.SetVisible(true);
        Pnl_Impressao.SetVisible(false);
        SetHeight(600);
    }
    const int romaneio = Q_Romaneio.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsInteger();
    // The first load is resolved by hand because Q_RomaneioAfterOpen has already recorded it,
    // which makes the scroll handler skip it. Without these calls its trip and manifests would not
    // be looked up until the user moved to another load and back.
    verificarViagemRomaneio(romaneio);
    verificarMDFeRomaneioViagem(romaneio, 0);
    ShowModal();
    // Runs after the modal form closes but before the clean-up, so the queries have not been
    // closed by it yet.
    carregarModosNFe();
}

// Also runs after an early return or an exception in gerenciarRomaneio, when some of these queries
// have not been opened. The list is kept by hand, so a new tab query has to be added to it.
void TF_eDoc::fecharConsultasAbas()
{
    for (db::Query* q : { &Q_Romaneio, &Q_Viagem, &Q_ViagemCteNfe, &Q_OrdemCompra, &Q_Cte, &Q_MDFe, &Q_NFe,
             &Q_NFSe, &Q_Parametros, &Q_ParametrosVendasQ, &Q_NFeSelecionadaQ, &Q_CTeSelecionado,
             &Q_VerificaFat_NFe_CTe, &Q_VerificaFatVia_MDFe, &Q_VerificaControle, &Q_Observacoes })
        q->Close();
}

// Fields are sought with FindField, so a column dropped from the select is passed over instead of
// stopping the opening.
void TF_eDoc::Q_RomaneioAfterOpen(db::Dataset& DataSet)
{
    if (db::Field* f = DataSet.FindField(QStringLiteral("VALOR_TOTAL")))
        f->SetDisplayFormat(QStringLiteral("#,0.00"));
    if (db::Field* f = DataSet.FindField(QStringLiteral("PESO_BRUTO")))
        f->SetDisplayFormat(QStringLiteral("#,0.000"));
    // The scroll that follows the opening does not resolve the first load again.
    if (db::Field* f = DataSet.FindField(QStringLiteral("SEQUENCIAL_ROMANEIO")); f && !DataSet.IsEmpty())
        v_sequencial_romaneio_selecionado = f->AsInteger();
}

// Looks up the trip and manifests only when the load changes. Over rows of loads 7, 7 and 8, the
// second row does nothing and the third resolves 8; going back to 7 resolves it again.
void TF_eDoc::Q_RomaneioAfterScroll(db::Dataset& DataSet)
{
    db::Field* f = DataSet.FindField(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    if (!f || DataSet.IsEmpty() || f->AsInteger() == v_sequencial_romaneio_selecionado)
        return;
    // Recorded before the lookups, so if one of them throws, the other rows of the same load do
    // not repeat it.
    v_sequencial_romaneio_selecionado = f->AsInteger();
    verificarViagemRomaneio(v_sequencial_romaneio_selecionado);
    verificarMDFeRomaneioViagem(v_sequencial_romaneio_selecionado, 0);
}

// A load without a trip leaves both fields untouched. v_id_viagem_romaneio therefore belongs to
// the load in v_sequencial_romaneio_viagem, which need not be the current one.
void TF_eDoc::verificarViagemRomaneio(int sequencial_romaneio)
{
    Q_VerificaFat_NFe_CTe.Close();
    Q_VerificaFat_NFe_CTe.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        ->SetAsInteger(sequencial_romaneio);
    Q_VerificaFat_NFe_CTe.Open();
    if (Q_VerificaFat_NFe_CTe.IsEmpty())
        return;
    v_id_viagem_romaneio = Q_VerificaFat_NFe_CTe.FieldByName(QStringLiteral("ID_CTE_VIAGEM"))->AsInteger();
    v_sequencial_romaneio_viagem = sequencial_romaneio;
    habilitaEdoc_Nfe_Cte(sequencial_romaneio);
}

// A check by id comes first, and Q_MDFe is rewritten only when it finds a manifest; otherwise the
// MDF-e list keeps its present text. The callers here pass 0 as the trip and search by load.
void TF_eDoc::verificarMDFeRomaneioViagem(int sequencial_romaneio, int id_cte_viagem)
{
    Q_VerificaFatVia_MDFe.Close();
    Q_VerificaFatVia_MDFe.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        ->SetAsInteger(sequencial_romaneio);
    Q_VerificaFatVia_MDFe.ParamByName(QStringLiteral("ID_CTE_VIAGEM"))->SetAsInteger(id_cte_viagem);
    Q_VerificaFatVia_MDFe.Open();
    if (!Q_VerificaFatVia_MDFe.IsEmpty())
        habilitaEdocViagem(sequencial_romaneio, id_cte_viagem);
}

// The MDF-e list keeps the load and trip restriction for the rest of the form's life; a tab shown
// here stays shown.
void TF_eDoc::habilitaEdocViagem(int sequencial_romaneio, int id_cte_viagem)
{
    // The list is closed before its text changes, and the parameters are set after the change
    // because the assigned text is what names them.
    Q_MDFe.Close();
    Q_MDFe.SQL().Assign(Q_MDFeRomaneioViagem.SQL());
    Q_MDFe.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsInteger(sequencial_romaneio);
    Q_MDFe.ParamByName(QStringLiteral("ID_CTE_VIAGEM"))->SetAsInteger(id_cte_viagem);
    Q_MDFe.Open();
    // The earlier check does not look at the closing situation, so a load whose manifests are all
    // still open gets this far with an empty list, and the tab is not shown.
    if (!Q_MDFe.IsEmpty())
        TabSheetMDFe.SetTabVisible(true);
}

void TF_eDoc::btnExportaRomaneioExcelClick(ui::Component*)
{
    // A closed or empty list exports nothing and gives no message.
    if (Q_Romaneio.Active() && !Q_Romaneio.IsEmpty())
        ExportaGridExcel(&cxGridRomaneio);
}
