/*
 * Sends trips and trip cancellations to the monitoring service over SOAP and reads back its short
 * reply. A call builds the operation element under a temporary Body node, with the credentials
 * first and then the data, which the wire types hand to EscritorFio through visita. Cliente::chama
 * posts that element, finds the result inside the response and turns it into a Retorno through
 * LeitorRetorno. Network errors leave with the password masked. The factory at the end settles the
 * address once, and the client keeps it for its calls.
 */
#include "integrations/monitoring/SiviraFullWebService.h"

#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/net/Settings.h"
#include "platform/net/Soap.h"
#include "platform/net/SoapTypes.h"
#include "platform/sys/Installation.h"
#include "platform/xml/Document.h"

namespace sivira {

namespace {

const QString& ns()
{
    // Built on first use and then shared, so the many element writes do not convert the constant
    // again.
    static const QString valor = QString(kNamespace);
    return valor;
}

QString nomeDe(const char* nome)
{
    return QString::fromLatin1(nome);
}

// xs:dateTime without offset: the wall-clock time the database holds.
QString textoDataHora(const QDateTime& valor)
{
    // The offset and the milliseconds of the value are dropped: 5 March 2024, 14:30 goes as
    // 2024-03-05T14:30:00 whatever its time zone.
    return valor.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Writes one object's elements in the service's namespace, following the presence rules.
class EscritorFio {
    // Bound to a single node by reference; a nested object needs a writer of its own.
    xml::Node& m_no;

public:
    explicit EscritorFio(xml::Node& no)
        : m_no(no)
    {
    }
    void texto(const char* nome, const Texto& valor)
    {
        // The optional is passed on whole, so the case of an unset text is left to writeText.
        net::soap::writeText(m_no, ns(), nomeDe(nome), valor);
    }
    void inteiro(const char* nome, qint64 valor) { net::soap::writeInteger(m_no, ns(), nomeDe(nome), valor); }
    void booleano(const char* nome, bool valor) { net::soap::writeBoolean(m_no, ns(), nomeDe(nome), valor); }
    // An unset value has two outcomes, chosen by the type's visita: Entrega's Peso passes true and
    // goes as nil, Item's Quantidade passes false and goes as zero.
    void decimal(const char* nome, const Decimal& valor, bool anulavel)
    {
        if (valor)
            net::soap::writeDecimal(m_no, ns(), nomeDe(nome), *valor);
        else if (anulavel)
            net::soap::writeNil(m_no, ns(), nomeDe(nome));
        else
            net::soap::writeDecimal(m_no, ns(), nomeDe(nome), text::Decimal());
    }
    void dataHora(const char* nome, const DataHora& valor, bool anulavel)
    {
        // This does not use writeDateTime, so that the text is the wall-clock form from
        // textoDataHora.
        if (valor)
            m_no.appendElementNS(ns(), nomeDe(nome), textoDataHora(*valor));
        else if (anulavel)
            net::soap::writeNil(m_no, ns(), nomeDe(nome));
        else
            m_no.appendElementNS(ns(), nomeDe(nome), textoDataHora(dataHoraZero()));
    }
    // T must offer kTipo and visita. The call recurses through them: Viagem writes its Entregas,
    // those their NotasFiscais, and those their Itens. A set but empty list still writes its
    // container element.
    template<typename T> void lista(const char* nome, const std::optional<QList<T>>& valor)
    {
        if (!valor)
            return;
        xml::Node lista = m_no.appendElementNS(ns(), nomeDe(nome));
        for (const T& membro : *valor) {
            xml::Node item = lista.appendElementNS(ns(), nomeDe(T::kTipo));
            EscritorFio escritor(item);
            membro.visita(escritor);
        }
    }
};

// Reads a reply object's elements by their local names; what is absent stays as it was.
class LeitorRetorno {
    const xml::Node& m_no;

    // Looks at direct children only and returns the first match, or an empty node, which tests
    // false in the callers.
    xml::Node filho(const char* nome) const
    {
        for (const xml::Node& c : m_no.children()) {
            if (c.name() == QLatin1String(nome))
                return c;
        }
        return {};
    }

public:
    explicit LeitorRetorno(const xml::Node& no)
        : m_no(no)
    {
    }
    void texto(const char* nome, Texto& valor) const
    {
        // An element that is there but empty sets the text to an empty string, unlike an absent
        // one, which leaves it unset.
        if (const xml::Node c = filho(nome))
            valor = c.text();
    }
    void inteiro(const char* nome, qint32& valor) const
    {
        // Text that is no number, or that does not fit an int, gives 0.
        if (const xml::Node c = filho(nome))
            valor = c.text().trimmed().toInt();
    }
};

Retorno leRetorno(const xml::Node& resultado)
{
    Retorno r;
    const LeitorRetorno leitor(resultado);
    leitor.inteiro("Id", r.Id);
    leitor.texto("Mensagem", r.Mensagem);
    leitor.texto("Identificador", r.Identificador);
    return r;
}

// Puts Login and Senha ahead of the operation's own elements and returns the node, so the caller
// appends the rest after them.
xml::Node operacao(xml::Node& body, const char* nome, const QString& login, const QString& senha)
{
    xml::Node no = body.appendElementNS(ns(), nomeDe(nome));
    no.appendElementNS(ns(), QStringLiteral("Login"), login);
    no.appendElementNS(ns(), QStringLiteral("Senha"), senha);
    return no;
}

class Cliente : public SiviraFullWebServiceSoap {
    QString m_endereco;

    // corpo must have the operation's element as its root, and nomeOperacao must match that
    // element, because the action and the expected reply names are derived from it. senha serves
    // only to mask errors.
    Retorno chama(const char* nomeOperacao, const xml::Document& corpo, const QString& senha)
    {
        net::Client cliente;
        net::applyOutsideSettings(cliente);
        cliente.setBaseUrl(m_endereco);
        const QString nome = nomeDe(nomeOperacao);
        try {
            const xml::Node resposta = net::callSoap(cliente, {}, net::SoapVersion::Soap11,
                ns() + u'/' + nome, corpo.root(), {}, [this](const QString& pedido) {
                    // An empty std::function throws when called, so the handler is tested first.
                    if (BeforeExecute)
                        BeforeExecute(pedido);
                });
            xml::Node resultado;
            // A response of another name leaves resultado empty, which ends in the BadReply error
            // below instead of a Retorno full of zeros.
            if (resposta.name() == net::soap::responseName(nome)) {
                for (const xml::Node& c : resposta.children()) {
                    if (c.name() == net::soap::resultName(nome))
                        resultado = c;
                }
            }
            if (!resultado)
                throw net::Error(net::Error::Kind::BadReply,
                    QStringLiteral("A resposta do serviço de monitoramento não traz %1.")
                        .arg(net::soap::resultName(nome)),
                    m_endereco);
            return leRetorno(resultado);
        } catch (const net::Error& e) {
            // With no password there is nothing to mask, and the bare throw passes on the original
            // exception.
            if (senha.isEmpty())
                throw;
            throw e.masked({ senha });
        }
    }

public:
    explicit Cliente(QString endereco)
        : m_endereco(std::move(endereco))
    {
    }

    Retorno ImportarViagem(const QString& Login, const QString& Senha, const Viagem& viagem) override
    {
        xml::Document corpo = xml::Document::create(QStringLiteral("Body"));
        xml::Node body = corpo.root();
        escreveImportarViagem(body, Login, Senha, viagem);
        // Body was just a scaffold: its one child becomes the document that is sent.
        return chama("ImportarViagem", body.children().first().toDocument(), Senha);
    }

    Retorno CancelarViagem(const QString& Login, const QString& Senha, qint32 IdViagem,
        const QString& Identificador, const QString& Cnpj, const QString& Anomalia) override
    {
        xml::Document corpo = xml::Document::create(QStringLiteral("Body"));
        xml::Node body = corpo.root();
        // The plain strings convert to set Texto values, so an empty one counts as set and not as
        // left out.
        escreveCancelarViagem(body, Login, Senha, IdViagem, Identificador, Cnpj, Anomalia);
        return chama("CancelarViagem", body.children().first().toDocument(), Senha);
    }
};

} // namespace

QDateTime dataHoraZero()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

void escreveImportarViagem(xml::Node& body, const QString& login, const QString& senha, const Viagem& viagem)
{
    xml::Node no = operacao(body, "ImportarViagem", login, senha);
    xml::Node objeto = no.appendElementNS(ns(), QStringLiteral("Viagem"));
    EscritorFio escritor(objeto);
    // visita calls the writer in the order in which the type lists its elements, and that becomes
    // the order on the wire.
    viagem.visita(escritor);
}

void escreveCancelarViagem(xml::Node& body, const QString& login, const QString& senha, qint32 idViagem,
    const Texto& identificador, const Texto& cnpj, const Texto& anomalia)
{
    xml::Node no = operacao(body, "CancelarViagem", login, senha);
    EscritorFio escritor(no);
    // The calls below fix the order of the elements; IdViagem goes even when it is 0.
    escritor.inteiro("IdViagem", idViagem);
    escritor.texto("Identificador", identificador);
    escritor.texto("Cnpj", cnpj);
    escritor.texto("Anomalia", anomalia);
}

QByteArray corpoImportarViagem(const QString& login, const QString& senha, const Viagem& viagem)
{
    xml::Document corpo = xml::Document::create(QStringLiteral("Body"));
    xml::Node body = corpo.root();
    escreveImportarViagem(body, login, senha, viagem);
    // Takes the same path as ImportarViagem up to the element, then serialises it without the XML
    // declaration and sends nothing.
    return body.children().first().toDocument().toUtf8({ .declaration = false });
}

std::unique_ptr<SiviraFullWebServiceSoap> GetSiviraFullWebServiceSoap(bool, const QString& endereco)
{
    // An address given by the caller is used as it is after trimming; the endpoint's path is added
    // only to the configured host.
    QString url = endereco.trimmed();
    if (url.isEmpty()) {
        url = sys::installationSetting("NORVA_SIVIRA_URL", QStringLiteral("SiviraFullUrl")).trimmed();
        // kCaminhoServico starts with a slash, so trailing ones go first to avoid a double. The
        // emptiness test comes after this, so a setting of just "/" also counts as not configured.
        while (url.endsWith(u'/'))
            url.chop(1);
        if (url.isEmpty())
            throw net::Error(net::Error::Kind::Setup,
                QStringLiteral(
                    "O endereço do serviço de monitoramento não está configurado (SiviraFullUrl)."));
        url += QString(kCaminhoServico);
    }
    return std::make_unique<Cliente>(url);
}

} // namespace sivira
