// The coupon kinds' print at the manager by the point of sale's print form, the second copy, the
// PDF view, the authorised XML, its e-mail and the list of contingency motives.

#include "edoc/server/NFCeCupom_p.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/net/Encoding.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Dialogs.h"

namespace {

// For values that come from settings, such as a printer name with blanks or "&", which would
// otherwise break the query string.
QString codificado(const QString& valor)
{
    return QString::fromLatin1(net::urlEncoded(valor));
}

// Already encoded and starting with "&", so it is appended as it is to a query that has at least
// one field. Passing it through codificado would encode its "%" and "&" again.
constexpr auto kSegundaVia = "&TextoLivre=SEGUNDA%20VIA";

// A setting of the point of sale's dataset (the module's when that one is closed), trimmed.
QString ajusteCupom(const db::Query& pdv, const db::Query& modulo, const char* nome)
{
    // The fallback depends on the point of sale's dataset being closed, not on the field: if that
    // dataset is open but lacks the field, the result is empty and the module's value is not
    // consulted.
    const db::Query& q = pdv.Active() ? pdv : modulo;
    const db::Field* campo = q.Active() ? q.FindField(QString::fromLatin1(nome)) : nullptr;
    return campo ? campo->AsString().trimmed() : QString();
}

} // namespace

// Picks the way to print from the kind, the FORMA_IMPRESSAO setting and whether this is a second
// copy ("R"). The result carries the manager's answer only for second copies with "E" or "P"; the
// PDF paths, an empty key and the cases with nothing to do return an empty string. The first
// parameter is not used.
QString TF_eDoc::ImprimirNFe_NFCeManagerEdoc(
    const QString&, const QString& chave_acesso, TTipoEnvioNFCe TipoEnvio, const QString& TipoImpressao)
{
    QString resultado;
    const QString chave = chave_acesso.trimmed();
    if (chave.isEmpty())
        return resultado;
    try {
        const QString chaveNota = chaveRequisicao(chave);
        const bool segundaVia = TipoImpressao == u"R";
        const QString forma = ajusteCupom(Q_Parametros_NFCe_DBE, Q_Parametros, "FORMA_IMPRESSAO");
        // The kind is tested before the setting, so kinds other than teNFCE get their PDF opened
        // on screen whatever the print form or copy.
        if (TipoEnvio != teNFCE) {
            const QString arquivo
                = CaminhoArquivoChave(GetNomeDiretorioTemp(), chaveNota, QStringLiteral(".pdf"));
            buscarPdfDocumento(QStringLiteral("/ManagerAPIWeb/nfe/imprime"),
                QStringLiteral("chavenota=") + chaveNota + QStringLiteral("&url=1&ModoImpressao=PDF"),
                arquivo);
            sys::openFile(arquivo);
        } else if (forma == u"E" && segundaVia) {
            // With no printer configured the Impressora field is left out altogether rather than
            // sent empty.
            const QString impressora = ajusteCupom(Q_Parametros_NFCe_DBE, Q_Parametros, "NFCE_IMPRESSORA");
            resultado = manager.consulta(QStringLiteral("/ManagerAPIWeb/nfce/imprime"),
                QStringLiteral("ChaveNota=") + chaveNota + QStringLiteral("&Url=0&ModoImpressao=impressora")
                    + (impressora.isEmpty() ? QString()
                                            : QStringLiteral("&Impressora=") + codificado(impressora))
                    + QStringLiteral("&quantidade=1") + QString::fromLatin1(kSegundaVia));
        } else if (forma == u"P" && segundaVia) {
            resultado = manager.posta(QStringLiteral("/ManagerAPIWeb/printmanager"),
                { QStringLiteral("chave=") + chaveNota, QStringLiteral("Visao=TfcNFCe"),
                    QStringLiteral("sincronizadopm=0"), QStringLiteral("cnpj=") + codificado(cnpjNFCe),
                    QStringLiteral("grupo=") + codificado(grupoNFCe) });
        } else if (forma == u"L") {
            // "L" prints from this machine: the PDF is downloaded to the temporary directory and
            // then handed to the local print. It serves both the first print and the second copy;
            // the latter only adds the "SEGUNDA VIA" text to the request.
            const QString arquivo
                = CaminhoArquivoChave(GetNomeDiretorioTemp(), chaveNota, QStringLiteral(".pdf"));
            buscarPdfDocumento(QStringLiteral("/ManagerAPIWeb/nfce/imprime"),
                QStringLiteral("chavenota=") + chaveNota + QStringLiteral("&url=1")
                    + (segundaVia ? QString::fromLatin1(kSegundaVia) : QString()),
                arquivo);
            sys::printFile(arquivo);
        }
        // "E" or "P" on the first print: the coupon's TX2 already had the manager print it.
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // Other errors leave as ModuleError with the text of textoErro, so callers deal with one
        // type whether the request, the file or the print failed.
        throw core::ModuleError(TConexaoManager::textoErro(e));
    }
    return resultado;
}

// Passes "R", so this is a second copy: with the form "E" or "P" the manager prints again, where a
// first print would do nothing. The log entries use coupon 0 because only the key is known here.
void TF_eDoc::ImprimirNFCe(const QString& chave_acesso, ui::RichEdit* mmFita)
{
    RegistrarLogNFCe(nfce::linha(), mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("  Imprimindo..."), mmFita, 0);
    ImprimirNFe_NFCeManagerEdoc(QString(), chave_acesso, teNFCE, QStringLiteral("R"));
}

void TF_eDoc::PreviewNFCe(const QString& chave_acesso, ui::RichEdit* mmFita)
{
    RegistrarLogNFCe(nfce::linha(), mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("  Gerando PDF..."), mmFita, 0);
    // The NF-e path downloads the key's PDF and opens it: one viewer for the person.
    ImprimirNFe_NFCeManagerEdoc(QString(), chave_acesso, TeNFE, QStringLiteral("I"));
    RegistrarLogNFCe(nfce::linha(), mmFita, 0);
}

// Fetches the recipient's XML for a key, filtered to documents in state AUTORIZADA, so a key in
// another state does not match. The "+" and "%20" in the filter are blanks already encoded, which
// is why the text is not passed through codificado.
QString TF_eDoc::buscarXMLDestinatarioNFCe(const QString& chave, TTipoEnvioNFCe TipoEnvio)
{
    const QString visao = TipoEnvio == teNFCE ? QStringLiteral("TfcNFCe") : QStringLiteral("TfcNFe");
    const QString resposta = manager.consulta(nfce::servico(TipoEnvio) + QStringLiteral("consulta"),
        QStringLiteral("&Campos=xmldestinatario&Visao=") + visao + QStringLiteral("&Filtro=chave=")
            + chaveRequisicao(chave)
            + QStringLiteral("+and+situacao=AUTORIZADA&Limite=100&Inicio=0&Ordem=handle%20desc"));
    validaException(resposta);
    return nfce::limparCDATA(resposta);
}

void TF_eDoc::RecuperarXMLNFCe(
    const QString& chave_acesso, ui::RichEdit* mmFita, double id_Cupom, TTipoEnvioNFCe TipoEnvio)
{
    const QString chave = chave_acesso.trimmed();
    if (chave.isEmpty()) {
        RegistrarLogNFCe(QStringLiteral("Não existe chave gerada para recuperar o xml."), mmFita, 0);
        return;
    }
    RegistrarLogNFCe(nfce::linha(), mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("Recuperando o xml..."), mmFita, 0);
    const QString xml = buscarXMLDestinatarioNFCe(chave, TipoEnvio);
    // An answer with only blanks counts as no XML, so no empty file is written and the person is
    // not asked to open one.
    if (!xml.trimmed().isEmpty()) {
        const QString arquivo
            = CaminhoArquivoChave(GetNomeDiretorioTemp(), chaveRequisicao(chave), QStringLiteral(".xml"));
        // In UTF-8, the encoding the authority's XML declares.
        sys::writeTextFile(arquivo, xml);
        RegistrarLogNFCe(QStringLiteral("   Arquivo xml gerado em: ") + arquivo, mmFita, 0);
        // The coupon's number is a double. With the default precision of 6 digits, 1234567 would
        // appear as "1.23457e+06"; 15 digits show it in full.
        if (ui::MessageDlg(QStringLiteral("Deseja visualizar o arquivo XML referente ao cupom nº ")
                    + QString::number(id_Cupom, 'g', 15) + u'?',
                ui::mtConfirmation, ui::mbYes | ui::mbNo)
            == ui::mrYes)
            sys::openFile(arquivo);
    } else {
        RegistrarLogNFCe(QStringLiteral("  Não foi possível recuperar o xml."), mmFita, 0);
    }
    RegistrarLogNFCe(nfce::linha(), mmFita, 0);
}

// The text is encoded as a whole, field names, "=" and line break included, and travels as a
// single item. This differs from the other requests, which encode each value on its own.
QString TF_eDoc::enviarEmailManagerNFCe(const QString& emails, const QString& chave, TTipoEnvioNFCe TipoEnvio)
{
    // The manager reads the request's lines from one encoded text.
    const QString texto = QStringLiteral("EmailDestinatario=") + emails + QStringLiteral("\r\nChaveNota=")
        + chaveRequisicao(chave);
    return manager.posta(nfce::servico(TipoEnvio) + QStringLiteral("email"), { codificado(texto) });
}

// Sends the document's e-mail and logs the exchange under the coupon. An empty address list
// returns before anything is logged or sent.
void TF_eDoc::EnviarEmailNFCe(double idCupom, const QString& Emails, const QString& Chave_Acesso,
    ui::RichEdit* mmFita, TTipoEnvioNFCe TipoEnvio)
{
    if (Emails.isEmpty())
        return;
    const auto log = [&](const QString& texto) { RegistrarLogNFCe(texto, mmFita, idCupom); };
    log(nfce::linha());
    log(QStringLiteral("Enviando e-mail..."));
    QString resposta;
    std::exception_ptr falha;
    try {
        resposta = enviarEmailManagerNFCe(Emails, Chave_Acesso, TipoEnvio);
        validaException(resposta);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception&) {
        // The exception is kept until the log block is closed and is then rethrown with its
        // original type. If validaException is what threw, resposta is already filled, so the log
        // shows the manager's answer; if the request itself failed, resposta is still empty.
        falha = std::current_exception();
    }
    log(QStringLiteral("   ") + resposta);
    log(QStringLiteral("   E-mail enviado para: ") + Emails);
    log(nfce::linha());
    if (falha)
        std::rethrow_exception(falha);
}

// Fills the combo with the motives from one setting, separated by ";". "Sem internet; Falha;;"
// gives two items, "Sem internet" and "Falha", as blanks are trimmed and empty pieces skipped.
void TF_eDoc::CarregarMotivosContingenciaNFCe(ui::ComboBox& Combo)
{
    db::Query& q = FtipoConexao == tcDBE ? Q_Parametros_NFCe_DBE : Q_Parametros;
    // The dataset is opened on demand and stays open afterwards. A missing field counts as an
    // empty list.
    if (!q.Active())
        q.Open();
    const db::Field* campo = q.FindField(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"));
    const QString motivos = campo ? campo->AsString() : QString();
    for (const QString& pedaco : motivos.split(u';')) {
        const QString motivo = pedaco.trimmed();
        if (!motivo.isEmpty())
            Combo.AddItem(motivo);
    }
    // Index -1 leaves nothing selected, so no motive is taken as chosen before the person picks
    // one.
    Combo.SetItemIndex(-1);
}
