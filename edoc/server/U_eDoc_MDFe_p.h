#pragma once

// What the MDF-e tab's files share: the selection key, one committed block with its error prefix,
// the refusal of a selection, the manager paths and the events' row and body helpers.

#include <exception>
#include <initializer_list>

#include <QString>

#include "edoc/server/ConexaoManager.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/net/Encoding.h"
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

// One field of an event's form body, its value encoded: a value holding "&" or "=" stays one field.
inline QString campo(const char* nome, const QString& valor)
{
    return QString::fromLatin1(nome) + u'=' + QString::fromLatin1(net::urlEncoded(valor));
}

inline db::Database& base()
{
    return db::Database::byName(QString::fromLatin1(kDataBase));
}

inline void abrePorId(db::Query& q, double id_mdfe)
{
    q.Close();
    q.ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(id_mdfe);
    q.Open();
}

// Opens the manifest's row; when it is not authorised, warns that the event (a verb) is refused.
inline bool abreAutorizada(db::Query& q, double id_mdfe, const QString& evento)
{
    abrePorId(q, id_mdfe);
    if (texto(q, "SITUACAO_MDFE") == u"A")
        return true;
    ui::MessageDlg(
        QStringLiteral("Atenção! Somente é permitido %1 uma MDFe na situação \"Autorizada\"!").arg(evento),
        ui::mtWarning, ui::mbOK);
    return false;
}

} // namespace mdfe
