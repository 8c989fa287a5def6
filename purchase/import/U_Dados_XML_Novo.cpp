// The supplier-XML import dialog: its controls and ways in, the manager's settings and the
// folders it keeps. The import itself is in _Importacao.

#include "purchase/import/U_Dados_XML_Novo.h"

#include <QLoggingCategory>

#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/sys/Files.h"
#include "platform/sys/Installation.h"
#include "platform/sys/Registry.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Dialogs.h"

// The constructor does not set this pointer; the destructor clears it, and only when it still
// points at the form being destroyed.
TF_Dados_XML_Novo* F_Dados_XML_Novo = nullptr;

namespace {

Q_LOGGING_CATEGORY(logImportacao, "norva.importacao.xml")

const QString& chaveRegistro()
{
    // Two values are kept under this key, caminho and caminhoBackup.
    static const QString chave = QStringLiteral("Software\\Velmarto\\preferencias\\NotaEntradaImportacaoXML");
    return chave;
}

} // namespace

TF_Dados_XML_Novo::TF_Dados_XML_Novo(ui::Component* AOwner)
    : TF_Single_Form5(AOwner, QStringLiteral("TF_Dados_XML_Novo"))
{
    SetCaption(QStringLiteral("Dados XML"));
    SetPosition(ui::poScreenCenter);
    SetBorderStyle(ui::bsDialog);
    // The controls get their first state before ligaEventos connects the handlers, so nothing set
    // while building can reach a handler whose controls are not ready yet.
    montaTela();
    montaConsultas();
    ligaEventos();
    DoCreate();
    edt_ChaveAcesso.Clear();
    edtChaveAcesso.Clear();
    edtCaminhoBackup.Clear();
}

TF_Dados_XML_Novo::~TF_Dados_XML_Novo()
{
    FormDestroy(this);
    // Released in the destructor's body, while the dialog's own members still exist; they are
    // destroyed only after the body ends.
    m_mapeamento.reset();
    if (F_Dados_XML_Novo == this)
        F_Dados_XML_Novo = nullptr;
}

void TF_Dados_XML_Novo::montaTela()
{
    SetWidth(520);
    SetHeight(330);
    RGPTIPO.SetCaption(QStringLiteral("Documento"));
    RGPTIPO.SetItems({ QStringLiteral("NFe"), QStringLiteral("CTe") });
    RGPTIPO.SetColumns(2);
    RGPTIPO.SetBounds(8, 56, 160, 44);
    // The first state is that of an NFe: a key is typed, and the file and folder controls are
    // hidden or disabled. RGPTIPOClick returns to this same state when NFe is chosen again, so a
    // change here has to be made there too.
    RGPTIPO.SetItemIndex(0);
    RGTipoImportacao.SetCaption(QStringLiteral("Importação"));
    RGTipoImportacao.SetItems({ QStringLiteral("Arquivo"), QStringLiteral("Pasta") });
    RGTipoImportacao.SetColumns(2);
    RGTipoImportacao.SetBounds(176, 56, 180, 44);
    RGTipoImportacao.SetItemIndex(0);
    RGTipoImportacao.SetEnabled(false);
    lblComando.SetCaption(QStringLiteral("Chave de Acesso"));
    lblComando.SetFocusControl(&edt_ChaveAcesso);
    lblComando.SetBounds(8, 108, 300, 16);
    edt_ChaveAcesso.SetBounds(8, 126, 464, 22);
    // An NF-e or CT-e access key has 44 digits. The same edit also takes paths, and the limit is
    // then lifted by setting it to 0.
    edt_ChaveAcesso.SetMaxLength(44);
    for (ui::SpeedButton* b : { &b_arquivo, &btnImportacaoPasta, &btnCaminhoBackup }) {
        b->SetCaption(QStringLiteral("..."));
        b->SetWidth(28);
    }
    b_arquivo.SetHint(QStringLiteral("Escolher o arquivo XML (F3)"));
    b_arquivo.SetBounds(480, 126, 28, 22);
    b_arquivo.SetVisible(false);
    btnImportacaoPasta.SetHint(QStringLiteral("Escolher a pasta dos arquivos XML"));
    // It has the same bounds as b_arquivo. The two can overlap because the handlers show one of
    // them at most: b_arquivo for a single file, this one for a folder.
    btnImportacaoPasta.SetBounds(480, 126, 28, 22);
    btnImportacaoPasta.SetVisible(false);
    lblChaveAcesso.SetCaption(QStringLiteral("Chave de Acesso"));
    lblChaveAcesso.SetFocusControl(&edtChaveAcesso);
    lblChaveAcesso.SetBounds(8, 156, 300, 16);
    edtChaveAcesso.SetBounds(8, 174, 464, 22);
    edtChaveAcesso.SetMaxLength(44);
    lblCaminhoBackup.SetCaption(QStringLiteral("Mover para"));
    lblCaminhoBackup.SetFocusControl(&edtCaminhoBackup);
    lblCaminhoBackup.SetBounds(8, 204, 300, 16);
    edtCaminhoBackup.SetBounds(8, 222, 464, 22);
    btnCaminhoBackup.SetHint(QStringLiteral("Escolher a pasta para onde o arquivo é movido (F3)"));
    btnCaminhoBackup.SetBounds(480, 222, 28, 22);
    for (ui::Control* c : std::initializer_list<ui::Control*> {
             &lblChaveAcesso, &edtChaveAcesso, &lblCaminhoBackup, &edtCaminhoBackup, &btnCaminhoBackup })
        c->SetVisible(false);
    B_Importa.SetCaption(QStringLiteral("&Importa"));
    B_Importa.SetBounds(8, 256, 100, 28);
}

void TF_Dados_XML_Novo::montaConsultas()
{
    // The inner join means that a company without its EMPRESA row gives no row at all, even when
    // its PARAMETROS are filled in.
    Q_ParametrosEDoc.SQL().SetText(
        QStringLiteral("SELECT P.XML_USUARIO, P.XML_HOST, P.XML_PORTA, P.XML_GRUPO, P.XML_SENHA,\n"
                       "       P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR,\n"
                       "       NORVA.SO_NUMERO(E.CGC) CNPJ, P.IDENTIFICACAO_AMBIENTE_NFE, E.UF\n"
                       "  FROM NORVA_NFE.PARAMETROS P\n"
                       "  JOIN NORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                       " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_ConsultaNota.SQL().SetText(QStringLiteral("SELECT * FROM NORVA_MAT.NOTA_ENTRADA\n"
                                                " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                                "   AND CHAVE_ACESSO_NFE = :CHAVE_ACESSO_NFE"));
    Q_CNPJDestinatario.SQL().SetText(
        QStringLiteral("SELECT CGC FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
}

void TF_Dados_XML_Novo::ligaEventos()
{
    OnKeyDown = ui::bind(this, &TF_Dados_XML_Novo::FormKeyDown);
    // Closing only hides the dialog: the list form keeps it.
    OnClose = [](ui::Component*, ui::TCloseAction& Action) { Action = ui::caHide; };
    RGPTIPO.OnClick = ui::bind(this, &TF_Dados_XML_Novo::RGPTIPOClick);
    RGTipoImportacao.OnClick = ui::bind(this, &TF_Dados_XML_Novo::RGTipoImportacaoClick);
    b_arquivo.OnClick = ui::bind(this, &TF_Dados_XML_Novo::b_arquivoClick);
    btnImportacaoPasta.OnClick = ui::bind(this, &TF_Dados_XML_Novo::btnImportacaoPastaClick);
    btnCaminhoBackup.OnClick = ui::bind(this, &TF_Dados_XML_Novo::btnCaminhoBackupClick);
    edt_ChaveAcesso.OnExit = ui::bind(this, &TF_Dados_XML_Novo::edt_ChaveAcessoExit);
    edtCaminhoBackup.OnExit = ui::bind(this, &TF_Dados_XML_Novo::edtCaminhoBackupExit);
    for (ui::Edit* e : { &edt_ChaveAcesso, &edtChaveAcesso, &edtCaminhoBackup })
        e->OnKeyDown = ui::bind(this, &TF_Dados_XML_Novo::EditKeyDown);
    B_Importa.OnClick = ui::bind(this, &TF_Dados_XML_Novo::B_ImportaClick);
}

namespace {

// The manager settings in the order they are checked, each with its message.
struct Configuracao {
    const char* coluna;
    const char* falta;
};
// Only the first missing setting is reported. CNPJ, XML_HOST's neighbour in the request headers,
// and IDENTIFICACAO_AMBIENTE_NFE are not in this table, so ImportaXML takes them as they come,
// even empty.
constexpr Configuracao kConfiguracoes[] = {
    { "XML_HOST", "Atenção! Host não configurado!" },
    { "XML_PORTA", "Atenção! Porta não configurada!" },
    { "XML_GRUPO", "Atenção! Grupo não configurado!" },
    { "XML_USUARIO", "Atenção! Usuario não configurado!" },
    { "XML_SENHA", "Atenção! Senha não configurada!" },
    { "EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!" },
};

} // namespace

// Loads the company's settings, checks them, prepares the HTTP client and only then shows the
// dialog. A missing setting throws before the client is touched, so the dialog does not open.
void TF_Dados_XML_Novo::ImportaXML(ui::Component*, const QVariant& CodigoEmpresa)
{
    codEmpresa = CodigoEmpresa;
    db::Query& p = Q_ParametrosEDoc;
    p.Close();
    p.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(codEmpresa.toDouble());
    p.Open();
    // A query without rows reads as empty texts. A company with no settings row is therefore
    // stopped by the first check, with the message about the host.
    const auto texto = [&p](const char* coluna) {
        return p.IsEmpty() ? QString() : p.FieldByName(QString::fromLatin1(coluna))->AsString();
    };
    for (const Configuracao& c : kConfiguracoes)
        if (texto(c.coluna).isEmpty())
            throw core::ModuleError(QString::fromUtf8(c.falta));
    delimitador = texto("EDOC_DELIMITADOR");
    m_ambienteNFe = texto("IDENTIFICACAO_AMBIENTE_NFE");
    m_grupo = texto("XML_GRUPO");
    m_cnpjEmpresa = texto("CNPJ");
    ServerURL = importacao_xml::enderecoServidor(texto("XML_HOST"), texto("XML_PORTA"));

    // No cookie nor earlier line goes with the requests: only these three and the login.
    IdHTTP1.clearHeaders();
    // The dialog is hidden, not destroyed, between uses. Without this clearing, the login and
    // header lines set for one company could go out with the requests of the next.
    IdHTTP1.clearBasicAuthentication();
    IdHTTP1.setBaseUrl(ServerURL);
    IdHTTP1.setHeader("encode", "true");
    IdHTTP1.setHeader("cnpj", m_cnpjEmpresa.toUtf8());
    IdHTTP1.setHeader("grupo", m_grupo.toUtf8());
    IdHTTP1.setBasicAuthentication(texto("XML_USUARIO"), texto("XML_SENHA"));

    // With FNotaEntradaNovo set, the dialog opens on CTe and the clerk cannot change the kind;
    // otherwise it opens on NFe with the choice free.
    RGPTIPO.SetItemIndex(FNotaEntradaNovo ? 1 : 0);
    RGPTIPO.SetEnabled(!FNotaEntradaNovo);
    ShowModal();
}

void TF_Dados_XML_Novo::FormShow(ui::Component* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    // The mode lasts for one showing only. It is switched off before the caption and the key's
    // length limit are put back, because mostraModoDesenvolvedor works from this flag.
    vAtivaModoDesenvolvedor = false;
    mostraModoDesenvolvedor();
    if (edt_ChaveAcesso.CanFocus())
        edt_ChaveAcesso.SetFocus();
}

bool TF_Dados_XML_Novo::modoDesenvolvedorPermitido()
{
    // Only the value "1", with or without spaces around it, allows the mode; an absent setting or
    // a word such as "true" does not.
    return sys::installationSetting(
               "NORVA_XML_MODO_DESENVOLVEDOR", QStringLiteral("ImportacaoXMLModoDesenvolvedor"))
               .trimmed()
        == QLatin1String("1");
}

void TF_Dados_XML_Novo::FormKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState Shift)
{
    // The shift state is compared whole, so Ctrl+Shift+M with Alt also held does not count.
    if (Key != ui::Word('M') || Shift != (ui::ssCtrl | ui::ssShift))
        return;
    // The key is consumed before the permission is asked, so the combination does nothing further
    // where the mode is not allowed.
    Key = 0;
    if (!modoDesenvolvedorPermitido())
        return;
    vAtivaModoDesenvolvedor = !vAtivaModoDesenvolvedor;
    // Switching on and switching off both leave a warning, so the log shows between which moments
    // an NF-e may have come from a local file.
    qCWarning(logImportacao).noquote() << (vAtivaModoDesenvolvedor
            ? QStringLiteral("Importação XML: modo desenvolvedor ativado (a NF-e é lida de um arquivo local)")
            : QStringLiteral("Importação XML: modo desenvolvedor desativado"));
    mostraModoDesenvolvedor();
}

void TF_Dados_XML_Novo::mostraModoDesenvolvedor()
{
    // The caption changes for either kind, the length limit only for an NFe. With CTe the edit
    // holds a path, and a limit of 44 would be too short for many of them.
    SetCaption(vAtivaModoDesenvolvedor ? QStringLiteral("Dados XML - Modo Desenvolvedor Ativado")
                                       : QStringLiteral("Dados XML"));
    // The mode reads a file name where the key is typed.
    if (nfeEscolhida())
        edt_ChaveAcesso.SetMaxLength(vAtivaModoDesenvolvedor ? 0 : 44);
}

void TF_Dados_XML_Novo::RGPTIPOClick(ui::Component*)
{
    edtChaveAcesso.Clear();
    if (nfeEscolhida()) {
        lblComando.SetCaption(QStringLiteral("Chave de Acesso"));
        b_arquivo.SetVisible(false);
        RGTipoImportacao.SetEnabled(false);
        for (ui::Control* c : std::initializer_list<ui::Control*> { &btnImportacaoPasta, &lblChaveAcesso,
                 &edtChaveAcesso, &lblCaminhoBackup, &edtCaminhoBackup, &btnCaminhoBackup })
            c->SetVisible(false);
        edt_ChaveAcesso.SetMaxLength(44);
        edt_ChaveAcesso.Clear();
        return;
    }
    lblComando.SetCaption(QStringLiteral("Arquivo XML"));
    RGTipoImportacao.SetEnabled(true);
    // The rest of the CTe state depends on file or folder, so that handler sets it. It returns at
    // once for an NFe, which is why the branch above hides the controls itself.
    RGTipoImportacaoClick(&RGTipoImportacao);
}

void TF_Dados_XML_Novo::RGTipoImportacaoClick(ui::Component*)
{
    edtChaveAcesso.Clear();
    if (nfeEscolhida())
        return;
    const bool pasta = pastaEscolhida();
    lblComando.SetCaption(pasta ? QStringLiteral("Caminho") : QStringLiteral("Arquivo XML"));
    b_arquivo.SetVisible(!pasta);
    for (ui::Control* c : std::initializer_list<ui::Control*> { &btnImportacaoPasta, &lblChaveAcesso,
             &edtChaveAcesso, &lblCaminhoBackup, &edtCaminhoBackup, &btnCaminhoBackup })
        c->SetVisible(pasta);
    // A file or folder path is no key: the main edit takes any length then.
    edt_ChaveAcesso.SetMaxLength(0);
    // A folder import starts from the paths remembered in the registry; a single file starts from
    // an empty edit.
    if (pasta) {
        edt_ChaveAcesso.SetText(carregarRegistro(QStringLiteral("caminho")));
        edtCaminhoBackup.SetText(carregarRegistro(QStringLiteral("caminhoBackup")));
    } else {
        edt_ChaveAcesso.Clear();
    }
}

void TF_Dados_XML_Novo::b_arquivoClick(ui::Component*)
{
    ui::FileDialogOptions opcoes;
    opcoes.filter = QStringLiteral("xml|*.xml");
    const QStringList escolhidos = ui::OpenFileDialog(opcoes);
    // Cancelling gives an empty list. The mode is tested as well, so that a file name is not put
    // into the edit while it stands for a folder.
    if (escolhidos.isEmpty() || pastaEscolhida())
        return;
    edt_ChaveAcesso.SetText(importacao_xml::comExtensaoXML(escolhidos.front()));
}

void TF_Dados_XML_Novo::btnImportacaoPastaClick(ui::Component*)
{
    const QString pasta
        = ui::SelectDirectory(QStringLiteral("Pasta dos arquivos XML"), edt_ChaveAcesso.Text());
    // Cancelling leaves both the edit and the remembered folder as they were.
    if (pasta.isEmpty())
        return;
    edt_ChaveAcesso.SetText(pasta);
    salvarRegistro(pasta, QStringLiteral("caminho"));
}

void TF_Dados_XML_Novo::btnCaminhoBackupClick(ui::Component*)
{
    const QString pasta = ui::SelectDirectory(QStringLiteral("Mover para"), edtCaminhoBackup.Text());
    if (pasta.isEmpty())
        return;
    edtCaminhoBackup.SetText(pasta);
    salvarRegistro(pasta, QStringLiteral("caminhoBackup"));
}

void TF_Dados_XML_Novo::edt_ChaveAcessoExit(ui::Component*)
{
    const QString texto = edt_ChaveAcesso.Text();
    // The text of an NFe is not a path and is not remembered. An emptied edit does not erase the
    // path stored before.
    if (nfeEscolhida() || texto.isEmpty())
        return;
    if (!pastaEscolhida())
        edt_ChaveAcesso.SetText(importacao_xml::comExtensaoXML(texto));
    // Read from the edit again, not from texto, so that what is stored is the name as completed
    // just above.
    salvarRegistro(edt_ChaveAcesso.Text(), QStringLiteral("caminho"));
}

void TF_Dados_XML_Novo::edtCaminhoBackupExit(ui::Component*)
{
    if (!nfeEscolhida() && !edtCaminhoBackup.Text().isEmpty())
        salvarRegistro(edtCaminhoBackup.Text(), QStringLiteral("caminhoBackup"));
}

void TF_Dados_XML_Novo::EditKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift)
{
    if (Key != ui::VK_F3 || Shift != 0)
        return;
    // The backup edit has its own button and the other edits share b_arquivo. F3 works only while
    // that button is visible: in the path edit of a folder import b_arquivo is hidden, so the key
    // passes on unconsumed.
    ui::SpeedButton& botao = Sender == &edtCaminhoBackup ? btnCaminhoBackup : b_arquivo;
    if (botao.Visible()) {
        Key = 0;
        botao.Click();
    }
}

void TF_Dados_XML_Novo::salvarRegistro(const QString& dir, const QString& campo)
{
    // Mind the order: this method takes the text first and the value's name second, while
    // writeString takes the name first. Both are strings, so a swap would compile.
    sys::RegistryKey(chaveRegistro()).writeString(campo, dir);
}

QString TF_Dados_XML_Novo::carregarRegistro(const QString& campo)
{
    // A path that cannot be read counts as none, and the clerk simply finds the edit empty.
    // Writing has no such cover: an error in salvarRegistro reaches the caller.
    try {
        return sys::RegistryKey(chaveRegistro()).readString(campo);
    } catch (const std::exception&) {
        return {};
    }
}

void TF_Dados_XML_Novo::moverXML()
{
    // Only a CTe folder import moves files, and only once a file has been found. In the other
    // cases the call does nothing, so it can be made without testing the mode first.
    if (nfeEscolhida() || !pastaEscolhida() || ArquivoEncontrado.isEmpty())
        return;
    const QString origem = CaminhoChaveAcesso + QLatin1Char('/') + ArquivoEncontrado;
    // A file that is no longer in the folder is not an error; there is nothing left to move.
    if (!sys::fileExists(origem))
        return;
    // The file's own bytes go to the backup folder, and the source goes only once they are there.
    sys::writeFileBytes(
        CaminhoChaveAcessoBackup + QLatin1Char('/') + ArquivoEncontrado, sys::readFileBytes(origem));
    // At this point the copy is already in the backup folder, so a failed removal leaves the file
    // in both places. The message says so, since the next run over the folder would find it there
    // again.
    if (!sys::removeFile(origem))
        throw core::ModuleError(QStringLiteral("O arquivo ") + origem
            + QStringLiteral(" foi copiado para a pasta de backup, mas não pôde ser removido."));
}
