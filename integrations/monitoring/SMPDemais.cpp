// The SMP service's operations that the trip-monitoring form does not call: their request
// documents and the reading of their replies.

#include "integrations/monitoring/SMPWire.h"

namespace smp::wire {

namespace {

using Escreve = void (*)(xml::Node&, const SMPPontoModeloIntegracao&);

// Overloads of escreve in this unnamed namespace each fill an element that already exists; the
// caller creates it and names it. This one uses the filter's own namespace although the list
// around it is in nsChamada().
void escreve(xml::Node& no, const FiltroBuscaSMPPlanoViagem& f)
{
    Escritor e(no, nsFiltroPlanoViagem());
    e("AnoSMP", f.AnoSMP);
    e("NumeroSMP", f.NumeroSMP);
}

// The point's own elements, then the state its derived type adds.
void escreve(xml::Node& no, const SMPPontoReprogramacaoModeloIntegracao& p)
{
    // The cast and the wire:: prefix are both needed. The overloads in this unnamed namespace hide
    // the outer ones, and an unqualified call with p itself would choose this same overload and
    // recurse without end. The base part goes first because a data contract expects inherited
    // members ahead of those of the derived type, so StatusPonto comes last even though it sorts
    // before Telefone.
    wire::escreve(no, static_cast<const SMPPontoModeloIntegracao&>(p));
    Escritor e(no, nsModelo());
    e("StatusPonto", p.StatusPonto);
}

// The statements follow the alphabetical order of the element names, not the order of the struct's
// fields. By default a .NET data contract expects its members in that order and may pass over one
// that arrives late, leaving it at its default without an error. Put a new field at its sorted
// place.
void escreve(xml::Node& no, const PreSMPMotoristaModeloIntegracao& m)
{
    Escritor e(no, nsPreSMP());
    e("IdTipoDocumento", m.IdTipoDocumento);
    e("Nome", m.Nome);
    e("NumeroDocumento", m.NumeroDocumento);
}

void escreve(xml::Node& no, const PreSMPRastreadorModeloIntegracao& r)
{
    Escritor e(no, nsPreSMP());
    e("IdFabricante", r.IdFabricante);
    e("Numero", r.Numero);
}

void escreve(xml::Node& no, const PreSMPVeiculoModeloIntegracao& v)
{
    Escritor e(no, nsPreSMP());
    e("IdTipoClassificacao", v.IdTipoClassificacao);
    e("Placa", v.Placa);
    // escreve is overloaded, so its bare address is ambiguous; the cast picks the overload for the
    // list's item type. The string beside it is the item's element name and has to change together
    // with that type.
    e("Rastreadores", v.Rastreadores, "PreSMPRastreadorModeloIntegracao",
        static_cast<void (*)(xml::Node&, const PreSMPRastreadorModeloIntegracao&)>(&escreve));
}

void escreve(xml::Node& no, const PreSMPPontoCargaModeloIntegracao& c)
{
    Escritor e(no, nsPreSMP());
    e("TipoCarga", c.TipoCarga);
    e("ValorCarga", c.ValorCarga);
}

// The sorting is by character code, with capitals before small letters: CNPJ precedes Cargas
// because 'N' comes before 'a', and IdTipoPontoSMP precedes Identificador because 'T' comes before
// 'e'. The struct declares Cargas first, so its order is no guide here.
void escreve(xml::Node& no, const PreSMPPontoModeloIntegracao& p)
{
    Escritor e(no, nsPreSMP());
    e("CNPJ", p.CNPJ);
    e("Cargas", p.Cargas, "PreSMPPontoCargaModeloIntegracao",
        static_cast<void (*)(xml::Node&, const PreSMPPontoCargaModeloIntegracao&)>(&escreve));
    e("Cidade", p.Cidade);
    e("Endereco", p.Endereco);
    e("Estado", p.Estado);
    e("IdTipoPontoSMP", p.IdTipoPontoSMP);
    e("Identificador", p.Identificador);
    e("PrevisaoChegada", p.PrevisaoChegada);
}

// Writes two neighbouring elements through the caller's writer, hence in the caller's namespace.
// It suits only a type with nothing sorted between Motoristas and Veiculos; documentoInserePreSMP
// has Observacao and Pontos there and so writes the two lists separately.
void escreveMotoristasVeiculos(Escritor& e, const Campo<QList<PreSMPMotoristaModeloIntegracao>>& motoristas,
    const Campo<QList<PreSMPVeiculoModeloIntegracao>>& veiculos)
{
    e("Motoristas", motoristas, "PreSMPMotoristaModeloIntegracao",
        static_cast<void (*)(xml::Node&, const PreSMPMotoristaModeloIntegracao&)>(&escreve));
    e("Veiculos", veiculos, "PreSMPVeiculoModeloIntegracao",
        static_cast<void (*)(xml::Node&, const PreSMPVeiculoModeloIntegracao&)>(&escreve));
}

// A request of one parameter element in its type's namespace.
xml::Document comParametro(const char* operacaoNome, int token, const QString& ns, const char* parametro,
    const std::function<void(xml::Node&)>& elementos)
{
    // operacao gets the token, so the parameter element comes after whatever it placed under the
    // root. The element is appended even if the callback adds nothing to it.
    xml::Document doc = operacao(QString::fromLatin1(operacaoNome), token);
    xml::Node no = doc.root().appendElementNS(ns, QString::fromLatin1(parametro));
    // The callback runs here, before the return, which is why the callers' lambdas may capture
    // their arguments by reference.
    elementos(no);
    return doc;
}

// Gives the child elements of the named list, whatever their own names are. A list without a value
// gives an empty QList, so the readers can loop over the result without a check of their own.
QList<xml::Node> membros(const xml::Node& no, const char* lista)
{
    const xml::Node l = filho(no, lista);
    return temValor(l) ? l.children() : QList<xml::Node> {};
}

// The braces fill TipoCargaModeloIntegracao by position: id first, then text. Reordering the
// struct's fields means changing this line too.
TipoCargaModeloIntegracao tipoCarga(const xml::Node& no)
{
    return { inteiro(no, "IdTipoCarga"), textoDe(no, "TipoCarga") };
}

} // namespace

xml::Document documentoBuscaLista(int token)
{
    return operacao(QStringLiteral("BuscaListaSMP"), token);
}

// The list in the model's namespace; the SMP's id, a plain value, in the operation's, as the token.
xml::Document documentoInserePonto(int token, const QList<SMPPontoModeloIntegracao>& pontos, qint64 idSMP)
{
    xml::Document doc = operacao(QStringLiteral("InserePontoSMP"), token);
    xml::Node root = doc.root();
    Escritor lista(root, nsModelo());
    Campo<QList<SMPPontoModeloIntegracao>> campo;
    // Campo has no constructor taking a value, so the list is assigned in a separate step. The
    // assignment marks the field as present even when pontos is empty.
    campo = pontos;
    lista("listPontoSMP", campo, "SMPPontoModeloIntegracao", static_cast<Escreve>(&wire::escreve));
    // Appended after the list, which keeps the order of the parameters in InserePontoSMP: the
    // points, then the id.
    root.appendElementNS(kNamespaceServico, QStringLiteral("idSMP"), QString::number(idSMP));
    return doc;
}

xml::Document documentoFinaliza(int token, const FinalizaSMPModeloIntegracao& f)
{
    return comParametro("FinalizaSMP", token, nsChamada(), "finalizaSMPModeloIntegracao", [&](xml::Node& no) {
        Escritor e(no, nsChamada());
        e("AnoSMP", f.AnoSMP);
        e("NumeroSMP", f.NumeroSMP);
    });
}

// Differs from documentoBuscaTipoCarga only by the plural in the operation and parameter names.
// The replies differ more: this operation's reply holds a list of types, the other's at most one.
xml::Document documentoBuscaTiposCarga(int token, const BuscaTiposCargaModeloIntegracao& b)
{
    return comParametro(
        "BuscaTiposCarga", token, nsChamada(), "buscaTiposCargaModeloIntegracao", [&](xml::Node& no) {
            Escritor e(no, nsChamada());
            e("TipoCarga", b.TipoCarga);
        });
}

xml::Document documentoBuscaTipoCarga(int token, const BuscaTipoCargaModeloIntegracao& b)
{
    return comParametro(
        "BuscaTipoCarga", token, nsChamada(), "buscaTipoCargaModeloIntegracao", [&](xml::Node& no) {
            Escritor e(no, nsChamada());
            e("TipoCarga", b.TipoCarga);
        });
}

// Two nested elements differ only in the case of their first letter: the parameter
// buscaSMPPlanoViagem and, inside it, the list BuscaSMPPlanoViagem. XML names are case-sensitive,
// so neither spelling can stand for the other. Each filter in the list names one SMP by year and
// number.
xml::Document documentoBuscaPlanoViagem(int token, const BuscaSMPPlanoViagemModeloIntegracao& b)
{
    return comParametro("BuscaSMPPlanoViagem", token, nsChamada(), "buscaSMPPlanoViagem", [&](xml::Node& no) {
        Escritor e(no, nsChamada());
        e("BuscaSMPPlanoViagem", b.BuscaSMPPlanoViagem, "FiltroBuscaSMPPlanoViagem",
            static_cast<void (*)(xml::Node&, const FiltroBuscaSMPPlanoViagem&)>(&escreve));
    });
}

xml::Document documentoAtualizaPreSMP(int token, const PreSMPCarregamentoModeloIntegracao& p)
{
    return comParametro(
        "AtualizaPreSMPCarregamento", token, nsPreSMP(), "preSMPModeloIntegracao", [&](xml::Node& no) {
            Escritor e(no, nsPreSMP());
            e("DataInicioViagem", p.DataInicioViagem);
            e("DocumentoControle", p.DocumentoControle);
            e("IdPreSMP", p.IdPreSMP);
            escreveMotoristasVeiculos(e, p.Motoristas, p.Veiculos);
        });
}

// Two writers work on the same parameter element, one for each namespace. Their calls must stay in
// this sequence so that Pontos follows AnoSMP and NumeroSMP.
xml::Document documentoReprograma(int token, const ReprogramaSMPModeloIntegracao& r)
{
    return comParametro(
        "ReprogramaSMP", token, nsChamada(), "reprogramacaoModeloIntegracao", [&](xml::Node& no) {
            Escritor e(no, nsChamada());
            e("AnoSMP", r.AnoSMP);
            e("NumeroSMP", r.NumeroSMP);
            // The points are model types: their elements in the model's namespace.
            Escritor pontos(no, nsModelo());
            pontos("Pontos", r.Pontos, "SMPPontoReprogramacaoModeloIntegracao",
                static_cast<void (*)(xml::Node&, const SMPPontoReprogramacaoModeloIntegracao&)>(&escreve));
        });
}

xml::Document documentoInserePreSMP(int token, const PreSMPModeloIntegracao& p)
{
    return comParametro("InserePreSMP", token, nsPreSMP(), "preSMP", [&](xml::Node& no) {
        Escritor e(no, nsPreSMP());
        e("CNPJEmbarcador", p.CNPJEmbarcador);
        e("CNPJTransportadora", p.CNPJTransportadora);
        e("DataInicioViagem", p.DataInicioViagem);
        e("DocumentoControle", p.DocumentoControle);
        e("IdTipoOperacao", p.IdTipoOperacao);
        // The two lists stay apart because Observacao and Pontos sort between them.
        e("Motoristas", p.Motoristas, "PreSMPMotoristaModeloIntegracao",
            static_cast<void (*)(xml::Node&, const PreSMPMotoristaModeloIntegracao&)>(&escreve));
        e("Observacao", p.Observacao);
        e("Pontos", p.Pontos, "PreSMPPontoModeloIntegracao",
            static_cast<void (*)(xml::Node&, const PreSMPPontoModeloIntegracao&)>(&escreve));
        e("Veiculos", p.Veiculos, "PreSMPVeiculoModeloIntegracao",
            static_cast<void (*)(xml::Node&, const PreSMPVeiculoModeloIntegracao&)>(&escreve));
    });
}

// Each entry is filled by position, in the field order of SMPResumidaModeloIntegracao. Its first
// three fields are all qint64, so swapping two of them would still compile and would mix up year,
// id and number.
RetornoBuscaListaSMP leBuscaLista(const xml::Node& r)
{
    RetornoBuscaListaSMP out;
    leBase(r, out);
    for (const xml::Node& s : membros(r, "SMPs"))
        out.SMPs.append({ inteiro(s, "AnoSMP"), inteiro(s, "IdSMP"), inteiro(s, "NumeroSMP"),
            textoDe(s, "DocumentoControle"), textoDe(s, "Status") });
    return out;
}

// The reply type adds no member of its own, so the message reader does all the work. Replies
// derived from RetornoMensagemModelo go through leMensagens; those derived directly from
// RetornoModelo go through leBase.
RetornoInserePontoSMP leInserePonto(const xml::Node& r)
{
    RetornoInserePontoSMP out;
    leMensagens(r, out);
    return out;
}

RetornoFinalizaSMP leFinaliza(const xml::Node& r)
{
    RetornoFinalizaSMP out;
    leBase(r, out);
    out.SMPFinalizada = booleano(r, "SMPFinalizada");
    return out;
}

RetornoBuscaTiposCarga leBuscaTiposCarga(const xml::Node& r)
{
    RetornoBuscaTiposCarga out;
    leBase(r, out);
    for (const xml::Node& t : membros(r, "TiposCarga"))
        out.TiposCarga.append(tipoCarga(t));
    return out;
}

RetornoBuscaTipoCarga leBuscaTipoCarga(const xml::Node& r)
{
    RetornoBuscaTipoCarga out;
    leBase(r, out);
    const xml::Node t = filho(r, "TipoCarga");
    // Without a value the optional stays empty, so the caller can tell "no such type" from a type
    // whose id reads as 0.
    if (temValor(t))
        out.TipoCarga = tipoCarga(t);
    return out;
}

// Reads two levels: the plans, and within each its points of interest. Points keep the order of
// the reply and are not sorted by Sequencia. Coordinates are converted with a decimal point
// whatever the user's locale: "-23.55" gives -23.55, while an empty text or "-23,55" gives 0.
RetornoBuscaSMPPlanoViagem leBuscaPlanoViagem(const xml::Node& r)
{
    RetornoBuscaSMPPlanoViagem out;
    leBase(r, out);
    for (const xml::Node& p : membros(r, "SMPPlanoViagem")) {
        SMPPlanoViagemModeloIntegracao plano { inteiro(p, "AnoSMP"), inteiro(p, "NumeroSMP"), {} };
        for (const xml::Node& i : membros(p, "PontosInteresse"))
            plano.PontosInteresse.append(
                { textoDe(i, "Descricao"), textoDe(i, "Latitude").trimmed().toDouble(),
                    textoDe(i, "Longitude").trimmed().toDouble(), inteiro(i, "Sequencia") });
        out.SMPPlanoViagem.append(plano);
    }
    return out;
}

RetornoAtualizaPreSMPCarregamento leAtualizaPreSMP(const xml::Node& r)
{
    RetornoAtualizaPreSMPCarregamento out;
    leMensagens(r, out);
    return out;
}

RetornoReprogramaSMP leReprograma(const xml::Node& r)
{
    RetornoReprogramaSMP out;
    leMensagens(r, out);
    return out;
}

RetornoInserePreSMP leInserePreSMP(const xml::Node& r)
{
    RetornoInserePreSMP out;
    leMensagens(r, out);
    // Reads as 0 when the reply has no id, so check TransacaoOk and the messages before storing
    // it.
    out.IdPreSMP = inteiro(r, "IdPreSMP");
    return out;
}

} // namespace smp::wire

namespace smp {

// Serialises the same document that documentoReprograma builds. The XML declaration is left out
// because it may stand only at the very start of a document, and this text goes inside the
// envelope.
QByteArray corpoReprogramaSMP(int token, const ReprogramaSMPModeloIntegracao& reprogramacao)
{
    return wire::documentoReprograma(token, reprogramacao).toUtf8({ .declaration = false });
}

QByteArray corpoInserePreSMP(int token, const PreSMPModeloIntegracao& preSMP)
{
    return wire::documentoInserePreSMP(token, preSMP).toUtf8({ .declaration = false });
}

} // namespace smp
