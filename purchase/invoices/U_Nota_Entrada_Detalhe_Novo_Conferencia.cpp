/*
 * Builds, lays out and fills the page that shows how an invoice differs from its purchase order
 * and from the goods received. monta gives the controls their captions, bindings and SQL, and has
 * montaRecepcaoFisica build the banded reception grid with its detail view. ativa runs each time
 * the page is entered: it reads the divergences through abre, then decides whether rows can expand
 * and which inner page hosts the reception group. The queries get their text only in monta, so
 * monta has to run before abre or ativa. The invoice key and the parameter query come from the
 * owning form.
 */
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Conferencia.h"

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

// Leaves the controls without captions, columns or SQL; those come from monta, and the positions
// from posiciona.
DetalheNotaConferencia::DetalheNotaConferencia(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

void DetalheNotaConferencia::pgcConferenciaChange(ui::Component*)
{
}

void DetalheNotaConferencia::verificaWorkflow()
{
}

// Whether an item of the invoice is of a composition product: one whose packing list is by
// composition, or one with a composition of its own.
bool DetalheNotaConferencia::existemItensCompostos()
{
    // ROWNUM = 1 stops at the first match, so the result has one row or none and its value is
    // never read. A product whose ROMANEIO_COMPOSICAO is null meets neither the = 1 nor the = 0
    // test, so it does not count even if it has rows in COMPOSICAO.
    auto q = NovaQuery(
        {
            "SELECT /*PRG #1753*/ 1 EXISTE",
            "  FROM NORVA_MAT.ITEM_ENTRADA I, NORVA_VEN.PRODUTO P",
            " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            "   AND P.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
            "   AND (P.ROMANEIO_COMPOSICAO = 1",
            "        OR (P.ROMANEIO_COMPOSICAO = 0",
            "            AND EXISTS (SELECT 1 FROM NORVA_VEN.COMPOSICAO C",
            "                         WHERE C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)))",
            "   AND ROWNUM = 1",
        },
        { { "SEQUENCIAL_NOTA_ENTRADA", m_form.chaveNota() } });
    q->Open();
    return !q->IsEmpty();
}

// Meant to run once: through montaRecepcaoFisica it appends bands and creates columns, which a
// second call would add again.
void DetalheNotaConferencia::monta()
{
    TabSheetConferencia.SetCaption(QStringLiteral("Conferência"));
    tbsDivergenciaNota.SetCaption(QStringLiteral("Divergências Nota"));
    tbsDivergenciaCompra.SetCaption(QStringLiteral("Divergências Ordem Compra x Nota"));
    tbsDivergenciaResolvida.SetCaption(QStringLiteral("Divergências Resolvidas pelo Console"));
    b_baixar.SetCaption(QStringLiteral("&Baixar Divergências da Nota"));
    b_reabrir.SetCaption(QStringLiteral("Rea&brir Divergências da Nota"));
    b_reabrir.SetHint(QStringLiteral("Liberar alteração nota"));
    b_EnviarAnalise.SetCaption(QStringLiteral("Enviar para Análise"));
    b_EnviarAnalise.SetHint(QStringLiteral("Baixa as divergências da nota"));
    for (ui::SpeedButton* b : { &b_baixar, &b_reabrir, &b_EnviarAnalise })
        b->SetShowHint(true);
    pnlWorkflow.SetVisible(false);
    view_Workflow.SetDataSource(&DS_Workflow);
    montaColunas(view_Workflow,
        { { "DATA", "Data" }, { "USUARIO", "Usuário" }, { "DESCRICAO_SITUACAO", "Situação" },
            { "JUSTIFICATIVA", "Justificativa" } });
    view_Conferencia.SetDataSource(&DS_Compra);
    montaColunas(view_Conferencia,
        { { "OCORRENCIA", "Ocorrência" }, { "VALOR_A", "Valor A" }, { "VALOR_B", "Valor B" },
            { "TIPO", "Tipo" }, { "ID_NOTA_ENTRADA_DIVERGENCIA", "Divergência", nullptr, -1 },
            { "SITUACAO", "Situação", nullptr, -1 }, { "SITUACAO_NOTA", "Situação Nota", nullptr, -1 } });
    montaRecepcaoFisica();
    // The memo shares its data source with the reception grid, so it follows the grid's current
    // row and shows how that divergence is to be resolved.
    mmResolucaoDivergecia.SetReadOnly(true);
    mmResolucaoDivergecia.SetDataSource(&DS_DivergenciaRecepcaoFisica);
    mmResolucaoDivergecia.SetDataField(QStringLiteral("COMO_RESOLVER"));
    ligaCampo(DBText8, QStringLiteral("DATA_BAIXA_DIVERGENCIA"));
    ligaCampo(DBText9, QStringLiteral("USUARIO_BAIXA_DIVERGENCIA"));
    ligaCampo(DBMemo2, QStringLiteral("JUSTIFICATIVA_BAIXA_DIVERGEN"));
    Q_Compra.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ D.*"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA_DIVERGENCIA D"),
        QStringLiteral(" WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral(" ORDER BY D.TIPO, D.ID_NOTA_ENTRADA_DIVERGENCIA") });
    // Both reception queries select from table functions of the package, and their parameters are
    // named differently: p_sequencial_nota_entrada here, p_sequencial_nota in the detail. abre
    // passes these names as text, so a rename has to be made in both places.
    Q_DivergenciaRecepcaoFisica.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ R.*"),
        QStringLiteral(
            "  FROM TABLE(NORVA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(:p_sequencial_nota_entrada)) R") });
    Q_DivergenciaRecepcaoFisicaDet.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ R.*"),
        QStringLiteral(
            "  FROM TABLE(NORVA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA_DET(:p_sequencial_nota)) R") });
    // DECODE's last argument is the default, so a SITUACAO other than R, A or V, null included,
    // reads Pendente. The second sort key settles requests that carry the same DATA.
    qryWorkflow.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ W.*, DECODE(W.SITUACAO, 'R', "
                                              "'Reprovado', 'A', 'Aprovado', 'V', 'Vistado',"),
        QStringLiteral("       'Pendente') DESCRICAO_SITUACAO"),
        QStringLiteral("  FROM NORVA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW W"),
        QStringLiteral(" WHERE W.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        // The latest request comes first: it is the one that decides the invoice's lock.
        QStringLiteral(" ORDER BY W.DATA DESC, W.ID_APROVACAO_DIVERG_WORKFLOW DESC") });
    pgcConferencia.OnChange = ui::bind(this, &DetalheNotaConferencia::pgcConferenciaChange);
}

void DetalheNotaConferencia::montaRecepcaoFisica()
{
    // The position in this list is the band index used by the column table below and by
    // aplicaLayoutRecepcao: 0 is Produto, 6 NF Saída, 9 Diferença. Inserting a band in the middle
    // shifts the later ones, and both places must then be renumbered.
    static constexpr const char* bandas[] = { "Produto", "Nota Fiscal", "Recepção", "Refaturamento",
        "Ajus.Entrada(-)", "Ajus.Saída(+)", "NF Saída", "NF Compl.", "NF Dev.", "Diferença" };
    for (const char* banda : bandas)
        view_RecepcaoFisica.AddBand(QString::fromUtf8(banda));
    // The product band stays in view while the other nine scroll sideways.
    view_RecepcaoFisica.Bands(0)->SetFixedKind(ui::fkLeft);
    view_RecepcaoFisica.SetDataSource(&DS_DivergenciaRecepcaoFisica);
    view_RecepcaoFisica.SetEditing(false);
    // Column, field, caption and band; each band after the product's shows pieces and weight.
    const std::tuple<ui::GridDBColumn*, const char*, const char*, int> colunas[] = {
        { &RecepcaoFisicaDBProduto, "PRODUTO", "Produto", 0 },
        { &RecepcaoFisicaDBTolerancia, "TOLERANCIA_DESC", "Tolerância", 0 },
        { &RecepcaoFisicaDBQtdeNota, "QTDE_NOTA", "Pç", 1 },
        { &RecepcaoFisicaDBPesoNota, "PESO_NOTA", "Kg", 1 },
        { &RecepcaoFisicaDBQtdeRecepcao, "QTDE_RECEPCAO", "Pç", 2 },
        { &RecepcaoFisicaDBPesoRecepcao, "PESO_RECEPCAO", "Kg", 2 },
        { &RecepcaoFisicaDBQtdeRefat, "QTDE_REFATURAMENTO", "Pç", 3 },
        { &RecepcaoFisicaDBPesoRefat, "PESO_REFATURAMENTO", "Kg", 3 },
        { &RecepcaoFisicaDBQtdeAjusteEntrada, "AJUSTE_ENTRADA_PC", "Pç", 4 },
        { &RecepcaoFisicaDBPesoAjusteEntrada, "AJUSTE_ENTRADA", "Kg", 4 },
        { &RecepcaoFisicaDBQtdeAjusteSaida, "AJUSTE_SAIDA_PC", "Pç", 5 },
        { &RecepcaoFisicaDBPesoAjusteSaida, "AJUSTE_SAIDA", "Kg", 5 },
        { &RecepcaoFisicaDBQtdeSaida, "QUANTIDADE_SAIDA", "Pç", 6 },
        { &RecepcaoFisicaDBPesoSaida, "PESO_SAIDA", "Kg", 6 },
        { &RecepcaoFisicaDBQtdeCompl, "QTDE_NF_COMPLEMENTO", "Pç", 7 },
        { &RecepcaoFisicaDBPesoCompl, "PESO_NF_COMPLEMENTO", "Kg", 7 },
        { &RecepcaoFisicaDBQtdeDev, "QTDE_NF_DEVOLUCAO", "Pç", 8 },
        { &RecepcaoFisicaDBPesoDev, "PESO_NF_DEVOLUCAO", "Kg", 8 },
        { &RecepcaoFisicaDBDifQtde, "DIFERENCA_QTDE", "Pç", 9 },
        { &RecepcaoFisicaDBDifPeso, "DIFERENCA_PESO", "Kg", 9 },
        { &RecepcaoFisicaDBDesconsiderar, "DESCONSIDERAR", "Desconsiderar", -1 },
        { &RecepcaoFisicaDBMaterial, "CODIGO_MATERIAL", "Material", -1 },
    };
    for (const auto& [coluna, campo, titulo, banda] : colunas) {
        // Field names are plain ASCII, but the captions hold accents and need the UTF-8
        // conversion: read as Latin-1, the two bytes of the ç in Pç would show as two characters.
        coluna->SetFieldName(QString::fromLatin1(campo));
        coluna->SetCaption(QString::fromUtf8(titulo));
        coluna->SetBandIndex(banda);
        // A band of -1 marks a column that is bound but not shown, as with DESCONSIDERAR and
        // CODIGO_MATERIAL.
        coluna->SetVisible(banda >= 0);
    }
    RecepcaoFisicaDBTolerancia.SetWidth(70);
    // Has to follow the loop, which makes every column with a band visible; run earlier, its
    // hiding of the NF Saída columns would be undone. It also needs the bands to exist already.
    aplicaLayoutRecepcao(false, 193);

    view_RecepcaoFisicaDet.SetDataSource(&DS_DivergenciaRecepcaoFisicaDet);
    view_RecepcaoFisicaDet.SetEditing(false);
    // A detail row hangs under the master row whose CODIGO_MATERIAL equals its
    // CODIGO_MATERIAL_PAI, so both queries must return these fields.
    view_RecepcaoFisicaDet.SetMasterKeyFieldNames(QStringLiteral("CODIGO_MATERIAL"));
    view_RecepcaoFisicaDet.SetDetailKeyFieldNames(QStringLiteral("CODIGO_MATERIAL_PAI"));
    const std::pair<const char*, const char*> detalhes[] = { { "PRODUTO", "Produto" },
        { "DESCRICAO_PRODUTO", "Descrição" }, { "UNIDADE", "Und" }, { "QTDE_NOTA", "Pç Nota" },
        { "PESO_NOTA", "Kg Nota" }, { "QTDE_RECEPCAO", "Pç Recepção" }, { "PESO_RECEPCAO", "Kg Recepção" },
        { "QTDE_REFATURAMENTO", "Pç Refat." }, { "PESO_REFATURAMENTO", "Kg Refat." },
        { "QTDE_COMPLEMENTO", "Pç Compl." }, { "PESO_COMPLEMENTO", "Kg Compl." },
        { "QTDE_DEVOLUCAO", "Pç Dev." }, { "PESO_DEVOLUCAO", "Kg Dev." },
        { "QTDE_AJUSTE_ENTRADA", "Ajus.Entrada(-)" }, { "QTDE_AJUSTE_SAIDA", "Ajus.Saída(+)" } };
    for (const auto& [campo, titulo] : detalhes) {
        // The component name is the view's name plus the field, for example
        // view_RecepcaoFisicaDetPESO_NOTA, so names stay distinct as long as the list above
        // repeats no field.
        ui::GridDBColumn* coluna = view_RecepcaoFisicaDet.CreateColumn(
            QStringLiteral("view_RecepcaoFisicaDet") + QString::fromLatin1(campo));
        coluna->SetFieldName(QString::fromLatin1(campo));
        coluna->SetCaption(QString::fromUtf8(titulo));
    }
}

// For a material reception the piece columns disappear and the weight columns carry the caption
// Quantidade instead of Kg. The refacturing, adjustment and NF Saída columns are left as they are.
// RecepcaoFisicaDBQtdeCompl and RecepcaoFisicaDBQtdeDev are also shown or hidden by
// aplicaLayoutRecepcao, so whichever method runs last decides them.
void DetalheNotaConferencia::aplicaRecepcaoMaterial(bool recepcaoMaterial)
{
    for (ui::GridDBColumn* pecas : { &RecepcaoFisicaDBQtdeNota, &RecepcaoFisicaDBQtdeRecepcao,
             &RecepcaoFisicaDBQtdeCompl, &RecepcaoFisicaDBQtdeDev, &RecepcaoFisicaDBDifQtde })
        pecas->SetVisible(!recepcaoMaterial);
    for (ui::GridDBColumn* peso : { &RecepcaoFisicaDBPesoNota, &RecepcaoFisicaDBPesoRecepcao,
             &RecepcaoFisicaDBPesoCompl, &RecepcaoFisicaDBPesoDev, &RecepcaoFisicaDBDifPeso })
        peso->SetCaption(recepcaoMaterial ? QStringLiteral("Quantidade") : QStringLiteral("Kg"));
}

// Switches between two layouts: with boletim the NF Saída band replaces NF Compl. and NF Dev., and
// the tolerance column is dropped. Each property is set for both cases, so the method can be
// called repeatedly in either direction.
void DetalheNotaConferencia::aplicaLayoutRecepcao(bool boletim, int larguraProduto)
{
    view_RecepcaoFisica.Bands(6)->SetVisible(boletim);
    view_RecepcaoFisica.Bands(7)->SetVisible(!boletim);
    view_RecepcaoFisica.Bands(8)->SetVisible(!boletim);
    RecepcaoFisicaDBQtdeSaida.SetVisible(boletim);
    RecepcaoFisicaDBPesoSaida.SetVisible(boletim);
    // The product column takes over the room of the hidden tolerance column. With larguraProduto
    // 193 and a tolerance width of 70 it becomes 263 with boletim, and 193 without.
    RecepcaoFisicaDBProduto.SetWidth(
        boletim ? RecepcaoFisicaDBTolerancia.Width() + larguraProduto : larguraProduto);
    RecepcaoFisicaDBTolerancia.SetBandIndex(boletim ? -1 : 0);
    RecepcaoFisicaDBTolerancia.SetVisible(!boletim);
    for (ui::GridDBColumn* c : { &RecepcaoFisicaDBQtdeCompl, &RecepcaoFisicaDBPesoCompl,
             &RecepcaoFisicaDBQtdeDev, &RecepcaoFisicaDBPesoDev })
        c->SetVisible(!boletim);
}

void DetalheNotaConferencia::posiciona()
{
    pnlConferencia.SetAlign(ui::alTop);
    pnlConferencia.SetHeight(56);
    // Each control starts where the previous one ends plus a gap: 4 + 200 + 4 = 208, then 208 +
    // 150 + 4 = 362. The memo below spans the same row, from 4 to 764, and ends at 28 + 24 = 52
    // within the panel's height of 56.
    em(b_baixar, 4, 4, 200);
    em(b_reabrir, 208, 4, 150);
    em(b_EnviarAnalise, 362, 4, 150);
    em(DBText8, 520, 7, 120, kAltura - 4);
    em(DBText9, 644, 7, 120, kAltura - 4);
    em(DBMemo2, 4, 28, 760, 24);
    pnlWorkflow.SetAlign(ui::alRight);
    pnlWorkflow.SetWidth(300);
    grd_Workflow.SetAlign(ui::alClient);
    pgcConferencia.SetAlign(ui::alClient);
    grd_Divergencias.SetAlign(ui::alClient);
    grpRecepcaoFisica.SetAlign(ui::alBottom);
    grpRecepcaoFisica.SetHeight(160);
    Splitter3.SetAlign(ui::alBottom);
    grd_RecepcaoFisica.SetAlign(ui::alClient);
    mmResolucaoDivergecia.SetAlign(ui::alRight);
    mmResolucaoDivergecia.SetWidth(240);
}

void DetalheNotaConferencia::abre()
{
    // This call passes no parameter name, unlike the two below, whose SQL does not use
    // SEQUENCIAL_NOTA_ENTRADA as its parameter.
    m_form.reabreComChave(Q_Compra);
    m_form.reabreComChave(Q_DivergenciaRecepcaoFisica, QStringLiteral("p_sequencial_nota_entrada"));
    m_form.reabreComChave(Q_DivergenciaRecepcaoFisicaDet, QStringLiteral("p_sequencial_nota"));
}

void DetalheNotaConferencia::ativa()
{
    m_form.Recepcao.TabSheetConferenciaShow(&TabSheetConferencia);
    abre();
    // Without composition items the level gets no view, so the reception rows have nothing to
    // expand into. The check queries the database on every activation, because the invoice may
    // have changed.
    lvl_RecepcaoFisica2.SetGridView(existemItensCompostos() ? &view_RecepcaoFisicaDet : nullptr);
    const db::Query& parametros = m_form.Lista.Q_NotaEntradaParametro;
    // A closed parameter query or an absent field gives null, which is treated like any value
    // other than 1: the group goes to tbsDivergenciaNota.
    const db::Field* console
        = parametros.Active() ? parametros.FindField(QStringLiteral("UTILIZA_CONSOLE_DIVERGENCIA")) : nullptr;
    ui::TabSheet* destino = console && console->AsFloat() == 1 ? &tbsDivergenciaCompra : &tbsDivergenciaNota;
    // The group and its splitter must share a parent, since the splitter resizes its neighbour.
    // The parent is set on every activation, so a changed parameter also moves them back.
    grpRecepcaoFisica.SetParent(destino);
    Splitter3.SetParent(destino);
    pgcConferenciaChange(&pgcConferencia);
}
