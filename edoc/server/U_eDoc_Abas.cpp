// The list tabs of the manager (loads, cattle purchase orders, trips, stand-alone CT-e): their grids, the
// selection they hand to the operations, ticking all, none or the inverse, the bar each tab shows and the
// trip list of a load. The lists' queries come with the tabs' entry points.

#include <vector>

#include "edoc/server/ModosEmissao.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_Grade_p.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"

namespace grade {

// Binds the view to its data source and adds one column per table entry, in table order, so
// reordering a table reorders the grid. The column name joins the view's name and the field name,
// for instance the view's name followed by SEL, which keeps columns of different grids apart
// although they share one owner. The view must therefore have its name before this runs.
void montaGrade(ui::Component* dono, ui::GridDBTableView& view, db::DataSource& fonte,
    std::span<const ColunaGrade> colunas)
{
    view.SetDataSource(&fonte);
    for (const ColunaGrade& c : colunas) {
        auto* coluna = new ui::GridDBColumn(dono, view.Name() + QString::fromLatin1(c.campo), &view);
        coluna->SetFieldName(QString::fromLatin1(c.campo));
        // An empty caption marks the tick column: the field is shown as a check box with "1" for
        // ticked and "0" for clear, the same texts selecionaMarcados compares. A column with a
        // caption is closed to editing, so the clerk can't change document data in the list.
        if (*c.legenda == '\0') {
            coluna->SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
            coluna->SetCaption(QString());
            coluna->SetWidth(24);
        } else {
            coluna->SetCaption(QString::fromUtf8(c.legenda));
            coluna->SetEditing(false);
        }
        coluna->SetVisible(c.visivel);
    }
}

} // namespace grade

namespace {

using grade::ColunaGrade;
using grade::montaGrade;

// Field names must match what the load query returns. ID_NOTA_FISCAL is hidden here but can't be
// dropped, because selecionaMarcados reads the id through this column; REENTREGA feeds the
// redelivery count.
constexpr ColunaGrade kColunasRomaneio[] = {
    { "SEL", "" },
    { "MODELO", "Mod" },
    { "ESPECIE", "Esp" },
    { "SERIE", "Série" },
    { "NUMERO_DOCUMENTO", "Documento" },
    { "SEQUENCIAL_ROMANEIO", "Romaneio" },
    { "SITUACAO_NOTA", "Situação" },
    { "MODO", "Modo" },
    { "SEQUENCIAL_PEDIDO", "Pedido" },
    { "REENTREGA", "Reentrega" },
    { "CODIGO_ENTIDADE_DEST", "Destinatário" },
    { "NOME_DEST", "Razão Social" },
    { "DATA_EMISSAO", "Emissão" },
    { "DATA_SAIDA_ENTRADA", "Movimento" },
    { "VALOR_TOTAL", "Valor Total" },
    { "ESPECIE_COBRANCA", "Esp. Cob" },
    { "BANCO", "Banco" },
    { "CATEGORIA", "Categoria" },
    { "CRIACAO", "Usuário Criação" },
    { "ID_NOTA_FISCAL", "ID", false },
    { "CHAVE_ACESSO", "Chave de Acesso" },
    { "PESO_BRUTO", "Peso Bruto" },
    { "NOME_TRANSPORTADORA", "Transportadora" },
};

// There is no REENTREGA column here, which is why selecionarOrdemCompra asks selecionaMarcados not
// to count redeliveries.
constexpr ColunaGrade kColunasOrdemCompra[] = {
    { "SEL", "" },
    { "TIPO", "Tipo" },
    { "MODELO", "Mod" },
    { "ESPECIE", "Esp" },
    { "SERIE", "Série" },
    { "NUMERO_DOCUMENTO", "Documento" },
    { "SITUACAO_NOTA", "Situação" },
    { "MODO", "Modo" },
    { "CATEGORIA", "Categoria" },
    { "ID_ENTIDADE_DEST", "Fornecedor" },
    { "NOME_DEST", "Razão Social" },
    { "DATA_EMISSAO", "Emissão" },
    { "DATA_SAIDA_ENTRADA", "Movimento" },
    { "VALOR_TOTAL", "Valor Total" },
    { "CRIACAO", "Usuário Criação" },
    { "ID_NOTA_FISCAL", "ID" },
    { "CHAVE_ACESSO", "Chave Acesso" },
};

// This list takes its status from SITUACAO, while the stand-alone CT-e list below takes it from
// SITUACAO_NOTA. The two tables look alike but aren't interchangeable.
constexpr ColunaGrade kColunasViagem[] = {
    { "SEL", "" },
    { "MODELO_DOCUMENTO_FISCAL", "Mod" },
    { "ESPECIE", "Esp" },
    { "SERIE", "Série" },
    { "NUMERO_DOCUMENTO", "Documento" },
    { "ID_CTE_VIAGEM", "Viagem" },
    { "SITUACAO", "Situação" },
    { "MODO", "Modo" },
    { "ID_CATEGORIA_CTE", "Cat" },
    { "NUMERO_AVERBACAO", "Averbação" },
    { "SITUACAO_AVERBACAO", "Sit" },
    { "DESTINATARIO_ID_ENTIDADE", "Destinatário" },
    { "DESTINATARIO_RAZAO_SOCIAL", "Razão Social" },
    { "DATA_EMISSAO", "Emissão" },
    { "VALOR_PRESTACAO_SERVICO_TOTAL", "Valor Total" },
    { "USUARIO_CRIACAO", "Usuário Criação" },
    { "ID_NOTA_FISCAL", "ID", false },
    { "ID_CTE", "ID CTe", false },
    { "CHAVE_ACESSO", "Chave Acesso" },
};

constexpr ColunaGrade kColunasCTeAvulso[] = {
    { "SEL", "" },
    { "MODELO_DOCUMENTO_FISCAL", "Mod" },
    { "ESPECIE", "Esp" },
    { "SERIE", "Série" },
    { "NUMERO_DOCUMENTO", "Documento" },
    { "SITUACAO_NOTA", "Situação" },
    { "MODO", "Modo" },
    { "DESCRICAO_TIPO_CTE", "Tipo Cte" },
    { "NUMERO_AVERBACAO", "Averbação" },
    { "SITUACAO_AVERBACAO", "Sit" },
    { "DESTINATARIO_ID_ENTIDADE", "Destinatário" },
    { "DESTINATARIO_RAZAO_SOCIAL", "Razão Social" },
    { "DATA_EMISSAO", "Emissão" },
    { "VALOR_PRESTACAO_SERVICO_TOTAL", "Valor Total" },
    { "USUARIO_CRIACAO", "Usuário Criação" },
    { "ID_NOTA_FISCAL", "ID", false },
    { "ID_CTE", "ID CTe", false },
    { "CHAVE_ACESSO", "Chave Acesso" },
};

constexpr ColunaGrade kColunasNFSe[] = {
    { "SEL", "" },
    { "MODELO", "Mod" },
    { "ESPECIE", "Esp" },
    { "SERIE", "Série" },
    { "NUMERO_DOCUMENTO", "Documento" },
    { "SITUACAO_NOTA", "Situação" },
    { "MODO", "Modo" },
    { "CODIGO_ENTIDADE_DEST", "Tomador" },
    { "NOME_DEST", "Razão Social" },
    { "DATA_EMISSAO", "Emissão" },
    { "VALOR_TOTAL", "Valor Total" },
    { "CRIACAO", "Usuário Criação" },
    { "ID_NOTA_FISCAL", "ID" },
    { "CHAVE_ACESSO", "Chave Acesso" },
};

// The dataset rows in view order, group rows left out.
std::vector<int> registrosEmOrdem(const ui::GridDBTableView& view)
{
    // The indexes are copied out before any row is touched, so the caller can move the dataset
    // cursor and post while it walks a fixed list. A group row gives a negative index and is
    // skipped: view rows with indexes -1, 4, 2 yield 4, 2.
    std::vector<int> registros;
    const int n = view.RowCount();
    registros.reserve(static_cast<std::size_t>(n));
    for (int linha = 0; linha < n; ++linha)
        if (const int r = view.RecordIndex(linha); r >= 0)
            registros.push_back(r);
    return registros;
}

} // namespace

// Sets up the queries, grids and handlers of the tabs. The list queries get cached updates here,
// before they are used, because marcaLinhas posts a tick through the ordinary Edit and Post and
// those posts must stay in memory.
void TF_eDoc::montaAbas()
{
    for (db::Query* q : { &Q_Romaneio, &Q_OrdemCompra, &Q_Viagem, &Q_ViagemCteNfe, &Q_Cte })
        // Ticking a row changes only the cached row.
        q->SetCachedUpdates(true);
    Q_Romaneio.SetName(QStringLiteral("Q_Romaneio"));
    Q_OrdemCompra.SetName(QStringLiteral("Q_OrdemCompra"));
    Q_Viagem.SetName(QStringLiteral("Q_Viagem"));
    Q_ViagemCteNfe.SetName(QStringLiteral("Q_ViagemCteNfe"));
    Q_Cte.SetName(QStringLiteral("Q_Cte"));
    Q_NFSe.SetName(QStringLiteral("Q_NFSe"));
    Q_NFSe.SetCachedUpdates(true);
    Q_MDFe.SetName(QStringLiteral("Q_MDFe"));
    Q_MDFe.SetCachedUpdates(true);
    // The rows arrive already ticked (1 SEL). Each of the four document counters goes through NVL
    // because in Oracle a sum with a null is null: counters 3, null, 2, null give 5 rather than
    // nothing. Rows whose SITUACAO_FECHAMENTO isn't 'F' are left out.
    Q_MDFe.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2192*/ 1 SEL, 'MDF' ESPECIE, M.*,"),
        QStringLiteral("       SUBSTR(NORVA_FIS.PKG_MDFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE), 1, 100) "
                       "DESCRICAO_SITUACAO,"),
        QStringLiteral(
            "       SUBSTR(NORVA_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO(M.FORMA_EMISSAO), 1, 100) MODO,"),
        QStringLiteral("       SUBSTR(NORVA_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE(M.TIPO_EMITENTE), 1, 100)"),
        QStringLiteral("         DESCRICAO_TIPO_EMITENTE,"),
        QStringLiteral("       NVL(M.TOTAL_QUANTIDADE_CTE, 0) + NVL(M.TOTAL_QUANTIDADE_CT, 0) +"),
        QStringLiteral(
            "       NVL(M.TOTAL_QUANTIDADE_NFE, 0) + NVL(M.TOTAL_QUANTIDADE_NF, 0) TOTAL_QUANTIDADE_DOC,"),
        QStringLiteral("       CAST(NULL AS VARCHAR2(100)) LINHA_DIGITAVEL"),
        QStringLiteral("  FROM NORVA_FIS.MDFE M"),
        QStringLiteral(
            " WHERE M.ID_MDFE IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = :CHAVE)"),
        QStringLiteral("   AND M.SITUACAO_FECHAMENTO = 'F'"),
        QStringLiteral(" ORDER BY M.NUMERO_MDFE"),
    });
    // The query lists the manifests whose ids stand under key 16 of CLAUSULA_IN, so that key has
    // to be filled before the query is opened.
    Q_MDFe.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(16);
    cxGridRomaneio.SetAlign(ui::alClient);
    cxGridOrdemCompra.SetAlign(ui::alClient);
    cxGridViagem.SetAlign(ui::alClient);
    cxGridCTeAvulso.SetAlign(ui::alClient);
    montaGrade(this, cxGridDBTCTeAvulso, DS_CTe, kColunasCTeAvulso);
    montaGrade(this, DBTVRomaneio, DS_Romaneio, kColunasRomaneio);
    montaGrade(this, DBTVOrdemCompra, DS_OrdemCompra, kColunasOrdemCompra);
    montaGrade(this, cxGridDBTViagem, DS_Viagem, kColunasViagem);
    cxGridNFSe.SetAlign(ui::alClient);
    montaGrade(this, cxGridDBTNFSe, DS_NFSe, kColunasNFSe);
    TabSheetRomaneio.SetCaption(QStringLiteral("Romaneio"));
    TabSheetOrdemCompra.SetCaption(QStringLiteral("Ordem de Compra"));
    TabSheetViagem.SetCaption(QStringLiteral("Viagem"));
    b_SelecionarTodos.OnClick = ui::bind(this, &TF_eDoc::b_SelecionarTodosClick);
    b_DesmarcarTodos.OnClick = ui::bind(this, &TF_eDoc::b_DesmarcarTodosClick);
    b_InverterSelecao.OnClick = ui::bind(this, &TF_eDoc::b_InverterSelecaoClick);
    PageControl1.OnChange = ui::bind(this, &TF_eDoc::PageControl1Change);
}

// Picks the grid by which tab is shown, not by which page is active. The order of the tests
// decides when several tabs are shown: the NF-e tab wins and gives null, so a caller must check
// the result. The view passed in is returned when none of the three is shown.
ui::GridDBTableView* TF_eDoc::gridAtiva(ui::GridDBTableView* view)
{
    if (TabSheetNFe.TabVisible())
        return nullptr;
    if (TabSheetOrdemCompra.TabVisible())
        return &DBTVOrdemCompra;
    if (TabSheetRomaneio.TabVisible())
        return &DBTVRomaneio;
    return view;
}

// Hands the ticked rows' ids to InsereClausulaIn under key 1. It adds to that key without clearing
// it, so emptying an older selection is up to the caller. The rows come from the view and not from
// the dataset cursor, which stays where it is.
void TF_eDoc::selecionaMarcados(ui::GridDBTableView& view, bool contaReentregas)
{
    const ui::GridDBColumn* sel = view.GetColumnByFieldName(QStringLiteral("SEL"));
    const ui::GridDBColumn* id = view.GetColumnByFieldName(QStringLiteral("ID_NOTA_FISCAL"));
    const ui::GridDBColumn* reentrega = view.GetColumnByFieldName(QStringLiteral("REENTREGA"));
    const int n = view.RowCount();
    for (int linha = 0; linha < n; ++linha) {
        // Group rows have no record behind them and are passed over before their text is read.
        if (view.RecordIndex(linha) < 0 || view.DisplayText(linha, sel) != u"1")
            continue;
        InsereClausulaIn(1, view.Value(linha, id));
        // contaReentregas is tested first so that the REENTREGA column isn't read for a view that
        // lacks it.
        if (contaReentregas && view.DisplayText(linha, reentrega) == u"Sim")
            ++V_QtdeReentradaSelecionado;
    }
}

void TF_eDoc::selecionarOrdemCompra()
{
    selecionaMarcados(DBTVOrdemCompra, false);
}

void TF_eDoc::selecionarRomaneio()
{
    // The counter is a member that selecionaMarcados only increments, so it is reset here;
    // otherwise a second run over 3 redeliveries would report 6.
    V_QtdeReentradaSelecionado = 0;
    selecionaMarcados(DBTVRomaneio, true);
}

// SEL is written on the dataset row each view row shows: two documents with the same number in
// different series are two rows, and no row is looked up by its number.
void TF_eDoc::marcaLinhas(db::Query& q, ui::GridDBTableView& view, int valor, bool reabre, int limite)
{
    // Reopening fetches the rows afresh and drops the cached ticks. That is fine when all rows get
    // the same value, but an inversion needs the current ticks and so passes false.
    if (reabre) {
        q.Close();
        q.Open();
    }
    q.First();
    // Groups are expanded before the rows are gathered, so that documents under a collapsed group
    // are ticked as well.
    view.FullExpand();
    const std::vector<int> registros = registrosEmOrdem(view);
    if (registros.empty())
        return;
    db::Field* sel = q.FieldByName(QStringLiteral("SEL"));
    std::size_t marcados = 0;
    for (const int r : registros) {
        // Record indexes count from 0 and record numbers from 1, so index 4 is record 5. After the
        // loop the dataset stays on the last row handled, not on the first.
        q.SetRecNo(r + 1);
        // The tick is read from the row being edited: the row is read once, not again for the edit.
        q.Edit();
        // A negative valor inverts each row and ignores limite. Otherwise valor is written until
        // limite rows have been ticked, and the rest get 0: with valor 1, limite 50 and 60 rows,
        // the first 50 in view order get 1 and the last 10 get 0. A negative limite means no cap.
        int novo = valor;
        if (valor < 0)
            novo = sel->AsInteger() == 1 ? 0 : 1;
        else if (limite >= 0 && marcados >= static_cast<std::size_t>(limite))
            novo = 0;
        sel->SetAsInteger(novo);
        q.Post();
        if (novo == 1)
            ++marcados;
    }
}

void TF_eDoc::marcarOrdemCompra(int valor)
{
    marcaLinhas(Q_OrdemCompra, DBTVOrdemCompra, valor, true);
}

void TF_eDoc::marcarRomaneio(int valor)
{
    // Reopened here rather than in marcaLinhas, because the row count tested next must come from
    // fresh data; marcaLinhas is then told not to reopen.
    Q_Romaneio.Close();
    Q_Romaneio.Open();
    int limite = -1;
    // The question is asked just when ticking more than 50 rows; 50 rows or fewer, or a clearing,
    // go straight on. Any answer but yes leaves limite at -1, which ticks the whole list.
    if (valor == 1 && Q_Romaneio.RecordCount() > 50
        && ui::application().MessageBox(QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"),
               QStringLiteral("Atenção"), ui::MB_YESNO | ui::MB_ICONQUESTION)
            == ui::IDYES)
        limite = 50;
    // Controls are disabled after the question, so the grid isn't frozen while the box is open.
    // The scope guard enables them again even if a post throws halfway.
    Q_Romaneio.DisableControls();
    const core::ScopeExit reativa([this] { Q_Romaneio.EnableControls(); });
    marcaLinhas(Q_Romaneio, DBTVRomaneio, valor, false, limite);
}

void TF_eDoc::marcarViagem(int valor)
{
    marcaLinhas(Q_Viagem, cxGridDBTViagem, valor, true);
}

void TF_eDoc::inverterOrdemCompra()
{
    // The list is not reopened: that would replace the clerk's ticks with the query's own before
    // they could be inverted.
    marcaLinhas(Q_OrdemCompra, DBTVOrdemCompra, -1, false);
}

void TF_eDoc::inverterRomaneio()
{
    Q_Romaneio.DisableControls();
    const core::ScopeExit reativa([this] { Q_Romaneio.EnableControls(); });
    marcaLinhas(Q_Romaneio, DBTVRomaneio, -1, false);
}

void TF_eDoc::inverterViagem()
{
    marcaLinhas(Q_Viagem, cxGridDBTViagem, -1, false);
}

// The grid is told once, when the ticks are done, not at every row.
void TF_eDoc::marcarCTeAvulso(int valor)
{
    // The reopening comes before the controls are disabled, and marcaLinhas gets false so that the
    // query isn't run twice.
    Q_Cte.Close();
    Q_Cte.Open();
    Q_Cte.DisableControls();
    const core::ScopeExit reativa([this] { Q_Cte.EnableControls(); });
    marcaLinhas(Q_Cte, cxGridDBTCTeAvulso, valor, false);
}

void TF_eDoc::inverterCTeAvulso()
{
    Q_Cte.DisableControls();
    const core::ScopeExit reativa([this] { Q_Cte.EnableControls(); });
    marcaLinhas(Q_Cte, cxGridDBTCTeAvulso, -1, false);
}

void TF_eDoc::marcarAbaVisivel(int valor)
{
    // The first shown tab in this order takes the action, and the rest are left alone. If none of
    // the five is shown, nothing happens. The order matches b_InverterSelecaoClick, and the two
    // chains should be changed together.
    if (TabSheetOrdemCompra.TabVisible())
        marcarOrdemCompra(valor);
    else if (TabSheetRomaneio.TabVisible())
        marcarRomaneio(valor);
    else if (TabSheetViagem.TabVisible())
        marcarViagem(valor);
    else if (TabSheetCTe.TabVisible())
        marcarCTeAvulso(valor);
    else if (TabSheetMDFe.TabVisible())
        abaMDFe.marcarTodosMDFe(valor);
}

void TF_eDoc::b_SelecionarTodosClick(ui::Component*)
{
    marcarAbaVisivel(1);
}

void TF_eDoc::b_DesmarcarTodosClick(ui::Component*)
{
    marcarAbaVisivel(0);
}

void TF_eDoc::b_InverterSelecaoClick(ui::Component*)
{
    if (TabSheetOrdemCompra.TabVisible())
        inverterOrdemCompra();
    else if (TabSheetRomaneio.TabVisible())
        inverterRomaneio();
    else if (TabSheetViagem.TabVisible())
        inverterViagem();
    else if (TabSheetCTe.TabVisible())
        inverterCTeAvulso();
    else if (TabSheetMDFe.TabVisible())
        abaMDFe.inverterSelecaoMDFe();
}

void TF_eDoc::PageControl1Change(ui::Component*)
{
    configurarAbaAtiva();
}

// Sets all eight buttons at once, so nothing is left over from the previous tab. The arguments are
// plain booleans in button order; a swapped pair compiles and shows the wrong button.
void TF_eDoc::barraDaAba(bool comprovantes, bool documentos, bool termo, bool encerra, bool preview,
    bool exporta, bool inutiliza, bool certificados)
{
    btnComprovante.SetVisible(comprovantes);
    btnDocumentos.SetVisible(documentos);
    btnTermoCompromisso.SetVisible(termo);
    btnEncerra.SetVisible(encerra);
    btnPreview.SetVisible(preview);
    btnExporta.SetVisible(exporta);
    btnInutiliza.SetVisible(inutiliza);
    BtnCertificados.SetVisible(certificados);
}

// Runs at each page change. A list that turns out empty returns before the bar, the label and the
// parameters are touched, so these keep the state of the earlier tab. A page that isn't one of the
// three handled here changes nothing either.
void TF_eDoc::configurarAbaAtiva()
{
    ui::TabSheet* aba = PageControl1.ActivePage();
    if (aba == &TabSheetViagem) {
        // Zero means that no load was given: the trip list stays as it was last opened. Any other
        // value reloads the list for that load, which also drops its cached ticks.
        if (v_sequencial_romaneio_viagem != 0) {
            Q_Viagem.Close();
            Q_Viagem.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
                ->SetAsInteger(v_sequencial_romaneio_viagem);
            Q_Viagem.Open();
        }
        // Active is tested first, since the query may never have been opened when no load was
        // given. Past this point there is a current row from which CNPJ can be read.
        if (!Q_Viagem.Active() || Q_Viagem.IsEmpty())
            return;
        barraDaAba(false, true, false, false, true, true, true, false);
        LblDanfeDacte.SetCaption(QStringLiteral("DACTE"));
        posicionarImpressao(273);
        prepararAbaDocumentos(AbaDocumentos::Viagem, Q_Viagem.FieldByName(QStringLiteral("CNPJ"))->Value());
    } else if (aba == &TabSheetMDFe) {
        // The manifests are read again each time the tab is chosen, so ticks made earlier on it
        // are lost and the rows are ticked again by the query.
        Q_MDFe.Close();
        Q_MDFe.Open();
        if (Q_MDFe.IsEmpty())
            return;
        barraDaAba(false, false, false, true, previewNaAbaMDFe(), true, false, false);
        LblDanfeDacte.SetCaption(QStringLiteral("DAMDFE"));
        posicionarImpressao(350);
        prepararAbaDocumentos(
            AbaDocumentos::MDFe, Q_MDFe.FieldByName(QStringLiteral("EMITENTE_CNPJ"))->Value());
    } else if (aba == &TabSheetRomaneio) {
        barraDaAba(true, true, true, false, true, true, true, false);
        LblDanfeDacte.SetCaption(QStringLiteral("DAMDFE"));
        posicionarImpressao(273);
        prepararAbaDocumentos(AbaDocumentos::Romaneio, {});
    }
}

void TF_eDoc::posicionarImpressao(int esquerda)
{
    // The button sits one pixel to the right of its label: 273 puts the label at 273 and the
    // button at 274.
    LblDanfeDacte.SetLeft(esquerda);
    btnImprime.SetLeft(esquerda + 1);
}

void TF_eDoc::prepararAbaDocumentos(AbaDocumentos aba, const QVariant& cnpj)
{
    // The parameters are set for the given CNPJ before the switch, because the manifest branch
    // reads its contingency reasons from Q_Parametros. The load tab passes an empty value in place
    // of a CNPJ.
    configurarParametrosEdoc(cnpj);
    switch (aba) {
    case AbaDocumentos::Viagem:
        carregarModosCTe();
        atualizarStatusCTe();
        break;
    case AbaDocumentos::MDFe:
        carregarMotivosContingencia(
            Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
        // No FS-DA in this list: no item is marked disabled.
        abaMDFe.carregarModosMDFe();
        atualizarStatusMDFe();
        break;
    case AbaDocumentos::Romaneio:
        carregarModosNFe();
        break;
    }
}

void TF_eDoc::carregarModosCTe()
{
    // The combo is emptied first, since the tabs share it and the items would otherwise pile up at
    // each change.
    comboModo.Clear();
    for (const QString& m : modos::ModosCTe())
        comboModo.AddItem(m);
    // Item 1 is addressed by position, the second entry of ModosCTe(). A change in that list's
    // order would disable another mode.
    if (!vPermiteContigenciaFSDA)
        desabilitarItemCombo(&comboModo, 1, true);
}

void TF_eDoc::habilitaEdoc_Nfe_Cte(int sequencial_romaneio)
{
    // Replaces the trip query's text with that of Q_ViagemCteNfe for good: later reopenings, such
    // as those of marcarViagem and configurarAbaAtiva, run the new text. Both texts must therefore
    // take SEQUENCIAL_ROMANEIO. The parameter is set after the text is replaced, and the tab is
    // shown once there are rows.
    Q_Viagem.Close();
    Q_Viagem.SQL().Assign(Q_ViagemCteNfe.SQL());
    Q_Viagem.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsInteger(sequencial_romaneio);
    Q_Viagem.Open();
    // A tab shown once stays shown with its last rows.
    if (!Q_Viagem.IsEmpty())
        TabSheetViagem.SetTabVisible(true);
}
