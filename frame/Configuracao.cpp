/*
 * Keeps each setting's variable name, ini key and default together in one place and passes the
 * three on to the shared installation lookup.
 */
#include "frame/Configuracao.h"

#include "platform/sys/Installation.h"

namespace {

QString LeConfiguracao(const char* variavel, const QString& chave, const QString& padrao)
{
    return sys::installationSetting(variavel, chave, padrao);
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
