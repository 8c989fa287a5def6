/*
 * Asks the manager for the address of a DANFE, checks that address, downloads the PDF through a
 * second client and saves it under the document's key. The file is written last, after every check
 * has passed, so a failure before that point leaves nothing new in the folder.
 */
#include "purchase/import/DanfeMapeamento.h"

#include <QUrl>

#include "edoc/support/GerenciadorEdoc.h"
#include "platform/core/ModuleError.h"
#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/sys/TextFile.h"

namespace mapeamento {

namespace {

bool doServidor(const QUrl& endereco, const QUrl& servidor)
{
    // A relative address has neither scheme nor host and is refused here.
    const QString esquema = endereco.scheme().toLower();
    return endereco.isValid() && (esquema == QLatin1String("http") || esquema == QLatin1String("https"))
        && !endereco.host().isEmpty() && endereco.host().compare(servidor.host(), Qt::CaseInsensitive) == 0;
}

} // namespace

QString BaixaDanfe(net::Client& gerenciador, const QString& chave, const QString& pasta)
{
    const QString arquivo = CaminhoArquivoChave(pasta, chave, QStringLiteral(".pdf"));
    if (pasta.isEmpty())
        throw core::ModuleError(QStringLiteral("Não foi possível preparar a pasta temporária do usuário."));
    const net::Response resposta = gerenciador.send(net::Request::get(
        QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + chave + QStringLiteral("&Url=1")));
    // White space around the answer is trimmed first, because strict parsing rejects malformed
    // text instead of repairing it.
    const QUrl endereco(resposta.text().trimmed(), QUrl::StrictMode);
    if (!doServidor(endereco, gerenciador.baseUrl()))
        throw core::ModuleError(
            QStringLiteral("O gerenciador de documentos eletrônicos não devolveu um endereço do DANFE no seu "
                           "próprio servidor."));
    QByteArray pdf;
    try {
        // The address is split in two: scheme and authority become the new client's base, path and
        // query the request. The TLS settings and timeout are carried over from the manager's
        // client.
        QUrl base = endereco.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
        net::Client download(base.toString());
        download.setTls(gerenciador.tls());
        download.setTimeout(gerenciador.timeout());
        const QString caminho = endereco.path(QUrl::FullyEncoded)
            + (endereco.hasQuery() ? QLatin1Char('?') + endereco.query(QUrl::FullyEncoded) : QString());
        pdf = download.send(net::Request::get(caminho)).body;
    } catch (const net::Error& erro) {
        throw core::ModuleError(QStringLiteral("Não foi possível baixar o DANFE: ") + erro.text());
    }
    // A download can succeed and still bring something else, such as an HTML page, so the leading
    // bytes are tested before anything is saved.
    if (!pdf.startsWith("%PDF"))
        throw core::ModuleError(QStringLiteral("O DANFE baixado do gerenciador não é um arquivo PDF."));
    sys::writeFileBytes(arquivo, pdf);
    return arquivo;
}

} // namespace mapeamento
