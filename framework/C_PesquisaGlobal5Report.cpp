/*
 * Runs a modal lookup whose input comes from parametrosPesquisa and whose result is a list of
 * texts, from one row or from several ticked ones. Open wraps the caller's SELECT, binds the fixed
 * grid columns to its fields and shows the dialog; each search rebuilds the text, adds the panel's
 * condition and the active/inactive filter, and reopens Query. Ticks are edits of the SEL field
 * held in Query's cache, and the result is read back from there. The parameters must stay intact
 * until the result is built, so they are reset only after that, on cancel or on failure.
 */
#include "framework/C_PesquisaGlobal5Report.h"

#include <algorithm>
#include <vector>

#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

// Field names are turned to upper case before they are compared with this, so it must stay in
// upper case.
constexpr QLatin1StringView kSel("SEL");
// The selected row's colour (dark blue).
constexpr ui::TColor kCorSelecao = 6956042;

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(ui::Component* AOwner)
    : TPesquisaBase(AOwner, QStringLiteral("TF_PesquisaGlobal5Report"),
        { .largura = 640, .altura = 440, .legendaPesquisar1 = QStringLiteral("&Localizar") })
{
    configuraMenu(B_Localiza);
    B_Localiza.SetCaption(QStringLiteral("&Localizar"));
    B_Localiza.SetHint(QStringLiteral("Localiza um registro"));
    B_Localiza.SetShowHint(true);
    B_Localiza.SetEnabled(false);
    B_Tabela.SetVisible(false);
    for (ui::SpeedButton* b : { &B_Localiza, &B_Tabela })
        b->SetWidth(67);

    pesquisa::MontaPainel(*this, { "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>" });
    Word_Search.SetPopupMenu(&PopupMenu2);
    pnlAtivo.SetBounds(470, 2, 150, 50);
    chkAtivos.SetCaption(QStringLiteral("Ativos"));
    chkAtivos.SetChecked(true);
    chkAtivos.SetBounds(4, 4, 80, 17);
    chkInativos.SetCaption(QStringLiteral("Inativos"));
    chkInativos.SetBounds(4, 26, 80, 17);

    pnlMultiplasSelecao.SetAlign(ui::alBottom);
    pnlMultiplasSelecao.SetHeight(30);
    b_SelecionarTodos.SetHint(QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos.SetHint(QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao.SetHint(QStringLiteral("Inverter Seleção"));
    // Buttons 24 wide at a step of 28 leave gaps of 4: they start at 4, 32 and 60.
    int esquerda = 4;
    for (ui::SpeedButton* b : { &b_SelecionarTodos, &b_DesmarcarTodos, &b_InverterSelecao }) {
        b->SetShowHint(true);
        b->SetBounds(esquerda, 3, 24, 24);
        esquerda += 28;
    }

    cxGrid1.SetAlign(ui::alClient);
    cxGrid1.SetPopupMenu(&PopupMenu1);
    cxGrid1DBTableView1.SetDataSource(&DataSource1);
    grdColunSelecionado.SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    grdColunSelecionado.SetWidth(41);
    // LigaColunas turns editing on for the whole view when several rows may be ticked; with these
    // columns and grdAtivo locked, the tick column is the one left to edit.
    for (ui::GridDBColumn* coluna : ColunasDeDados())
        coluna->SetEditing(false);
    grdAtivo.SetVisible(false);
    grdAtivo.SetEditing(false);

    Localizar1.SetCaption(QStringLiteral("Localizar"));
    Localizar1.SetShortCut(QStringLiteral("Enter"));

    UPD_Query.SetName(QStringLiteral("UPD_Query"));
    // Lets SEL be edited although it comes from a SELECT: Post keeps the change in memory, where
    // MarcaTodos writes it and MontaResultado reads it.
    Query.SetCachedUpdates(true);
    Query.SetUpdateObject(&UPD_Query);

    B_Localiza.OnClick = ui::bind(this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    Localizar1.OnClick = ui::bind(this, &TF_PesquisaGlobal5Report::Localizar1Click);
    Word_Search.OnChange = ui::bind(this, &TF_PesquisaGlobal5Report::Word_SearchChange);
    Word_Search.OnKeyDown = ui::bind(this, &TF_PesquisaGlobal5Report::Word_SearchKeyDown);
    chkAtivos.OnClick = ui::bind(this, &TF_PesquisaGlobal5Report::chkAtivosClick);
    chkInativos.OnClick = ui::bind(this, &TF_PesquisaGlobal5Report::chkInativosClick);
    cxGrid1DBTableView1.OnDblClick = ui::bind(this, &TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick);
    cxGrid1DBTableView1.OnCustomDrawCell
        = ui::bind(this, &TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell);
    b_SelecionarTodos.OnClick = ui::bind(this, &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    b_DesmarcarTodos.OnClick = ui::bind(this, &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    b_InverterSelecao.OnClick = ui::bind(this, &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
    OnShow = ui::bind(this, &TF_PesquisaGlobal5Report::FormShow);
    OnCloseQuery = ui::bind(this, &TF_PesquisaGlobal5Report::FormCloseQuery);
    DoCreate();
    ReiniciaParametros();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

void TF_PesquisaGlobal5Report::ReiniciaParametros()
{
    parametrosPesquisa = TParametrosPesquisa();
}

// Puts the caller's SELECT in parentheses as T, so that added conditions refer to its output
// columns and do not mix with its own WHERE. It must therefore be a complete statement without a
// closing semicolon. Assign replaces the whole text, which also drops the conditions of the
// previous search.
void TF_PesquisaGlobal5Report::MontaSQL()
{
    Query.Close();
    Query.SQL().Assign({ QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "),
        QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */") });
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> resultado;
    try {
        TParametrosPesquisa& p = parametrosPesquisa;
        pnlMultiplasSelecao.SetVisible(p.utilizaMultiplasSelecao);
        // The test looks at the text, not at the fields: a SELECT that mentions ATIVO anywhere, in
        // upper or lower case, gets the flag filter without the caller asking. The name is stored
        // because the searches and the column binding read it later.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        pnlAtivo.SetVisible(!p.nomeCampoAtivo.isEmpty());
        // Hiding the boxes does not switch the filter off. The panel stays visible, and FormShow
        // ticks chkAtivos, so the searches then keep to active rows.
        chkAtivos.SetVisible(!p.EscondeCheckAtivoInativo);
        chkInativos.SetVisible(!p.EscondeCheckAtivoInativo);

        MontaSQL();
        LigaValores(Query, p.Valores);
        Query.Open();

        B_Localiza.SetVisible(true);
        Panel1.SetVisible(true);
        Pesquisar1.SetVisible(true);
        QStringList colunas;
        for (int i = 0; i < Query.FieldCount(); ++i)
            colunas << Query.Fields(i)->FieldName();
        LigaColunas();
        // The flag leaves the list before the widths are set and SEL after, since AjustaLarguras
        // counts SEL. DefaultField counts what remains: for SEL, CODIGO, NOME, ATIVO with multiple
        // selection, the widths are set for 3 names, the list is CODIGO, NOME, and DefaultField 2
        // gives index 1, NOME.
        if (!p.nomeCampoAtivo.isEmpty())
            colunas.removeIf([&](const QString& c) { return c.toUpper() == p.nomeCampoAtivo.toUpper(); });
        AjustaLarguras(int(colunas.size()));
        colunas.removeIf([&](const QString& c) { return p.utilizaMultiplasSelecao && c.toUpper() == kSel; });
        ComboBox1.SetItems(colunas);
        ComboBox1.SetItemIndex(p.DefaultField.toInt() - 1);
        ComboBox2.SetItemIndex(p.DefaultOperator.toInt() - 1);
        SetTag(1);

        if (ShowModal() == ui::mrOk) {
            // Must come before the reset and before Query is closed, because it reads both the
            // parameters and the open rows.
            resultado = MontaResultado();
            ReiniciaParametros();
        }
        Query.Close();
    } catch (const std::exception&) {
        // Not reported, as the callers expect: the person sees no list and may try again.
        Query.Close();
        ReiniciaParametros();
        return std::nullopt;
    }
    return resultado;
}

std::array<ui::GridDBColumn*, 9> TF_PesquisaGlobal5Report::ColunasDeDados()
{
    return { &cxGrid1DBTableView1Column2, &cxGrid1DBTableView1Column3, &cxGrid1DBTableView1Column4,
        &cxGrid1DBTableView1Column5, &cxGrid1DBTableView1Column6, &cxGrid1DBTableView1Column7,
        &cxGrid1DBTableView1Column8, &cxGrid1DBTableView1Column9, &cxGrid1DBTableView1Column10 };
}

void TF_PesquisaGlobal5Report::LigaColunas()
{
    const TParametrosPesquisa& p = parametrosPesquisa;
    const std::array<ui::GridDBColumn*, 9> dados = ColunasDeDados();
    cxGrid1DBTableView1.BeginUpdate();
    // The form can be opened again with another SELECT, so bindings left from the previous one are
    // cleared first.
    grdColunSelecionado.SetFieldName(QString());
    grdAtivo.SetFieldName(QString());
    std::size_t proxima = 0;
    // With multiple selection and the fields SEL, CODIGO, NOME, ATIVO, SEL goes to the tick
    // column, CODIGO and NOME to the first two data columns and ATIVO to grdAtivo; proxima ends at
    // 2 and the other seven data columns are hidden. Without multiple selection SEL is treated as
    // ordinary data. A tenth data field matches no branch and gets no column.
    for (int i = 0; i < Query.FieldCount(); ++i) {
        const QString nome = Query.Fields(i)->FieldName();
        if (p.utilizaMultiplasSelecao && nome.toUpper() == kSel)
            grdColunSelecionado.SetFieldName(nome);
        else if (!p.nomeCampoAtivo.isEmpty() && nome.toUpper() == p.nomeCampoAtivo.toUpper())
            grdAtivo.SetFieldName(nome);
        else if (proxima < dados.size())
            dados[proxima++]->SetFieldName(nome);
    }
    for (std::size_t i = 0; i < dados.size(); ++i) {
        if (i >= proxima)
            dados[i]->SetFieldName(QString());
        dados[i]->SetVisible(i < proxima);
    }
    grdColunSelecionado.SetVisible(p.utilizaMultiplasSelecao);
    // A blank caption: an empty one would show the field's name.
    if (p.utilizaMultiplasSelecao)
        grdColunSelecionado.SetCaption(QStringLiteral(" "));
    cxGrid1DBTableView1.SetEditing(p.utilizaMultiplasSelecao);
    cxGrid1DBTableView1.EndUpdate();
}

void TF_PesquisaGlobal5Report::AjustaLarguras(int nomes)
{
    if (nomes > 3) {
        cxGrid1DBTableView1.ApplyBestFit();
        return;
    }
    // Reads the visibility that LigaColunas has just set, so it has to run after it.
    std::vector<ui::GridDBColumn*> visiveis;
    for (ui::GridDBColumn* coluna : ColunasDeDados())
        if (coluna->Visible())
            visiveis.push_back(coluna);
    if (visiveis.empty())
        return;
    const int tique = grdColunSelecionado.Visible() ? grdColunSelecionado.Width() : 0;
    // Room left for the grid's frame and its scroll bar.
    const int largura = (cxGrid1.Width() > 0 ? cxGrid1.Width() : Width()) - tique - 24;
    // With a grid 640 wide, the tick column at 41 and two data columns, 640 - 41 - 24 leaves 575
    // and each gets 287. Many columns in a narrow grid stop at 40 and may exceed its width.
    for (ui::GridDBColumn* coluna : visiveis)
        coluna->SetWidth(std::max(40, largura / int(visiveis.size())));
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(
    ui::GridDBTableView*, ui::GridCellDraw& ACell)
{
    if (ACell.Selected) {
        ACell.Color = kCorSelecao;
        ACell.FontColor = ui::clWhite;
        return;
    }
    ACell.FontColor = ui::clBlack;
    // The flag is compared as text, so a blank one is drawn in red just like 0. The value can be
    // read because grdAtivo is bound to the field even though it is hidden.
    if (pnlAtivo.Visible() && ACell.Value(&grdAtivo).toString() != QLatin1String("1"))
        ACell.FontColor = ui::clRed;
}

std::optional<QStringList> TF_PesquisaGlobal5Report::MontaResultado() const
{
    QStringList lista;
    auto linhaAtual = [&] {
        for (int i = 0; i < Query.FieldCount(); ++i)
            lista << Query.Fields(i)->AsString();
    };
    // An empty list means confirmed with nothing to return; Open reports a cancel as no list at
    // all.
    if (Query.IsEmpty())
        return lista;
    // A lone row is returned whole, SEL included, whether it is ticked or not.
    if (!parametrosPesquisa.utilizaMultiplasSelecao || Query.RecordCount() == 1) {
        linhaAtual();
        return lista;
    }
    const db::Field* sel = Query.FieldByName(kSel);
    // ResultField counts from SEL: with SEL at index 0, 1 gives the column right after it. A
    // position outside the row throws, and Open turns that into no result.
    const int coluna = sel->Index() + parametrosPesquisa.ResultField.toInt();
    if (coluna < 0 || coluna >= Query.FieldCount())
        throw std::out_of_range("ResultField fora das colunas da pesquisa");
    const db::Field* campo = Query.Fields(coluna);
    // Rows are read by number, so the cursor does not move. If none is ticked the list stays
    // empty.
    for (int linha = 0; linha < Query.RecordCount(); ++linha)
        if (Query.RowValue(linha, sel->Index()).toInt() == 1)
            lista << campo->TextFor(Query.RowValue(linha, coluna));
    return lista;
}

void TF_PesquisaGlobal5Report::FormShow(ui::Component*)
{
    if (Tag() == 1 && Word_Search.CanFocus()) {
        Word_Search.SetFocus();
        Word_Search.SelectAll();
    } else if (cxGrid1.CanFocus()) {
        cxGrid1.SetFocus();
    }
    // The check boxes search when they change; here one search is run after both are set.
    m_mostrando = true;
    chkInativos.SetChecked(false);
    chkAtivos.SetChecked(true);
    m_mostrando = false;
    B_Localiza.Click();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(ui::Component*)
{
    const TParametrosPesquisa& p = parametrosPesquisa;
    const bool filtraAtivo = pnlAtivo.Visible();
    // With neither box ticked the search stops here, before the text is touched, and the rows
    // already shown stay.
    if (filtraAtivo && !chkAtivos.Checked() && !chkInativos.Checked()) {
        ui::MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
            ui::mtInformation, ui::mbOK);
        return;
    }
    {
        ui::HourGlass ampulheta;
        // Starts again from the plain text; otherwise the AND lines of earlier searches would pile
        // up.
        MontaSQL();
        pesquisa::AplicaPainel(*this);
        if (filtraAtivo) {
            // One box alone restricts the flag to 1 or 0; both together add an empty line and so
            // no restriction. The line begins with AND and relies on a condition standing before
            // it.
            if (chkAtivos.Checked() && !chkInativos.Checked())
                Query.SQL().Add(QStringLiteral(" AND ") + p.nomeCampoAtivo + QStringLiteral(" = 1 "));
            else if (chkInativos.Checked() && !chkAtivos.Checked())
                Query.SQL().Add(QStringLiteral(" AND ") + p.nomeCampoAtivo + QStringLiteral(" = 0 "));
            else
                Query.SQL().Add(QString());
        }
        Query.Close();
        Query.Open();
    }
    if (Query.RecordCount() == 1)
        B_OK.Click();
    else if (Query.RecordCount() > 1)
        Query.First();
}

void TF_PesquisaGlobal5Report::Localizar1Click(ui::Component*)
{
    B_Localiza.Click();
    if (cxGrid1.CanFocus())
        cxGrid1.SetFocus();
}

void TF_PesquisaGlobal5Report::Word_SearchChange(ui::Component*)
{
    B_Localiza.SetEnabled(!Word_Search.Text().isEmpty());
}

void TF_PesquisaGlobal5Report::Word_SearchKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_RETURN)
        B_Localiza.Click();
}

void TF_PesquisaGlobal5Report::chkAtivosClick(ui::Component*)
{
    if (!m_mostrando)
        B_Localiza.Click();
}

void TF_PesquisaGlobal5Report::chkInativosClick(ui::Component*)
{
    if (!m_mostrando)
        B_Localiza.Click();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(ui::Component*)
{
    if (Query.IsEmpty())
        return;
    // Ticks the double-clicked row before confirming, so that it is returned together with the
    // rows ticked earlier.
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        Query.Edit();
        Query.FieldByName(kSel)->SetAsInteger(1);
        Query.Post();
    }
    B_OK.Click();
}

// Works on the rows of the current result. A negative valor inverts: 1 becomes 0 and anything else
// becomes 1; otherwise valor is written as it is. Callers need a SELECT that delivers SEL, which
// is why Open shows their buttons only for multiple selection.
void TF_PesquisaGlobal5Report::MarcaTodos(int valor)
{
    if (!Query.Active() || Query.IsEmpty())
        return;
    const db::Bookmark atual = Query.GetBookmark();
    db::Field* sel = Query.FieldByName(kSel);
    // Keeps the grid from following the cursor through the rows. The controls must be enabled
    // again on both ways out, hence the catch that rethrows.
    Query.DisableControls();
    try {
        for (Query.First(); !Query.Eof(); Query.Next()) {
            Query.Edit();
            sel->SetAsInteger(valor < 0 ? (sel->AsInteger() == 1 ? 0 : 1) : valor);
            Query.Post();
        }
        Query.GotoBookmark(atual);
    } catch (...) {
        Query.EnableControls();
        throw;
    }
    Query.EnableControls();
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(ui::Component*)
{
    MarcaTodos(1);
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(ui::Component*)
{
    MarcaTodos(0);
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(ui::Component*)
{
    MarcaTodos(-1);
}

// Covers the cancelled dialog, for which Open does no reset of its own. On mrOk the parameters are
// kept, since MontaResultado still needs them after the dialog closes. The closing itself is not
// prevented here.
void TF_PesquisaGlobal5Report::FormCloseQuery(ui::Component*, bool&)
{
    if (ModalResult() != ui::mrOk)
        ReiniciaParametros();
}
