#pragma once

// What the MDF-e tab's files share: the selection key, one committed block with its error prefix,
// the refusal of a selection and the manager paths.

#include <exception>
#include <initializer_list>

#include <QString>

#include "edoc/server/ConexaoManager.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

namespace mdfe {

inline constexpr int kChaveMDFe = 16;
inline constexpr int kChaveSelecao = 1;

inline QString caminho(const char* operacao)
{
    return QStringLiteral("/ManagerAPIWeb/mdfe/") + QString::fromLatin1(operacao);
}

// Runs one block; a failure becomes the prefix followed by the database's text.
inline void executa(const QString& prefixo, std::initializer_list<const char*> sql,
    std::initializer_list<ParametroConsulta> params)
{
    try {
        NovaQuery(sql, params)->ExecSQL();
    } catch (const std::exception& e) {
        throw core::ModuleError(prefixo + TConexaoManager::textoErro(e));
    }
}

[[noreturn]] inline void recusa(const QString& texto)
{
    ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
    throw ui::Abort();
}

inline QString selecioneMDFe()
{
    return QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! ");
}

inline QString texto(db::Query& q, const char* campo)
{
    return q.FieldByName(QString::fromLatin1(campo))->AsString();
}

} // namespace mdfe
