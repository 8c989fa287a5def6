/*
 * Shows the dialog that splits a payable title into instalments and passes the user's choices to
 * titulos::geraParcelas. The detail form supplies the title, its default dates and company, and
 * the saving of pending edits. The two radio groups decide which inputs are visible, and B_OKClick
 * turns the inputs into a PedidoParcelas. The result stays in v_new_sequencial and
 * v_numero_titulo, while contrato and v_ValorContrato must be set before the form is shown,
 * because FormShow reads contrato to choose the visible labels.
 */
#include "payables/titles/U_GerarParcelasContasPagar.h"

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/DetailGridComum.h"
#include "framework/DialogosGlobais.h"
#include "payables/titles/GeracaoParcelas.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

namespace {

constexpr auto kFormato = "##,###,##0.00";

// Places a label and its control on one row. The control starts 132 to the right of x, so x = 8
// puts it at 140, and the label sits 3 lower to line up with the control's text.
void posiciona(ui::Label& rotulo, const QString& caption, ui::Control& controle, int x, int y, int largura)
{
    rotulo.SetCaption(caption);
    rotulo.SetBounds(x, y + 3, 130, 17);
    controle.SetBounds(x + 132, y, largura, 21);
}

} // namespace

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(
    ui::Component* AOwner, TF_Titulo_Pagar_Detalhe& detalhe)
    : TF_Single_Form(
        AOwner, QStringLiteral("TF_GerarParcelasContasPagar"), QStringLiteral("F_GerarParcelasContasPagar"))
    , m_detalhe(detalhe)
{
    SetCaption(QStringLiteral("Gerar Parcelas Contas Pagar"));
    SetBounds(0, 0, 520, 400);
    montaTela();
    using Self = TF_GerarParcelasContasPagar;
    Edit1.OnExit = ui::bind(this, &Self::Edit1Exit);
    AdrockRadioGroup1.OnClick = ui::bind(this, &Self::AdrockRadioGroup1Click);
    cxRadioGroup1.OnClick = ui::bind(this, &Self::cxRadioGroup1Click);
    B_Local.OnClick = ui::bind(this, &Self::B_LocalClick);
    EditEmpresaLocal.OnExit = ui::bind(this, &Self::EditEmpresaLocalExit);
    // F3 goes through the button's own click, so keyboard and mouse share one lookup path.
    EditEmpresaLocal.OnKeyDown = [this](ui::Component*, ui::Word& Key, ui::ShiftState) {
        if (Key == ui::VK_F3)
            B_Local.Click();
    };
    B_OK.OnClick = ui::bind(this, &Self::B_OKClick);
    DoCreate();
}

TF_GerarParcelasContasPagar::~TF_GerarParcelasContasPagar()
{
    FormDestroy(this);
}

void TF_GerarParcelasContasPagar::montaTela()
{
    B_OK.SetCaption(QStringLiteral("&OK"));
    B_OK.SetWidth(80);
    Panel1.SetAlign(ui::alClient);
    posiciona(Label1, QStringLiteral("Quantidade Parcelas"), Edit1, 8, 8, 60);
    Label4.SetCaption(QStringLiteral("Valor Parcela"));
    Label4.SetBounds(220, 11, 90, 17);
    Label7.SetBounds(312, 11, 140, 17);
    AdrockRadioGroup1.SetCaption(QStringLiteral(" Vencimento "));
    // The order of these items is a contract: AdrockRadioGroup1Click tests the indexes 0, 1 and 2,
    // and B_OKClick casts the index straight to RegraVencimento. Reordering them means changing
    // both places and keeping the enum in step.
    AdrockRadioGroup1.SetItems(
        { QStringLiteral("Data Fixa"), QStringLiteral("Dia Fixo"), QStringLiteral("Projeção Dias") });
    AdrockRadioGroup1.SetColumns(3);
    AdrockRadioGroup1.SetBounds(8, 36, 490, 44);
    posiciona(Label2, QStringLiteral("Data Inicial"), cxDateEdit1, 8, 88, 110);
    posiciona(Label3, QStringLiteral("Dias"), Edit2, 8, 114, 60);
    posiciona(Label9, QStringLiteral("Dia"), edtDiaFixo, 8, 140, 60);
    // This interval is set once at construction. The form's own FormShow code does not reset it.
    Edit2.SetText(QStringLiteral("30"));
    Label5.SetCaption(QStringLiteral("Valor Total Parcela"));
    Label5.SetBounds(260, 91, 120, 17);
    Label8.SetBounds(382, 91, 120, 17);
    Label6.SetCaption(QStringLiteral("Valor Contrato"));
    Label6.SetBounds(260, 117, 120, 17);
    DBText1.SetBounds(382, 117, 120, 17);
    cxRadioGroup1.SetCaption(QStringLiteral(" Origem "));
    cxRadioGroup1.SetItems({ QStringLiteral("Manter  Origem"), QStringLiteral("Previsão") });
    cxRadioGroup1.SetColumns(2);
    cxRadioGroup1.SetBounds(8, 168, 490, 44);
    Panel2.SetAlign(ui::alBottom);
    Panel2.SetHeight(64);
    posiciona(Label11, QStringLiteral("Empresa Local"), EditEmpresaLocal, 8, 6, 60);
    B_Local.SetCaption(QStringLiteral("..."));
    B_Local.SetBounds(202, 6, 23, 22);
    Label10.SetBounds(230, 9, 270, 17);
    posiciona(Label12, QStringLiteral("Data Emissão"), cxDateEdit2, 8, 34, 110);
}

void TF_GerarParcelasContasPagar::FormShow(ui::Component* Sender)
{
    TF_Single_Form::FormShow(Sender);
    bool ok = false;
    const double n = Edit1.Text().toDouble(&ok);
    // Rewrites the count as a whole number, so 2.6 becomes 3, and clears text that is not a
    // number.
    Edit1.SetText(ok ? QString::number(qRound64(n)) : QString());
    // Zero stands for no instalment generated, so a key from an earlier run must not survive into
    // this one.
    v_new_sequencial = 0;
    cxRadioGroup1.SetItemIndex(0);
    Panel2.SetVisible(false);
    // The element type is spelled out because pointers to different control classes have no common
    // type to deduce.
    for (ui::Control* c : std::initializer_list<ui::Control*> { &Label5, &Label6, &Label8, &DBText1 })
        c->SetVisible(contrato);
    // Called directly so that the visible fields match the selected rule from the start, without
    // waiting for a click.
    AdrockRadioGroup1Click(&AdrockRadioGroup1);
}

void TF_GerarParcelasContasPagar::Edit1Exit(ui::Component*)
{
    if (Edit1.Text().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Digite a quantidade de parcelas !"), ui::mtError, ui::mbOK);
        if (Edit1.CanFocus())
            Edit1.SetFocus();
        // Leaves by exception, so code that would follow the exit event does not go on with an
        // empty count. B_OKClick makes the same check but simply returns.
        throw ui::Abort();
    }
    Label4.SetVisible(true);
    if (contrato)
        Label8.SetCaption(text::Decimal::fromDouble(v_ValorContrato).format(QString::fromLatin1(kFormato)));
}

void TF_GerarParcelasContasPagar::AdrockRadioGroup1Click(ui::Component*)
{
    const int regra = AdrockRadioGroup1.ItemIndex();
    // Choosing the fixed date reloads the title's original due date over whatever was typed. The
    // day projection shows the same field but keeps its current date.
    if (regra == 0)
        cxDateEdit1.SetDate(m_detalhe.valorTitulo("DATA_VENCIMENTO_ORIGINAL").toDateTime().date());
    for (ui::Control* c : std::initializer_list<ui::Control*> { &Label2, &cxDateEdit1 })
        c->SetVisible(regra == 0 || regra == 2);
    Label9.SetVisible(regra == 1);
    edtDiaFixo.SetVisible(regra == 1);
    Label3.SetVisible(regra == 2);
    Edit2.SetVisible(regra == 2);
}

void TF_GerarParcelasContasPagar::cxRadioGroup1Click(ui::Component*)
{
    // Each click with the forecast selected reloads company, name and issue date from the title,
    // replacing edits made in the panel. Going back to the first item only hides the panel.
    const bool previsao = cxRadioGroup1.ItemIndex() == 1;
    Panel2.SetVisible(previsao);
    if (!previsao)
        return;
    EditEmpresaLocal.SetText(m_detalhe.valorTitulo("CODIGO_EMPRESA_LOCAL").toString());
    Label10.SetCaption(m_detalhe.valorTitulo("RAZAO_SOCIAL_LOCAL").toString());
    cxDateEdit2.SetDate(m_detalhe.valorTitulo("DATA_EMISSAO").toDateTime().date());
}

void TF_GerarParcelasContasPagar::B_LocalClick(ui::Component*)
{
    const QVariant escolha = F_PesquisaGlobal2->Open(
        QStringLiteral(
            "SELECT /*PRG#6123*/ E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\"\n"
            "  FROM NORVA_FIS.EMPRESA E\n"
            " WHERE E.CODIGO_EMPRESA IN (SELECT COLUMN_VALUE FROM "
            "TABLE(NORVA.PKG_NORVA.GET_EMPRESAS_PERMITIDAS))"),
        1, 2, 1, pgWordSearch);
    // A null choice leaves the company and its name as they were.
    if (escolha.isNull())
        return;
    EditEmpresaLocal.SetText(escolha.toString());
    // Setting the text from code does not count as leaving the field, so the exit handler is
    // called here to refresh the company name.
    EditEmpresaLocalExit(&EditEmpresaLocal);
}

void TF_GerarParcelasContasPagar::EditEmpresaLocalExit(ui::Component*)
{
    if (EditEmpresaLocal.Text().trimmed().isEmpty())
        return;
    Label10.SetCaption(BuscaValorCampo(QStringLiteral("NORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
        QStringLiteral("CODIGO_EMPRESA"), QString(), EditEmpresaLocal.Text().trimmed().toDouble())
                           .toString());
}

void TF_GerarParcelasContasPagar::B_OKClick(ui::Component*)
{
    if (ui::MessageDlg(QStringLiteral("Confirma a criação das parcelas?"), ui::mtInformation, ui::mbYesNo)
        != ui::mrYes)
        return;
    db::Query& titulo = m_detalhe.lista().Q_TituloPagar;
    // The request built below identifies the title by its key and does not carry its edited
    // fields, so pending changes are saved first. This applies only while the detail form is
    // active, the title has no DATA_BAIXA and its query is in edition.
    if (m_detalhe.AtivaOuDesativa && titulo.FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull()
        && detailgrid::EmEdicao(titulo))
        m_detalhe.gravaTitulo();
    if (Edit1.Text().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Digite a quantidade de parcelas !"), ui::mtError, ui::mbOK);
        if (Edit1.CanFocus())
            Edit1.SetFocus();
        return;
    }
    m_detalhe.Verifica_Rateio();

    titulos::PedidoParcelas pedido;
    pedido.sequencialOrigem = titulo.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat();
    // Text that is not a whole number converts to 0 here, and the interval in Edit2 behaves the
    // same way.
    pedido.quantidade = Edit1.Text().trimmed().toInt();
    pedido.regra = static_cast<titulos::RegraVencimento>(AdrockRadioGroup1.ItemIndex());
    pedido.inicio = cxDateEdit1.Date();
    pedido.dias = Edit2.Text().trimmed().toInt();
    bool ok = false;
    const int dia = edtDiaFixo.Text().trimmed().toInt(&ok);
    // The day is passed on only within 1 to 31. A blank field or 45 leaves diaFixo unset instead
    // of sending a made-up day.
    if (ok && dia >= 1 && dia <= 31)
        pedido.diaFixo = dia;
    pedido.previsao = cxRadioGroup1.ItemIndex() == 1;
    // The panel keeps its values while hidden, so they are read only for a forecast. A blank
    // company or an invalid date stays unset in the request.
    if (pedido.previsao) {
        if (!EditEmpresaLocal.Text().trimmed().isEmpty())
            pedido.empresaLocalPrevisao = EditEmpresaLocal.Text().trimmed().toDouble();
        if (cxDateEdit2.Date().isValid())
            pedido.emissaoPrevisao = cxDateEdit2.Date();
    }
    if (contrato)
        pedido.valorContrato = text::Decimal::fromDouble(v_ValorContrato);
    std::vector<titulos::ParcelaGerada> parcelas;
    try {
        parcelas = titulos::geraParcelas(QString::fromLatin1(kDataBase), pedido);
    } catch (const titulos::ParcelasRecusadas& recusa) {
        v_new_sequencial = 0;
        // The icon depends on how the refusal text begins, so rewording that prefix where the
        // message is produced turns the warning into an error.
        const bool duplicado = recusa.mensagem().startsWith(QStringLiteral("Operação não permitida"));
        ui::MessageDlg(recusa.mensagem(), duplicado ? ui::mtWarning : ui::mtError, ui::mbOK);
        return;
    } catch (...) {
        // Any other failure also clears the key, so callers do not take an old one for a new
        // instalment, and then travels on unchanged.
        v_new_sequencial = 0;
        throw;
    }
    // back() needs a non-empty list. With three instalments, the key, number and value kept are
    // those of the third.
    if (!parcelas.empty()) {
        v_new_sequencial = parcelas.back().chave;
        v_numero_titulo = parcelas.back().numero;
        Label7.SetCaption(parcelas.back().valor.format(QString::fromLatin1(kFormato)));
    }
    ui::MessageDlg(QStringLiteral("Parcelas geradas com sucesso !"), ui::mtInformation, ui::mbOK);
    if (Edit1.CanFocus())
        Edit1.SetFocus();
}
