// The manager form's public methods for a point-of-sale or parameters front end that holds it:
// the NFC-e and NF-e modes at the manager and the emission type of the company's points of sale.

#include <QDateTime>

#include "edoc/server/ModosEmissao.h"
#include "edoc/server/NFCeCupom_p.h"
#include "edoc/server/U_eDoc.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Transaction.h"
#include "platform/net/Encoding.h"
#include "platform/ui/Dialogs.h"

namespace {

// Lets a front end read and change the emission modes held by the manager, and record the emission
// type of a company's points of sale in the database. The mode methods send requests through
// manager.consulta, with values passed through the encoding helper here, and the two that change a
// mode report failures in a dialog. The database methods take their base from basePDVs and each
// run one PL/SQL block that commits itself, so a caller cannot roll them back. The log reads the
// contingency date stored on the points of sale, so the update has to come before it.
QString encoded(const QString& texto)
{
    return QString::fromLatin1(net::urlEncoded(texto));
}

} // namespace

// Accepts only tcBDE. Both database methods call this before building their command, so any other
// connection type throws with nothing written.
QString TF_eDoc::basePDVs(TTipoConexao TipoConexao) const
{
    if (TipoConexao != tcBDE)
        throw core::ModuleError(
            QStringLiteral("A conexão compartilhada dos PDVs não está configurada neste módulo."));
    return QString::fromLatin1(kDataBase);
}

bool TF_eDoc::verificarManagerAtivoNFCe()
{
    // The mode itself is ignored: the answer only goes through the exception check, whose result
    // is inverted.
    return !validaExceptionSemRetornarExcecao(manager.consulta(QStringLiteral("/ManagerAPIWeb/nfce/modo")));
}

QString TF_eDoc::ConsultaFormaEmissaoNFCE()
{
    // The answer is handed back as received, without validaException, so the caller has to tell a
    // mode from an error text.
    return manager.consulta(QStringLiteral("/ManagerAPIWeb/nfce/modo"), QStringLiteral("GetConfig=1"));
}

QString TF_eDoc::ConsultaFormaEmissaoNFE()
{
    return manager.consulta(QStringLiteral("/ManagerAPIWeb/nfe/modo"), QStringLiteral("GetConfig=1"));
}

// Translates the NFC-e emission code into the manager's word: 1 stays 1, 5 becomes FSDA and 9
// becomes 10. Any other code gives an empty string.
QString TF_eDoc::PalavraModoNFCe(const QString& modo)
{
    if (modo == u"1")
        return QStringLiteral("1");
    if (modo == u"5")
        return QStringLiteral("FSDA");
    if (modo == u"9")
        return QStringLiteral("10");
    return {};
}

void TF_eDoc::SetarModoManagerNFCe(const QString& modo)
{
    try {
        // Code 9, for example, is sent as modo=10.
        manager.consulta(QStringLiteral("/ManagerAPIWeb/nfce/modo"),
            QStringLiteral("modo=") + encoded(PalavraModoNFCe(modo)));
    } catch (const std::exception& e) {
        // A failed request ends in this dialog and is not passed on, so the caller gets no sign of
        // it.
        ui::MessageDlg(QStringLiteral("Problemas ao alterar Modo!\n") + QString::fromUtf8(e.what()),
            ui::mtError, ui::mbOK);
    }
}

void TF_eDoc::AlterarModoNFeParametros(const QString& modo)
{
    // An empty mode means no change: no request and no message.
    if (modo.isEmpty())
        return;
    try {
        // Only FS-DA is spelled differently for the manager; the messages below still show the
        // caller's spelling.
        const QString palavra = modo == u"FS-DA" ? QStringLiteral("FSDA") : modo;
        const QString retorno = manager.consulta(
            QStringLiteral("/ManagerAPIWeb/nfe/modo"), QStringLiteral("Modo=") + encoded(palavra));
        // A refused change is the manager's exception text, never a success.
        validaException(retorno);
        // Compared in upper case, so Normal and NORMAL both get the message without the word for
        // contingency.
        if (modos::Maiusculas(modo) != u"NORMAL")
            ui::MessageDlg(
                QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + modo + u'\n',
                ui::mtInformation, ui::mbOK);
        else
            ui::MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para ") + modo,
                ui::mtInformation, ui::mbOK);
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Problemas ao alterar Modo!\n") + QString::fromUtf8(e.what()),
            ui::mtError, ui::mbOK);
    }
}

void TF_eDoc::AtualizarTipoEmissaoPDVs(const QString& TipoEmissao, TTipoConexao TipoConexao,
    double Codigo_Empresa, const QString& Motivo_Contingencia, const QDateTime& Data_Contingencia)
{
    const QString base = basePDVs(TipoConexao);
    // Every value is bound; a date of 0 or less (none) leaves the contingency date empty.
    const QVariant data = Data_Contingencia.isValid() && Data_Contingencia.date() > QDate(1899, 12, 30)
        ? QVariant(Data_Contingencia)
        : QVariant(QMetaType(QMetaType::QDateTime));
    // Changes every active point of sale of the company, whatever its integration mode. An absent
    // date is bound as a null that keeps its date-time type; 30/12/1899 counts as absent at any
    // hour, and 31/12/1899 is the first day accepted.
    auto q = nfce::comando(base,
        { "BEGIN /*PRG #2114*/", "  UPDATE NORVA_PDV.PDV P", "     SET P.TIPO_EMISSAO = :TIPO_EMISSAO,",
            "         P.CONTINGENCIA_DATA = NORVA_PDV.FORMAT_DATE_PDV(:CONTINGENCIA_DATA),",
            "         P.CONTINGENCIA_MOTIVO = :CONTINGENCIA_MOTIVO",
            "   WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA", "     AND P.ATIVO = 1;", "  COMMIT;", "END;" },
        { { "TIPO_EMISSAO", TipoEmissao }, { "CONTINGENCIA_DATA", data },
            { "CONTINGENCIA_MOTIVO", Motivo_Contingencia }, { "CODIGO_EMPRESA", Codigo_Empresa } });
    q->ExecSQL();
}

void TF_eDoc::InserirLogTipoEmissao(double SequencialPDV, const QString& TipoEmissao, double IdUsuario,
    double CodigoEmpresa, const QString& Motivo, const QString& Usuario, const QString& ContingenciaForma,
    TTipoConexao TipoConexao)
{
    // Writes one log row for each active ONLINE point of sale of the company, not just the one
    // that made the change. With SequencialPDV 7 and motive X, point 7 logs X, while point 8 logs
    // a text naming PDV 7 followed by X. The motive is cut to 256 characters, and a point with no
    // contingency date gets the current time.
    auto q = nfce::comando(basePDVs(TipoConexao),
        { "BEGIN /*PRG #2115*/", "  INSERT INTO NORVA_PDV.PDV_LOG_TIPO_EMISSAO",
            "    (ID_PDV_LOG_TIPO_EMISSAO, SEQUENCIAL_PDV, DATA, MOTIVO, TIPO_EMISSAO, USUARIO,",
            "     ID_USUARIO, CONTINGENCIA_FORMA)",
            "  SELECT NORVA_PDV.SQ_PDV_LOG_TIPO_EMISSAO.NEXTVAL, P.SEQUENCIAL_PDV,",
            "         NVL(P.CONTINGENCIA_DATA, SYSTIMESTAMP),",
            "         SUBSTR(DECODE(P.SEQUENCIAL_PDV, :SEQUENCIAL_PDV, :MOTIVO,",
            "                'Tipo Emissão Alterado pelo PDV:  ' || :SEQUENCIAL_PDV || ' Motivo: ' || "
            ":MOTIVO),",
            "                1, 256),", "         :TIPO_EMISSAO, :USUARIO, :ID_USUARIO, :CONTINGENCIA_FORMA",
            "    FROM NORVA_PDV.PDV P", "   WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA", "     AND P.ATIVO = 1",
            "     AND P.MODO_INTEGRACAO = 'ONLINE';", "  COMMIT;", "END;" },
        { { "SEQUENCIAL_PDV", SequencialPDV }, { "MOTIVO", Motivo }, { "TIPO_EMISSAO", TipoEmissao },
            { "USUARIO", Usuario }, { "ID_USUARIO", IdUsuario }, { "CONTINGENCIA_FORMA", ContingenciaForma },
            { "CODIGO_EMPRESA", CodigoEmpresa } });
    q->ExecSQL();
}
