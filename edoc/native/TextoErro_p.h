#pragma once

#include <exception>

#include <QString>

#include "edoc/server/ConexaoManager.h"
#include "platform/fiscal/Component.h"

// The text a failure shows in the log panel: the fiscal component's own message, else the
// manager connection's (a module error's or a transport error's text, else what() as given).
inline QString textoErroNativo(const std::exception& e)
{
    if (const auto* c = dynamic_cast<const fiscal::ComponentError*>(&e))
        return c->text();
    return TConexaoManager::textoErro(e);
}
