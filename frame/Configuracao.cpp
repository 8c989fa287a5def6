#include "frame/Configuracao.h"

#include "platform/sys/IniFile.h"
#include "platform/sys/Paths.h"

namespace {

QString LeConfiguracao(const char* variavel, const QString& chave, const QString& padrao)
{
    const QString ambiente = sys::environmentValue(variavel);
    if (!ambiente.isEmpty())
        return ambiente;
    const sys::IniFile ini(sys::hostProgramFolder() + QStringLiteral("norva.ini"));
    return ini.readString(QStringLiteral("Norva"), chave, padrao);
}

} // namespace

QString SenhaPapelAplicacao()
{
    return LeConfiguracao("NORVA_ROLE_PASSWORD", QStringLiteral("RolePassword"), QString());
}

QString DriverBancoDados()
{
    return LeConfiguracao("NORVA_SQL_DRIVER", QStringLiteral("SqlDriver"), QStringLiteral("QOCI"));
}
