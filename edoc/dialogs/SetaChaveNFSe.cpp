/*
 * Applies a hand-typed verification key to a rejected NFS-e by updating the manager server's table
 * directly. The opener fills in the RPS number, and B_OKClick checks the input, builds the
 * protocol text with the code from CodigoProtocoloNFSe, runs the update and writes an audit entry.
 * The base handler, which closes the dialog, is reached only when a row was changed.
 */
#include "edoc/dialogs/SetaChaveNFSe.h"

#include <algorithm>

#include "frame/DataModule_Library.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Query.h"
#include "platform/sys/Installation.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"

// Reads the setting on each call, so a missing or malformed code shows up when a key is applied,
// not when the dialog is created.
QString CodigoProtocoloNFSe()
{
    const QString codigo
        = sys::installationSetting("NORVA_NFSE_CODIGO_PROTOCOLO", QStringLiteral("NfseCodigoProtocolo"))
              .trimmed();
    // Accepts the ASCII digits only. An empty text also passes this test, so the length check
    // below is what rejects it.
    const bool digitos
        = std::all_of(codigo.begin(), codigo.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (codigo.size() != 7 || !digitos)
        throw core::ModuleError(QStringLiteral("O código de protocolo das NFS-e não está configurado: "
                                               "informe os sete dígitos em NfseCodigoProtocolo "
                                               "(norva.ini) ou NORVA_NFSE_CODIGO_PROTOCOLO."));
    return codigo;
}

TF_eDocSetaChaveNFSe::TF_eDocSetaChaveNFSe(ui::Component* AOwner)
    : TFilter(AOwner, QStringLiteral("TF_eDocSetaChaveNFSe"), QStringLiteral("F_eDocSetaChaveNFSe"))
{
    SetCaption(QStringLiteral("Informe Chave NFSe"));
    SetWidth(420);
    SetHeight(250);
    Label1.SetCaption(QStringLiteral("Informe Chave Consultada na Prefeitura"));
    Label1.SetBounds(8, 36, 300, 16);
    Label1.SetFocusControl(&edChave);
    edChave.SetBounds(8, 54, 200, 24);
    // A key typed in lower case is stored in capitals.
    edChave.SetCharCase(ui::ecUpperCase);
    B_OK.SetWidth(67);
    B_Cancela.SetWidth(67);
    // The explanation of what the key is, wrapped under the key's edit.
    Label3.SetBounds(8, 86, 400, 72);
    Label3.SetWordWrap(true);
    Label3.SetCaption(QStringLiteral(
        "É necessário informar manualmente a chave da nota consultada na prefeitura. Porque por algum motivo "
        "a "
        "prefeitura não retornou essa chave da nota que é composta por 8 letras separadas por um hifen, por "
        "exemplo: ABCD-XYZW"));
    Label2.SetCaption(QStringLiteral("NFSe"));
    Label2.SetBounds(8, 166, 100, 16);
    Label2.SetFocusControl(&edNFSe);
    edNFSe.SetBounds(8, 184, 200, 24);
    edNFSe.SetReadOnly(true);

    // An ODBC data source of its own: the data source keeps its login, and none of the module's
    // session set-up applies.
    Database1.Params().SetValues(QStringLiteral("SERVER NAME"), QStringLiteral("EdocNFSe"));
    // Without the library module the database keeps its default connector.
    if (DataModule_Library)
        Database1.connector = DataModule_Library->ConectorProprio(QStringLiteral("EdocNFSe"));
}

void TF_eDocSetaChaveNFSe::B_OKClick(ui::Component* Sender)
{
    const QString chave = edChave.Text();
    const QString rps = edNFSe.Text();
    // Only the length of the key is checked: ABCD-XYZW has 9 characters and ABCDXYZW has 8, so
    // both pass, while 7 are refused. A missing RPS number gives the same message.
    if (chave.size() < 8 || rps.isEmpty()) {
        ui::MessageDlg(QStringLiteral("Informe a chave!"), ui::mtInformation, ui::mbOK);
        return;
    }
    // Fetched before the connection is opened, so a configuration error is raised with the table
    // untouched.
    const QString codigo = CodigoProtocoloNFSe();
    const QDate hoje = ui::Now().date();
    // The connection stays open after a refusal, and the next attempt reuses it.
    if (!Database1.Connected())
        Database1.Open();
    db::Query q(Database1.DatabaseName());
    q.SQL().Assign({
        QStringLiteral("UPDATE \"TfcNFSe\""),
        QStringLiteral("   SET nprotocolo = :nprotocolo, dtautorizacao = :dtautorizacao, nnota = :nnota,"),
        QStringLiteral("       codverificacao = :codverificacao, situacao = :situacao"),
        QStringLiteral(" WHERE nrps = :nrps"),
        QStringLiteral("   AND situacao = :rejeitada"),
    });
    // For the key ABCD-XYZW the text is ABCD-XYZW_dd/MM/yyyy 00:00:00_1_ followed by the seven
    // digits, with today's date in place of the pattern.
    q.ParamByName(QStringLiteral("nprotocolo"))
        ->SetAsString(chave + u'_' + hoje.toString(QStringLiteral("dd/MM/yyyy"))
            + QStringLiteral(" 00:00:00_1_") + codigo);
    q.ParamByName(QStringLiteral("dtautorizacao"))->SetAsDate(hoje);
    // The note number is filled with the RPS number, the only number this dialog holds.
    q.ParamByName(QStringLiteral("nnota"))->SetAsString(rps);
    q.ParamByName(QStringLiteral("codverificacao"))->SetAsString(QString());
    q.ParamByName(QStringLiteral("situacao"))->SetAsString(QStringLiteral("ENVIADA"));
    q.ParamByName(QStringLiteral("nrps"))->SetAsString(rps);
    // Restricts the update to rejected rows. Since the update sets ENVIADA, applying a key again
    // to the same RPS matches nothing and ends in the warning below.
    q.ParamByName(QStringLiteral("rejeitada"))->SetAsString(QStringLiteral("REJEITADA"));
    q.ExecSQL();
    if (q.RowsAffected() <= 0) {
        ui::MessageDlg(
            QStringLiteral(
                "Nenhuma NFS-e rejeitada do RPS %1 foi encontrada no gerenciador: a chave não foi aplicada.")
                .arg(rps),
            ui::mtWarning, ui::mbOK);
        return;
    }
    // Reached only after a row has changed, so refused attempts leave no audit entry here.
    QString log = QStringLiteral("Chave %1 aplicada à NFS-e do RPS %2").arg(chave, rps);
    GravaLogAuditoria(log, QStringLiteral("Aplicar chave NFS-e"), QStringLiteral("TF_eDocSetaChaveNFSe"));
    ui::MessageDlg(QStringLiteral("Ok, chave aplicada!"), ui::mtInformation, ui::mbOK);
    // The base closes the dialog; a modal one closes as OK, the key being applied.
    TFilter::B_OKClick(Sender);
    SetModalResult(ui::mrOk);
}
