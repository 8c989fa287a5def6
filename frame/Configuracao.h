#pragma once

// Installation settings of the modules: read from the environment first, then from "norva.ini"
// beside the host program (section [Norva]). Secrets read here are never logged or shown.

#include <QString>

// The password of the application role NORVA_USER: NORVA_ROLE_PASSWORD, or RolePassword in the ini
// file. Empty when the installation has none.
QString SenhaPapelAplicacao();

// The Qt SQL driver through which the modules connect by themselves ("QOCI" unless NORVA_SQL_DRIVER
// or SqlDriver in the ini file names another).
QString DriverBancoDados();
