/*
 * Builds the requests of the SMP trip service, sends them over SOAP 1.1 and reads the replies into
 * plain structures. The escreve overloads write one model type each and call one another for
 * nested lists, while filho, inteiro, booleano and mensagens take replies apart. Every operation
 * of Cliente follows the same path: a document with the token and the parameter is built, chama
 * sends it and returns the result element, and a reader fills the return structure. GetISMP
 * creates the client, taking its endpoint from the argument, the installation's setting or the
 * service's description. The token is masked in what the BeforeExecute hook and the raised
 * net::Error values show.
 */
#include "integrations/monitoring/SMP.h"

#include "integrations/monitoring/SMPWire.h"
#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/net/Settings.h"
#include "platform/net/Soap.h"
#include "platform/net/SoapTypes.h"
#include "platform/sys/Installation.h"
#include "platform/xml/Document.h"

namespace smp {

namespace wire {

// The members go out in ordinal alphabetical order, as in the other overloads, because a .NET data
// contract reads its members in that order and can silently pass over one that comes out of place.
// A new member must be inserted at its sorted position, not appended.
void escreve(xml::Node& no, const RastreadorModeloIntegracao& r)
{
    Escritor e(no, nsModelo());
    e("EmitenteCNPJ", r.EmitenteCNPJ);
    e("EquipamentoMovel", r.EquipamentoMovel);
    e("IdFabricante", r.IdFabricante);
    e("IdRastreador", r.IdRastreador);
    e("IdTipoComunicacao", r.IdTipoComunicacao);
    e("Numero", r.Numero);
}

void escreve(xml::Node& no, const MotoristaModeloIntegracao& m)
{
    Escritor e(no, nsModelo());
    e("Ativo", m.Ativo);
    e("DataInclusao", m.DataInclusao);
    e("IdMotorista", m.IdMotorista);
    e("IdPais", m.IdPais);
    e("IdTipoDocumento", m.IdTipoDocumento);
    e("IdTipoMotorista", m.IdTipoMotorista);
    e("Nome", m.Nome);
    e("NumeroDocumento", m.NumeroDocumento);
    e("Sobrenome", m.Sobrenome);
}

// Ordinal order puts capitals before small letters, so "ANTT" comes before "Altura".
void escreve(xml::Node& no, const VeiculoModeloIntegracao& v)
{
    Escritor e(no, nsModelo());
    e("ANTT", v.ANTT);
    e("Altura", v.Altura);
    e("AnoFabricacao", v.AnoFabricacao);
    e("AnoModelo", v.AnoModelo);
    e("Autonomo", v.Autonomo);
    e("Capacidade", v.Capacidade);
    e("Chassi", v.Chassi);
    e("Emblemado", v.Emblemado);
    e("EmitenteCNPJ", v.EmitenteCNPJ);
    e("Frota", v.Frota);
    e("IdCor", v.IdCor);
    e("IdPerfil", v.IdPerfil);
    e("IdTipoClassificacao", v.IdTipoClassificacao);
    e("IdTipoCombustivel", v.IdTipoCombustivel);
    e("IdTipoFaturamento", v.IdTipoFaturamento);
    e("IdVeiculo", v.IdVeiculo);
    e("Largura", v.Largura);
    e("Marca", v.Marca);
    e("Modelo", v.Modelo);
    e("Observacao", v.Observacao);
    e("Placa", v.Placa);
    e("Profundidade", v.Profundidade);
    // Since escreve is overloaded, the cast picks the function that writes one element of this
    // list; the text before it names the element of each item.
    e("Rastreadores", v.Rastreadores, "RastreadorModeloIntegracao",
        static_cast<void (*)(xml::Node&, const RastreadorModeloIntegracao&)>(&escreve));
    e("Renavam", v.Renavam);
    e("TipoVeiculo", v.TipoVeiculo);
    e("VelocidadeMedia", v.VelocidadeMedia);
}

void escreve(xml::Node& no, const SMPPontoCargaModeloIntegracao& c)
{
    Escritor e(no, nsModelo());
    e("CNPJRemetente", c.CNPJRemetente);
    e("IdEmitente", c.IdEmitente);
    e("IdProjeto", c.IdProjeto);
    e("IdSMPPonto", c.IdSMPPonto);
    e("IdTipoCarga", c.IdTipoCarga);
    e("Projeto", c.Projeto);
    e("TipoCarga", c.TipoCarga);
    e("ValorCarga", c.ValorCarga);
}

// The type holds a list of its own kind, so this function is handed to the writer for the nested
// documents too. The depth of the XML follows the nesting of the data; no limit is applied here.
void escreve(xml::Node& no, const SMPPontoDocumentoSMPModeloIntegracao& d)
{
    Escritor e(no, nsModelo());
    e("Documento", d.Documento);
    e("IdTipoDocumentoSMP", d.IdTipoDocumentoSMP);
    e("ListDocumentoSMP", d.ListDocumentoSMP, "SMPPontoDocumentoSMPModeloIntegracao",
        static_cast<void (*)(xml::Node&, const SMPPontoDocumentoSMPModeloIntegracao&)>(&escreve));
    e("Valor", d.Valor);
}

void escreve(xml::Node& no, const Coordenada& c)
{
    Escritor e(no, nsModelo());
    e("Latitude", c.Latitude);
    e("Longitude", c.Longitude);
}

// The sorted order is easy to break here: "CEP" and "CNPJ" precede "Cargas", and "IdTipoPontoSMP"
// precedes "Identificador", because a capital sorts before a small letter.
void escreve(xml::Node& no, const SMPPontoModeloIntegracao& p)
{
    Escritor e(no, nsModelo());
    e("Apelido", p.Apelido);
    e("ApelidoRota", p.ApelidoRota);
    e("CEP", p.CEP);
    e("CNPJ", p.CNPJ);
    e("Cargas", p.Cargas, "SMPPontoCargaModeloIntegracao",
        static_cast<void (*)(xml::Node&, const SMPPontoCargaModeloIntegracao&)>(&escreve));
    e("Cidade", p.Cidade);
    e("CodigoIBGECidade", p.CodigoIBGECidade);
    e("Coordenadas", p.Coordenadas, "Coordenada",
        static_cast<void (*)(xml::Node&, const Coordenada&)>(&escreve));
    e("Documentos", p.Documentos, "SMPPontoDocumentoSMPModeloIntegracao",
        static_cast<void (*)(xml::Node&, const SMPPontoDocumentoSMPModeloIntegracao&)>(&escreve));
    e("Endereco", p.Endereco);
    e("Estado", p.Estado);
    e("IdPontoGeografico", p.IdPontoGeografico);
    e("IdSMPPonto", p.IdSMPPonto);
    e("IdTipoPontoSMP", p.IdTipoPontoSMP);
    e("Identificador", p.Identificador);
    e("JanelaFinal", p.JanelaFinal);
    e("JanelaInicial", p.JanelaInicial);
    e("NomeRota", p.NomeRota);
    e("Pais", p.Pais);
    e("PrevisaoChegada", p.PrevisaoChegada);
    e("Raio", p.Raio);
    e("Telefone", p.Telefone);
    e("TempoPermanencia", p.TempoPermanencia);
}

// The root of the trip: drivers, points, trackers and vehicles are nested through their own
// overloads, and each point in turn nests its loads, coordinates and documents. Trackers can
// appear here and also inside each vehicle.
void escreve(xml::Node& no, const SMPModeloIntegracao& s)
{
    Escritor e(no, nsModelo());
    e("AnoSMP", s.AnoSMP);
    e("CNPJEmbarcador", s.CNPJEmbarcador);
    e("CNPJTransportadora", s.CNPJTransportadora);
    e("DataInicioViagem", s.DataInicioViagem);
    e("DocumentoControle", s.DocumentoControle);
    e("IdEmitenteEmbarcador", s.IdEmitenteEmbarcador);
    e("IdEmitenteTransportadora", s.IdEmitenteTransportadora);
    e("IdRota", s.IdRota);
    e("IdSMP", s.IdSMP);
    e("IdTipoOperacao", s.IdTipoOperacao);
    e("Manifesto", s.Manifesto);
    e("Motoristas", s.Motoristas, "MotoristaModeloIntegracao",
        static_cast<void (*)(xml::Node&, const MotoristaModeloIntegracao&)>(&escreve));
    e("NomeRota", s.NomeRota);
    e("NomeSolicitante", s.NomeSolicitante);
    e("NumeroSMP", s.NumeroSMP);
    e("Observacao", s.Observacao);
    e("Pontos", s.Pontos, "SMPPontoModeloIntegracao",
        static_cast<void (*)(xml::Node&, const SMPPontoModeloIntegracao&)>(&escreve));
    e("Rastreadores", s.Rastreadores, "RastreadorModeloIntegracao",
        static_cast<void (*)(xml::Node&, const RastreadorModeloIntegracao&)>(&escreve));
    e("Status", s.Status);
    e("Veiculos", s.Veiculos, "VeiculoModeloIntegracao",
        static_cast<void (*)(xml::Node&, const VeiculoModeloIntegracao&)>(&escreve));
}

// The operation's element in the service's namespace: the token (in the operation's namespace,
// having none of its own) and the parameter in its type's namespace.
xml::Document operacao(const QString& nome, int token)
{
    xml::Document doc = xml::Document::createNS(kNamespaceServico, nome);
    // The token is appended at once so that it stands before the parameter, which the callers add
    // to the root afterwards.
    doc.root().appendElementNS(kNamespaceServico, QStringLiteral("token"), QString::number(token));
    return doc;
}

// Looks at direct children only and takes the first whose name matches; the namespace is not
// compared. A null node gives a null node, so lookups can be nested without a test at each level.
xml::Node filho(const xml::Node& no, const char* nome)
{
    if (!no)
        return {};
    for (const xml::Node& c : no.children()) {
        if (c.name() == QLatin1String(nome))
            return c;
    }
    return {};
}

// Text that is empty, not a whole number or too large for 64 bits gives 0, so a result of 0 does
// not prove that the service sent one.
qint64 inteiro(const xml::Node& no, const char* nome)
{
    return filho(no, nome).text().trimmed().toLongLong();
}

// Exactly "true" counts, after trimming; "True", "1" and an empty text all give false.
bool booleano(const xml::Node& no, const char* nome)
{
    return filho(no, nome).text().trimmed() == u"true";
}

// Takes every child of the list element, whatever its name, and reads a code and a text from it. A
// missing list gives an empty one, the same as a list without entries.
QList<RetornoMensagem> mensagens(const xml::Node& no, const char* nome)
{
    QList<RetornoMensagem> lista;
    const xml::Node l = filho(no, nome);
    if (!l)
        return lista;
    for (const xml::Node& m : l.children())
        lista.append({ inteiro(m, "Codigo"), filho(m, "Mensagem").text() });
    return lista;
}

// Reads what the replies have in common. A refusal by the service arrives here as TransacaoOk
// false with its error messages, not as an exception.
void leBase(const xml::Node& no, RetornoModelo& r)
{
    r.MensagensErro = mensagens(no, "MensagensErro");
    r.TransacaoOk = booleano(no, "TransacaoOk");
}

void leMensagens(const xml::Node& no, RetornoMensagemModelo& r)
{
    leBase(no, r);
    r.MensagensAviso = mensagens(no, "MensagensAviso");
    r.MensagensSucesso = mensagens(no, "MensagensSucesso");
}

// The text is returned untrimmed, unlike what inteiro and booleano work on.
QString textoDe(const xml::Node& no, const char* nome)
{
    return filho(no, nome).text();
}

// An element can be present and still carry no value, when the service marks it with
// xsi:nil="true"; both that and an absent element give false.
bool temValor(const xml::Node& no)
{
    return no && no.attributeNS(net::soap::xsiNamespace, QStringLiteral("nil")) != u"true";
}

} // namespace wire

namespace {

using namespace wire;

// The prefix that .NET puts before a type's namespace to form the default data contract namespace.
// The ns functions below append the namespace to it, and the service matches the whole string,
// letter case included.
QString baseContrato()
{
    return QStringLiteral("http://schemas.datacontract.org/2004/07/");
}

// The node is a handle into the document's tree, so what escreve adds to it is part of the
// document returned.
xml::Document documentoInsere(int token, const SMPModeloIntegracao& smp)
{
    xml::Document doc = operacao(QStringLiteral("InsereSMP"), token);
    xml::Node no = doc.root().appendElementNS(nsModelo(), QStringLiteral("smp"));
    escreve(no, smp);
    return doc;
}

// The parameter and its members are in the namespace of the call types, not in that of the models
// used by documentoInsere; the two must not be swapped.
xml::Document documentoBusca(int token, const BuscaSMPModeloIntegracao& b)
{
    xml::Document doc = operacao(QStringLiteral("BuscaSMP"), token);
    xml::Node no = doc.root().appendElementNS(nsChamada(), QStringLiteral("buscaSMPModeloIntegracao"));
    Escritor e(no, nsChamada());
    e("AnoSMP", b.AnoSMP);
    e("IdSMP", b.IdSMP);
    e("NumeroSMP", b.NumeroSMP);
    return doc;
}

// The trip is named by year and number alone; unlike the search, this request has no IdSMP.
xml::Document documentoCancela(int token, const CancelaSMPModeloIntegracao& c)
{
    xml::Document doc = operacao(QStringLiteral("CancelaSMP"), token);
    xml::Node no = doc.root().appendElementNS(nsChamada(), QStringLiteral("cancelaSMPModeloIntegracao"));
    Escritor e(no, nsChamada());
    e("AnoSMP", c.AnoSMP);
    e("NumeroSMP", c.NumeroSMP);
    return doc;
}

// Holds nothing but the endpoint, besides what it inherits; a new net::Client is made for each
// call, so no connection or session state passes from one operation to the next.
class Cliente : public ISMP {
    QString m_endereco;

public:
    explicit Cliente(QString endereco)
        : m_endereco(std::move(endereco))
    {
    }

    // The single way to the network for all operations. `operacaoNome` must be the service's exact
    // operation name, the one used for the body, because both the SOAP action and the name of the
    // result element are derived from it.
    xml::Node chama(const QString& operacaoNome, const xml::Document& corpo, int token)
    {
        net::Client cliente;
        net::applyOutsideSettings(cliente);
        cliente.setBaseUrl(m_endereco);
        const QString token_ = QString::number(token);
        // The hook gets a changed copy, and the request that is sent keeps its token. The
        // replacement looks for the token element without attributes or prefix, which holds
        // because operacao puts it in the root's own namespace. For token 7 the hook sees "***" in
        // place of the 7.
        const auto antes = [this, &token_](const QString& pedido) {
            if (BeforeExecute)
                BeforeExecute(
                    QString(pedido).replace(QStringLiteral("<token>") + token_ + QStringLiteral("</token>"),
                        QStringLiteral("<token>***</token>")));
        };
        try {
            // The path is empty because the base URL is already the full endpoint. The action is
            // the service's namespace, "ISMP/" and the operation's name, ending for example in
            // "ISMP/BuscaSMP".
            const xml::Node resposta = net::callSoap(cliente, {}, net::SoapVersion::Soap11,
                QString(kNamespaceServico) + QStringLiteral("ISMP/") + operacaoNome, corpo.root(), {}, antes);
            // The pointer from constData is valid only until this statement ends, which is long
            // enough for filho; it must not be kept in a variable.
            const xml::Node resultado
                = filho(resposta, net::soap::resultName(operacaoNome).toLatin1().constData());
            // Callers therefore get a node that exists and need no null test. The error is raised
            // inside the try, so it passes through the masking below as well.
            if (!resultado)
                throw net::Error(net::Error::Kind::BadReply,
                    QStringLiteral("A resposta do serviço SMP não traz %1.")
                        .arg(net::soap::resultName(operacaoNome)));
            return resultado;
        } catch (const net::Error& e) {
            // A message may quote the request or the reply, so the error goes on as a copy with
            // the token's text masked. Exceptions of other types pass through unchanged.
            throw e.masked({ token_ });
        }
    }

    // Returning normally means only that a reply was read. The caller has to look at TransacaoOk
    // and MensagensErro, and the trip's year, id and number are 0 when the reply does not carry
    // them.
    RetornoInsereSMP InsereSMP(int token, const SMPModeloIntegracao& smp) override
    {
        const xml::Node r = chama(QStringLiteral("InsereSMP"), documentoInsere(token, smp), token);
        RetornoInsereSMP out;
        leBase(r, out);
        out.MensagensAviso = mensagens(r, "MensagensAviso");
        out.MensagensSucesso = mensagens(r, "MensagensSucesso");
        out.AnoSMP = inteiro(r, "AnoSMP");
        out.IdSMP = inteiro(r, "IdSMP");
        out.NumeroSMP = inteiro(r, "NumeroSMP");
        return out;
    }

    RetornoBuscaSMP BuscaSMP(int token, const BuscaSMPModeloIntegracao& busca) override
    {
        const xml::Node r = chama(QStringLiteral("BuscaSMP"), documentoBusca(token, busca), token);
        RetornoBuscaSMP out;
        leBase(r, out);
        const xml::Node s = filho(r, "SMP");
        out.possuiSMP = s && s.attributeNS(net::soap::xsiNamespace, QStringLiteral("nil")) != u"true";
        // Without a trip in the reply, the fields keep the defaults of the structure; possuiSMP
        // tells that case from a trip whose numbers were read as 0.
        if (out.possuiSMP) {
            out.AnoSMP = inteiro(s, "AnoSMP");
            out.NumeroSMP = inteiro(s, "NumeroSMP");
            out.IdSMP = inteiro(s, "IdSMP");
            out.Status = filho(s, "Status").text();
        }
        return out;
    }

    // TransacaoOk and SMPCancelada are read separately, and either is false when its element is
    // missing.
    RetornoCancelaSMP CancelaSMP(int token, const CancelaSMPModeloIntegracao& cancela) override
    {
        const xml::Node r = chama(QStringLiteral("CancelaSMP"), documentoCancela(token, cancela), token);
        RetornoCancelaSMP out;
        leBase(r, out);
        out.SMPCancelada = booleano(r, "SMPCancelada");
        return out;
    }

    // This and the operations below only join three steps: a documento function builds the body,
    // chama sends it, and an le function reads the result.
    RetornoBuscaListaSMP BuscaListaSMP(int token) override
    {
        return leBuscaLista(chama(QStringLiteral("BuscaListaSMP"), documentoBuscaLista(token), token));
    }

    RetornoInserePontoSMP InserePontoSMP(
        int token, const QList<SMPPontoModeloIntegracao>& listPontoSMP, qint64 idSMP) override
    {
        return leInserePonto(
            chama(QStringLiteral("InserePontoSMP"), documentoInserePonto(token, listPontoSMP, idSMP), token));
    }

    RetornoFinalizaSMP FinalizaSMP(int token, const FinalizaSMPModeloIntegracao& finaliza) override
    {
        return leFinaliza(chama(QStringLiteral("FinalizaSMP"), documentoFinaliza(token, finaliza), token));
    }

    RetornoBuscaTiposCarga BuscaTiposCarga(int token, const BuscaTiposCargaModeloIntegracao& busca) override
    {
        return leBuscaTiposCarga(
            chama(QStringLiteral("BuscaTiposCarga"), documentoBuscaTiposCarga(token, busca), token));
    }

    RetornoBuscaTipoCarga BuscaTipoCarga(int token, const BuscaTipoCargaModeloIntegracao& busca) override
    {
        return leBuscaTipoCarga(
            chama(QStringLiteral("BuscaTipoCarga"), documentoBuscaTipoCarga(token, busca), token));
    }

    RetornoBuscaSMPPlanoViagem BuscaSMPPlanoViagem(
        int token, const BuscaSMPPlanoViagemModeloIntegracao& busca) override
    {
        return leBuscaPlanoViagem(
            chama(QStringLiteral("BuscaSMPPlanoViagem"), documentoBuscaPlanoViagem(token, busca), token));
    }

    RetornoAtualizaPreSMPCarregamento AtualizaPreSMPCarregamento(
        int token, const PreSMPCarregamentoModeloIntegracao& preSMP) override
    {
        // The helpers have a shortened name, but chama needs the operation's full one, or the
        // action and the result element would not match.
        return leAtualizaPreSMP(chama(
            QStringLiteral("AtualizaPreSMPCarregamento"), documentoAtualizaPreSMP(token, preSMP), token));
    }

    RetornoReprogramaSMP ReprogramaSMP(int token, const ReprogramaSMPModeloIntegracao& reprogramacao) override
    {
        return leReprograma(
            chama(QStringLiteral("ReprogramaSMP"), documentoReprograma(token, reprogramacao), token));
    }

    RetornoInserePreSMP InserePreSMP(int token, const PreSMPModeloIntegracao& preSMP) override
    {
        return leInserePreSMP(
            chama(QStringLiteral("InserePreSMP"), documentoInserePreSMP(token, preSMP), token));
    }
};

// The endpoint of the installation's setting.
QString enderecoConfigurado()
{
    QString url = sys::installationSetting("NORVA_APISUL_SMP_URL", QStringLiteral("ApisulSmpUrl")).trimmed();
    // Slashes at the end are cut before the service's path is added, so a setting with or without
    // them gives the same endpoint.
    while (url.endsWith(u'/'))
        url.chop(1);
    // Tested after the trimming, so a setting of blanks or of slashes alone counts as not
    // configured and is refused before any connection.
    if (url.isEmpty())
        throw net::Error(net::Error::Kind::Setup,
            QStringLiteral("O endereço do serviço SMP não está configurado (ApisulSmpUrl)."));
    return url + QString(kCaminhoServico);
}

// The endpoint named by the service description at `descricao`.
QString enderecoPorDescricao(const QString& descricao)
{
    // Fetches the description with one GET, the base URL being its full address and the path
    // empty. An unreadable description and one without the wanted port both reach the same
    // BadReply, since enderecoDaDescricao gives an empty text for either.
    net::Client cliente;
    net::applyOutsideSettings(cliente);
    cliente.setBaseUrl(descricao);
    const net::Response resposta = cliente.send(net::Request::get({}));
    const QString endereco = enderecoDaDescricao(resposta.body);
    if (endereco.isEmpty())
        throw net::Error(net::Error::Kind::BadReply,
            QStringLiteral("A descrição do serviço SMP não traz o endereço do serviço SMP, porta "
                           "BasicHttpBinding_ISMP."),
            descricao);
    return endereco;
}

} // namespace

QString nsModelo()
{
    return baseContrato() + QStringLiteral("ApisulLog.Integracao.Modelo");
}

QString nsChamada()
{
    return baseContrato() + QStringLiteral("ApisulLog.Integracao.Modelo.Chamada");
}

QString nsRetornoIntegracao()
{
    return baseContrato() + QStringLiteral("ApisulLog.Integracao.Modelo.Retorno");
}

// Differs from nsRetornoIntegracao in having no "Integracao" part; the two name different
// namespaces of the service and are not interchangeable.
QString nsRetorno()
{
    return baseContrato() + QStringLiteral("ApisulLog.Modelo.Retorno");
}

QString nsFiltroPlanoViagem()
{
    return baseContrato() + QStringLiteral("ApisulLog.Modelo.Filtro.SMPPlanoViagem");
}

QString nsPreSMP()
{
    return baseContrato() + QStringLiteral("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP");
}

QString nsRetornoPreSMP()
{
    return baseContrato() + QStringLiteral("ApisulLog.Negocio.Integracao.Modelo.Retorno");
}

// The operation element as chama hands it over, built by the same function but without the SOAP
// envelope or the XML declaration. The token is in it in clear, unlike in the text given to
// BeforeExecute, so mind where it is written.
QByteArray corpoInsereSMP(int token, const SMPModeloIntegracao& smp)
{
    return documentoInsere(token, smp).toUtf8({ .declaration = false });
}

QByteArray corpoBuscaSMP(int token, const BuscaSMPModeloIntegracao& busca)
{
    return documentoBusca(token, busca).toUtf8({ .declaration = false });
}

QByteArray corpoCancelaSMP(int token, const CancelaSMPModeloIntegracao& cancela)
{
    return documentoCancela(token, cancela).toUtf8({ .declaration = false });
}

// Walks from the service named "SMP" to its port "BasicHttpBinding_ISMP" and that port's address.
// A description may list several ports for other bindings, so the port is chosen by name and not
// by position.
QString enderecoDaDescricao(const QByteArray& wsdl)
{
    xml::Document doc;
    try {
        doc = xml::Document::parse(wsdl);
    } catch (const std::exception&) {
        return {};
    }
    if (doc.isNull())
        return {};
    for (const xml::Node& servico : doc.root().children(QStringLiteral("service"))) {
        if (servico.attribute(QStringLiteral("name")) != u"SMP")
            continue;
        for (const xml::Node& porta : servico.children(QStringLiteral("port"))) {
            if (porta.attribute(QStringLiteral("name")) != u"BasicHttpBinding_ISMP")
                continue;
            // The loop returns on its first pass: the first address decides, even when its
            // location is empty.
            for (const xml::Node& endereco : porta.children(QStringLiteral("address")))
                return endereco.attribute(QStringLiteral("location")).trimmed();
        }
    }
    return {};
}

// `endereco` changes meaning with `usaWsdl`: the endpoint itself when false, the address of the
// description when true. Left empty, it is replaced by the configured one, which raises a Setup
// error if there is none.
std::unique_ptr<ISMP> GetISMP(bool usaWsdl, const QString& endereco)
{
    if (!usaWsdl)
        return std::make_unique<Cliente>(endereco.isEmpty() ? enderecoConfigurado() : endereco);
    const QString descricao
        = endereco.isEmpty() ? enderecoConfigurado() + QString(kConsultaDescricao) : endereco;
    // The description is read here, once, so creating the client in this mode already uses the
    // network and can raise; later calls go straight to the endpoint found.
    return std::make_unique<Cliente>(enderecoPorDescricao(descricao));
}

} // namespace smp
