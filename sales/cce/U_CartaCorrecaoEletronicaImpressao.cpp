/*
 * Prints an invoice's correction letter by one of three routes, chosen from the tick box and the
 * company's messenger. A ticked box sends the job to the manager server; otherwise messenger "M"
 * downloads the server's PDF, and other messengers have the NF-e component build the PDF from the
 * stored XML. The datasets and the connection belong to the letters' form, held by reference, so
 * that form must outlive this dialog. vEmpresa must be set before the dialog is shown, because
 * FormShow reads the messenger that the print button later relies on.
 */
#include "sales/cce/U_CartaCorrecaoEletronicaImpressao.h"

#include "edoc/server/ConexaoManager.h"
#include "edoc/support/ComponentesEdoc.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "edoc/support/ParametrosEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/sys/Files.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "sales/cce/U_CartaCorrecaoEletronica.h"

TF_CartaCorrecaoEletronicaImpressao::TF_CartaCorrecaoEletronicaImpressao(
    ui::Component* AOwner, TF_CartaCorrecaoEletronica& cartas)
    : TF_Single_Form5(AOwner, QStringLiteral("TF_CartaCorrecaoEletronicaImpressao"))
    , m_cartas(cartas)
{
    SetCaption(QStringLiteral("Carta de Correção Eletrônica - Impressão"));
    SetBounds(0, 0, 420, 200);
    SetPosition(ui::poScreenCenter);
    B_Print.SetCaption(QStringLiteral("&Imprime"));
    B_Print.SetHint(QStringLiteral("Imprimir CCe"));
    B_Print.SetWidth(B_Sair.Width());
    B_Print.OnClick = ui::bind(this, &TF_CartaCorrecaoEletronicaImpressao::B_PrintClick);
    GroupBox1.SetCaption(QStringLiteral("Gerenciador e-Doc"));
    GroupBox1.SetAlign(ui::alClient);
    CheckUtilizaImpressaoEdoc.SetCaption(QStringLiteral("Utilizar Gerenciador eDoc"));
    CheckUtilizaImpressaoEdoc.SetBounds(12, 22, 300, 22);
    CheckUtilizaImpressaoEdoc.OnClick
        = ui::bind(this, &TF_CartaCorrecaoEletronicaImpressao::CheckUtilizaImpressaoEdocClick);
    Label1.SetCaption(QStringLiteral("Impressão"));
    Label1.SetBounds(12, 50, 120, 16);
    Label1.SetFocusControl(&ComboBoxImpressoras);
    ComboBoxImpressoras.SetStyle(ui::csDropDownList);
    ComboBoxImpressoras.SetBounds(12, 68, 380, 24);
    DoCreate();
}

TF_CartaCorrecaoEletronicaImpressao::~TF_CartaCorrecaoEletronicaImpressao()
{
    FormDestroy(this);
}

void TF_CartaCorrecaoEletronicaImpressao::FormShow(ui::Component* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    m_mensageiro = RetornaParametroMensageiro(vEmpresa);
    // Only messenger "M" can use the server's printers, so for the others the group is disabled
    // and the box and list are left as they are.
    if (m_mensageiro != u"M") {
        GroupBox1.SetEnabled(false);
        return;
    }
    db::Query& preferencias = m_cartas.Q_UsuarioPreferencias;
    // The preference counts as on for a non-null value other than "0" after trimming: "1" ticks
    // the box, while " 0 ", a null, a closed query or a user without a row leaves it clear.
    const bool usaEdoc = preferencias.Active() && !preferencias.IsEmpty()
        && preferencias.FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->AsString().trimmed() != u"0"
        && !preferencias.FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->IsNull();
    CheckUtilizaImpressaoEdoc.SetChecked(usaEdoc);
    // Setting the box runs its handler only when its state changes.
    CheckUtilizaImpressaoEdocClick(&CheckUtilizaImpressaoEdoc);
}

// Rebuilds the printer list from scratch on each call, so repeated clicks add no duplicates, and
// hides the list and its label while the box is clear.
void TF_CartaCorrecaoEletronicaImpressao::CheckUtilizaImpressaoEdocClick(ui::Component*)
{
    ComboBoxImpressoras.Clear();
    ComboBoxImpressoras.SetVisible(CheckUtilizaImpressaoEdoc.Checked());
    Label1.SetVisible(CheckUtilizaImpressaoEdoc.Checked());
    if (!CheckUtilizaImpressaoEdoc.Checked())
        return;
    const db::Query& parametros = m_cartas.Q_Parametros;
    const db::Field* lista
        = parametros.Active() ? parametros.FindField(QStringLiteral("IMPRESSORAS_EDOC")) : nullptr;
    // Blank pieces are dropped and the rest trimmed: "A; ;B " gives the two entries A and B. A
    // closed query or an absent field gives an empty list.
    const QStringList pedacos = lista ? lista->AsString().split(u';') : QStringList();
    for (const QString& p : pedacos)
        if (!p.trimmed().isEmpty())
            ComboBoxImpressoras.AddItem(p.trimmed());
    const db::Query& preferencias = m_cartas.Q_UsuarioPreferencias;
    const QString daPessoa = preferencias.Active() && !preferencias.IsEmpty()
        ? preferencias.FieldByName(QStringLiteral("IMPRESSORA"))->AsString()
        : QString();
    // The user's printer must match an entry exactly. With entries A, B and C, a preference of B
    // gives index 1, and an unknown name gives -1, which falls back to index 0 below.
    const int escolhida = int(ComboBoxImpressoras.Items().indexOf(daPessoa));
    if (ComboBoxImpressoras.Items().isEmpty())
        return;
    ComboBoxImpressoras.SetItemIndex(escolhida < 0 ? 0 : escolhida);
}

QString TF_CartaCorrecaoEletronicaImpressao::impressoraEscolhida() const
{
    // Index 0 and "nothing selected" (-1) both return an empty name: with entries A, B and C,
    // choosing B returns B, but choosing A returns an empty string.
    if (!CheckUtilizaImpressaoEdoc.Checked() || ComboBoxImpressoras.ItemIndex() <= 0)
        return {};
    return ComboBoxImpressoras.Items().value(ComboBoxImpressoras.ItemIndex());
}

void TF_CartaCorrecaoEletronicaImpressao::B_PrintClick(ui::Component*)
{
    try {
        // The tick is tested before the messenger, because a company with "M" can take either of
        // the first two routes.
        if (CheckUtilizaImpressaoEdoc.Checked())
            imprimeNoServidor();
        else if (m_mensageiro == u"M")
            imprimePdfDoServidor();
        else
            imprimePdfDoComponente();
    } catch (const std::exception& e) {
        // Failures of all three routes leave here as one ModuleError, so the success message is
        // reached only when the chosen route returned normally.
        throw core::ModuleError(TConexaoManager::textoErro(e));
    }
    ui::MessageDlg(QStringLiteral("Documento impresso na impressora padrão!"), ui::mtInformation, ui::mbOK);
}

void TF_CartaCorrecaoEletronicaImpressao::imprimeNoServidor()
{
    m_cartas.setarParametrosCookie();
    const QString resposta = m_cartas.Conexao().consulta(QString(cce::kCaminhoImpressao),
        cce::consultaImpressora(m_cartas.chaveNota(), impressoraEscolhida()));
    // The reply carries no data that is used here; it is read only to find an error reported by
    // the server.
    cce::validaException(resposta, m_cartas.Conexao().delimitador());
}

// Each print gets a new folder. The new one is built before the assignment destroys the previous
// one, so a file from the print before last is not kept by this dialog.
QString TF_CartaCorrecaoEletronicaImpressao::pastaTemporaria()
{
    // The desktop's print program reads the file after the print returns: the folder stays with
    // the dialog.
    m_pasta = std::make_unique<sys::ScopedFolder>(RetornaDiretorioTemp());
    if (m_pasta->path().isEmpty())
        throw core::ModuleError(QStringLiteral("Não foi possível criar a pasta temporária do usuário."));
    return m_pasta->path();
}

void TF_CartaCorrecaoEletronicaImpressao::imprimePdfDoServidor()
{
    sys::printFile(m_cartas.baixaPdf(pastaTemporaria()));
}

void TF_CartaCorrecaoEletronicaImpressao::imprimePdfDoComponente()
{
    const QString pasta = pastaTemporaria();
    // The sort sits in the inner query because Oracle assigns ROWNUM before ORDER BY at the same
    // level. With events 1, 2 and 3 stored, the outer filter keeps number 3, the latest letter.
    auto q = NovaQuery(
        { "SELECT /*PRG# 8994*/ X.XML", "  FROM (SELECT C.XML FROM NORVA_NFE.NOTA_FISCAL_CCE C",
            "         WHERE C.ID_NOTA_FISCAL = :id_nota_fiscal",
            "         ORDER BY C.SEQUENCIAL_EVENTO DESC) X", " WHERE ROWNUM = 1" },
        { { "id_nota_fiscal", m_cartas.Q_NFe.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger() } });
    q->Open();
    const QString xml = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("XML"))->AsString();
    q->Close();
    const QString chave = m_cartas.chaveNota();
    // The XML and the PDF share the folder and the access key, and differ in the extension. The
    // export has to finish before printFile is given the PDF's path.
    sys::writeTextFile(CaminhoArquivoChave(pasta, chave, QStringLiteral(".xml")), xml);
    const QString pdf = CaminhoArquivoChave(pasta, chave, QStringLiteral(".pdf"));
    CriaComponenteNFe(vEmpresa)->exportCorrectionLetter(xml, pdf);
    sys::printFile(pdf);
}
