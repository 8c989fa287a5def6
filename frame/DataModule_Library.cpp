/*
 * Prepares the session of the module's database and builds the connectors for connections it opens
 * by itself. DefineFabricaConexao equips Database1 with a connector from ConectorProprio. After a
 * connection, the handler set in the constructor runs Database1AfterConnect, which enables the
 * role, sets the NLS parameters and then the company. An error in one step leaves the later ones
 * undone. SetEmpresa repeats the company step alone.
 */
#include "frame/DataModule_Library.h"

#include <algorithm>
#include <utility>

#include "frame/Configuracao.h"
#include "frame/U_NORVA.h"
#include "platform/db/Query.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "platform/text/Format.h"

TDataModule_Library* DataModule_Library = nullptr;

namespace {

void DefineEmpresa(double empresa)
{
    db::Query q(QString::fromLatin1(kDataBase));
    q.SQL().Add("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;");
    q.ParamByName("empresa")->SetAsFloat(empresa);
    q.ExecSQL();
}

} // namespace

TDataModule_Library::TDataModule_Library(ui::Component* AOwner)
    : ui::Component(AOwner, QStringLiteral("DataModule_Library"), QStringLiteral("TDataModule_Library"))
    , Database1(QString::fromLatin1(kDataBase))
{
    Database1.DriverName = QStringLiteral("ORACLE");
    Database1.AfterConnect = [this](db::Database& sender) { Database1AfterConnect(sender); };
    DataModuleCreate();
}

void TDataModule_Library::DefineFabricaConexao(std::shared_ptr<const db::ConnectionFactory> fabrica)
{
    // Stored first, because ConectorProprio copies the member into the connector it builds.
    m_fabricaConexao = std::move(fabrica);
    Database1.connector = m_fabricaConexao ? ConectorProprio(Database1.DatabaseName()) : nullptr;
}

db::Database::Connector TDataModule_Library::ConectorProprio(const QString& nomeConexao) const
{
    // The connector shares ownership of the factory and does not hold this object, so replacing
    // the factory later leaves connectors already handed out as they were. Server, user and
    // password are read from the parameters at each connection, not when the connector is built.
    return [fabrica = m_fabricaConexao, nomeConexao](const db::Lines& params) {
        if (!fabrica)
            throw db::Error(QStringLiteral("Conexão %1: o módulo não tem como abrir conexões próprias.")
                                .arg(nomeConexao));
        db::ConnectionTarget destino;
        destino.database = params.Values("SERVER NAME");
        destino.user = params.Values("USER NAME");
        destino.password = params.Values("PASSWORD");
        destino.name = nomeConexao;
        return fabrica->open(destino);
    };
}

TDataModule_Library::~TDataModule_Library() = default;

void HabilitaPapelAplicacao(db::Database& sender)
{
    const QString senha = SenhaPapelAplicacao();
    if (senha.isEmpty())
        throw db::Error(QStringLiteral("senha do papel NORVA_USER não configurada "
                                       "(NORVA_ROLE_PASSWORD ou RolePassword em norva.ini)"));
    // Quoted as an identifier, the password is one word to the server: no second role, no
    // parameter. A quote or a control character could end it, so such a password is refused.
    const bool invalida = std::any_of(senha.begin(), senha.end(),
        [](QChar c) { return c == u'"' || c.category() == QChar::Other_Control; });
    if (invalida)
        throw db::Error(QStringLiteral("senha do papel inválida"));
    try {
        // Sent as it is: no dataset reads parameters out of it.
        sender.execute(QStringLiteral("SET ROLE NORVA_USER IDENTIFIED BY \"") + senha + u'"');
    } catch (const db::Error& e) {
        // The server or the driver may quote the statement: keep the password out of the message.
        QString texto = e.text();
        // Case is ignored because the quoted statement may come back in other capitals than the
        // password was given in.
        texto.replace(senha, QStringLiteral("***"), Qt::CaseInsensitive);
        throw db::Error(texto);
    }
}

void TDataModule_Library::Database1AfterConnect(db::Database& sender)
{
    HabilitaPapelAplicacao(sender);
    {
        db::Query q(sender.DatabaseName());
        q.SQL().Add("BEGIN NORVA.SET_NLS_PARAMETERS; END;");
        q.ExecSQL();
    }
    double empresa = 1;
    try {
        empresa = text::strToFloat(sender.Params().Values("DEFAULT COMPANY"));
    } catch (const std::exception&) {
        // A missing or unreadable company does not break the connection; the session goes on with
        // company 1.
        empresa = 1;
    }
    DefineEmpresa(empresa);
}

void TDataModule_Library::SetEmpresa(double empresa)
{
    DefineEmpresa(empresa);
}

void TDataModule_Library::DataModuleCreate()
{
    const QString arquivo = sys::hostProgramFolder() + QStringLiteral("traducaogrid.ini");
    if (!sys::fileExists(arquivo))
        return;
    // Only the path is kept, and the file's content is not read here. Without the file the member
    // stays empty.
    m_traducaoGrid = arquivo;
}
