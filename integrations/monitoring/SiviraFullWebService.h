#pragma once

// The client of the trip-monitoring provider's SiviraFull web service (SOAP 1.1, document/literal,
// UTF-8): the interface SiviraFullWebServiceSoap with the wire types of the two calls the trip send
// makes (ImportarViagem, CancelarViagem), and GetSiviraFullWebServiceSoap, which binds it to an
// address. The service's other operations and types have no caller and are not offered.
//
// Presence on the wire: a text or a list goes only once set (std::optional); integers and Booleans
// always, 0 and false when never set; date-times and decimals always, a nillable one left unset as
// xsi:nil, any other left unset as its zero value (0, 1899-12-30T00:00:00). Date-times travel as
// the database's wall-clock time, without offset, the same time the stored copies show.

#include <functional>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>

#include "platform/text/Decimal.h"

namespace xml {
class Node;
}

namespace sivira {

// The service's namespace; every wire type is in it, and the SOAP action of an operation is it,
// "/" and the operation's name.
inline constexpr QLatin1StringView kNamespace { "http://www.sivira.com.br/SiviraFull" };
// The endpoint's path below a service's host.
inline constexpr QLatin1StringView kCaminhoServico { "/sivirafull/Service.asmx" };

using Texto = std::optional<QString>;
using DataHora = std::optional<QDateTime>;
using Decimal = std::optional<text::Decimal>;

// Each type lists its elements in wire order to a visitor: texto, inteiro, booleano,
// dataHora/decimal (with whether the element is nillable) and lista (with the members' type name).
struct Item {
    quint8 Sequencia = 0;
    Texto Codigo;
    Texto Descricao;
    Texto Unidade;
    Decimal Quantidade;
    Decimal ValorUnitario;
    Decimal PesoUnitario;
    Decimal PesoTotalBruto;
    Decimal PesoTotalLiquido;
    Decimal PesoLiquidoUnitario;
    Decimal CubagemUnitaria;
    Texto Lote;
    DataHora ValidoAte;
    DataHora FabricadoEm;
    qint32 DiasValidade = 0;

    static constexpr const char* kTipo = "Item";
    template<typename V> void visita(V& v) const
    {
        v.inteiro("Sequencia", Sequencia);
        v.texto("Codigo", Codigo);
        v.texto("Descricao", Descricao);
        v.texto("Unidade", Unidade);
        v.decimal("Quantidade", Quantidade, false);
        v.decimal("ValorUnitario", ValorUnitario, false);
        v.decimal("PesoUnitario", PesoUnitario, false);
        v.decimal("PesoTotalBruto", PesoTotalBruto, false);
        v.decimal("PesoTotalLiquido", PesoTotalLiquido, false);
        v.decimal("PesoLiquidoUnitario", PesoLiquidoUnitario, false);
        v.decimal("CubagemUnitaria", CubagemUnitaria, false);
        v.texto("Lote", Lote);
        v.dataHora("ValidoAte", ValidoAte, true);
        v.dataHora("FabricadoEm", FabricadoEm, true);
        v.inteiro("DiasValidade", DiasValidade);
    }
};

struct NotaFiscal {
    qint16 Sequencia = 0;
    Texto Numero;
    qint32 Serie = 0;
    Texto TipoOperacao;
    Texto Referencia;
    DataHora EstimativaInicio;
    DataHora EstimativaFim;
    Decimal Peso;
    Decimal PesoLiquido;
    Decimal Cubagem;
    Decimal Valor;
    Texto Observacoes;
    Texto CodigoVendedor;
    Texto CodigoPromotor;
    Texto CodigoSupervisor;
    Texto CodigoGerente;
    Texto IdVendedor;
    Texto NomeVendedor;
    Texto FoneVendedor;
    Texto EmailVendedor;
    Texto NomeSupervisor;
    Texto FoneSupervisor;
    Texto EmailSupervisor;
    Texto IdPromotor;
    Texto NomePromotor;
    Texto FonePromotor;
    Texto EmailPromotor;
    Texto IdGerente;
    Texto NomeGerente;
    Texto FoneGerente;
    Texto EmailGerente;
    std::optional<QList<Item>> Itens;
    qint32 DivisaoEmpresarial = 0;
    Texto NumeroOrdem;
    qint32 QtdCaixas = 0;
    bool OrdemEspecial = false;
    qint32 NumeroPedido = 0;

    static constexpr const char* kTipo = "NotaFiscal";
    template<typename V> void visita(V& v) const
    {
        v.inteiro("Sequencia", Sequencia);
        v.texto("Numero", Numero);
        v.inteiro("Serie", Serie);
        v.texto("TipoOperacao", TipoOperacao);
        v.texto("Referencia", Referencia);
        v.dataHora("EstimativaInicio", EstimativaInicio, false);
        v.dataHora("EstimativaFim", EstimativaFim, false);
        v.decimal("Peso", Peso, true);
        v.decimal("PesoLiquido", PesoLiquido, true);
        v.decimal("Cubagem", Cubagem, true);
        v.decimal("Valor", Valor, true);
        v.texto("Observacoes", Observacoes);
        v.texto("CodigoVendedor", CodigoVendedor);
        v.texto("CodigoPromotor", CodigoPromotor);
        v.texto("CodigoSupervisor", CodigoSupervisor);
        v.texto("CodigoGerente", CodigoGerente);
        v.texto("IdVendedor", IdVendedor);
        v.texto("NomeVendedor", NomeVendedor);
        v.texto("FoneVendedor", FoneVendedor);
        v.texto("EmailVendedor", EmailVendedor);
        v.texto("NomeSupervisor", NomeSupervisor);
        v.texto("FoneSupervisor", FoneSupervisor);
        v.texto("EmailSupervisor", EmailSupervisor);
        v.texto("IdPromotor", IdPromotor);
        v.texto("NomePromotor", NomePromotor);
        v.texto("FonePromotor", FonePromotor);
        v.texto("EmailPromotor", EmailPromotor);
        v.texto("IdGerente", IdGerente);
        v.texto("NomeGerente", NomeGerente);
        v.texto("FoneGerente", FoneGerente);
        v.texto("EmailGerente", EmailGerente);
        v.lista("Itens", Itens);
        v.inteiro("DivisaoEmpresarial", DivisaoEmpresarial);
        v.texto("NumeroOrdem", NumeroOrdem);
        v.inteiro("QtdCaixas", QtdCaixas);
        v.booleano("OrdemEspecial", OrdemEspecial);
        v.inteiro("NumeroPedido", NumeroPedido);
    }
};

struct Entrega {
    qint16 Sequencia = 0;
    Texto Codigo;
    Texto Referencia;
    Decimal Latitude;
    Decimal Longitude;
    DataHora EstimativaInicio;
    DataHora EstimativaFim;
    Decimal Peso;
    Decimal Cubagem;
    Decimal Valor;
    Texto Endereco;
    Texto Bairro;
    Texto Cidade;
    Texto TipoCliente;
    std::optional<QList<NotaFiscal>> NotasFiscais;
    qint32 QtdCaixas = 0;
    qint32 TempoEntrega = 0;
    Texto IniRecebManha;
    Texto FimRecebManha;
    Texto IniRecebTarde;
    Texto FimRecebTarde;

    static constexpr const char* kTipo = "Entrega";
    template<typename V> void visita(V& v) const
    {
        v.inteiro("Sequencia", Sequencia);
        v.texto("Codigo", Codigo);
        v.texto("Referencia", Referencia);
        v.decimal("Latitude", Latitude, true);
        v.decimal("Longitude", Longitude, true);
        v.dataHora("EstimativaInicio", EstimativaInicio, false);
        v.dataHora("EstimativaFim", EstimativaFim, false);
        v.decimal("Peso", Peso, true);
        v.decimal("Cubagem", Cubagem, true);
        v.decimal("Valor", Valor, true);
        v.texto("Endereco", Endereco);
        v.texto("Bairro", Bairro);
        v.texto("Cidade", Cidade);
        v.texto("TipoCliente", TipoCliente);
        v.lista("NotasFiscais", NotasFiscais);
        v.inteiro("QtdCaixas", QtdCaixas);
        v.inteiro("TempoEntrega", TempoEntrega);
        v.texto("IniRecebManha", IniRecebManha);
        v.texto("FimRecebManha", FimRecebManha);
        v.texto("IniRecebTarde", IniRecebTarde);
        v.texto("FimRecebTarde", FimRecebTarde);
    }
};

struct Viagem {
    Texto Identificador;
    DataHora EstimativaInicio;
    DataHora EstimativaFim;
    qint32 IdCliente = 0;
    qint32 IdEmbarcador = 0;
    qint32 IdUnidade = 0;
    Texto CNPJUnidade;
    qint32 IdCooperativa = 0;
    qint32 IdTransportadora = 0;
    Texto CodigoOrigem;
    Texto Origem;
    Texto CodigoDestino;
    Texto Destino;
    qint32 TemperaturaMinima = 0;
    qint32 TemperaturaMaxima = 0;
    Texto Produto;
    Texto Observacoes;
    Texto Motorista;
    Texto Placa;
    Texto FoneMotorista;
    Texto Tipo;
    Decimal Peso;
    Decimal Valor;
    Decimal Cubagem;
    qint32 ViagemPrioritaria = 0;
    std::optional<QList<Entrega>> Entregas;
    Texto NumeroOrdemCarregamento;
    qint32 QtdCaixas = 0;
    bool PossuiOrdemEspecial = false;
    DataHora InicioCarregamento;
    DataHora FimCarregamento;
    DataHora InicioPreFrio;

    static constexpr const char* kTipo = "Viagem";
    template<typename V> void visita(V& v) const
    {
        v.texto("Identificador", Identificador);
        v.dataHora("EstimativaInicio", EstimativaInicio, false);
        v.dataHora("EstimativaFim", EstimativaFim, false);
        v.inteiro("IdCliente", IdCliente);
        v.inteiro("IdEmbarcador", IdEmbarcador);
        v.inteiro("IdUnidade", IdUnidade);
        v.texto("CNPJUnidade", CNPJUnidade);
        v.inteiro("IdCooperativa", IdCooperativa);
        v.inteiro("IdTransportadora", IdTransportadora);
        v.texto("CodigoOrigem", CodigoOrigem);
        v.texto("Origem", Origem);
        v.texto("CodigoDestino", CodigoDestino);
        v.texto("Destino", Destino);
        v.inteiro("TemperaturaMinima", TemperaturaMinima);
        v.inteiro("TemperaturaMaxima", TemperaturaMaxima);
        v.texto("Produto", Produto);
        v.texto("Observacoes", Observacoes);
        v.texto("Motorista", Motorista);
        v.texto("Placa", Placa);
        v.texto("FoneMotorista", FoneMotorista);
        v.texto("Tipo", Tipo);
        v.decimal("Peso", Peso, true);
        v.decimal("Valor", Valor, true);
        v.decimal("Cubagem", Cubagem, true);
        v.inteiro("ViagemPrioritaria", ViagemPrioritaria);
        v.lista("Entregas", Entregas);
        v.texto("NumeroOrdemCarregamento", NumeroOrdemCarregamento);
        v.inteiro("QtdCaixas", QtdCaixas);
        v.booleano("PossuiOrdemEspecial", PossuiOrdemEspecial);
        v.dataHora("InicioCarregamento", InicioCarregamento, true);
        v.dataHora("FimCarregamento", FimCarregamento, true);
        v.dataHora("InicioPreFrio", InicioPreFrio, true);
    }
};

// The reply of both calls; what is absent reads as 0 or empty.
struct Retorno {
    qint32 Id = 0;
    Texto Mensagem;
    Texto Identificador;

    static constexpr const char* kTipo = "Retorno";
    template<typename V> void visita(V& v) const
    {
        v.inteiro("Id", Id);
        v.texto("Mensagem", Mensagem);
        v.texto("Identificador", Identificador);
    }
};

// The zero date-time of the database's dates (30 December 1899, midnight).
QDateTime dataHoraZero();

// The operation elements of the two calls as they go into the envelope's Body.
void escreveImportarViagem(xml::Node& body, const QString& login, const QString& senha, const Viagem& viagem);
void escreveCancelarViagem(xml::Node& body, const QString& login, const QString& senha, qint32 idViagem,
    const Texto& identificador, const Texto& cnpj, const Texto& anomalia);
// The ImportarViagem element alone (the Body's content), for logs, tests and benchmarks.
QByteArray corpoImportarViagem(const QString& login, const QString& senha, const Viagem& viagem);

class SiviraFullWebServiceSoap {
public:
    virtual ~SiviraFullWebServiceSoap() = default;
    virtual Retorno ImportarViagem(const QString& Login, const QString& Senha, const Viagem& viagem) = 0;
    virtual Retorno CancelarViagem(const QString& Login, const QString& Senha, qint32 IdViagem,
        const QString& Identificador, const QString& Cnpj, const QString& Anomalia)
        = 0;
    // Receives each request as it may be logged (the password masked) before it goes.
    std::function<void(const QString&)> BeforeExecute;
};

// The interface bound to `endereco`; an empty one takes the installation's setting SiviraFullUrl
// (the service's host) with the endpoint's path. The service description is never read: with
// `usaWsdl` the same endpoint is used. The time-out and trusted authorities are the outside
// services' settings.
std::unique_ptr<SiviraFullWebServiceSoap> GetSiviraFullWebServiceSoap(
    bool usaWsdl = false, const QString& endereco = {});

} // namespace sivira
