// The in-process form's point-of-sale coupon operations beside the server form's: the NF-e of a
// coupon with its record handed back, the reply read under a contingency form, the manager's NFC-e
// mode, the points of sale's emission type and its log, and the CF-e send this form leaves out.

#include <QDateTime>

#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/ConexaoManager.h"
#include "platform/core/ModuleError.h"
#include "platform/ui/Dialogs.h"

namespace {

QString problemaRetorno()
{
    return QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! ");
}

} // namespace

void TF_eDoc_Nativo::enviarNFeCupom(ui::RichEdit* mmFita, const TFormaEmissao& forma, TRetornoManager& result,
    TTipoEnvioNFCe TipoEnvio, double idCupom)
{
    enviarNFeCupomManager(mmFita, forma, result, TipoEnvio, idCupom, true);
}

void TF_eDoc_Nativo::enviarNFePDV(ui::RichEdit* mmFita, const TFormaEmissao& forma, TRetornoManager& result,
    TTipoEnvioNFCe TipoEnvio, double idCupom)
{
    enviarNFeCupom(mmFita, forma, result, TipoEnvio, idCupom);
}

void TF_eDoc_Nativo::tratarRetornoNFCe(const QString& chave, const QString& retorno, TRetornoManager& result,
    const QString& formaEmissao, bool isNFe, double idCupom)
{
    tratarRetornoContingenciaNFCe(chave, retorno, result, formaEmissao, isNFe ? TeNFE : teNFCE, idCupom);
    if (result.descricaoRetorno.startsWith(problemaRetorno()))
        throw core::ModuleError(result.descricaoRetorno);
}

void TF_eDoc_Nativo::SetarModoManagerNFCe(const QString& modo)
{
    try {
        // The word is one of the manager's fixed ones: nothing of the caller's reaches the query.
        const QString retorno = manager.consulta(
            QStringLiteral("/ManagerAPIWeb/nfce/modo"), QStringLiteral("modo=") + PalavraModoNFCe(modo));
        validaException(retorno);
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Problemas ao alterar Modo!\n") + TConexaoManager::textoErro(e),
            ui::mtError, ui::mbOK);
    }
}

QString TF_eDoc_Nativo::basePDVs(TTipoConexao TipoConexao) const
{
    return TipoConexao == tcDBE ? conexaoCupom() : QString::fromLatin1(kDataBase);
}

void TF_eDoc_Nativo::AtualizarTipoEmissaoPDVs(const QString& TipoEmissao, TTipoConexao TipoConexao,
    const QDateTime& Data_Contingencia, const QString& Motivo_Contingencia, double Codigo_Empresa)
{
    TF_eDoc::AtualizarTipoEmissaoPDVs(
        TipoEmissao, TipoConexao, Codigo_Empresa, Motivo_Contingencia, Data_Contingencia);
}

void TF_eDoc_Nativo::InserirLogTipoEmissao(const QString& Motivo, const QString& Usuario,
    TTipoConexao TipoConexao, const QString& ContingenciaForma, double CodigoEmpresa, double IdUsuario,
    double TipoEmissao, double SequencialPDV)
{
    TF_eDoc::InserirLogTipoEmissao(SequencialPDV, QString::number(TipoEmissao, 'f', 0), IdUsuario,
        CodigoEmpresa, Motivo, Usuario, ContingenciaForma, TipoConexao);
}

TRetornoManager TF_eDoc_Nativo::EnviarCFeSAT(double, ui::RichEdit*, const TFormaEmissao&, TTipoEnvioNFCe)
{
    return {};
}
