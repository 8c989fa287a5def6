// The item form's tax pages beyond "ICMS" and "FCP", laid out in captioned lines: every edit under
// its caption, a lookup button and its description beside their edit, a release box after the value
// it releases. Runs after the pages' own set-up, whose positions it replaces.

#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

using item_entrada::Celula;

// Each dispoe call takes a container, the height where its first line starts, and a list of lines.
// A line is a list of cells from left to right, and a cell is a control with an optional caption,
// width and height. To move a field, move its cell. A release box has to stay right after the edit
// it releases, and a look-up button right after its own.
void TF_Nota_Entrada_Detalhe_Item_Novo::rotulaPaginas()
{
    // These look-up buttons show only dots, which fit the narrow space beside an edit. The import
    // page's b_uf_desembaraco and b_exportador are not in the list, so they get no caption here.
    ui::SpeedButton* const botoes[] = { &SpeedButton11, &b_sit_pis_cofins, &b_base_credito, &b_tipo_credito,
        &B_Rubro, &btnTipoImposto, &btnTipoServico };
    for (ui::SpeedButton* b : botoes)
        b->SetCaption(QStringLiteral("..."));

    // A null caption leaves the space above a control empty, as for the radio group, which also
    // passes a height of 42 because it is taller than an edit. The release boxes pass nothing but
    // the control.
    m_legendas.dispoe(TabMonofasica, 4,
        { { { &BEdt_qBCMonoReten, "Qtd. Base Retenção", 90 }, { &CkB_Libera_qBCMonoReten },
              { &BEdt_adRemICMSReten, "Ad Rem Retenção", 80 }, { &Edt_vICMSMonoReten, "ICMS Retenção", 90 },
              { &CkB_LiberavICMSMonoReten } },
            { { &Edt_PercentualDestino, "% Destino", 60 }, { &RdG_MotivoReducaoAdRem, nullptr, 300, 42 } },
            { { &Edt_qBCMonoRet, "Qtd. Base Retida", 90 }, { &CkB_LiberaqBCMonoRet },
                { &Edt_adRemICMSRet, "Ad Rem Retido", 80 }, { &Edt_vICMSMonoRet, "ICMS Retido", 90 },
                { &CkB_LiberavICMSMonoRet } },
            { { &Edt_CodigoProdutoANP, "Código Produto ANP", 110 },
                { &Edt_IndiceMistura, "Índice Mistura %", 90 } } });

    // This page mixes one line laid on the page itself with two group boxes placed by hand below
    // it.
    m_legendas.dispoe(TabICMSST, 4, { { { &DBEditAliquotaST, "Alíquota ST %", 80 } } });
    // The box covers 48 to 110 (48 + 62), which leaves the line above it free.
    GBAproveitamentoCreditoICMSST.SetBounds(8, 48, 476, 62);
    // The group box is now the container, so heights count from its own top. The line starts at 18
    // instead of 4 to stay clear of the box's frame.
    m_legendas.dispoe(GBAproveitamentoCreditoICMSST, 18,
        { { { &DbEdtBaseCalculoAproveitamentoICMSST, "Base Cálculo", 100 },
            { &DbEdtAliquotaRedAproveitamentoICMSST, "% Redução", 70 },
            { &DbEdtValorAproveitamentoICMSST, "Valor", 100 } } });
    // The top of 118 is the first box's end at 110 plus a gap of 8. If the first box grows, this
    // number has to grow with it.
    GBSemAproveitamentoCreditoICMSST.SetBounds(8, 118, 476, 62);
    m_legendas.dispoe(GBSemAproveitamentoCreditoICMSST, 18,
        { { { &DBLCBFormatoICMSST, "Formato", 120 },
            { &DbEdtBaseCalculoSAproveitamentoICMSST, "Base Cálculo", 80 },
            { &DbEdtAliquotaSAproveitamentoICMSST, "Alíquota %", 60 },
            { &DbEdtAliquotaRedSAproveitamentoICMSST, "% Redução", 60 },
            { &DbEdtValorSAproveitamentoICMSST, "Valor", 80 } } });

    // The CST, its button and its description form one line, and the amounts follow on the next.
    // The description has no caption because it only explains the code beside it.
    m_legendas.dispoe(TabIPI, 4,
        { { { &DBEditSituacaoIPI, "CST IPI", 60 }, { &SpeedButton11 }, { &DBText13, nullptr, 300 } },
            { { &DBEdit5, "Alíquota %", 60 }, { &DBEdit47, "Base Cálculo", 100 },
                { &DBEdit48, "Valor IPI", 100 }, { &chkLiberadoIPI } } });

    // One CST serves both taxes, but base, rate and value are separate for PIS and COFINS, each
    // with its own release box. desmarcaLiberados clears both boxes when the quantity changes.
    m_legendas.dispoe(TabPISCOFINS, 4,
        { { { &DBEditSituacaoPIS, "CST PIS/COFINS", 60 }, { &b_sit_pis_cofins },
              { &DBText16, nullptr, 280 } },
            { { &DBEdit49, "Base Crédito", 60 }, { &b_base_credito }, { &DBText14, nullptr, 300 } },
            { { &DBEdit50, "Tipo Crédito", 60 }, { &b_tipo_credito }, { &DBText15, nullptr, 300 } },
            { { &DBEdit52, "Base Cálculo PIS", 100 }, { &DBEdit53, "Alíquota PIS %", 70 },
                { &DBEdit56, "Valor PIS", 90 }, { &chkLiberadoPIS } },
            { { &Edt_BaseCalculoCofins, "Base Cálculo COFINS", 100 }, { &DBEdit54, "Alíquota COFINS %", 70 },
                { &DBEdit57, "Valor COFINS", 90 }, { &chkLiberadoCOFINS } },
            { { &DBEdit55, "Crédito Presumido %", 70 } } });

    m_legendas.dispoe(TabISS, 4,
        { { { &DBEditBaseISS, "Base Cálculo", 100 }, { &DBEdit59, "Alíquota %", 60 },
            { &DBEdit60, "Valor ISS", 100 }, { &chkLiberadoISS } } });

    m_legendas.dispoe(TabIVA, 4,
        { { { &DBEditRubro, "Rubro", 60 }, { &B_Rubro }, { &DBText20, nullptr, 300 } },
            { { &DBEditAliquotaIVA, "Alíquota %", 60 }, { &DBEditBaseIVA, "Base Cálculo", 100 },
                { &DBEditImpostoIVA, "Valor Imposto", 100 } },
            { { &DBEditInciso, "Inciso", 80 }, { &DBEditCasilla, "Casilla", 80 } } });

    // btnCalculoDifal passes a width but no caption, since a button carries its own text. It is
    // not among the buttons reduced to dots above, so that text stays.
    m_legendas.dispoe(TabDIFAL, 4,
        { { { &Edt_AliquotaEstadoOrigem, "Alíquota Origem", 80 }, { &DBEdit45, "Diferencial Aliquota", 80 },
              { &DBEditBASEDIFERENCIAL, "Base Diferencial", 100 }, { &CKLIBERABASEDIF } },
            { { &Edt_ValorDiferencialAliquota, "Valor Dif. Alíquota", 100 },
                { &btnCalculoDifal, nullptr, 90 } },
            { { &edtDifaBaseCalcUFTermino, "Base Cálculo UF Término", 120 },
                { &edtDifaAliquotaUFDestino, "Alíq. UF Destino %", 90 },
                { &edtDifaAliquotaInterEstadual, "Alíq. Interestadual %", 100 } },
            { { &edtAliquotaReducaoUfDest, "% Redução UF Destino", 110 },
                { &edtDifaPercentualPartilha, "% Partilha", 70 },
                { &edtDifaPercentualPobreza, "% Combate Pobreza", 100 } },
            { { &edtDifaValorICMSInicio, "ICMS UF Início", 100 },
                { &edtDifaValorICMSDestino, "ICMS UF Destino", 100 },
                { &edtDifaValorCombatePobreza, "Valor Combate Pobreza", 120 } } });

    // The box's line has no captions: it starts higher to leave room for the seven lines below.
    const int topo = m_legendas.dispoe(TabPrevidencia, -10, { { { &chkPossuiContribuicao } } });
    // topo is the height the previous call returned, so these lines continue below the box line
    // without a fixed number. The two calls must keep this order.
    m_legendas.dispoe(TabPrevidencia, topo,
        { { { &edtTipoImposto, "Tipo Imposto", 60 }, { &btnTipoImposto },
              { &DBTextTipoImposto, nullptr, 300 } },
            { { &edtTipoServico, "Tipo Serviço", 90 }, { &btnTipoServico },
                { &DBTextTipoServico, nullptr, 270 } },
            { { &edtPrevBaseCalculo, "Base Retenção", 90 }, { &edtPrincipalAliq, "Alíquota %", 60 },
                { &edtPrincipalRetApurada, "Retenção Apurada (+)", 110 }, { &chkLiberaRetencaoPrincipal } },
            { { &edtPrevRetSubcontratado, "Ret. Subcontratados (-)", 120 },
                { &edtPrevProcessoPrincipal, "Não Retidos por Processos (-)", 150 },
                { &lblPrevProcessoPrincipal, nullptr, 50 },
                { &edtPrevTotalPrincipal, "Total Principal", 90 } },
            { { &edtPrevBase15, "Base 15 Anos", 80 }, { &edtAliquota15, "Alíq. 15 Anos %", 80 },
                { &edtPrevBase20, "Base 20 Anos", 80 }, { &edtAliquota20, "Alíq. 20 Anos %", 80 } },
            { { &edtPrevBase25, "Base 25 Anos", 80 }, { &edtAliquota25, "Alíq. 25 Anos %", 80 },
                { &edtAdicionalApurada, "Retenção Apurada (+)", 110 }, { &chkLiberaRetencaoAdicional } },
            { { &edtPrevProcessoAdicional, "Não Retido por Processo (-)", 150 },
                { &lblPrevProcessoAdicional, nullptr, 50 }, { &edtPrevTotalAdicional, "Total Adicional", 90 },
                { &edtPrevTotalGeral, "Total Retenção", 90 } } });

    // The import page's controls belong to another object. The reference only shortens the names,
    // and the layout is applied to that object's own sheets.
    PaginaImportacaoItem& di = Importacao;
    // The radio group takes a height of 56 in a line of single-height edits, so it is the tallest
    // cell of the first line.
    m_legendas.dispoe(di.TabSheet3, 2,
        { { { &di.DBEdit62, "Número DI", 110 }, { &di.DBEditAcDraw, "Ato Concessório Drawback", 130 },
              { &di.cxDBDateEdit1, "Data Registro DI", 100 }, { &di.cxDBRadioGroup2, nullptr, 300, 56 } },
            { { &di.DBEdit66, "UF Desembaraço", 40 }, { &di.b_uf_desembaraco },
                { &di.DBTextUFDesembaraco, nullptr, 160 }, { &di.DBEdit67, "Local Desembaraço", 200 },
                { &di.cxDBDateEdit2, "Data Desembaraço", 100 } },
            { { &di.DBEdtExportador, "Exportador", 80 }, { &di.b_exportador },
                { &di.DBTextExportador, nullptr, 300 } } });
    m_legendas.dispoe(di.TabSheet11, 2,
        { { { &di.DBEdit26, "Base Cálculo Importação", 130 }, { &di.DBEdit36, "Despesas Aduaneiras", 110 },
            { &di.DBEdit63, "Imposto Importação", 110 }, { &di.DBEdit64, "IOF", 110 } } });
}
