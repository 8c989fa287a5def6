#pragma once

// What the coupon operations of the manager form share: statements on the coupon's database, the
// word of a kind and the separator line of the tape.

#include <exception>
#include <initializer_list>
#include <memory>

#include <QString>

#include "edoc/support/EdocTipos.h"
#include "frame/U_NORVA.h"
#include "platform/db/Query.h"

class TF_eDoc;
namespace db {
class Transaction;
}
namespace ui {
class RichEdit;
}

namespace nfce {

// The tape's separator: forty "-".
inline QString linha()
{
    return QString(40, u'-');
}

// A statement on the named database, its SQL line by line and every value bound.
inline std::unique_ptr<db::Query> comando(const QString& base, std::initializer_list<const char*> linhas,
    std::initializer_list<ParametroConsulta> parametros = {})
{
    auto q = std::make_unique<db::Query>(base);
    for (const char* linha : linhas)
        q->SQL().Add(QString::fromUtf8(linha));
    for (const ParametroConsulta& parametro : parametros)
        q->ParamByName(QString::fromUtf8(parametro.nome))->SetValue(parametro.valor);
    return q;
}

// "NFCe" for a consumer invoice, "NFe" for the other kinds.
inline QString palavra(TTipoEnvioNFCe tipo)
{
    return tipo == teNFCE ? QStringLiteral("NFCe") : QStringLiteral("NFe");
}

// The manager's path of the kind: "nfce" or "nfe".
inline QString servico(TTipoEnvioNFCe tipo)
{
    return tipo == teNFCE ? QStringLiteral("/ManagerAPIWeb/nfce/") : QStringLiteral("/ManagerAPIWeb/nfe/");
}

inline constexpr const char* kCamposConsulta
    = "Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,"
      "nprotcanc,xmldestinatario";

// The coupon's situation as its cancellation reads it (Q_Cancelamento_NFCe); empty without a row.
QString situacaoCancelamento(const QString& base, double idCupom);
// Inside the cancellation's transaction: a till already closed since the coupon refuses it, else
// the coupon is written cancelled (uncommitted) with the server's time.
void registraCancelamentoCupom(
    TF_eDoc& f, double idCupom, const QString& justificativa, const QString& usuario);
// A cancellation's failure: the error dialog, the rollback, the red line and the separator on the
// tape, then the silent abort.
[[noreturn]] void falhaCancelamentoCupom(
    TF_eDoc& f, const std::exception& e, db::Transaction& transacao, ui::RichEdit* mmFita, double idCupom);

// The manager's XML with its CDATA wrapping taken off.
QString limparCDATA(const QString& texto);

} // namespace nfce
