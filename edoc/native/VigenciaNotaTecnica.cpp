/*
 * Asks the database from which date a version of a technical note applies, and reads a coupon's
 * order category with its intermediary data. The date look-ups all end in the same one-row SELECT,
 * on the connection named by the caller; the MDF-e one first reads the manifest's company and
 * model and then uses the module's connection. An invalid QDateTime means that the database gave
 * no date, while the 2021 reference date marks an MDF-e that was not found, and the in-force check
 * turns both into false.
 */
#include "edoc/native/VigenciaNotaTecnica.h"

#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace vigencia_nativo {

namespace {

// A function, not a namespace-scope object: the modules run no code when they load.
QDateTime referencia()
{
    return QDateTime(QDate(2021, 1, 1), QTime(0, 0));
}

QDateTime vigencia(const char* database, const QString& codigo, const QString& modelo,
    const QString& ambiente, double versao, double empresa)
{
    auto q = NovaQuery({ "SELECT norva_pdv.datavigencianotatecnica(:CODTECNICO, :EMPRESA, :MODELO_DOCUMENTO, "
                         ":VERSAO, :AMBIENTE) AS DATA_VIGENCIA FROM DUAL" },
        { { "CODTECNICO", codigo }, { "EMPRESA", empresa }, { "MODELO_DOCUMENTO", modelo },
            { "VERSAO", versao }, { "AMBIENTE", ambiente } });
    // Has to come before Open, since the connection named here is the one the statement runs on.
    q->SetDatabaseName(QString::fromLatin1(database));
    q->Open();
    // A result without rows and a NULL column both end as the invalid date, so callers have a
    // single case to test.
    const db::Field* f = q->IsEmpty() ? nullptr : q->FieldByName(QStringLiteral("DATA_VIGENCIA"));
    return f && !f->IsNull() ? f->AsDateTime() : QDateTime();
}

// The column name only picks a field of the result and never enters the SQL, so it has to be one
// of the two columns selected below.
QString categoria(const char* coluna, double sequencial)
{
    auto q = NovaQuery(
        { "SELECT CP.CNPJ_INTERMEDIADOR, CP.IDENTIFICACAO_PERFIL", "  FROM NORVA_PDV.CATEGORIA_PEDIDO CP",
            " WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO" },
        { { "SEQUENCIAL_CATEGORIA_PEDIDO", sequencial } });
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(QString::fromLatin1(coluna))->AsString();
}

} // namespace

QDateTime retornaVigenciaNotaTecnica(
    const QString& codigo, const QString& modelo, const QString& ambiente, double versao, double empresa)
{
    return vigencia(kDataBase, codigo, modelo, ambiente, versao, empresa);
}

QDateTime retornaVigenciaNotaTecnicaPDV(
    const QString& codigo, const QString& modelo, const QString& ambiente, double versao, double empresa)
{
    // Checked before the query is built, so that a module without this connection gets a message
    // that names the cause.
    if (!db::Database::find(QString::fromLatin1(kDataBasePDV)))
        throw core::ModuleError(
            QStringLiteral("A conexão compartilhada dos PDVs não está configurada neste módulo."));
    return vigencia(kDataBasePDV, codigo, modelo, ambiente, versao, empresa);
}

QDateTime retornaVigenciaNotaTecnicaMDFe(
    const QString& codigo, double versao, double idMdfe, const QString& ambienteRotulo)
{
    auto q = NovaQuery({ "SELECT M.CODIGO_EMPRESA, NVL(M.MODELO_CODIGO_DOCUMENTO, '58') MODELO",
                           "  FROM NORVA_FIS.MDFE M", " WHERE M.ID_MDFE = :ID_MDFE" },
        { { "ID_MDFE", idMdfe } });
    q->Open();
    if (q->IsEmpty())
        return referencia();
    const QString rotulo = ambienteRotulo.trimmed();
    // The label is trimmed first, or a leading space would be taken as the letter: " Homologação"
    // gives "H", and a blank label gives "P".
    const QString letra = rotulo.isEmpty() ? QStringLiteral("P") : rotulo.left(1);
    return retornaVigenciaNotaTecnica(codigo, q->FieldByName(QStringLiteral("MODELO"))->AsString(), letra,
        versao, q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
}

bool notaTecnicaVigenteMDFe(
    const QString& codigo, double versao, double idMdfe, const QString& ambienteRotulo)
{
    const QDateTime data = retornaVigenciaNotaTecnicaMDFe(codigo, versao, idMdfe, ambienteRotulo);
    // The comparison with the reference is strict because an MDF-e that was not found comes back
    // as exactly that date and must answer false. The server's clock is read last, only for a date
    // that passed the first two tests.
    return data.isValid() && data > referencia() && data <= RetornaDataHoraServidor();
}

bool notaTecnica2021001VigenteMDFe(double idMdfe, const QString& ambienteRotulo)
{
    return notaTecnicaVigenteMDFe(QStringLiteral("2021.001"), 1.01, idMdfe, ambienteRotulo);
}

double retornaCategoriaCupom(double idCupom)
{
    auto q = NovaQuery(
        { "SELECT C.SEQUENCIAL_CATEGORIA_PEDIDO FROM NORVA_PDV.CUPOM C WHERE C.ID_CUPOM = :ID_CUPOM" },
        { { "ID_CUPOM", idCupom } });
    q->Open();
    // 0 stands for a coupon that does not exist.
    return q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsFloat();
}

QString retornaCNPJIntermediadorCategoria(double sequencial)
{
    return categoria("CNPJ_INTERMEDIADOR", sequencial);
}

QString retornaPerfilIntermediadorCategoria(double sequencial)
{
    return categoria("IDENTIFICACAO_PERFIL", sequencial);
}

} // namespace vigencia_nativo
