#include "frame/DataModule_Library.h"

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
    m_fabricaConexao = std::move(fabrica);
    if (!m_fabricaConexao) {
        Database1.connector = nullptr;
        return;
    }
    Database1.connector = [fabrica = m_fabricaConexao](const db::Lines& params) {
        db::ConnectionTarget destino;
        destino.database = params.Values("SERVER NAME");
        destino.user = params.Values("USER NAME");
        destino.password = params.Values("PASSWORD");
        return fabrica->open(destino);
    };
}

TDataModule_Library::~TDataModule_Library() = default;

void TDataModule_Library::Database1AfterConnect(db::Database& sender)
{
    const QString senha = SenhaPapelAplicacao();
    {
        db::Query q(sender.DatabaseName());
        q.SQL().Add("SET ROLE NORVA_USER IDENTIFIED BY " + senha);
        try {
            q.ExecSQL();
        } catch (const db::Error& e) {
            // The server or the driver may quote the statement: keep the password out of the message.
            QString texto = e.text();
            if (!senha.isEmpty())
                texto.replace(senha, QStringLiteral("***"));
            throw db::Error(texto);
        }
    }
    {
        db::Query q(sender.DatabaseName());
        q.SQL().Add("BEGIN NORVA.SET_NLS_PARAMETERS; END;");
        q.ExecSQL();
    }
    double empresa = 1;
    try {
        empresa = text::strToFloat(sender.Params().Values("DEFAULT COMPANY"));
    } catch (const std::exception&) {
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
    m_traducaoGrid = arquivo;
}
