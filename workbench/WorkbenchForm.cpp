#include "workbench/WorkbenchForm.h"

#include <dlfcn.h>
#include <exception>

#include <QRegularExpression>

#include "platform/core/ModuleError.h"
#include "platform/net/Error.h"
#include "platform/text/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

// The colour's name as the log's transcript line gives it.
QString nomeCor(ui::TColor cor)
{
    // A colour without a name here is written as its raw value in hexadecimal, padded to six
    // digits: 0x1234 gives "#001234".
    switch (cor) {
    case ui::clBlack:
        return QStringLiteral("black");
    case ui::clRed:
        return QStringLiteral("red");
    case ui::clGreen:
        return QStringLiteral("green");
    case ui::clBlue:
        return QStringLiteral("blue");
    case ui::clNavy:
        return QStringLiteral("navy");
    case ui::clMaroon:
        return QStringLiteral("maroon");
    default:
        return QStringLiteral("#%1").arg(cor, 6, 16, QLatin1Char('0'));
    }
}

// Writes a line to the stand-in host's transcript when the process is that host.
void anotaNoHost(const QString& linha)
{
    using Note = void(const char*);
    // The function is looked up by name at run time, so the library does not need the host in
    // order to load. In a process that does not export it, dlsym gives null and the line is
    // dropped.
    if (auto* note = reinterpret_cast<Note*>(dlsym(RTLD_DEFAULT, "NorvaHostNote")))
        note(linha.toUtf8().constData());
}

// The numbers of a list typed as "10, 11; 12".
std::vector<double> numeros(const QString& texto, const QString& campo)
{
    // Runs of commas, semicolons and blanks count as one separator, so an empty field gives an
    // empty list. The comma never marks decimals: "1.5" is one number, while "1,5" gives 1 and 5.
    std::vector<double> lista;
    for (const QString& parte :
        texto.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double n = parte.toDouble(&ok);
        if (!ok)
            throw core::ModuleError(QStringLiteral("%1: \"%2\" não é um número.").arg(campo, parte));
        lista.push_back(n);
    }
    return lista;
}

double numero(const QString& texto, const QString& campo)
{
    // An empty field gives 0, which leaves it to the routine to decide whether the value was
    // required. "1,5" splits in two and is refused.
    const std::vector<double> lista = numeros(texto, campo);
    if (lista.size() > 1)
        throw core::ModuleError(QStringLiteral("%1: informe um só número.").arg(campo));
    return lista.empty() ? 0 : lista.front();
}

// The documents given as ids are what the manager's tab has ticked.
std::vector<double> idsDosDocumentos(const QStringList& documentos)
{
    std::vector<double> ids;
    for (const QString& documento : documentos) {
        bool ehNumero = false;
        const double id = documento.toDouble(&ehNumero);
        // A 44-digit access key also parses as a number, so the length tells the two apart: "88"
        // is kept as an id and the key is left out. Up to 15 digits a double still holds a whole
        // number exactly.
        if (ehNumero && documento.size() < 16)
            ids.push_back(id);
    }
    return ids;
}

} // namespace

// The order matters: the combo boxes are filled and given their first selection before the manager
// is built, because criaGerenciador reads the variant from its box and mostraAbasDaRotina reads
// the routine from the other. DoCreate comes last, when the controls, handlers and manager are all
// in place.
WorkbenchForm::WorkbenchForm(ui::Component* AOwner)
    : ui::Form(AOwner, QStringLiteral("WorkbenchForm"))
{
    SetCaption(QStringLiteral("Bancada de rotinas do gerenciador de documentos eletrônicos"));
    SetPosition(ui::poScreenCenter);
    SetWidth(900);
    SetHeight(620);
    PnEntradas.SetAlign(ui::alTop);
    PnEntradas.SetHeight(250);
    RichProgresso.SetAlign(ui::alClient);

    // One row per label and input, laid out from top to bottom in this order. Rows are 28 apart
    // starting at 8, so the eighth begins at 204 and ends at 228, inside the panel's height of
    // 250. A further row would need a taller panel.
    const struct {
        ui::Label& rotulo;
        ui::Control& controle;
        const char* legenda;
    } campos[] = {
        { LbRotina, CB_Rotina, "Rotina" },
        { LbEmpresa, E_Empresa, "Empresa" },
        { LbRomaneio, E_Romaneio, "Romaneio" },
        { LbPedidos, E_Pedidos, "Pedidos" },
        { LbTitulos, E_Titulos, "Títulos" },
        { LbDocumentos, E_Documentos, "Documentos (chaves ou ids)" },
        { LbOperacao, E_Operacao, "Operação" },
        { LbGerenciador, CB_Gerenciador, "Gerenciador" },
    };
    int topo = 8;
    for (const auto& campo : campos) {
        campo.rotulo.SetCaption(QString::fromUtf8(campo.legenda));
        campo.rotulo.SetFocusControl(&campo.controle);
        campo.rotulo.SetBounds(8, topo + 3, 190, 20);
        campo.controle.SetBounds(200, topo, 420, 24);
        topo += 28;
    }
    // Items are added in the order of rotinas(), because the selected index is later used directly
    // to look the routine up.
    for (const workbench::Rotina& rotina : workbench::rotinas())
        CB_Rotina.AddItem(rotina.nome);
    CB_Rotina.SetStyle(ui::csDropDownList);
    CB_Rotina.SetItemIndex(0);
    CB_Gerenciador.SetItems({ QStringLiteral("Servidor (M)"), QStringLiteral("Em processo") });
    CB_Gerenciador.SetStyle(ui::csDropDownList);
    // Position 0 is the server manager and 1 the in-process one; criaGerenciador tests for 0, so
    // the order of the two captions carries meaning.
    CB_Gerenciador.SetItemIndex(1);
    E_Empresa.SetText(QStringLiteral("1"));

    CB_AbaRomaneio.SetCaption(QStringLiteral("Aba Romaneio visível"));
    CB_AbaNFe.SetCaption(QStringLiteral("Aba NF-e visível"));
    CB_AbaNFSe.SetCaption(QStringLiteral("Aba NFS-e visível"));
    CB_AbaRomaneio.SetBounds(640, 8, 240, 24);
    CB_AbaNFe.SetBounds(640, 36, 240, 24);
    CB_AbaNFSe.SetBounds(640, 64, 240, 24);
    B_Executar.SetCaption(QStringLiteral("Executar"));
    B_Executar.SetBounds(640, 176, 110, 30);
    B_Executar.SetDefault(true);
    B_Sair.SetCaption(QStringLiteral("&Sair"));
    B_Sair.SetBounds(760, 176, 110, 30);

    OnShow = ui::bind(this, &WorkbenchForm::FormShow);
    OnClose = [this](ui::Component* Sender, ui::TCloseAction& Action) { FormClose(Sender, Action); };
    CB_Rotina.OnChange = ui::bind(this, &WorkbenchForm::CB_RotinaChange);
    CB_Gerenciador.OnChange = ui::bind(this, &WorkbenchForm::CB_GerenciadorChange);
    B_Executar.OnClick = ui::bind(this, &WorkbenchForm::B_ExecutarClick);
    B_Sair.OnClick = [this](ui::Component*) { Close(); };
    // The first selections were made before the handlers were attached, so their work is done by
    // hand here.
    criaGerenciador();
    mostraAbasDaRotina();
    DoCreate();
}

WorkbenchForm::~WorkbenchForm() = default;

void WorkbenchForm::criaGerenciador()
{
    const auto variante = CB_Gerenciador.ItemIndex() == 0 ? TGerenciadorSubstituto::Variante::Servidor
                                                          : TGerenciadorSubstituto::Variante::Nativo;
    // The old manager is destroyed before the new one is built, so two never exist at once and the
    // one that F_eDoc() or F_eDoc_Nativo() hands out is the one held here. References taken from
    // gerenciador() earlier are no longer valid after this.
    m_gerenciador.reset();
    m_gerenciador = std::make_unique<TGerenciadorSubstituto>(variante, this);
    m_gerenciador->OnExibirLog = [this](const TGerenciadorSubstituto::LinhaLog& l) { mostraLinha(l); };
    // A manager replaced while the form is open must start out as showing, since FormShow will not
    // run again for it.
    m_gerenciador->SetShowing(Showing());
}

void WorkbenchForm::mostraAbasDaRotina()
{
    const int indice = CB_Rotina.ItemIndex();
    // With nothing selected the ticks stay as they are.
    if (indice < 0)
        return;
    const workbench::Rotina& rotina = workbench::rotinas().at(std::size_t(indice));
    // These are only the routine's starting values; the user may change them before executing.
    CB_AbaRomaneio.SetChecked(rotina.abaRomaneio);
    CB_AbaNFe.SetChecked(rotina.abaNFe);
    CB_AbaNFSe.SetChecked(rotina.abaNFSe);
}

void WorkbenchForm::mostraLinha(const TGerenciadorSubstituto::LinhaLog& linha)
{
    RichProgresso.Append(linha.texto, linha.cor, linha.negrito);
    anotaNoHost(QStringLiteral("LOG %1: %2").arg(nomeCor(linha.cor), linha.texto));
}

void WorkbenchForm::FormShow(ui::Component*)
{
    m_gerenciador->SetShowing(true);
}

void WorkbenchForm::FormClose(ui::Component*, ui::TCloseAction& Action)
{
    m_gerenciador->SetShowing(false);
    // Closing hides the form and does not free it: the modal opener still holds it in a
    // unique_ptr, and a modeless one stays with the application object.
    Action = ui::caHide;
}

void WorkbenchForm::CB_RotinaChange(ui::Component*)
{
    mostraAbasDaRotina();
}

void WorkbenchForm::CB_GerenciadorChange(ui::Component*)
{
    criaGerenciador();
}

// Fields are read in order and the first bad one throws, so a single message comes out even when
// several are wrong. Document entries stay as text, because they may be keys as well as ids.
workbench::Entradas WorkbenchForm::leEntradas() const
{
    workbench::Entradas e;
    e.empresa = numero(E_Empresa.Text(), QStringLiteral("Empresa"));
    e.romaneio = numero(E_Romaneio.Text(), QStringLiteral("Romaneio"));
    e.pedidos = numeros(E_Pedidos.Text(), QStringLiteral("Pedidos"));
    e.titulos = numeros(E_Titulos.Text(), QStringLiteral("Títulos"));
    e.documentos
        = E_Documentos.Text().split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
    e.operacao = E_Operacao.Text().trimmed();
    return e;
}

// Runs the road chosen against the stand-in manager; a failure of the road is one red line of the
// manager's log, as the manager forms report their workers' failures.
void WorkbenchForm::B_ExecutarClick(ui::Component*)
{
    const int indice = CB_Rotina.ItemIndex();
    if (indice < 0) {
        ui::MessageDlg(QStringLiteral("Escolha uma rotina."), ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    const workbench::Rotina& rotina = workbench::rotinas().at(std::size_t(indice));
    // The ticks are read at each run, so what the user set counts over the routine's defaults.
    m_gerenciador->SetAbasVisiveis(CB_AbaRomaneio.Checked(), CB_AbaNFe.Checked(), CB_AbaNFSe.Checked());
    TGerenciadorSubstituto& gerenciador = *m_gerenciador;
    try {
        // Read inside the try, so that a typing error ends as a log line just like a failure of
        // the routine.
        const workbench::Entradas entradas = leEntradas();
        gerenciador.SetDocumentosSelecionados(idsDosDocumentos(entradas.documentos));
        // Lives only inside the try block, so it is already destroyed when a handler below logs
        // the failure.
        const ui::HourGlass ampulheta;
        rotina.executa(entradas, gerenciador);
    } catch (const ui::Abort&) {
        // An abort is a silent stop, not a failure: it is caught first and passed on, so that no
        // later handler turns it into a red line.
        throw;
    } catch (const net::Error& e) {
        gerenciador.exibirLog(rotina.nome + QStringLiteral(": ") + e.text(), ui::clRed);
    } catch (const core::ModuleError& e) {
        gerenciador.exibirLog(rotina.nome + QStringLiteral(": ") + e.text(), ui::clRed);
    } catch (const std::exception& e) {
        gerenciador.exibirLog(rotina.nome + QStringLiteral(": ") + QString::fromUtf8(e.what()), ui::clRed);
    }
}

void AbreWorkbench(bool modal)
{
    // The modeless form must outlive this call, so it is left to its owner, the application
    // object. The modal one is finished when ShowModal returns and is freed here.
    if (!modal) {
        (new WorkbenchForm(&ui::application()))->Show();
        return;
    }
    const std::unique_ptr<WorkbenchForm> form = std::make_unique<WorkbenchForm>(&ui::application());
    form->ShowModal();
}
