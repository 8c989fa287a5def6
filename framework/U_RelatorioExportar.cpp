/*
 * Asks for a format and a path, then exports the caller's data through a print form it owns. The
 * caller sets the query, or the report with its pipelines, before the user presses the save
 * button. FormCreate builds the print form, B_LocalizaClick uses it and FormDestroy releases it,
 * so an export is possible only between the two.
 */
#include "framework/U_RelatorioExportar.h"

#include <stdexcept>

#include "framework/C_Print_Form5.h"

TF_RelatorioExportar::TF_RelatorioExportar(ui::Component* AOwner)
    : TF_Consult_Form5(AOwner, QStringLiteral("TF_RelatorioExportar"))
{
    SetCaption(QStringLiteral("Exportar"));
    SetBounds(0, 0, 460, 150);
    SetPosition(ui::poScreenCenter);
    B_Localiza.SetCaption(QStringLiteral("&Salvar"));
    B_Localiza.SetHint(QStringLiteral("Salvar"));
    b_detalhe.SetVisible(false);
    b_imprime.SetVisible(false);

    Label1.SetCaption(QStringLiteral("Formato"));
    Label1.SetBounds(8, 48, 60, 13);
    cxComboFormaExportar.SetStyle(ui::csDropDownList);
    // B_LocalizaClick chooses the export by these exact texts, so both places must change
    // together.
    cxComboFormaExportar.SetItems({ QStringLiteral("Excel"), QStringLiteral("PDF") });
    cxComboFormaExportar.SetBounds(8, 64, 120, 21);
    Label2.SetCaption(QStringLiteral("Caminho"));
    Label2.SetBounds(136, 48, 60, 13);
    caminho.SetBounds(136, 64, 280, 21);
    b_arquivo.SetBounds(420, 63, 23, 23);
    SaveDialog1.defaultExt = QStringLiteral("xlsx");

    b_arquivo.OnClick = ui::bind(this, &TF_RelatorioExportar::b_arquivoClick);
    DoCreate();
}

TF_RelatorioExportar::~TF_RelatorioExportar()
{
    // A virtual call in a destructor resolves to this class, so the override below runs while the
    // members still exist.
    FormDestroy(this);
}

void TF_RelatorioExportar::FormCreate(ui::Component* Sender)
{
    TF_Consult_Form5::FormCreate(Sender);
    m_exportacao = std::make_unique<TF_Print_Form5>(this);
}

void TF_RelatorioExportar::FormShow(ui::Component* Sender)
{
    TF_Consult_Form5::FormShow(Sender);
    cxComboFormaExportar.SetItemIndex(0);
}

void TF_RelatorioExportar::FormDestroy(ui::Component* Sender)
{
    TF_Consult_Form5::FormDestroy(Sender);
    m_exportacao.reset();
}

void TF_RelatorioExportar::b_arquivoClick(ui::Component*)
{
    const QString arquivo = ui::SaveFileDialog(SaveDialog1);
    // A cancelled dialog returns an empty name and leaves the typed path alone.
    if (!arquivo.isEmpty())
        caminho.SetText(arquivo);
}

void TF_RelatorioExportar::B_LocalizaClick(ui::Component* Sender)
{
    TF_Consult_Form5::B_LocalizaClick(Sender);
    // A blank path is the user's to correct, so it gets a message and the focus. A missing data
    // source below is a caller's error and throws.
    if (caminho.Text().isEmpty()) {
        ui::MessageDlg(
            QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
            ui::mtInformation, ui::mbOK);
        caminho.SetFocus();
        return;
    }
    if (cxComboFormaExportar.Text() == QLatin1String("PDF")) {
        if (!ppRelatorio || !ppPipelines)
            throw std::logic_error("TF_RelatorioExportar: no report to export");
        // The export adds ".pdf" only to a path that does not end in it already.
        m_exportacao->exportar_pdf(*ppRelatorio, *ppPipelines, caminho.Text());
    } else if (cxComboFormaExportar.Text() == QLatin1String("Excel")) {
        // Only the query is needed here; the report pointers may stay null.
        if (!Q_Registro)
            throw std::logic_error("TF_RelatorioExportar: no query to export");
        m_exportacao->exportar_excel2(*Q_Registro, caminho.Text());
    }
}
