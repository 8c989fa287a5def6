#include "framework/U_Login_Confirmacao.h"

#include <exception>

#include "frame/DataModule_Library.h"
#include "frame/U_NORVA.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"

namespace {

constexpr QLatin1StringView kUserName("USER NAME");
constexpr QLatin1StringView kPassword("PASSWORD");

} // namespace

TF_Login_Confirmacao::TF_Login_Confirmacao(ui::Component* AOwner)
    : TFilter(AOwner, QStringLiteral("TF_Login_Confirmacao"))
{
    SetCaption(QStringLiteral("Login"));
    SetBorderStyle(ui::bsDialog);
    Query1.SetName(QStringLiteral("Query1"));
    Query1.SetDatabaseName(QString::fromLatin1(kDataBase));
    Query1.SQL().Add(QStringLiteral("SELECT /*PRG #4760*/ * FROM DUAL"));

    Label1.SetCaption(QStringLiteral("Digite o nome do usuário e a senha"));
    Label2.SetCaption(QStringLiteral("Usuário"));
    Label2.SetFocusControl(&Usuario);
    Usuario.SetCharCase(ui::ecUpperCase);
    Label3.SetCaption(QStringLiteral("Senha"));
    Label3.SetFocusControl(&Senha);
    Senha.SetCharCase(ui::ecLowerCase);
    Senha.SetPasswordChar(u'*');
    // The menu stays off the controls: its shortcuts would take Enter and Esc from the edits.
    BitBtn1.SetCaption(QStringLiteral("Ok"));
    BitBtn1.SetShortCut(QStringLiteral("Enter"));
    BitBtn2.SetCaption(QStringLiteral("Cancel"));
    BitBtn2.SetShortCut(QStringLiteral("Esc"));

    OnActivate = [this](ui::Component* Sender) { FormActivate(Sender); };
    OnShow = [this](ui::Component* Sender) { FormShow(Sender); };
    OnClose = [this](ui::Component* Sender, ui::TCloseAction& Action) { FormClose(Sender, Action); };
    Usuario.OnExit = [this](ui::Component* Sender) { UsuarioExit(Sender); };
    Usuario.OnKeyDown = [this](ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift) {
        UsuarioKeyDown(Sender, Key, Shift);
    };
    Senha.OnKeyDown = [this](ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift) {
        SenhaKeyDown(Sender, Key, Shift);
    };
    BitBtn2.OnClick = [this](ui::Component* Sender) { BitBtn2Click(Sender); };
    DoCreate();
}

TF_Login_Confirmacao::~TF_Login_Confirmacao()
{
    esqueceSenha();
    Database_Login.Close();
}

void TF_Login_Confirmacao::FormActivate(ui::Component*)
{
    Usuario.SetText(RetornaUsuario());
}

void TF_Login_Confirmacao::FormShow(ui::Component*)
{
    Query1.Open();
}

void TF_Login_Confirmacao::UsuarioExit(ui::Component*)
{
    Usuario.SetText(Usuario.Text().toUpper());
}

void TF_Login_Confirmacao::UsuarioKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_ESCAPE) {
        Key = 0;
        B_Cancela.Click();
    }
}

void TF_Login_Confirmacao::SenhaKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_RETURN) {
        Key = 0;
        B_OK.Click();
    } else if (Key == ui::VK_ESCAPE) {
        Key = 0;
        B_Cancela.Click();
    }
}

void TF_Login_Confirmacao::FormKeyPress(ui::Component*, QChar&)
{
}

void TF_Login_Confirmacao::esqueceSenha()
{
    Database_Login.Params().SetValues(kPassword, QString());
}

void TF_Login_Confirmacao::B_OKClick(ui::Component*)
{
    const QString usuario = Usuario.Text().toUpper();
    try {
        Query1.Open();
        Database_Login.Close();
        const db::Database& principal = DataModule_Library->Database1;
        Database_Login.Params().Assign(principal.Params());
        Database_Login.Params().SetValues(
            QStringLiteral("SERVER NAME"), principal.Params().Values("SERVER NAME"));
        Database_Login.Params().SetValues(kUserName, usuario);
        Database_Login.Params().SetValues(kPassword, Senha.Text());
        Database_Login.connector = principal.connector;
        Database_Login.Open();
    } catch (const std::exception&) {
        // A wrong password, a locked account and an unreachable server all get the one message.
    }
    // The password leaves the parameters and the edit as soon as it was tried.
    esqueceSenha();
    Senha.Clear();

    if (Database_Login.Connected()) {
        current_user = usuario;
        conectou = true;
        if (Modal())
            SetModalResult(ui::mrOk);
        else
            Close();
        return;
    }
    conectou = false;
    ui::MessageDlg(QStringLiteral("Senha e usuário não combinam !"), ui::mtError, ui::mbOK);
    Senha.SetFocus();
}

void TF_Login_Confirmacao::B_CancelaClick(ui::Component* Sender)
{
    TFilter::B_CancelaClick(Sender);
    conectou = false;
    Close();
}

void TF_Login_Confirmacao::BitBtn2Click(ui::Component*)
{
    conectou = false;
    Close();
}

void TF_Login_Confirmacao::FormClose(ui::Component*, ui::TCloseAction&)
{
    esqueceSenha();
    Database_Login.Close();
}

bool TF_Login_Confirmacao::permiteClienteDevRomaneio()
{
    auto q = NovaQuery(
        {
            "SELECT PERMITE_CLIENTE_DEV_ROMANEIO",
            "  FROM NORVA_RH.FUNCIONARIO",
            " WHERE USERNAME = :USERNAME",
        },
        { { "USERNAME", Usuario.Text().toUpper() } });
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsInteger() == 1;
}
