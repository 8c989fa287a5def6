// The trip tab: the closed CT-e of the trips handed over under key 14 (or, from the load tab, the
// trip CT-e of a load), the MDF-e a trip leads to, and the check boxes of both CT-e grids, whose
// last ticked CT-e decides the operation buttons.

#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_AbasEntrada.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace {

constexpr int kChaveViagens = 14;
constexpr int kChaveSelecao = 1;

// The columns both trip lists give, from the CT-e (C), its category (CC) and its issuer (E), after the
// statement's beginning; the tick compares the CT-e's situation letter, as the CT-e tab does.
QStringList colunasViagem(const char* inicio)
{
    return {
        QString::fromLatin1(inicio)
            + QStringLiteral("SUBSTR(NORVA_FIS.PKG_CTE.DESCRICAO_SITUACAO(C.SITUACAO), 1, 100) SITUACAO,"),
        QStringLiteral("       CASE WHEN C.SITUACAO IN ('P', 'D') AND NVL(CC.DOCUMENTO_MANUAL, 0) = 0"),
        QStringLiteral("            THEN 1 ELSE 0 END SEL,"),
        QStringLiteral(
            "       C.MODELO_DOCUMENTO_FISCAL, C.ESPECIE, C.SERIE, C.NUMERO_DOCUMENTO, C.ID_CATEGORIA_CTE,"),
        QStringLiteral("       C.DESTINATARIO_ID_ENTIDADE, C.DESTINATARIO_RAZAO_SOCIAL, C.DATA_EMISSAO,"),
        QStringLiteral("       C.VALOR_TOTAL_CARGA, NVL(C.VALOR_PRESTACAO_SERVICO_TOTAL, 0) "
                       "VALOR_PRESTACAO_SERVICO_TOTAL,"),
        QStringLiteral("       C.USUARIO_CRIACAO, C.FORMA_EMISSAO, E.CNPJ_CPF CNPJ, C.CODIGO_EMPRESA,"),
        QStringLiteral(
            "       SUBSTR(NORVA_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO(C.FORMA_EMISSAO), 1, 100) MODO,"),
        QStringLiteral("       C.ID_CTE, V.ID_CTE_VIAGEM, NVL(CC.DOCUMENTO_MANUAL, 0) DOCUMENTO_MANUAL,"),
        QStringLiteral("       C.ID_NOTA_FISCAL, SG.NUMERO_AVERBACAO,"),
        QStringLiteral("       DECODE(SG.SITUACAO_AVERBACAO, 'A', 'Aut', 'P', 'Proc', 'C', 'Canc', NULL)"),
        QStringLiteral("         SITUACAO_AVERBACAO,"),
        QStringLiteral("       C.CHAVE_ACESSO, NVL(C.CTE_IMPORTADO_TERCEIRO, 0) CTE_IMPORTADO_TERCEIRO"),
    };
}

// The trip (V), its trip orders (VP) and the CT-e (C) joined by `juncao`, with the CT-e's category,
// issuer and its first insurance row of insurance responsibility 4.
QStringList origemViagem(const char* juncao)
{
    return {
        QStringLiteral("  FROM NORVA_FIS.CTE_VIAGEM V"),
        QStringLiteral("  JOIN NORVA_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM"),
        QStringLiteral("  JOIN NORVA_FIS.CTE C ON ") + QString::fromLatin1(juncao),
        QStringLiteral("  JOIN NORVA_FIS.CATEGORIA_CTE CC ON CC.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE"),
        QStringLiteral("  JOIN NORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE"),
        QStringLiteral("  LEFT JOIN (SELECT S.ID_CTE, S.NUMERO_AVERBACAO, S.SITUACAO_AVERBACAO"),
        QStringLiteral("               FROM NORVA_FIS.CTE_SEGURO S"),
        QStringLiteral("              WHERE S.ID_CTE_SEGURO = (SELECT MIN(S2.ID_CTE_SEGURO) FROM "
                       "NORVA_FIS.CTE_SEGURO S2"),
        QStringLiteral("                                        WHERE S2.ID_CTE = S.ID_CTE"),
        QStringLiteral("                                          AND S2.RESPONSAVEL_SEGURO = 4)) SG"),
        QStringLiteral("    ON SG.ID_CTE = C.ID_CTE"),
    };
}

// The trips of key 14, whose issuer has the CT-e issuer's CPF/CNPJ.
QStringList viagensDaChave()
{
    return {
        QStringLiteral("  JOIN NORVA_VEN.ENTIDADE EV ON EV.ID_ENTIDADE = V.EMITENTE_ID_ENTIDADE"),
        QStringLiteral(
            " WHERE V.ID_CTE_VIAGEM IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI WHERE CI.CHAVE = :CHAVE)"),
        QStringLiteral("   AND C.FECHADO = 1"),
        QStringLiteral("   AND NORVA.SO_NUMERO(EV.CNPJ_CPF) = NORVA.SO_NUMERO(E.CNPJ_CPF)"),
    };
}

} // namespace

void TF_eDoc::montaViagem()
{
    // The CT-e of the trips' orders, and those a trip-order row names while no trip order carries them.
    Q_Viagem.SQL().Assign(colunasViagem("SELECT /*PRG #2845*/ ")
        + origemViagem("C.ID_CTE_VIAGEM_PEDIDO = VP.ID_CTE_VIAGEM_PEDIDO") + viagensDaChave()
        + QStringList { QStringLiteral("UNION ALL") } + colunasViagem("SELECT ")
        + origemViagem("C.ID_CTE = VP.ID_CTE") + viagensDaChave()
        + QStringList {
            QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM NORVA_FIS.CTE_VIAGEM_PEDIDO VP2"),
            QStringLiteral("                    WHERE VP2.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO)"),
            QStringLiteral(" ORDER BY 4, 5, 6"),
        });
    Q_Viagem.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(kChaveViagens);
    Upd_Viagem.SetName(QStringLiteral("Upd_Viagem"));
    Q_Viagem.SetUpdateObject(&Upd_Viagem);
    Q_Viagem.AfterOpen = [this](db::Dataset& d) { Q_ViagemAfterOpen(d); };
    Q_Viagem.AfterScroll = [this](db::Dataset& d) { Q_ViagemAfterScroll(d); };

    // The trip CT-e whose trip orders carry the load's outgoing invoices.
    Q_ViagemCteNfe.SQL().Assign(colunasViagem("SELECT /*PRG #2846*/ ")
        + origemViagem("C.ID_CTE_VIAGEM_PEDIDO = VP.ID_CTE_VIAGEM_PEDIDO")
        + QStringList {
            QStringLiteral(" WHERE C.FECHADO = 1"),
            QStringLiteral("   AND VP.SEQUENCIAL_NOTA_SAIDA IN (SELECT PNS.SEQUENCIAL_NOTA_SAIDA"),
            QStringLiteral("                                      FROM NORVA_VEN.PEDIDO_ROMANEIO PR,"),
            QStringLiteral("                                           NORVA_VEN.PEDIDO_NOTA_SAIDA PNS"),
            QStringLiteral(
                "                                     WHERE PR.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
            QStringLiteral(
                "                                       AND PNS.SEQUENCIAL_PEDIDO = PR.SEQUENCIAL_PEDIDO)"),
            QStringLiteral(" ORDER BY 4, 5, 6"),
        });
    Q_ViagemCteNfe.AfterOpen = [this](db::Dataset& d) { Q_ViagemAfterOpen(d); };

    pnlViagem.SetAlign(ui::alTop);
    pnlViagem.SetHeight(33);
    btnObservacoesViagem.SetParent(&pnlViagem);
    btnObservacoesViagem.SetBounds(4, 4, 100, 25);
    btnDesfazerFaturamentoCTe.SetCaption(QStringLiteral("Desfazer Manifestação"));
    btnDesfazerFaturamentoCTe.SetBounds(108, 4, 140, 25);
    btnDesfazerFaturamentoCTe.OnClick = ui::bind(this, &TF_eDoc::btnDesfazerFaturamentoCTeClick);
    btnAverbarSeguro.SetCaption(QStringLiteral("Averbar Seguro"));
    btnAverbarSeguro.SetBounds(252, 4, 110, 25);
    btnAverbarSeguro.OnClick = ui::bind(this, &TF_eDoc::btnAverbarSeguroClick);

    if (ui::GridDBColumn* sel = cxGridDBTViagem.GetColumnByFieldName(QStringLiteral("SEL")))
        sel->OnEditValueChanged = ui::bind(this, &TF_eDoc::cxGridDBTViagemSelPropertiesEditValueChanged);
    if (ui::GridDBColumn* sel = cxGridDBTCTeAvulso.GetColumnByFieldName(QStringLiteral("SEL")))
        sel->OnEditValueChanged = ui::bind(this, &TF_eDoc::cxGridDBTCTeAvulsoSelPropertiesEditValueChanged);
    // The grid fits its columns when the list opens, before the after-open handler formats them.
    if (ui::GridDBColumn* valor
        = cxGridDBTViagem.GetColumnByFieldName(QStringLiteral("VALOR_PRESTACAO_SERVICO_TOTAL")))
        valor->SetDisplayFormat(QStringLiteral("#,0.00"));
}

bool abas_edoc::abreListaViagens(TF_eDoc& f)
{
    for (ui::TabSheet* a : { &f.TabSheetMDFe, &f.TabSheetCTe, &f.TabSheetNFSe, &f.TabSheetOrdemCompra,
             &f.TabSheetRomaneio, &f.TabSheetNFe, &f.TabSheetDFe })
        a->SetTabVisible(false);
    f.btnExportaRomaneioExcel.SetVisible(false);
    f.Panel4.SetVisible(true);
    f.btnDocumentos.SetVisible(true);
    f.BtnCertificados.SetVisible(false);
    f.btnTermoCompromisso.SetVisible(false);
    f.TabSheetViagem.SetTabVisible(true);
    f.PageControl1.SetActivePage(&f.TabSheetViagem);
    f.LblDanfeDacte.SetCaption(QStringLiteral("DACTE"));
    f.btnComprovante.SetVisible(false);

    f.Q_Viagem.Close();
    f.Q_Viagem.Open();
    if (f.Q_Viagem.IsEmpty()) {
        ui::MessageDlg(
            QStringLiteral("Nenhum documento eletrônico a ser gerenciado"), ui::mtWarning, ui::mbOK);
        return false;
    }
    f.Q_Viagem.First();
    return true;
}

void TF_eDoc::gerenciarViagem()
{
    // The caller is done with the form once this returns: it goes when the caller's handler ends.
    struct Libera {
        TF_eDoc& f;
        ~Libera() { f.Release(); }
    } libera { *this };

    if (!abas_edoc::abreListaViagens(*this))
        return;
    configurarParametrosEdoc(Q_Viagem.FieldByName(QStringLiteral("CNPJ"))->Value());
    VerificaVencimentoCertificado(QStringLiteral("cte"));
    carregarMotivosContingencia(
        Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
    carregarModosCTe();
    verificarMDFeRomaneioViagem(0, Q_Viagem.FieldByName(QStringLiteral("ID_CTE_VIAGEM"))->AsInteger());
    ShowModal();
}

void TF_eDoc::Q_ViagemAfterOpen(db::Dataset& DataSet)
{
    for (const char* campo : { "VALOR_TOTAL_CARGA", "VALOR_PRESTACAO_SERVICO_TOTAL" })
        if (db::Field* f = DataSet.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral("#,0.00"));
}

// On the load tab the trip list shows a load's CT-e, whose MDF-e the load's rows resolve.
void TF_eDoc::Q_ViagemAfterScroll(db::Dataset& DataSet)
{
    if (TabSheetRomaneio.TabVisible())
        return;
    db::Field* f = DataSet.FindField(QStringLiteral("ID_CTE_VIAGEM"));
    if (!f || DataSet.IsEmpty() || f->AsInteger() == v_sequencial_viagem_selecionada)
        return;
    v_sequencial_viagem_selecionada = f->AsInteger();
    verificarMDFeRomaneioViagem(0, v_sequencial_viagem_selecionada);
}

void TF_eDoc::cxGridDBTViagemSelPropertiesEditValueChanged(ui::Component*)
{
    LimpaClausulaIn(kChaveSelecao);
    carregarSelecaoViagem();
    habilitarBotoesCTeSelecionado();
}

void TF_eDoc::cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(ui::Component*)
{
    LimpaClausulaIn(kChaveSelecao);
    carregarSelecaoCTeAvulso();
    habilitarBotoesCTeSelecionado();
}

// "CTe" enables every button, a paper "CT" only print and preview, anything else (nothing ticked
// too) none; a CT-e of a category issued outside the system may always be cancelled.
void TF_eDoc::habilitarBotoesCTeSelecionado()
{
    Q_CTeSelecionado.Close();
    Q_CTeSelecionado.Open();
    Q_CTeSelecionado.Last();
    const QString especie = Q_CTeSelecionado.IsEmpty()
        ? QString()
        : Q_CTeSelecionado.FieldByName(QStringLiteral("ESPECIE"))->AsString();
    if (especie == u"CTe") {
        habilitarBotoes(true, true);
    } else if (especie == u"CT") {
        btnImprime.SetEnabled(true);
        btnPreview.SetEnabled(true);
        for (ui::Button* b : { &btnEnvia, &btnResolve, &btnCancela, &btnEncerra, &btnReenvia, &btnExporta,
                 &btnInutiliza, &btnDocumentos, &BtnCertificados })
            b->SetEnabled(false);
        btnTermoCompromisso.SetVisible(false);
    } else {
        habilitarBotoes(false, false);
    }
    if (!Q_CTeSelecionado.IsEmpty()
        && Q_CTeSelecionado.FieldByName(QStringLiteral("DOCUMENTO_EMITIDO_FORA_SISTEMA"))->AsInteger() == 1)
        btnCancela.SetEnabled(true);
}

QStringList TF_eDoc::cteComNFeNaoAutorizada()
{
    QStringList r;
    if (!Q_VerificaFat_NFe_CTe.Active() || Q_VerificaFat_NFe_CTe.IsEmpty() || !Q_CTeSelecionado.Active())
        return r;
    for (Q_CTeSelecionado.First(); !Q_CTeSelecionado.Eof(); Q_CTeSelecionado.Next()) {
        // The NF-e of the exit note of the CT-e's trip order.
        auto nota = NovaQuery(
            { "SELECT /*PRG #2856*/ NF.SITUACAO, NF.NUMERO_DOCUMENTO",
                "  FROM NORVA_FIS.CTE C, NORVA_FIS.CTE_VIAGEM_PEDIDO VP, NORVA_NFE.NOTA_FISCAL NF",
                " WHERE C.ID_CTE = :ID_CTE", "   AND VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO",
                "   AND NF.SEQUENCIAL_NOTA = VP.SEQUENCIAL_NOTA_SAIDA", "   AND NF.TIPO_DOCUMENTO = 1" },
            { { "ID_CTE", Q_CTeSelecionado.FieldByName(QStringLiteral("ID_CTE"))->AsFloat() } });
        nota->Open();
        if (!nota->IsEmpty() && nota->FieldByName(QStringLiteral("SITUACAO"))->AsString() == u"A")
            continue;
        r << QStringLiteral("CTe %1 - NFe %2")
                 .arg(Q_CTeSelecionado.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(),
                     nota->IsEmpty() ? QString()
                                     : nota->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString());
    }
    Q_CTeSelecionado.First();
    return r;
}
