// The look-ups of an NF-e that the manager form and its TX2 builder share, on the module's database.

#include "edoc/server/ConsultasNFe.h"

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace consultas_nfe {

QString buscarModeloNotaFiscal(double id_nota_fiscal)
{
    // The outer join keeps an invoice that has no model, and NVL then supplies '55'; with a plain
    // join such an invoice would look as if it did not exist.
    auto q = NovaQuery({ "SELECT /*PRG #2122*/ NVL(MD.CODIGO, '55') MODELO",
                           "  FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_FIS.MODELO_DOCUMENTO_EFD MD",
                           " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
                           "   AND MD.ID_MODELO_DOCUMENTO_EFD(+) = NF.ID_MODELO_DOCUMENTO_EFD" },
        { { "ID_NOTA_FISCAL", id_nota_fiscal } });
    q->Open();
    const QString modelo = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("MODELO"))->AsString();
    // Covers the invoice that was not found, for which the query's NVL has no row to work on.
    return modelo.isEmpty() ? QStringLiteral("55") : modelo;
}

QDate buscarVigenciaNotaTecnica(
    const QString& nota, const QString& modelo, const QString& ambiente, double versao, double empresa)
{
    auto q = NovaQuery({ "SELECT /*PRG #2123*/ NORVA_PDV.DATAVIGENCIANOTATECNICA(:CODTECNICO, :EMPRESA,",
                           "       :MODELO_DOCUMENTO, :VERSAO, :AMBIENTE) DATA_VIGENCIA", "  FROM DUAL" },
        { { "CODTECNICO", nota }, { "EMPRESA", empresa }, { "MODELO_DOCUMENTO", modelo },
            { "VERSAO", versao }, { "AMBIENTE", ambiente.left(1) } });
    q->Open();
    // Without a row the result is an invalid QDate, which a caller has to test before comparing
    // dates.
    return q->IsEmpty() ? QDate() : q->FieldByName(QStringLiteral("DATA_VIGENCIA"))->AsDateTime().date();
}

// The plain join gives no row when the invoice is missing or its category matches none, and both
// cases come back as an empty text.
QString buscarCNPJIntermediadorNFe(double id_nota_fiscal)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #2125*/ CP.CNPJ_INTERMEDIADOR",
            "  FROM NORVA_VEN.CATEGORIA_PEDIDO CP, NORVA_NFE.NOTA_FISCAL NF",
            " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL", "   AND CP.CODIGO_CATEGORIA = NF.CATEGORIA" },
        { { "ID_NOTA_FISCAL", id_nota_fiscal } });
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("CNPJ_INTERMEDIADOR"))->AsString();
}

// A result of 0 stands for an invoice that was not found, so it must not be passed on as a company
// code.
double buscarEmpresaNotaFiscal(double id_nota_fiscal)
{
    auto q = NovaQuery({ "SELECT /*PRG #2128*/ NF.CODIGO_EMPRESA", "  FROM NORVA_NFE.NOTA_FISCAL NF",
                           " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL" },
        { { "ID_NOTA_FISCAL", id_nota_fiscal } });
    q->Open();
    return q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
}

// Joined through the category as in buscarCNPJIntermediadorNFe, with the same empty text when
// nothing matches.
QString buscarPerfilCategoriaNFe(double id_nota_fiscal)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #2119*/ CP.IDENTIFICACAO_PERFIL",
            "  FROM NORVA_VEN.CATEGORIA_PEDIDO CP, NORVA_NFE.NOTA_FISCAL NF",
            " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL", "   AND CP.CODIGO_CATEGORIA = NF.CATEGORIA" },
        { { "ID_NOTA_FISCAL", id_nota_fiscal } });
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("IDENTIFICACAO_PERFIL"))->AsString();
}

int buscarTipoDocumentoNFe(double id_nota_fiscal)
{
    auto q = NovaQuery({ "SELECT /*PRG #2168*/ NF.TIPO_DOCUMENTO", "  FROM NORVA_NFE.NOTA_FISCAL NF",
                           " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL" },
        { { "ID_NOTA_FISCAL", id_nota_fiscal } });
    q->Open();
    // A stored 0 and a missing invoice look alike to the caller.
    return q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsInteger();
}

int buscarEnviaCreditoPresumido(double empresa)
{
    // NVL answers for a company whose parameter is empty, and the IsEmpty test below for a company
    // without a parameter row; both end as 0.
    auto q
        = NovaQuery({ "SELECT /*PRG #2873*/ NVL(P.ENVIA_GRUPO_CRED_PRESUMIDO_XML, 0) ENVIA",
                        "  FROM NORVA_FIS.PARAMETRO_LIVROS P", " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
            { { "CODIGO_EMPRESA", empresa } });
    q->Open();
    return q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("ENVIA"))->AsInteger();
}

} // namespace consultas_nfe
