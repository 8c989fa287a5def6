/*
 * Turns a company's parameter row into the login, the request and the reading of the reply; the
 * sending is left to the caller. The settings stay nullable until acesso has found them complete,
 * so no address is built from a missing part. The caller then passes the server's text and the
 * delimiter to interpreta, which sorts it into one of four situations.
 */
#include "purchase/invoices/rules/SincronizacaoDFe.h"

#include "edoc/support/SAT.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace {

// An absent column and a null one both give an invalid variant, so falta treats them alike.
QVariant coluna(const db::Dataset& parametros, const char* nome)
{
    const db::Field* campo = parametros.FindField(QString::fromLatin1(nome));
    return campo && !campo->IsNull() ? campo->Value() : QVariant();
}

bool falta(const QVariant& valor)
{
    return valor.isNull() || !valor.isValid();
}

} // namespace

ParametrosManager ParametrosManager::de(const db::Dataset& parametros)
{
    ParametrosManager p;
    p.host = coluna(parametros, "XML_HOST");
    p.porta = coluna(parametros, "XML_PORTA");
    p.grupo = coluna(parametros, "XML_GRUPO");
    p.usuario = coluna(parametros, "XML_USUARIO");
    p.senha = coluna(parametros, "XML_SENHA");
    p.delimitador = coluna(parametros, "EDOC_DELIMITADOR");
    p.cnpj = coluna(parametros, "CNPJ").toString();
    return p;
}

bool ParametrosManager::semDelimitador() const
{
    return falta(delimitador) || delimitador.toString().isEmpty();
}

bool ParametrosManager::completos() const
{
    for (const QVariant* v : { &host, &porta, &grupo, &usuario, &senha })
        if (falta(*v))
            return false;
    // The delimiter is required although acesso does not use it: without one, interpreta would
    // accept the bare digits "138" in a longer number as a status.
    return !semDelimitador();
}

AcessoManager SincronizacaoDFe::acesso(const ParametrosManager& p)
{
    if (!p.completos())
        throw core::ModuleError(QStringLiteral("Atenção! Host não configurado para CNPJ ") + p.cnpj);
    AcessoManager a;
    a.ServerURL = QStringLiteral("http://") + p.host.toString() + QLatin1Char(':') + p.porta.toString();
    a.cookie = sat::LinhaCookie(p.cnpj, p.grupo.toString(), p.usuario.toString(), p.senha.toString());
    return a;
}

net::Request SincronizacaoDFe::pedido()
{
    net::Request r = net::Request::post(QString(kCaminho));
    r.setContentType("*/*").setAccept("text/html, */*");
    r.addFormField(QStringLiteral("arquivo"), QStringLiteral("Documento=dfe"));
    return r;
}

RespostaSincronizacao SincronizacaoDFe::interpreta(const QString& resposta, const QString& d)
{
    using S = RespostaSincronizacao::Situacao;
    // With "|" as delimiter, a reply holding both "137|" and "138|" is reported as having more
    // documents.
    if (resposta.contains(QLatin1String("138") + d))
        return { S::MaisDocumentos, QStringLiteral("Existem mais documentos, por favor repita a operação."),
            ui::clRed };
    if (resposta.contains(QLatin1String("137") + d))
        return { S::Sincronizado,
            QStringLiteral("Sincronismo OK. Não existem mais documentos para sincronizar."), ui::clBlue };
    if (resposta.contains(QLatin1String("656") + d))
        return { S::ConsumoIndevido, QStringLiteral("Consumo indevido, tente mais tarde."), ui::clRed };
    QString texto = resposta;
    // An exception's text keeps its delimiters. The empty test matters because QString::replace
    // with an empty search text would insert a break around each character.
    if (texto.contains(QLatin1String("EXCEPTION")))
        texto.remove(QStringLiteral("EXCEPTION,EfcAPIWebAuthenticationException,"));
    else if (!d.isEmpty())
        texto.replace(d, QStringLiteral("\r"));
    return { S::Falha, texto, ui::clRed };
}
