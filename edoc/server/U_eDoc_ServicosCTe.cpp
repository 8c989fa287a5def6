// The CT-e's mode change at the manager, the mode the manager holds and the export of a CT-e's XML.

#include <exception>

#include "edoc/server/ModosEmissao.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/net/Encoding.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Dialogs.h"

// The form changes only after the manager's answer has passed both checks; a failure on the way
// goes to avisaFalhaModo, and an abort passes through.
void TF_eDoc::alterarModoCTe(const QString& modo)
{
    try {
        RichProgresso.Clear();
        exibirLog(QStringLiteral("Solicitando alteração de modo ..."), ui::clBlack);
        // The request takes the mode without hyphens: FS-DA goes out as FSDA, the spelling
        // retornaModoCTe looks for in the answer. The test further down uses the untouched
        // parameter, hyphen included.
        const QString palavra = QString(modo).remove(u'-').trimmed();
        const QString retorno = manager.consulta(QStringLiteral("/ManagerAPIWeb/cte/modo"),
            QStringLiteral("Modo=") + QString::fromLatin1(net::urlEncoded(palavra)));
        exibirLog(QStringLiteral("recuperando retorno ..."), ui::clBlack);
        validaException(retorno);
        validarModo(retorno);
        // Entry 1 is the one retornaModoCTe selects for contingency; the status is refreshed for
        // the other entries only.
        if (comboModo.ItemIndex() != 1)
            atualizarStatusCTe();
        if (modos::Maiusculas(modo) != u"FS-DA") {
            GroupBoxMotivoContingencia.SetVisible(false);
            ui::MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para ") + modo,
                ui::mtInformation, ui::mbOK);
        } else {
            GroupBoxMotivoContingencia.SetVisible(true);
            avisaModoContingencia(modo);
        }
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        avisaFalhaModo(TConexaoManager::textoErro(e));
    }
}

// Only a contingency answer touches the form. On NORMAL the environment label, the combo and the
// motive box stay as they were.
QString TF_eDoc::retornaModoCTe()
{
    const QString retorno
        = manager.consulta(QStringLiteral("/ManagerAPIWeb/cte/modo"), QStringLiteral("getconfig"));
    validaException(retorno);
    const QString maiusculas = modos::Maiusculas(retorno);
    if (!maiusculas.contains(QLatin1String("MODOOPERACAO=FSDA")))
        return QStringLiteral("NORMAL");
    // The position comes from the upper-cased copy and the digit from the answer itself; 9 is the
    // length of AMBIENTE=. With Ambiente=2 at the start, p is 0 and mid(9, 1) gives 2. A missing
    // key gives an empty text, shown as Produção like any value but 2.
    const qsizetype p = maiusculas.indexOf(QLatin1String("AMBIENTE="));
    const QString ambiente = p < 0 ? QString() : retorno.mid(p + 9, 1);
    lblAmbiente.SetCaption(ambiente == u"2" ? QStringLiteral("Homologação") : QStringLiteral("Produção"));
    comboModo.SetItemIndex(1);
    GroupBoxMotivoContingencia.SetVisible(true);
    return QStringLiteral("CONTINGENCIA");
}

void TF_eDoc::exportarXMLCTe(const QString& chave, const QString& pasta, double)
{
    try {
        exibirLog(QStringLiteral("Recuperando XML"), ui::clBlack);
        // The group and the CNPJ of the request are read from this query, so it has to be open
        // first.
        if (!Q_Parametros.Active())
            reabreParametros();
        // The key names the file and goes into the request: 44 digits or nothing is written.
        const QString arquivo = CaminhoArquivoChave(pasta + u'/', chave.trimmed(), QStringLiteral(".xml"));
        const QString xml = manager.consulta(QStringLiteral("/ManagerAPIWeb/cte/xml"),
            QStringLiteral("Grupo=")
                + QString::fromLatin1(
                    net::urlEncoded(Q_Parametros.FieldByName(QStringLiteral("EDOC_GRUPO"))->AsString()))
                + QStringLiteral("&CNPJ=")
                + QString::fromLatin1(
                    net::urlEncoded(Q_Parametros.FieldByName(QStringLiteral("CNPJ"))->AsString()))
                + QStringLiteral("&chavenota=") + chaveRequisicao(chave));
        // Checked before the write, so an error answer does not end up in the file as if it were
        // the XML.
        validaException(xml);
        sys::writeTextFile(arquivo, xml);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        falhaExportacaoXML(TConexaoManager::textoErro(e));
    }
}
