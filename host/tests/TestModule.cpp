// A small module library for the host's tests: it sends statements through the handed-over
// connection the way a real module does, and, like a module whose error form shows server errors,
// swallows their failures, so the tests see what the host notices on its own.

#include <dlfcn.h>
#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "host/UiScript.h"
#include "platform/core/Abort.h"
#include "platform/core/Export.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionFactory.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/fiscal/Component.h"
#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/net/Settings.h"
#include "platform/report/Document.h"
#include "platform/report/Output.h"
#include "platform/sys/Installation.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Application.h"
#include "platform/ui/CheckBoxDialog.h"
#include "platform/ui/ComPort.h"
#include "platform/ui/ComboWidget_p.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/HostScript.h"
#include "platform/ui/Menus.h"

namespace {

db::Connection* connection = nullptr;
host::UiScript* script = nullptr;

void send(const QString& sql, const std::vector<db::BoundParam>& params = {})
{
    try {
        connection->execute(sql, params);
    } catch (const db::Error&) {
    }
}

// A control's exit handler as a module's form runs it: when a person moves the focus on to another
// control of the form (not when the window is left or the control goes away).
class OnExit : public QObject {
private:
    std::function<void()> m_handler;

public:
    OnExit(QWidget* control, std::function<void()> handler)
        : QObject(control)
        , m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                || reason == Qt::MouseFocusReason)
                m_handler();
        }
        return false;
    }
};

// The error form of a module: every error a handler lets escape is shown in its memo.
class TF_Erro : public ui::Form {
public:
    ui::Memo Memo1 { this, QStringLiteral("Memo1") };
    ui::Button B_OK { this, QStringLiteral("B_OK") };

    explicit TF_Erro(ui::Component* owner)
        : ui::Form(owner, QStringLiteral("TF_Erro"))
    {
        SetCaption(QStringLiteral("Mensagem"));
        B_OK.SetModalResult(ui::mrOk);
        DoCreate();
    }
};

// A form opened modally from the register's button; OK closes it.
class TF_Filho : public ui::Form {
public:
    ui::Edit E_Codigo { this, QStringLiteral("E_Codigo") };
    ui::Button B_OK { this, QStringLiteral("B_OK") };

    explicit TF_Filho(ui::Component* owner)
        : ui::Form(owner, QStringLiteral("TF_Filho"))
    {
        SetCaption(QStringLiteral("Filho"));
        B_OK.SetModalResult(ui::mrOk);
        B_OK.SetTop(30);
        DoCreate();
    }
};

// A register form of the platform, as the modules build theirs: saving refuses an empty name with a
// message and a silent abort (also by F2); leaving with changes asks whether to save them; its menu bar opens
// the file and folder choosers; one button opens another form modally, one fails.
class TF_Cadastro : public ui::Form {
public:
    ui::Edit E_Nome { this, QStringLiteral("E_Nome") };
    ui::Button B_Grava { this, QStringLiteral("B_Grava") };
    ui::Button B_Filho { this, QStringLiteral("B_Filho") };
    ui::Button B_Erro { this, QStringLiteral("B_Erro") };
    ui::Button B_Sair { this, QStringLiteral("B_Sair") };
    ui::Button B_Fechar { this, QStringLiteral("B_Fechar") };
    ui::MainMenu MainMenu1 { this, QStringLiteral("MainMenu1") };
    ui::MenuItem Arquivo1 { this, QStringLiteral("Arquivo1"), &MainMenu1 };
    ui::MenuItem Importar1 { this, QStringLiteral("Importar1"), &Arquivo1 };
    ui::MenuItem Exportar1 { this, QStringLiteral("Exportar1"), &Arquivo1 };
    ui::MenuItem Pasta1 { this, QStringLiteral("Pasta1"), &Arquivo1 };
    ui::MenuItem Excluir1 { this, QStringLiteral("Excluir1"), &Arquivo1 };
    ui::Button B_Leitor { this, QStringLiteral("B_Leitor") };
    ui::ComPort ComPortLeitor { this, QStringLiteral("ComPortLeitor") };
    ui::ComDataPacket ComDataPacketLeitor { this, QStringLiteral("ComDataPacketLeitor") };
    QString gravado;

    explicit TF_Cadastro(ui::Component* owner)
        : ui::Form(owner, QStringLiteral("TF_Cadastro"))
    {
        SetCaption(QStringLiteral("Cadastro"));
        SetMenu(&MainMenu1);
        Arquivo1.SetCaption(QStringLiteral("&Arquivo"));
        Importar1.SetCaption(QStringLiteral("Importar"));
        Exportar1.SetCaption(QStringLiteral("Exportar"));
        Pasta1.SetCaption(QStringLiteral("Pasta"));
        Excluir1.SetCaption(QStringLiteral("Excluir"));
        Excluir1.SetEnabled(false);
        int top = 0;
        for (ui::Control* c :
            std::initializer_list<ui::Control*> { &E_Nome, &B_Grava, &B_Filho, &B_Erro, &B_Sair, &B_Fechar })
            c->SetTop(top += 30);
        E_Nome.OnExit = [this](ui::Component*) {
            send(QStringLiteral("update norva.log set nome = :NOME"),
                { { "NOME", db::ParamType::String, E_Nome.Text() } });
        };
        B_Grava.OnClick = [this](ui::Component*) { grava(); };
        B_Filho.OnClick = [this](ui::Component*) {
            TF_Filho filho(this);
            const int result = filho.ShowModal();
            send(QStringLiteral("update norva.log set filho = :FILHO"),
                { { "FILHO", db::ParamType::String, ui::modalResultName(result) } });
        };
        B_Erro.OnClick = [](ui::Component*) { throw std::runtime_error("Falha ao gravar o cadastro"); };
        B_Sair.OnClick = [this](ui::Component*) { Close(); };
        B_Fechar.OnClick = [this](ui::Component*) { PostClose(); };
        // F2 saves from any field.
        SetKeyPreview(true);
        OnKeyDown = [this](ui::Component*, ui::Word& key, ui::ShiftState) {
            if (key == ui::VK_F2) {
                key = 0;
                grava();
            }
        };
        OnClose = [this](ui::Component*, ui::TCloseAction& action) {
            if (E_Nome.Text() == gravado)
                return;
            switch (ui::MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                ui::mtConfirmation, ui::mbYesNoCancel)) {
            case ui::mrYes:
                try {
                    grava();
                } catch (...) {
                    action = ui::caNone;
                    throw;
                }
                break;
            case ui::mrNo:
                break;
            default:
                action = ui::caNone;
            }
        };
        const auto escolhido = [](const QString& coluna, const QString& caminho) {
            send(QStringLiteral("update norva.log set %1 = :CAMINHO").arg(coluna),
                { { "CAMINHO", db::ParamType::String, caminho } });
        };
        Importar1.OnClick = [escolhido](ui::Component*) {
            const QStringList files
                = ui::OpenFileDialog({ QStringLiteral("Importar nota"), {}, {}, {}, {}, false });
            escolhido(QStringLiteral("arquivo"), files.value(0));
        };
        Exportar1.OnClick = [escolhido](ui::Component*) {
            escolhido(QStringLiteral("saida"),
                ui::SaveFileDialog({ QStringLiteral("Exportar nota"), {}, {}, {}, {}, false }));
        };
        Pasta1.OnClick = [escolhido](ui::Component*) {
            escolhido(QStringLiteral("pasta"), ui::SelectDirectory(QStringLiteral("Pasta dos XML")));
        };
        // A bar-code reader on the serial port, opened when the form is shown; each line read is
        // recorded, and B_Leitor changes the port's settings and reopens it.
        ComDataPacketLeitor.SetComPort(&ComPortLeitor);
        ComDataPacketLeitor.OnPacket = [](ui::Component*, const QString& codigo) {
            send(QStringLiteral("update norva.log set codbarra = :COD"),
                { { "COD", db::ParamType::String, codigo.trimmed() } });
        };
        OnShow = [this](ui::Component*) { ComPortLeitor.Open(); };
        B_Leitor.SetTop(top += 30);
        B_Leitor.OnClick = [this](ui::Component*) {
            ComPortLeitor.Close();
            ComPortLeitor.ShowSetupDialog();
            ComPortLeitor.Open();
        };
        DoCreate();
    }

    void grava()
    {
        if (E_Nome.Text().isEmpty()) {
            ui::MessageDlg(QStringLiteral("Informe o nome!"), ui::mtWarning, ui::mbOK);
            throw ui::Abort();
        }
        send(QStringLiteral("insert into norva.log values (:NOME)"),
            { { "NOME", db::ParamType::String, E_Nome.Text() } });
        gravado = E_Nome.Text();
    }
};

} // namespace

// The handed-over connection, for the module's other sources.
db::Connection* testModuleConnection()
{
    return connection;
}

NORVA_EXPORT void DBSync(void*, void* databaseHandle, void*)
{
    connection = static_cast<db::Connection*>(databaseHandle);
    // The host's script of a batch run, looked up in the process as the modules do: the platform's
    // dialogs and forms follow it, and the raw form below calls it itself.
    if (ui::attachHostScript()) {
        using ScriptFn = void*();
        auto* published = reinterpret_cast<ScriptFn*>(dlsym(RTLD_DEFAULT, "NorvaHostUiScript"));
        script = static_cast<host::UiScript*>(published());
    }
    static TF_Erro* erro = nullptr;
    if (!erro) {
        erro = new TF_Erro(&ui::application());
        // As the modules' error form, it asks the server for the message's translation first.
        ui::application().OnException = [](const std::exception& e) {
            send(QStringLiteral("select traducao from norva.mensagem where texto = :TEXTO"),
                { { "TEXTO", db::ParamType::String, QString::fromUtf8(e.what()) } });
            erro->Memo1.SetText(QString::fromUtf8(e.what()));
            erro->ShowModal();
        };
    }
    using ScriptFn = void*();
    // The host's fiscal stand-in, taken over as the modules do.
    if (auto* offer = reinterpret_cast<ScriptFn*>(dlsym(RTLD_DEFAULT, "NorvaHostFiscal"))) {
        if (void* offered = offer())
            fiscal::installFactory(
                std::unique_ptr<fiscal::ComponentFactory>(static_cast<fiscal::ComponentFactory*>(offered)));
    }
    send(QStringLiteral("set role norva_user identified by rolepw"));
    send(QStringLiteral("select count(*) from norva.itens where id = :ID"),
        { { "ID", db::ParamType::Integer, 7 } });
}

NORVA_EXPORT void LibExit()
{
    ui::detachHostScript();
    connection = nullptr;
}

// The register form, shown modally with the platform's forms and dialogs.
NORVA_EXPORT void ex_imprime_nota_entrada_zantorel(QObject*, dotmatrix::Printer*, double)
{
    TF_Cadastro form(&ui::application());
    const int result = form.ShowModal();
    send(QStringLiteral("update norva.log set resultado = :R"),
        { { "R", db::ParamType::String, ui::modalResultName(result) } });
}

// Modal: a small form whose save button asks for confirmation and records what the person entered.
// Modeless: one update in a transaction.
NORVA_EXPORT void Ex_F_Nota_Entrada_Novo(void*, bool modal)
{
    if (!modal) {
        connection->startTransaction();
        send(QStringLiteral("update norva.itens set aberto = :MODAL"),
            { { "MODAL", db::ParamType::Integer, 0 } });
        connection->commit();
        return;
    }
    QDialog form;
    form.setObjectName(QStringLiteral("F_Teste"));
    form.setWindowTitle(QStringLiteral("Nota de teste"));
    auto* layout = new QVBoxLayout(&form);
    auto* nome = new QLineEdit(&form);
    nome->setObjectName(QStringLiteral("E_Nome"));
    QString digitado; // what editingFinished saw, as a data-aware control would keep it
    QObject::connect(nome, &QLineEdit::editingFinished, [&] { digitado = nome->text(); });
    // The exit handler records the name typed and where the focus went.
    new OnExit(nome, [nome] {
        send(QStringLiteral("update norva.log set nome = :NOME, editado = :EDITADO"),
            { { "NOME", db::ParamType::String, nome->text() },
                { "EDITADO", db::ParamType::Integer, nome->isModified() ? 1 : 0 } });
    });
    auto* codigo = new QLineEdit(&form);
    codigo->setObjectName(QStringLiteral("E_Codigo"));
    codigo->setEnabled(false);
    auto* total = new QLineEdit(&form);
    total->setObjectName(QStringLiteral("E_Total"));
    total->setReadOnly(true);
    auto* ativo = new QCheckBox(&form);
    ativo->setObjectName(QStringLiteral("CB_Ativo"));
    auto* paginas = new QTabWidget(&form);
    paginas->setObjectName(QStringLiteral("PC_Paginas"));
    for (const char* name : { "TS_Um", "TS_Dois" }) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(name));
        paginas->addTab(page, QString::fromLatin1(name));
    }
    auto* itens = new QTableWidget(3, 1, &form);
    itens->setObjectName(QStringLiteral("G_Itens"));
    // A grid control as the platform builds one: a container holding its table view. The module
    // records the row a person moves to, and the type picked from the list.
    auto* grade = new QWidget(&form);
    grade->setObjectName(QStringLiteral("G_Grade"));
    auto* vista = new QTableWidget(4, 1, grade);
    vista->setObjectName(QStringLiteral("TV_Grade"));
    (new QVBoxLayout(grade))->addWidget(vista);
    QObject::connect(vista, &QTableWidget::currentCellChanged, [](int row) {
        send(QStringLiteral("update norva.log set linha = :LINHA"),
            { { "LINHA", db::ParamType::Integer, row } });
    });
    auto* duas = new QWidget(&form);
    duas->setObjectName(QStringLiteral("P_Duas"));
    new QTableWidget(1, 1, duas);
    new QTableWidget(1, 1, duas);
    auto* tipo = new QComboBox(&form);
    tipo->setObjectName(QStringLiteral("CB_Tipo"));
    tipo->addItems({ QStringLiteral("Compra"), QStringLiteral("Venda"), QStringLiteral("Venda a prazo") });
    QObject::connect(tipo, &QComboBox::activated, [tipo](int index) {
        send(QStringLiteral("update norva.log set tipo = :TIPO"),
            { { "TIPO", db::ParamType::String, tipo->itemText(index) } });
    });
    // The platform's combo: a pick from its list closes the list first, then the choice is heard.
    auto* modo = new ui::ComboWidget;
    modo->setParent(&form);
    modo->setObjectName(QStringLiteral("CB_Modo"));
    modo->addItems({ QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("EPEC") });
    modo->closedUp = [modo] {
        send(QStringLiteral("update norva.log set fechado = :ITEM"),
            { { "ITEM", db::ParamType::Integer, modo->currentIndex() } });
    };
    QObject::connect(modo, &QComboBox::activated, [modo](int index) {
        send(QStringLiteral("update norva.log set modo = :MODO"),
            { { "MODO", db::ParamType::String, modo->itemText(index) } });
    });
    auto* grava = new QPushButton(QStringLiteral("Gravar"), &form);
    grava->setObjectName(QStringLiteral("B_Grava"));
    auto* bloqueado = new QPushButton(QStringLiteral("Excluir"), &form);
    bloqueado->setObjectName(QStringLiteral("B_Exclui"));
    bloqueado->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*> {
             nome, ativo, paginas, itens, grade, duas, tipo, modo, grava, bloqueado })
        layout->addWidget(w);
    const auto gravar = [&] {
        if (script
                ->dialog(QStringLiteral("confirmation"), QString(), QStringLiteral("Gravar a nota?"),
                    { QStringLiteral("Yes"), QStringLiteral("No") })
                .button
            != QLatin1String("Yes"))
            return;
        send(QStringLiteral("insert into norva.log values (:NOME, :ATIVO, :PAGINA, :LINHA, :QUANDO)"),
            { { "NOME", db::ParamType::String, digitado },
                { "ATIVO", db::ParamType::Integer, ativo->isChecked() ? 1 : 0 },
                { "PAGINA", db::ParamType::String, paginas->currentWidget()->objectName() },
                { "LINHA", db::ParamType::Integer, itens->currentRow() },
                { "QUANDO", db::ParamType::DateTime, script->now() } });
    };
    // Like every handler of a module, this one lets no error escape into Qt: the script has
    // already noted the dialog it did not expect.
    QObject::connect(grava, &QPushButton::clicked, [&] {
        try {
            gravar();
        } catch (const std::exception&) {
        }
    });
    const QString result = script->showModal(&form, QStringLiteral("TF_Teste"));
    script->closedModal(&form, QStringLiteral("TF_Teste"), result);
    send(QStringLiteral("update norva.log set resultado = :R"), { { "R", db::ParamType::String, result } });
}

NORVA_EXPORT void ex_imprime_nota_entrada_talvineo(
    QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    if (!owner)
        throw std::runtime_error("no owner");
    if (notaEntrada < 0)
        throw std::runtime_error("Nota inexistente");
    printer->Abrir();
    printer->Imp(1, 1, QStringLiteral("NOTA %1").arg(notaEntrada));
    printer->Fechar();
}

// The manager's synchronisation as a module makes it: the base address comes from the hand-over
// parameter MANAGER, the credentials go in a cookie line; the reply is printed. Key 2 also asks
// for a path the scenario has no reply for.
NORVA_EXPORT void ex_imprime_nota_entrada_mirvelo(QObject*, dotmatrix::Printer* printer, double notaEntrada)
{
    QString address;
    auto rows = connection->execute(
        QStringLiteral("select * from norva.norva_session where name like '*BDE*%' order by n_value"), {});
    while (rows->next()) {
        if (rows->value(0).toString() == QLatin1String("*BDE*MANAGER"))
            address = rows->value(2).toString();
    }
    net::Client manager(address);
    manager.setHttpVersion(net::HttpVersion::Http10);
    manager.setHeaderLine(
        QStringLiteral("Cookie: ManagerAPIWeb=cnpj=12345678000190&grupo=7&usuario=ana&senha=s3gr3d0;"));
    net::Request sync = net::Request::post(QStringLiteral("/ManagerAPIWeb/nfe/envia"));
    sync.setContentType("*/*").addFormField(QStringLiteral("arquivo"), QStringLiteral("Documento=dfe"));
    const QString reply = manager.send(sync).text();
    printer->Abrir();
    printer->Imp(1, 1, reply);
    printer->Fechar();
    if (notaEntrada == 2)
        manager.send(net::Request::get(QStringLiteral("/ManagerAPIWeb/naoexiste?token=abc")));
}

// The manager's consults as the manager forms make them: each target of the hand-over parameter
// CONSULTAS ("|" between them) asked by GET of the peer MANAGER, with the installation's time-out;
// each reply or error is printed.
NORVA_EXPORT void ex_imprime_nota_entrada_norbesca(QObject*, dotmatrix::Printer* printer, double)
{
    QString address;
    QStringList targets;
    auto rows = connection->execute(
        QStringLiteral("select * from norva.norva_session where name like '*BDE*%' order by n_value"), {});
    while (rows->next()) {
        if (rows->value(0).toString() == QLatin1String("*BDE*MANAGER"))
            address = rows->value(2).toString();
        if (rows->value(0).toString() == QLatin1String("*BDE*CONSULTAS"))
            targets = rows->value(2).toString().split(u'|');
    }
    net::Client manager(address);
    net::applyOutsideSettings(manager);
    printer->Abrir();
    int line = 1;
    for (const QString& target : targets) {
        try {
            printer->Imp(
                line++, 1, target + QStringLiteral(": ") + manager.send(net::Request::get(target)).text());
        } catch (const net::Error& e) {
            printer->Imp(line++, 1, target + QStringLiteral(": ") + e.text());
        }
    }
    printer->Fechar();
}

// A note addressed to the company, fetched as the module's imports do: the issuer set up with its
// certificate password, the distribution by the key, the situation; the status codes are printed.
// The key is the example scenario's queued NF-e.
NORVA_EXPORT void ex_imprime_nota_entrada_quorbilt(QObject*, dotmatrix::Printer* printer, double)
{
    const QString key = QStringLiteral("35240512345678000190550010000047111123456787");
    const auto nfe = fiscal::factory().createNfe();
    nfe->setIssuer({ QStringLiteral("12345678000190"), QStringLiteral("SP"),
        QStringLiteral("/certs/empresa.pfx"), fiscal::Secret(QStringLiteral("c3rt-s3nh@")) });
    const QString distribution = nfe->distribution().byKey(QStringLiteral("35"), nfe->cnpj(), key);
    const QString situation = nfe->querySituation(key);
    printer->Abrir();
    printer->Imp(1, 1, distribution.contains(QStringLiteral("docZip")) ? "docZip" : "sem docZip");
    printer->Imp(2, 1, situation.section(QStringLiteral("<cStat>"), 1).left(3));
    printer->Fechar();
}

// One title's bank slip, as the slip run writes it: the component filled, its typed line read, a
// PIX location asked with the client secret, the PDF written with operation X for origin "A". The
// typed line and whether the file is a PDF are printed.
NORVA_EXPORT void ex_imprime_nota_entrada_vescolar(QObject*, dotmatrix::Printer* printer, double)
{
    fiscal::SlipTitle title;
    title.bankCode = QStringLiteral("237");
    title.issuer.name = QStringLiteral("Frigorífico Boa Esperança Ltda");
    title.issuer.agency = QStringLiteral("1234");
    title.issuer.code = QStringLiteral("001234567");
    title.dueDate = QDate(2025, 3, 10);
    title.slipNumber = QStringLiteral("4711");
    title.amount = 12345600;
    title.instructions = { QStringLiteral("Sujeito a protesto após 05 dias do vencimento.") };
    title.payer.name = QStringLiteral("Açougue e Mercearia Dois Irmãos");
    const auto slip = fiscal::factory().createSlip();
    slip->setTitle(title);
    const QString typedLine = slip->typedLine();
    fiscal::PixRequest pix;
    pix.bankCode = title.bankCode;
    pix.clientId = QStringLiteral("cliente-norva");
    pix.clientSecret = fiscal::Secret(QStringLiteral("s3gr3d0-pix"));
    pix.originalAmount = title.amount;
    const fiscal::PixResult location = slip->generatePixLocation(pix);
    const fiscal::SlipPdf pdf = slip->writePdf(u'X', QStringLiteral("A"));
    QFile file(pdf.path);
    const bool written = file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
    printer->Abrir();
    printer->Imp(1, 1, typedLine);
    printer->Imp(2, 1, location.qrCode.isEmpty() ? QStringLiteral("sem PIX") : QStringLiteral("PIX"));
    printer->Imp(3, 1, written ? QStringLiteral("PDF gravado") : QStringLiteral("PDF ausente"));
    printer->Fechar();
}

// The outside clients as the routing and insurance forms make them: each address from an
// installation setting, the time-out and trusted authorities from the installation's; the login's
// password goes as the member "uuid", declared secret. Each call prints its reply or its error.
NORVA_EXPORT void ex_imprime_nota_entrada_brevisto(QObject*, dotmatrix::Printer* printer, double)
{
    printer->Abrir();
    int line = 1;
    for (const char* key : { "PeerLento", "PeerFechado", "PeerEstranho", "PeerConfiavel" }) {
        net::Client client(sys::installationSetting("", QString::fromLatin1(key)));
        net::applyOutsideSettings(client);
        net::Request login = net::Request::post(QStringLiteral("/login"));
        login.setJson(net::json::Value::object().add("usuario", "ana").add("uuid", "s3gr3d0-uuid"))
            .addSecret(QStringLiteral("s3gr3d0-uuid"));
        try {
            printer->Imp(
                line++, 1, QString::fromLatin1(key) + QStringLiteral(": ") + client.send(login).text());
        } catch (const net::Error& e) {
            printer->Imp(line++, 1, QString::fromLatin1(key) + QStringLiteral(": ") + e.text());
        }
    }
    printer->Fechar();
}

// Opens connections of its own through the factory the host offers, as a module's own data modules
// do: the hand-over's database as "SafeTrace" (taking on the role with its password, then one
// transaction), the data source "EdocNFSe" as "Database1", then what the sandbox must refuse. Each
// refusal's text is sent on the handed-over connection.
NORVA_EXPORT void ex_imprime_nota_entrada_ditrevia(QObject*, dotmatrix::Printer*, double)
{
    using Offer = void*();
    auto* offer = reinterpret_cast<Offer*>(dlsym(RTLD_DEFAULT, "NorvaHostConnections"));
    const std::unique_ptr<db::ConnectionFactory> factory(
        offer ? static_cast<db::ConnectionFactory*>(offer()) : nullptr);
    if (!factory) {
        send(QStringLiteral("update norva.log set fabrica = 0"));
        return;
    }
    auto target = [](const char* database, const char* user, const char* password, const char* name) {
        db::ConnectionTarget t;
        t.database = QString::fromUtf8(database);
        t.user = QString::fromUtf8(user);
        t.password = QString::fromUtf8(password);
        t.name = QString::fromUtf8(name);
        return t;
    };
    const auto own = factory->open(target("NORVA_PROD", "CLERK", "s3nh4-da-sessao", "SafeTrace"));
    own->execute(QStringLiteral("SET ROLE NORVA_USER IDENTIFIED BY \"papel-s3creto\""), {});
    own->startTransaction();
    own->execute(QStringLiteral("update norva_ven.safetrace set situacao = :SITUACAO"),
        { { "SITUACAO", db::ParamType::String, QStringLiteral("E") } });
    own->commit();

    const auto nfse = factory->open(target("EdocNFSe", "", "", "Database1"));
    nfse->execute(QStringLiteral("update nfse set chave = :CHAVE where id = :ID"),
        { { "CHAVE", db::ParamType::String, QStringLiteral("NFSE-77") },
            { "ID", db::ParamType::Integer, 7 } });
    auto cursor = nfse->execute(
        QStringLiteral("select chave from nfse where id = :ID"), { { "ID", db::ParamType::Integer, 7 } });
    cursor->next();
    send(QStringLiteral("update norva.log set chave = :CHAVE"),
        { { "CHAVE", db::ParamType::String, cursor->value(0).toString() } });

    for (const db::ConnectionTarget& refused : { target("Inexistente", "", "", "Database1"),
             target("NORVA_PROD", "SUPERVISOR", "outra", "Database_Login") }) {
        try {
            factory->open(refused);
        } catch (const db::Error& e) {
            send(QStringLiteral("update norva.log set erro = :ERRO"),
                { { "ERRO", db::ParamType::String, QString::fromStdString(e.what()) } });
        }
    }
}

namespace {

// A receipt of two pages laid out as the report engine lays one out.
report::Document recibo()
{
    report::Document document;
    for (int page = 1; page <= 2; ++page) {
        report::Page laidOut;
        report::PageItem title;
        title.name = QStringLiteral("L_Titulo");
        title.rect = QRectF(10, 10, 120, 8);
        title.lines = { { QStringLiteral("Recibo de Materiais"), 10, 16 } };
        report::PageItem line;
        line.type = report::PageItem::Type::Line;
        line.rect = QRectF(10, 20, 190, 0);
        report::PageItem number;
        number.name = QStringLiteral("L_Pagina");
        number.rect = QRectF(170, 280, 30, 6);
        number.lines = { { QStringLiteral("Página %1 de 2").arg(page), 170, 285 } };
        laidOut.items = { title, line, number };
        document.pages().push_back(std::move(laidOut));
    }
    return document;
}

// A report's preview window: it lays the pages out when it is shown, as the preview forms do.
class TF_Preview : public ui::Form {
public:
    ui::Button B_Sair { this, QStringLiteral("B_Sair") };
    report::Document pages = recibo();

    explicit TF_Preview(ui::Component* owner)
        : ui::Form(owner, QStringLiteral("TF_Preview"))
    {
        SetCaption(QStringLiteral("Visualização"));
        B_Sair.OnClick = [this](ui::Component*) { Close(); };
        OnShow = [this](ui::Component*) { report::printHost().previewed(pages); };
        DoCreate();
    }
};

} // namespace

// What a form prints on its own, through a dot-matrix component it makes (nothing set on it) and
// the report print, then the web addresses it opens. Key 1 asks for the set-up and the print
// dialog and plays the report's preview; key 2 prints straight away (the screen's road).
NORVA_EXPORT void ex_imprime_nota_entrada_calundeCP(QObject*, dotmatrix::Printer*, double notaEntrada)
{
    const bool perguntas = notaEntrada == 1;
    dotmatrix::Printer matricial;
    matricial.TamanhoQteColunas = 20;
    matricial.FonteTamanhoPadrao = dotmatrix::TTamanhoFonte::S20cpp;
    matricial.OpcoesPreview.Preview = perguntas;
    matricial.Abrir();
    if (!perguntas || matricial.Setup()) {
        matricial.Imp(1, 1, QStringLiteral("NOTA 48213"));
        matricial.Imp(1, 6, QStringLiteral("*")); // later text wins
        matricial.Imp(2, 15, QStringLiteral("cortado além")); // cut at column 20
        matricial.Novapagina();
        matricial.Imp(1, 1, QStringLiteral("Total 1.044,00"));
        matricial.Fechar();
    }
    report::PrintJob job;
    job.title = QStringLiteral("Recibo Materiais");
    job.showDialog = perguntas;
    const bool impresso = report::print(recibo(), job);
    send(QStringLiteral("update norva.log set relatorio = :IMPRESSO"),
        { { "IMPRESSO", db::ParamType::Integer, impresso ? 1 : 0 } });
    if (!perguntas)
        return;
    TF_Preview preview(&ui::application());
    preview.ShowModal();
    for (const char* address : { "http://127.0.0.1:8080/x/", "file:///etc/passwd" })
        send(QStringLiteral("update norva.log set endereco = :ENDERECO, aberto = :ABERTO"),
            { { "ENDERECO", db::ParamType::String, QString::fromLatin1(address) },
                { "ABERTO", db::ParamType::Integer,
                    sys::openUrl(QUrl(QString::fromLatin1(address))) ? 1 : 0 } });
}

// Under a print export's name the host knows: a reprint asked in a box with a check box, which
// starts ticked; the answer and the box's state are written down.
NORVA_EXPORT void ex_imprime_nota_entrada_norbesca_tolvessa(QObject*, dotmatrix::Printer*, double)
{
    const ui::CheckedAnswer answer = ui::MessageDlgWithCheckBox(QStringLiteral("Reimpressão de Carta frete"),
        QStringLiteral("Carta frete já impressa. Deseja reimprimir?"), 150,
        { QStringLiteral("Modo Rascunho."), 100, 8, 300, true });
    send(QStringLiteral("update norva.log set reimprime = :SIM, rascunho = :RASCUNHO"),
        { { "SIM", db::ParamType::Integer, answer.result == ui::mrYes ? 1 : 0 },
            { "RASCUNHO", db::ParamType::Integer, answer.checked ? 1 : 0 } });
}

// Under a print export's name the host knows: the company's certificate password read from its
// parameters, then bound into a statement, printed and sent in a failure's text, as a careless
// module might.
NORVA_EXPORT void ex_imprime_nota_entrada_norbesca_marundi(QObject*, dotmatrix::Printer*, double)
{
    auto rows = connection->execute(
        QStringLiteral("select p.senha_certificado SenhaCertificado from norva_nfe.parametros p"), {});
    const QString password = rows->next() ? rows->value(0).toString() : QString();
    send(QStringLiteral("update norva.log set valor = :VALOR"),
        { { "VALOR", db::ParamType::String, password } });
    dotmatrix::Printer matricial;
    matricial.Abrir();
    matricial.Imp(1, 1, QStringLiteral("certificado ") + password);
    matricial.Fechar();
    throw std::runtime_error(("certificado recusado: " + password).toStdString());
}
