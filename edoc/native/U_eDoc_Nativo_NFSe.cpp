// Where the in-process form's NFS-e tab differs from the server form's: the NFS-e always go to the
// manager server, logged in by the server form's set-up when the tab opens.

#include "edoc/native/U_eDoc_Nativo.h"
#include "platform/db/Field.h"

void TF_eDoc_Nativo::adicionarImpressoraTX2NFSe(TNFe& rNFe)
{
    // No printer choice of the manager here: flag 1 names none.
    if (!Q_UsuarioPreferencias.Active() || Q_UsuarioPreferencias.IsEmpty())
        return;
    const int utiliza
        = Q_UsuarioPreferencias.FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->AsInteger();
    if (utiliza == 0 || utiliza == 1)
        return;
    const QString impressora = Q_UsuarioPreferencias.FieldByName(QStringLiteral("IMPRESSORA"))->AsString();
    if (!impressora.trimmed().isEmpty())
        rNFe.NFe << QStringLiteral("IMPRESSORA=") + impressora;
}

std::unique_ptr<db::Query> TF_eDoc_Nativo::consultarEmailsNFSe(double id_entidade_dest)
{
    if (!Q_Parametros.Active())
        reabreParametros();
    auto q = NovaQuery(
        { "SELECT /*PRG #2959*/ DISTINCT EE.EMAIL, P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP,",
            "       P.USUARIO_AUT_SMTP", "  FROM NORVA_VEN.ENTIDADE_EMAIL EE, NORVA_NFE.PARAMETROS P",
            " WHERE EE.ID_ENTIDADE = :ID_ENTIDADE", "   AND EE.TIPO_MAIL = 'FA'",
            "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "ID_ENTIDADE", id_entidade_dest },
            { "CODIGO_EMPRESA", Q_Parametros.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat() } });
    q->Open();
    return q;
}

void TF_eDoc_Nativo::setarSituacaoNFSeAutorizada(const TRetornoManager& retorno)
{
    setarSituacaoNFeAutorizada(
        retorno.protocolo, retorno.dataAutorizacao, retorno.situacao, retorno.id_documento);
}
