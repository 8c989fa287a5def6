/*
 * Shows a report in a modal window and lets the user page, zoom, scroll, print and save it as PDF.
 * Execute keeps a pointer to the caller's report, and to its pipelines when given, then opens the
 * window; both must stay alive until it closes. FormShow clears Executed and focuses the page box,
 * whose enter handler runs the report and hands the pages to the viewer. From then on buttons,
 * menu items and keys act on the viewer, and its events write the page number and status back to
 * the controls.
 */
#include "framework/U_Preview.h"

#include "platform/report/Output.h"
#include "platform/ui/Dialogs.h"

namespace {

// The report's name as the file name offered: letters, digits, "_" and "-" only.
QString nomeArquivo(const QString& relatorio)
{
    // The test is by Unicode character, so accented letters stay while spaces and slashes drop
    // out: "Vendas 01/02" gives "Vendas0102".
    QString nome;
    for (const QChar c : relatorio)
        if (c.isLetterOrNumber() || c == u'_' || c == u'-')
            nome += c;
    // An empty name, or one made only of dropped characters such as "///", would otherwise offer a
    // bare ".pdf".
    return nome.isEmpty() ? QStringLiteral("relatorio") : nome;
}

} // namespace

TF_Preview::TF_Preview(ui::Component* AOwner)
    : ui::Form(AOwner, QStringLiteral("TF_Preview"))
{
    SetCaption(QStringLiteral("Visualização"));
    SetWindowState(ui::wsMaximized);
    SetPosition(ui::poScreenCenter);
    SetPopupMenu(&PopupMenu1);

    Panel1.SetAlign(ui::alBottom);
    Panel1.SetHeight(19);
    L_Status.SetAlign(ui::alClient);
    ToolBar1.SetAlign(ui::alTop);
    ToolBar1.SetButtonHeight(50);
    B_Sair.SetCaption(QStringLiteral("&Sair"));
    B_Sair.SetHint(QStringLiteral("Fechar a janela"));
    B_Imprime.SetCaption(QStringLiteral("&Imprime"));
    B_Imprime.SetHint(QStringLiteral("Imprimir o relatório"));
    B_Salva.SetCaption(QStringLiteral("Sal&va"));
    B_Salva.SetHint(QStringLiteral("Salvar o relatório em arquivo"));
    // Hidden until Execute decides from the report's allowPrintToFile.
    B_Salva.SetVisible(false);
    // The bar is as tall as its buttons; each button shows its glyph above the caption, wide
    // enough for the caption whole.
    ToolBar1.SetHeight(ToolBar1.ButtonHeight() + 4);
    for (ui::ToolButton* b : { &B_Sair, &B_Imprime, &B_Salva }) {
        b->SetLayoutGlyphTop(true);
        b->SetWidth(65);
        b->SetShowHint(true);
    }

    Panel2.SetCaption(QStringLiteral("Paginação"));
    Panel2.SetWidth(180);
    SpeedButton3.SetHint(QStringLiteral("Primeira página"));
    // The controls stand in one row: this button covers 4 to 29, the next starts at 30, the page
    // box covers 56 to 122, and the last button ends at 175, inside the panel's width of 180.
    SpeedButton3.SetBounds(4, 20, 25, 25);
    SpeedButton4.SetHint(QStringLiteral("Página anterior"));
    SpeedButton4.SetBounds(30, 20, 25, 25);
    NumEdit1.SetBounds(56, 22, 66, 21);
    NumEdit1.SetAlignment(TNumEdit::taCenter);
    NumEdit1.SetDecimals(0);
    NumEdit1.SetHint(QStringLiteral("Ir para a página ..."));
    SpeedButton5.SetHint(QStringLiteral("Próxima página"));
    SpeedButton5.SetBounds(124, 20, 25, 25);
    SpeedButton6.SetHint(QStringLiteral("Última página"));
    SpeedButton6.SetBounds(150, 20, 25, 25);

    Panel3.SetCaption(QStringLiteral("Zoom"));
    Panel3.SetWidth(150);
    AdrockComboBox1.SetStyle(ui::csDropDownList);
    AdrockComboBox1.SetBounds(4, 22, 140, 21);
    // AdrockComboBox1Change compares these texts literally, so a changed caption must change there
    // too. Another percentage, such as "200%", needs only an entry here, since the number is read
    // from the text.
    AdrockComboBox1.SetItems({ QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
        QStringLiteral("Tamanho Normal"), QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"),
        QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%") });

    ppViewer1.SetAlign(ui::alClient);
    ppViewer1.SetDeadSpace(30);
    // Agrees with the first zoom item, which FormShow selects.
    ppViewer1.SetZoomSetting(framework::ReportViewer::zsPageWidth);

    Imprime1.SetCaption(QStringLiteral("Imprime"));
    Imprime1.SetShortCut(QStringLiteral("Ctrl+P"));
    Irparapgina1.SetCaption(QStringLiteral("Ir para página ..."));
    Irparapgina1.SetShortCut(QStringLiteral("Ctrl+G"));
    Zoom1.SetCaption(QStringLiteral("Zoom"));
    Zoom1.SetShortCut(QStringLiteral("Ctrl+Z"));
    Sair1.SetCaption(QStringLiteral("Sair"));
    Sair1.SetShortCut(QStringLiteral("Esc"));

    OnShow = ui::bind(this, &TF_Preview::FormShow);
    B_Sair.OnClick = ui::bind(this, &TF_Preview::B_SairClick);
    B_Imprime.OnClick = ui::bind(this, &TF_Preview::B_ImprimeClick);
    Imprime1.OnClick = ui::bind(this, &TF_Preview::B_ImprimeClick);
    B_Salva.OnClick = ui::bind(this, &TF_Preview::B_SalvaClick);
    Sair1.OnClick = ui::bind(this, &TF_Preview::B_SairClick);
    Irparapgina1.OnClick = ui::bind(this, &TF_Preview::Irparapgina1Click);
    Zoom1.OnClick = ui::bind(this, &TF_Preview::Zoom1Click);
    SpeedButton3.OnClick = ui::bind(this, &TF_Preview::SpeedButton3Click);
    SpeedButton4.OnClick = ui::bind(this, &TF_Preview::SpeedButton4Click);
    SpeedButton5.OnClick = ui::bind(this, &TF_Preview::SpeedButton5Click);
    SpeedButton6.OnClick = ui::bind(this, &TF_Preview::SpeedButton6Click);
    NumEdit1.OnEnter = ui::bind(this, &TF_Preview::NumEdit1Enter);
    // Leaving the box goes to the page it holds, just as Enter does through NumEdit1KeyDown.
    NumEdit1.OnExit = ui::bind(this, &TF_Preview::NumEdit1Exit);
    NumEdit1.OnKeyDown = ui::bind(this, &TF_Preview::NumEdit1KeyDown);
    AdrockComboBox1.OnChange = ui::bind(this, &TF_Preview::AdrockComboBox1Change);
    ppViewer1.OnPageChange = ui::bind(this, &TF_Preview::ppViewer1PageChange);
    ppViewer1.OnStatusChange = ui::bind(this, &TF_Preview::ppViewer1StatusChange);
    DoCreate();
}

void TF_Preview::Execute(report::Report& Report)
{
    m_report = &Report;
    // Cleared so that pipelines from an earlier call on the same window are not used for this
    // report; NumEdit1Enter picks the form of run by this pointer.
    m_pipelines = nullptr;
    B_Salva.SetVisible(Report.allowPrintToFile);
    ShowModal();
}

void TF_Preview::Execute(report::Report& Report, const report::PipelineRegistry& pipelines)
{
    m_report = &Report;
    m_pipelines = &pipelines;
    B_Salva.SetVisible(Report.allowPrintToFile);
    ShowModal();
}

void TF_Preview::FormShow(ui::Component*)
{
    // Reset before the page box gets the focus, because NumEdit1Enter returns at once while this
    // is true; a window shown again would keep the pages of the previous report.
    Executed = false;
    AdrockComboBox1.SetItemIndex(0);
    SetActiveControl(&NumEdit1);
}

void TF_Preview::NumEdit1Enter(ui::Component*)
{
    // Runs the report once per showing; later visits to the box, and the call from B_SalvaClick,
    // return here. Without an Execute there is no report to run.
    if (Executed || !m_report)
        return;
    // Set before the run so that a report that fails is not laid out again on every focus.
    Executed = true;
    ppViewer1.SetDocument(m_pipelines ? m_report->run(*m_pipelines) : m_report->run());
}

void TF_Preview::B_SairClick(ui::Component*)
{
    Close();
}

void TF_Preview::B_ImprimeClick(ui::Component*)
{
    ppViewer1.Print(m_report ? m_report->name : QString());
}

void TF_Preview::B_SalvaClick(ui::Component*)
{
    // Repeats the rule behind the button's visibility, so calling the handler directly writes
    // nothing for a report that does not allow files.
    if (!m_report || !m_report->allowPrintToFile)
        return;
    ui::FileDialogOptions dialogo;
    dialogo.title = QStringLiteral("Salvar relatório");
    dialogo.filter = QStringLiteral("Arquivo PDF (*.pdf)|*.pdf");
    dialogo.defaultExt = QStringLiteral("pdf");
    dialogo.fileName = nomeArquivo(m_report->name) + QStringLiteral(".pdf");
    const QString arquivo = ui::SaveFileDialog(dialogo);
    // An empty path means no file was chosen, so nothing is laid out or written.
    if (arquivo.isEmpty())
        return;
    NumEdit1Enter(nullptr); // the pages, laid out if the page box never had the focus
    // Writes the viewer's own document instead of running the report again, so the file holds the
    // pages on display.
    report::writePdf(ppViewer1.document(), arquivo);
}

void TF_Preview::SpeedButton3Click(ui::Component*)
{
    ppViewer1.FirstPage();
}

void TF_Preview::SpeedButton4Click(ui::Component*)
{
    ppViewer1.PriorPage();
}

void TF_Preview::SpeedButton5Click(ui::Component*)
{
    ppViewer1.NextPage();
}

void TF_Preview::SpeedButton6Click(ui::Component*)
{
    ppViewer1.LastPage();
}

void TF_Preview::NumEdit1Exit(ui::Component*)
{
    // The cast drops any fraction: 3.8 goes to page 3.
    ppViewer1.GotoPage(static_cast<int>(NumEdit1.Value()));
}

void TF_Preview::ppViewer1PageChange(ui::Component*)
{
    // Keeps the box in step with moves made by buttons and keys. Otherwise leaving the box after
    // such a move would send the viewer back to the old number.
    NumEdit1.SetValue(ppViewer1.AbsolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(ui::Component*)
{
    L_Status.SetCaption(ppViewer1.Status());
}

// Turns the chosen text into a fit mode or a percentage. "Tamanho Normal" and "100%" give the same
// zoom.
void TF_Preview::AdrockComboBox1Change(ui::Component*)
{
    const QString item = AdrockComboBox1.Text();
    if (item == QStringLiteral("Largura da Página")) {
        ppViewer1.SetZoomSetting(framework::ReportViewer::zsPageWidth);
    } else if (item == QStringLiteral("Página Inteira")) {
        ppViewer1.SetZoomSetting(framework::ReportViewer::zsWholePage);
    } else if (item == QStringLiteral("Tamanho Normal")) {
        ppViewer1.SetZoomPercentage(100);
    } else if (item.endsWith(QLatin1Char('%'))) {
        bool ok = false;
        // Cuts the "%" and reads the rest, so "75%" gives 75; a text that is not a whole number
        // leaves the zoom as it was.
        const int percentage = item.chopped(1).toInt(&ok);
        if (ok)
            ppViewer1.SetZoomPercentage(percentage);
    }
    // Hands the focus back to the page box, whose key handler scrolls the pages.
    NumEdit1.SetFocus();
}

void TF_Preview::Irparapgina1Click(ui::Component*)
{
    NumEdit1.SetFocus();
}

void TF_Preview::Zoom1Click(ui::Component*)
{
    AdrockComboBox1.SetFocus();
}

// Makes the page box the keyboard control of the viewer: arrows scroll by 1, Page Up and Page Down
// by 10, and Enter goes to the typed page.
void TF_Preview::NumEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift)
{
    const bool ctrl = Shift & ui::ssCtrl;
    switch (Key) {
    case ui::VK_RETURN:
        NumEdit1Exit(Sender);
        break;
    case ui::VK_PRIOR:
        // Scrolls within the page first and turns it only from the top edge, landing at the bottom
        // of the page before so that reading continues upwards. At the top of page 3 it shows the
        // end of page 2; at the top of page 1 it does nothing.
        if (!ppViewer1.atTop()) {
            ppViewer1.scrollVertical(-10);
        } else if (ppViewer1.AbsolutePageNo() > 1) {
            ppViewer1.PriorPage();
            ppViewer1.scrollToBottom();
        }
        break;
    case ui::VK_NEXT:
        // The mirror of Page Up: from the bottom edge it opens the next page at its top, and at
        // the end of the last page it does nothing.
        if (!ppViewer1.atBottom()) {
            ppViewer1.scrollVertical(10);
        } else if (ppViewer1.AbsolutePageNo() < ppViewer1.PageCount()) {
            ppViewer1.NextPage();
            ppViewer1.scrollToTop();
        }
        break;
    case ui::VK_END:
        // With Ctrl the key moves through the whole report, without it inside the current page;
        // Home follows the same rule.
        if (ctrl)
            ppViewer1.LastPage();
        else
            ppViewer1.scrollToBottom();
        break;
    case ui::VK_HOME:
        if (ctrl)
            ppViewer1.FirstPage();
        else
            ppViewer1.scrollToTop();
        break;
    case ui::VK_LEFT:
        ppViewer1.scrollHorizontal(-1);
        break;
    case ui::VK_RIGHT:
        ppViewer1.scrollHorizontal(1);
        break;
    case ui::VK_UP:
        ppViewer1.scrollVertical(-1);
        break;
    case ui::VK_DOWN:
        ppViewer1.scrollVertical(1);
        break;
    default:
        break;
    }
}
