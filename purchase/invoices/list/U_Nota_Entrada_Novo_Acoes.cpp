/*
 * Carries out what the buttons and menu items do to the current row of the invoice list, the
 * supplier queue and the multi-CT-e grid. The constructor only creates the controls and fills the
 * replaceable function members; liga() then lays the controls out and binds the clicks, so no
 * button acts before it has run. The handlers read the row through valor(), which answers null
 * when there is nothing to read. The form's utiliza_nfe and tipo_ambiente steer both cancelling
 * and printing, and cancelling also looks at tipo_emissor, so these must be loaded before a click.
 */
#include "purchase/invoices/list/U_Nota_Entrada_Novo_Acoes.h"

#include <memory>
#include <stdexcept>

#include "edoc/support/GerenciadorEdoc.h"
#include "frame/U_NORVA_Controles.h"
#include "framework/U_Login_Confirmacao.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/report/Output.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "printing/purchase/U_NFe.h"
#include "printing/purchase/U_Nota_Entrada_Impressao.h"
#include "printing/purchase/U_Rel_Nota_Entrada_Unica.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_HistoricoManifesto.h"
#include "purchase/invoices/list/U_Nota_Entrada_ExportarXml.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/list/U_Relatorio_Recibo_Nota.h"
#include "purchase/invoices/rules/ExportacoesImpressao.h"
#include "purchase/invoices/rules/NotaEntradaEditavel.h"

using nota_entrada::informa;

namespace {

// The print layout cannot be reached: no export name configured or none of that name.
class ErroCarregandoDll : public std::runtime_error {
public:
    // The text is not shown to the user: imprimeLayoutCliente catches this type and puts up its
    // own message.
    ErroCarregandoDll()
        : std::runtime_error("erro tratado")
    {
    }
};

// Null when the dataset is closed or has no such field, so a caller must test the pointer.
const db::Field* campo(const db::Dataset& dados, const char* nome)
{
    return dados.Active() ? dados.FindField(QString::fromLatin1(nome)) : nullptr;
}

QVariant valor(const db::Dataset& dados, const char* nome)
{
    const db::Field* f = campo(dados, nome);
    return f && !dados.IsEmpty() ? f->Value() : QVariant();
}

// Active() is tested first, so that a closed dataset counts as empty and IsEmpty() is asked only
// of an open one.
bool vazia(const db::Dataset& dados)
{
    return !dados.Active() || dados.IsEmpty();
}

void configura(ui::SpeedButton& botao, const char* titulo, const char* dica, int tag)
{
    // Captions and hints carry accents, as in "Relatório", and are decoded as UTF-8; read as
    // Latin-1 each accented letter would come out as two characters.
    botao.SetCaption(QString::fromUtf8(titulo));
    botao.SetHint(QString::fromUtf8(dica));
    botao.SetShowHint(true);
    // Wide enough for the longest caption beside its glyph.
    botao.SetWidth(72);
    // The tag is the button's place in the tool bar, not free data, so two visible buttons must
    // not share one.
    botao.SetTag(tag);
}

void configura(ui::MenuItem& item, const char* titulo, const char* atalho, ui::SpeedButton& botao)
{
    item.SetCaption(QString::fromUtf8(titulo));
    if (atalho)
        item.SetShortCut(QString::fromLatin1(atalho));
    // The item has no action of its own: it clicks the button, and only while that is enabled, so
    // disabling the button also switches off the menu item and its shortcut. The button is
    // captured by reference and must outlive the item's use; here both are members of the same
    // object.
    item.OnClick = [&botao](ui::Component*) {
        if (botao.Enabled())
            botao.Click();
    };
}

} // namespace

// The controls are created in the order the header declares them, so pnlExportaExcel has to stay
// declared before btnExportaExcel, which is given it as parent.
AcoesNotaEntrada::AcoesNotaEntrada(TF_Nota_Entrada_Novo& form)
    : m_form(form)
    , ToolButton8(&form, QStringLiteral("ToolButton8"), &form.ToolBar1)
    , b_cancela_nota(&form, QStringLiteral("b_cancela_nota"), &form.ToolBar1)
    , b_recibo(&form, QStringLiteral("b_recibo"), &form.ToolBar1)
    , b_imprime_nota(&form, QStringLiteral("b_imprime_nota"), &form.ToolBar1)
    , BtnImprime1(&form, QStringLiteral("BtnImprime1"), &form.ToolBar1)
    , N4(&form, QStringLiteral("N4"), &form.PopupMenu1)
    , CancelaNota1(&form, QStringLiteral("CancelaNota1"), &form.PopupMenu1)
    , ReciboMateriais1(&form, QStringLiteral("ReciboMateriais1"), &form.PopupMenu1)
    , ImprimeNota1(&form, QStringLiteral("ImprimeNota1"), &form.PopupMenu1)
    , RelatorioNota1(&form, QStringLiteral("RelatorioNota1"), &form.PopupMenu1)
    , pnlExportaExcel(&form, QStringLiteral("pnlExportaExcel"), &form.ImportacaoXML.tsImportacaoXML)
    , btnExportaExcel(&form, QStringLiteral("btnExportaExcel"), &pnlExportaExcel)
    , btnPosicinarInconcistencia(
          &form, QStringLiteral("btnPosicinarInconcistencia"), &form.MultiCte.pnlMultiCte)
{
    // Set once, not before each print: imprimeLayoutCliente hands this same printer object to the
    // layout routine.
    ImpressoraMatricial.TamanhoQteLinhas = 66;
    ImpressoraMatricial.TamanhoQteColunas = 80;
    ImpressoraMatricial.TamanhoQteLPP = dotmatrix::TLpp::Seis;
    ImpressoraMatricial.FonteTamanhoPadrao = dotmatrix::TTamanhoFonte::S10cpp;
    ImpressoraMatricial.UsaGerenciadorImpr = true;
    ImpressoraMatricial.OpcoesPreview.Preview = false;
    CriaGerenciador
        = [](int transportadora, double empresa) { return CriaGerenciadorEdoc(transportadora, empresa); };
    // The dialog lives only for this call; any way of closing it other than OK gives false and
    // stops the print.
    MostraOpcoesImpressao = [this] {
        TF_Nota_Entrada_Impressao opcoes(m_form);
        return opcoes.ShowModal() == ui::mrOk;
    };
    // The window is shown without blocking, so gerarNFe starts at once, and it is destroyed when
    // this function returns. gerarNFe receives a local copy of the keys, which leaves the caller's
    // list as it was.
    GeraArquivoNFe = [this](const std::vector<int>& notas, int quantidade, int funcaoEmissor, double nfini,
                         const QString& tpnf) {
        TF_NFe nfe(&m_form);
        nfe.Show();
        std::vector<int> chaves = notas;
        nfe.gerarNFe(chaves, quantidade, funcaoEmissor, nfini, tpnf);
    };
    MostraRelatorioNota = [this] {
        TF_Rel_Nota_Entrada_Unica relatorio(&m_form, m_form.Q_Nota_Entrada);
        relatorio.ShowModal();
    };
}

// After the e-doc button: a divider, then cancel, receipt, print and report. The tool bar is laid
// out by tags from 0 to its number of buttons, so they take the places of the two hidden ones.
void AcoesNotaEntrada::montaBotoes()
{
    // A tag of -1 lies below the range the layout walks, which starts at 0, so both buttons drop
    // out of it.
    m_form.ToolButton5.SetTag(-1);
    m_form.B_Print.SetTag(-1);
    ToolButton8.SetStyle(ui::tbsDivider);
    // Tags 12 to 16 run without a gap from this divider to the report button; a button put between
    // them means renumbering those after it.
    ToolButton8.SetTag(12);
    configura(b_cancela_nota, "&Cancela", "Cancela a nota de entrada", 13);
    configura(b_recibo, "&Recibo", "Imprime o recibo de materiais da nota", 14);
    configura(b_imprime_nota, "Im&prime", "Imprime a nota de entrada", 15);
    configura(BtnImprime1, "Rela&tório", "Relatório da nota de entrada", 16);
    N4.SetCaption(QStringLiteral("-"));
    configura(CancelaNota1, "Cancela Nota", "Ctrl+Shift+C", b_cancela_nota);
    configura(ReciboMateriais1, "Recibo de Materiais", "Ctrl+R", b_recibo);
    configura(ImprimeNota1, "Imprime Nota", "Ctrl+P", b_imprime_nota);
    configura(RelatorioNota1, "Relatório da Nota", "Ctrl+T", BtnImprime1);

    btnExportaExcel.SetCaption(QStringLiteral("Excel"));
    btnExportaExcel.SetHint(QStringLiteral("Exportar para Excel"));
    btnExportaExcel.SetShowHint(true);
    pnlExportaExcel.SetAlign(ui::alBottom);
    pnlExportaExcel.SetHeight(30);
    // Top 3 plus height 24 ends at 27, inside the panel's height of 30.
    btnExportaExcel.SetBounds(4, 3, 90, 24);
    btnPosicinarInconcistencia.SetCaption(QStringLiteral("Posicionar na Inconsistência"));
    btnPosicinarInconcistencia.SetBounds(330, 10, 180, 25);
}

// Besides its own buttons this binds controls of the search panel and of the queue page. The
// assignments are unconditional, so a replacement for AbreHistoricoManifesto has to be set after
// this call or it is overwritten.
void AcoesNotaEntrada::liga()
{
    montaBotoes();
    m_form.BtneDoc.OnClick = ui::bind(this, &AcoesNotaEntrada::BtneDocClick);
    btnExportaExcel.OnClick = ui::bind(this, &AcoesNotaEntrada::btnExportaExcelClick);
    btnPosicinarInconcistencia.OnClick = ui::bind(this, &AcoesNotaEntrada::btnPosicinarInconcistenciaClick);
    b_cancela_nota.OnClick = ui::bind(this, &AcoesNotaEntrada::b_cancela_notaClick);
    b_recibo.OnClick = ui::bind(this, &AcoesNotaEntrada::b_reciboClick);
    b_imprime_nota.OnClick = ui::bind(this, &AcoesNotaEntrada::b_imprime_notaClick);
    BtnImprime1.OnClick = ui::bind(this, &AcoesNotaEntrada::BtnImprime1Click);
    m_form.AbreHistoricoManifesto = [this](const TF_Nota_Entrada_Novo::PedidoHistoricoManifesto& pedido) {
        MostraHistoricoManifesto(&m_form, pedido.chave, pedido.especie, pedido.empresa, pedido.sincroniza);
    };
    m_form.Fila.btnExportarXML.OnClick = [this](ui::Component*) { AbreExportacaoXml(m_form); };
}

void AcoesNotaEntrada::BtneDocClick(ui::Component*)
{
    db::Query& notas = m_form.Q_Nota_Entrada;
    // The null test covers a list without a current row as well as an invoice without an NF-e;
    // both end in the same message, and the list is not read again.
    const QVariant id = valor(notas, "ID_NOTA_FISCAL");
    if (id.isNull()) {
        informa(
            QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"));
        return;
    }
    // The list is read again however the manager ends, and returns to its first row.
    struct Reabre {
        db::Query& notas;
        ~Reabre()
        {
            // A destructor must not let an exception out: it would end the program, so a failed
            // reopening goes to the application's error handler instead.
            try {
                notas.Close();
                notas.Open();
            } catch (...) {
                ui::application().handleException(std::current_exception());
            }
        }
    } reabre { notas };
    // The company is read while the list is still on the invoice's row; the reopening comes only
    // when the function is left.
    IImplementsEdoc* gerenciador = CriaGerenciador(0, valor(notas, "CODIGO_EMPRESA").toDouble());
    gerenciador->fncSetIdentificador(kIdentificadorNotaEntrada.toString());
    gerenciador->gerenciarNFe(id.toInt());
}

void AcoesNotaEntrada::btnExportaExcelClick(ui::Component*)
{
    if (!vazia(m_form.Q_ImportaXML))
        ExportaGridExcel(&m_form.ImportacaoXML.grd_ImportacaoXml);
}

void AcoesNotaEntrada::btnPosicinarInconcistenciaClick(ui::Component* Sender)
{
    db::Query& multi = m_form.Q_MultiCTE;
    if (vazia(multi))
        return;
    // Keeps the user's search and puts it back on every way out, exceptions included, because the
    // steps below overwrite the three search controls. The initialisers of the later members read
    // through f, so f must stay the first member.
    struct Restaura {
        TF_Nota_Entrada_Novo& f;
        int campo = f.ComboCampo.ItemIndex();
        int operador = f.ComboOperador.ItemIndex();
        QString texto = f.Word_Search.Text();
        ~Restaura()
        {
            f.ComboCampo.SetItemIndex(campo);
            f.ComboOperador.SetItemIndex(operador);
            f.Word_Search.SetText(texto);
        }
    } restaura { m_form };
    // Both values are taken before any page changes, so the choice below does not depend on the
    // multi-CT-e dataset keeping its row.
    const QVariant sequencial = valor(multi, "SEQUENCIAL_NOTA_ENTRADA");
    const QString situacao = valor(multi, "SITUACAO_NOTA_ENTRADA").toString();
    m_form.ComboCampo.SetItemIndex(nota_entrada::cpChaveAcesso);
    // The operator is found by its text, so the order of the operator list can change without
    // touching this line.
    m_form.ComboOperador.SetItemIndex(int(nota_entrada::operadores().indexOf(QStringLiteral("="))));
    m_form.Word_Search.SetText(valor(multi, "CTE_CHAVE_ACESSO").toString());
    // Without an invoice number the CT-e is looked for in the supplier queue, by its access key;
    // with one, the invoice page is shown instead.
    if (sequencial.isNull()) {
        m_form.pgPrincipal.SetActivePage(&m_form.tsImportacaoXML);
        m_form.pgPrincipalChange(Sender);
        m_form.btnLocalizaClick(Sender);
        return;
    }
    m_form.pgPrincipal.SetActivePage(&m_form.tsNotasEntrada);
    m_form.pgPrincipalChange(Sender);
    // Only situations A and D go on to editing, and only if the list has a row; with any other the
    // user is left on the invoice page.
    if ((situacao == QLatin1String("A") || situacao == QLatin1String("D")) && !vazia(m_form.Q_Nota_Entrada))
        m_form.B_Altera.Click();
}

void AcoesNotaEntrada::b_cancela_notaClick(ui::Component*)
{
    db::Query& notas = m_form.Q_Nota_Entrada;
    const double sequencial = valor(notas, "SEQUENCIAL_NOTA_ENTRADA").toDouble();
    auto nfe = NovaQuery({ "SELECT /*PRG #1753*/ NVL(EMITENTE, 1) EMITENTE", "  FROM NORVA_NFE.NOTA_FISCAL",
                             " WHERE SEQUENCIAL_NOTA = :SEQUENCIAL_NOTA" },
        { { "SEQUENCIAL_NOTA", sequencial } });
    nfe->Open();
    // A missing NF-e row and a null EMITENTE both count as 1, so the refusal below needs a row
    // that holds 0 explicitly.
    const double emitente = nfe->IsEmpty() ? 1 : nfe->FieldByName(QStringLiteral("EMITENTE"))->AsFloat();
    // All four conditions must hold to send the user to the issuer. With utiliza_nfe 1,
    // tipo_ambiente 2, tipo_emissor 1 and emitente 0, for instance, the cancelling goes on here.
    if (m_form.utiliza_nfe == 1 && m_form.tipo_ambiente == 1 && m_form.tipo_emissor == 1 && emitente == 0) {
        informa(QStringLiteral("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Norva."));
        return;
    }
    if (vazia(notas))
        return;
    // An empty text means the invoice may be cancelled. Otherwise the reason is shown and Abort is
    // thrown, which, unlike the plain returns above, also ends whatever code triggered the click.
    const QString motivo = notaeditavel::motivoBloqueio(sequencial, notaeditavel::Operacao::Cancelar);
    if (!motivo.isEmpty()) {
        ui::MessageDlg(motivo, ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    // A question, shown with the question's icon.
    if (ui::MessageDlg(
            QStringLiteral("Confirma o cancelamento da Nota de Entrada? "), ui::mtConfirmation, ui::mbYesNo)
        != ui::mrYes)
        return;
    // The commit is part of the block: a failed cancel changes nothing.
    auto bloco = NovaQuery(
        { "BEGIN", "  NORVA_MAT.PKG_NOTA_ENTRADA.CANCELA_NOTA_SUPRIMENTOS(:SEQUENCIAL_NOTA_ENTRADA);",
            "  COMMIT;", "END;" },
        { { "SEQUENCIAL_NOTA_ENTRADA", sequencial } });
    bloco->ExecSQL();
    // The block changed the invoice in the database, not in the dataset, so the list is read again
    // to show it.
    ReabreDataSet(notas);
}

void AcoesNotaEntrada::b_reciboClick(ui::Component*)
{
    auto login = std::make_unique<TF_Login_Confirmacao>(&m_form);
    // The user name cannot be edited, so the confirmation is for the user already filled in. The
    // login object is kept until its current_user has been passed to the receipt.
    login->Usuario.SetEnabled(false);
    login->ShowModal();
    if (!login->conectou)
        return;
    ui::PrintSetup impressora;
    if (!ui::PrintDialog(impressora))
        return;
    TF_Relatorio_Recibo_Nota relatorio;
    PreparaReciboNota(
        relatorio, valor(m_form.Q_Nota_Entrada, "SEQUENCIAL_NOTA_ENTRADA").toDouble(), login->current_user);
    report::PrintJob trabalho;
    // The printer and the number of copies come from the print dialog; cancelling that dialog has
    // already ended the function.
    trabalho.printerName = impressora.printerName;
    trabalho.copies = impressora.copies;
    trabalho.title = QStringLiteral("Recibo Materiais");
    report::print(relatorio.Prepara(), trabalho);
}

void AcoesNotaEntrada::b_imprime_notaClick(ui::Component*)
{
    // The options are asked before anything is read or written, so giving up here leaves no file
    // and no print.
    if (!MostraOpcoesImpressao())
        return;
    db::Query& notas = m_form.Q_Nota_Entrada;
    const double sequencial = valor(notas, "SEQUENCIAL_NOTA_ENTRADA").toDouble();
    if (m_form.utiliza_nfe == 1) {
        const QVariant categoria = valor(notas, "SEQUENCIAL_CATEGORIA_ENTRADA");
        auto imprime = NovaQuery({ "SELECT /*PRG #1753*/ NVL(IMPRIME_NOTA, 0) IMPRIME_NOTA",
                                     "  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                                     " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA" },
            { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria.toDouble() } });
        imprime->Open();
        // The file is written only when the invoice's category has IMPRIME_NOTA equal to 1; a
        // category that is not found, or a null flag read as 0, leads to the warning. The key is
        // narrowed to int because GeraArquivoNFe takes a list of int.
        if (!imprime->IsEmpty() && imprime->FieldByName(QStringLiteral("IMPRIME_NOTA"))->AsFloat() == 1)
            GeraArquivoNFe({ int(sequencial) }, 1, 1, -1, QStringLiteral("ES"));
        else
            ui::MessageDlg(QStringLiteral("Não foi possível gerar o arquivo NF-e!\rA opção Imprime notas do "
                                          "cadastro de Categoria de nota de entrada, codigo ")
                    + categoria.toString() + QStringLiteral(", deve ser marcada."),
                ui::mtWarning, ui::mbOK);
    }
    // This test is separate from the NF-e branch, so both can run. With utiliza_nfe 1 and
    // tipo_ambiente 2 the file step is followed by the customer layout; with 1 and 1 only the file
    // step runs; with 0 only the layout does.
    if (m_form.utiliza_nfe == 0 || (m_form.utiliza_nfe == 1 && m_form.tipo_ambiente == 2))
        imprimeLayoutCliente(sequencial);
}

// The layout is the module's own print export named by the system parameter; any error of the
// layout itself passes on to the error form.
void AcoesNotaEntrada::imprimeLayoutCliente(double sequencial)
{
    try {
        const QString nome = BuscaConfiguracao(QStringLiteral("imprime_nota_entrada")).toString().trimmed();
        // An empty parameter skips the lookup, so a missing name and an unknown name meet in the
        // same null test.
        const RotinaImpressaoNota rotina = nome.isEmpty() ? nullptr : RotinaExportadaImpressao(nome);
        if (!rotina)
            throw ErroCarregandoDll();
        // The routine runs inside the try, yet its own errors are not caught here: the handler
        // takes only ErroCarregandoDll, a type private to this source.
        rotina(m_form.widget(), &ImpressoraMatricial, sequencial);
    } catch (const ErroCarregandoDll&) {
        ui::MessageDlg(
            QStringLiteral("Não foi possível executar a impressão da nota!"), ui::mtError, ui::mbOK);
    }
}

void AcoesNotaEntrada::BtnImprime1Click(ui::Component*)
{
    // Detalhe() may build the detail form at this point. When it gives null only the assignment is
    // skipped, and the report is still shown.
    if (TF_Nota_Entrada_Detalhe_Novo* detalhe = m_form.Detalhe())
        detalhe->MainTable = &m_form.Q_Nota_Entrada;
    MostraRelatorioNota();
}
