/*
 * Declares the codec between the smp model types and the SOAP elements of the SMP service. On the
 * way out, a documento function or an escreve overload gets a model, and Escritor turns its Campo
 * fields into child elements of one node. On the way back, the le functions pick values out of a
 * reply node by local name and return typed results. A Campo has three states, unset, nil and
 * holding a value, and Escritor keeps them distinct on the wire.
 */
#pragma once

// How the SMP client writes and reads its wire types: shared by the called operations' file and the
// other operations' file. Not for use outside the client.

#include "integrations/monitoring/SMP.h"
#include "platform/net/SoapTypes.h"
#include "platform/xml/Document.h"

namespace smp::wire {

// Each element is written only once set; a nillable one set to nil as xsi:nil.
class Escritor {
    // Held by reference, so the node passed in must outlive the writer; elements are appended to
    // it in the order of the calls.
    xml::Node& m_no;
    QString m_ns;

    // Decides among the three states of a Campo: unset writes nothing, nil writes the nil element
    // here, and a value returns true so that the caller writes it. Presence is tested first,
    // otherwise an unset field would go out as nil.
    bool inicio(bool presente, bool temValor, const QString& nome)
    {
        if (!presente)
            return false;
        if (!temValor) {
            net::soap::writeNil(m_no, m_ns, nome);
            return false;
        }
        return true;
    }

public:
    Escritor(xml::Node& no, QString ns)
        : m_no(no)
        , m_ns(std::move(ns))
    {
    }
    // The overload is picked by the field's type, so a caller gives just the name and the field.
    // The value is dereferenced only after inicio returned true, since valor() may hold nothing.
    void operator()(const char* nome, const Campo<QString>& c)
    {
        if (inicio(c.presente(), c.valor().has_value(), QString::fromLatin1(nome)))
            net::soap::writeText(m_no, m_ns, QString::fromLatin1(nome), *c.valor());
    }
    void operator()(const char* nome, const Campo<qint64>& c)
    {
        if (inicio(c.presente(), c.valor().has_value(), QString::fromLatin1(nome)))
            net::soap::writeInteger(m_no, m_ns, QString::fromLatin1(nome), *c.valor());
    }
    void operator()(const char* nome, const Campo<bool>& c)
    {
        if (inicio(c.presente(), c.valor().has_value(), QString::fromLatin1(nome)))
            net::soap::writeBoolean(m_no, m_ns, QString::fromLatin1(nome), *c.valor());
    }
    void operator()(const char* nome, const Campo<double>& c)
    {
        // Seventeen significant digits are enough for any double to be read back unchanged: 0.1
        // goes as 0.10000000000000001. QString::number uses a dot whatever the locale.
        if (inicio(c.presente(), c.valor().has_value(), QString::fromLatin1(nome)))
            m_no.appendElementNS(m_ns, QString::fromLatin1(nome), QString::number(*c.valor(), 'g', 17));
    }
    void operator()(const char* nome, const Campo<QDateTime>& c)
    {
        if (inicio(c.presente(), c.valor().has_value(), QString::fromLatin1(nome)))
            net::soap::writeDateTime(m_no, m_ns, QString::fromLatin1(nome), *c.valor());
    }
    void operator()(const char* nome, const Campo<text::Decimal>& c)
    {
        if (inicio(c.presente(), c.valor().has_value(), QString::fromLatin1(nome)))
            net::soap::writeDecimal(m_no, m_ns, QString::fromLatin1(nome), *c.valor());
    }
    // A list: the property's element holding one element per member, named after its type.
    template<typename T>
    void operator()(const char* nome, const Campo<QList<T>>& c, const char* tipoMembro,
        void (*membro)(xml::Node&, const T&))
    {
        if (!inicio(c.presente(), c.valor().has_value(), QString::fromLatin1(nome)))
            return;
        // A list that is set but has no members still writes this container, empty, which differs
        // from both an unset and a nil list.
        xml::Node lista = m_no.appendElementNS(m_ns, QString::fromLatin1(nome));
        for (const T& v : *c.valor()) {
            xml::Node item = lista.appendElementNS(m_ns, QString::fromLatin1(tipoMembro));
            // The callback is a plain function pointer, so a lambda with captures does not fit.
            membro(item, v);
        }
    }
};

// These overloads have the signature the list form of Escritor expects of its membro, so escreve
// itself can be passed for a list of any of these types.
void escreve(xml::Node& no, const RastreadorModeloIntegracao& r);
void escreve(xml::Node& no, const MotoristaModeloIntegracao& m);
void escreve(xml::Node& no, const VeiculoModeloIntegracao& v);
void escreve(xml::Node& no, const SMPPontoCargaModeloIntegracao& c);
void escreve(xml::Node& no, const SMPPontoDocumentoSMPModeloIntegracao& d);
void escreve(xml::Node& no, const Coordenada& c);
void escreve(xml::Node& no, const SMPPontoModeloIntegracao& p);
void escreve(xml::Node& no, const SMPModeloIntegracao& s);

// The operation's element holding the token.
xml::Document operacao(const QString& nome, int token);

// Replies are read by local names: the service's prefixes and namespaces may vary.
xml::Node filho(const xml::Node& no, const char* nome);
qint64 inteiro(const xml::Node& no, const char* nome);
bool booleano(const xml::Node& no, const char* nome);
QString textoDe(const xml::Node& no, const char* nome);
// An element present and not nil.
bool temValor(const xml::Node& no);
QList<RetornoMensagem> mensagens(const xml::Node& no, const char* nome);
// Fills the caller's object through the reference instead of returning one, as leMensagens below
// also does.
void leBase(const xml::Node& no, RetornoModelo& r);
void leMensagens(const xml::Node& no, RetornoMensagemModelo& r);

// The other operations' request documents and replies.
xml::Document documentoBuscaLista(int token);
// Like the other request builders here, takes the token first and returns a whole document, ready
// to be sent as an operation.
xml::Document documentoInserePonto(int token, const QList<SMPPontoModeloIntegracao>& pontos, qint64 idSMP);
xml::Document documentoFinaliza(int token, const FinalizaSMPModeloIntegracao& f);
xml::Document documentoBuscaTiposCarga(int token, const BuscaTiposCargaModeloIntegracao& b);
xml::Document documentoBuscaTipoCarga(int token, const BuscaTipoCargaModeloIntegracao& b);
xml::Document documentoBuscaPlanoViagem(int token, const BuscaSMPPlanoViagemModeloIntegracao& b);
xml::Document documentoAtualizaPreSMP(int token, const PreSMPCarregamentoModeloIntegracao& p);
xml::Document documentoReprograma(int token, const ReprogramaSMPModeloIntegracao& r);
xml::Document documentoInserePreSMP(int token, const PreSMPModeloIntegracao& p);

// Takes the reply's node and returns the typed result; each reader here pairs with the documento
// function of the same operation.
RetornoBuscaListaSMP leBuscaLista(const xml::Node& r);
RetornoInserePontoSMP leInserePonto(const xml::Node& r);
RetornoFinalizaSMP leFinaliza(const xml::Node& r);
RetornoBuscaTiposCarga leBuscaTiposCarga(const xml::Node& r);
RetornoBuscaTipoCarga leBuscaTipoCarga(const xml::Node& r);
RetornoBuscaSMPPlanoViagem leBuscaPlanoViagem(const xml::Node& r);
RetornoAtualizaPreSMPCarregamento leAtualizaPreSMP(const xml::Node& r);
RetornoReprogramaSMP leReprograma(const xml::Node& r);
RetornoInserePreSMP leInserePreSMP(const xml::Node& r);

} // namespace smp::wire
