#include "printing/purchase/U_Rel_Nota_Entrada_Unica.h"

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/U_Preview.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Output.h"
#include "platform/ui/Dialogs.h"
#include "printing/purchase/U_Relatorio_Nota_Entrada_Unica.h"

namespace {

void somenteLeitura(ui::Edit& edit)
{
    edit.SetReadOnly(true);
    edit.SetEnabled(false);
}

// The typed destination as a company code; none when it is not a whole number.
std::optional<int> codigoEmpresa(const QString& texto)
{
    bool ok = false;
    const int codigo = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(codigo) : std::nullopt;
}

} // namespace

TF_Rel_Nota_Entrada_Unica::TF_Rel_Nota_Entrada_Unica(ui::Component* AOwner, const db::Dataset& nota)
    : TF_Print_Form(AOwner, QStringLiteral("TF_Rel_Nota_Entrada_Unica"))
    , m_nota(nota)
    , BuscaEmpresa(QString::fromLatin1(kDataBase))
{
    SetCaption(QStringLiteral("Nota de Entrada"));
    SetBounds(0, 0, 460, 230);
    SetPosition(ui::poScreenCenter);
    Label1.SetCaption(QStringLiteral("Nota de Entrada"));
    Label1.SetBounds(16, 52, 120, 16);
    NotaEntradaID.SetBounds(16, 70, 100, 22);
    somenteLeitura(NotaEntradaID);
    GroupBox1.SetCaption(QStringLiteral("Empresa"));
    GroupBox1.SetBounds(8, 100, 436, 90);
    Label2.SetCaption(QStringLiteral("&Origem"));
    Label2.SetBounds(12, 24, 60, 16);
    EmpresaOrigemID.SetBounds(76, 22, 60, 22);
    somenteLeitura(EmpresaOrigemID);
    EmpresaOrigemRazaoSocial.SetBounds(170, 22, 256, 22);
    somenteLeitura(EmpresaOrigemRazaoSocial);
    Label3.SetCaption(QStringLiteral("&Destino"));
    Label3.SetBounds(12, 56, 60, 16);
    Label3.SetFocusControl(&EmpresaDestinoID);
    EmpresaDestinoID.SetBounds(76, 54, 60, 22);
    BtnPesquisaEmpresaDestino.SetBounds(140, 54, 24, 22);
    BtnPesquisaEmpresaDestino.SetHint(QStringLiteral("Pesquisa a empresa destino"));
    EmpresaDestinoRazaoSocial.SetBounds(170, 54, 256, 22);
    somenteLeitura(EmpresaDestinoRazaoSocial);

    BuscaEmpresa.SetName(QStringLiteral("BuscaEmpresa"));
    BuscaEmpresa.SQL().Assign({ QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL"),
        QStringLiteral("FROM NORVA_FIS.EMPRESA"), QStringLiteral("WHERE CODIGO_EMPRESA = :CodEmpresa") });
    BuscaEmpresa.ParamByName(QStringLiteral("CodEmpresa"))->SetDataType(db::ParamType::Integer);

    BtnPesquisaEmpresaDestino.OnClick = [this](ui::Component* s) { BtnPesquisaEmpresaDestinoClick(s); };
    EmpresaDestinoID.OnExit = [this](ui::Component* s) { EmpresaDestinoIDExit(s); };
    DoCreate();
}

void TF_Rel_Nota_Entrada_Unica::FormShow(ui::Component* Sender)
{
    TF_Print_Form::FormShow(Sender);
    NotaEntradaID.SetText(m_nota.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString());
    EmpresaOrigemID.SetText(m_nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString());
    EmpresaOrigemRazaoSocial.SetText(m_nota.FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))->AsString());
}

void TF_Rel_Nota_Entrada_Unica::BtnPesquisaEmpresaDestinoClick(ui::Component*)
{
    if (EmpresaDestinoID.Enabled())
        EmpresaDestinoID.SetFocus();
    TF_PesquisaGlobal2 pesquisa(this);
    const QVariant escolhida
        = pesquisa.Open(QStringLiteral("SELECT CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão "
                                       "Social\" FROM NORVA_FIS.EMPRESA "),
            1, 2, 1, pgWordSearch);
    if (escolhida.isNull())
        return;
    EmpresaDestinoID.SetText(escolhida.toString());
    EmpresaDestinoIDExit(&EmpresaDestinoID);
}

// A code that is not a whole number finds no company: the report refuses it by its text.
void TF_Rel_Nota_Entrada_Unica::EmpresaDestinoIDExit(ui::Component*)
{
    EmpresaDestinoOK = false;
    EmpresaDestinoRazaoSocial.SetText({});
    const QString texto = EmpresaDestinoID.Text().trimmed();
    const std::optional<int> codigo = codigoEmpresa(texto);
    if (texto.isEmpty() || !codigo)
        return;
    if (!BuscaEmpresa.Prepared())
        BuscaEmpresa.Prepare();
    BuscaEmpresa.ParamByName(QStringLiteral("CodEmpresa"))->SetAsInteger(*codigo);
    try {
        BuscaEmpresa.Open();
        EmpresaDestinoRazaoSocial.SetText(
            BuscaEmpresa.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
        EmpresaDestinoOK = !BuscaEmpresa.IsEmpty();
    } catch (...) {
        BuscaEmpresa.Close();
        throw;
    }
    BuscaEmpresa.Close();
}

void TF_Rel_Nota_Entrada_Unica::B_VisualizaClick(ui::Component* Sender)
{
    const QString destino = EmpresaDestinoID.Text().trimmed();
    if (destino.isEmpty()) {
        ui::MessageDlg(QStringLiteral("A empresa destino deve ser informada!"), ui::mtError, ui::mbOK);
        EmpresaDestinoID.SetFocus();
        throw ui::Abort();
    }
    if (!EmpresaDestinoOK) {
        ui::MessageDlg(
            QStringLiteral("A empresa %1 não existe.").arg(EmpresaDestinoID.Text()), ui::mtWarning, ui::mbOK);
        EmpresaDestinoID.SetFocus();
        throw ui::Abort();
    }
    TF_Relatorio_Nota_Entrada_Unica relatorio(m_nota);
    relatorio.SetEmpresaDestino(EmpresaDestinoID.Text());
    if (Sender == &B_Visualiza) {
        TF_Preview preview(this);
        preview.Execute(relatorio, relatorio.pipelines());
        return;
    }
    report::PrintJob trabalho = PrintDialog1;
    trabalho.showDialog = true;
    trabalho.title = QStringLiteral("Nota de Entrada");
    report::print(relatorio.Documento(), trabalho);
}

void TF_Rel_Nota_Entrada_Unica::B_ImprimeClick(ui::Component* Sender)
{
    B_VisualizaClick(Sender);
}
