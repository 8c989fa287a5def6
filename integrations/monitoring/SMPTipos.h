/*
 * Models the data exchanged with the service: requests are built from Campo fields, which remember
 * whether they were set, and replies from ordinary values with defaults. A caller assigns just the
 * fields it wants to send; code that writes the request can then ask each one for its presence and
 * value. Replies share the base RetornoModelo, which carries the outcome and the errors, and add
 * their own results to it. The structures do no checking themselves, so ranges and required fields
 * are up to the caller.
 */
#pragma once

// The wire types of the SMP web service's calls that the trip-monitoring form makes (InsereSMP,
// BuscaSMP, CancelaSMP), with the namespaces of the service and of its data contracts.

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>

#include "platform/text/Decimal.h"

namespace smp {

// The service's namespace (a .NET service's default) and the data-contract namespaces of its types.
inline constexpr QLatin1StringView kNamespaceServico { "http://tempuri.org/" };
// An element's namespace is part of its name: a data contract ignores one sent under the wrong
// namespace instead of reporting it.
QString nsModelo(); // ApisulLog.Integracao.Modelo
QString nsChamada(); // ApisulLog.Integracao.Modelo.Chamada
QString nsRetornoIntegracao(); // ApisulLog.Integracao.Modelo.Retorno
QString nsRetorno(); // ApisulLog.Modelo.Retorno

// An element that goes on the wire only once set; a nillable one may be set to nil.
template<typename T> class Campo {
    // Together the two members give three states: unset (false, empty), nil (true, empty) and set
    // (true, value). A value never exists while m_presente is false.
    bool m_presente = false;
    std::optional<T> m_valor;

public:
    // Any assigned value counts as set, including 0, false and an empty string. To leave an
    // element out, do not assign it.
    Campo& operator=(T valor)
    {
        m_valor = std::move(valor);
        m_presente = true;
        return *this;
    }
    void nulo()
    {
        m_valor.reset();
        m_presente = true;
    }
    bool presente() const { return m_presente; }
    // Empty both for an unset field and for a nil one; ask presente() to tell them apart.
    const std::optional<T>& valor() const { return m_valor; }
};

struct RastreadorModeloIntegracao {
    Campo<QString> EmitenteCNPJ;
    Campo<bool> EquipamentoMovel;
    Campo<qint64> IdFabricante;
    Campo<qint64> IdRastreador;
    // Held as qint64 although the service's type is a byte, and nothing here checks the range:
    // keep the value within 0 to 255. The same goes for the other fields marked uint8.
    Campo<qint64> IdTipoComunicacao; // uint8
    Campo<QString> Numero;
};

struct MotoristaModeloIntegracao {
    Campo<bool> Ativo;
    Campo<QDateTime> DataInclusao;
    Campo<qint64> IdMotorista;
    Campo<qint64> IdPais;
    Campo<qint64> IdTipoDocumento;
    Campo<qint64> IdTipoMotorista;
    Campo<QString> Nome;
    Campo<QString> NumeroDocumento;
    Campo<QString> Sobrenome;
};

// The fields stand in the order of their names by character code, capitals first: ANTT comes
// before Altura because 'N' precedes 'l'. That is also the default member order of a data
// contract.
struct VeiculoModeloIntegracao {
    Campo<QString> ANTT;
    Campo<qint64> Altura;
    Campo<qint64> AnoFabricacao;
    Campo<qint64> AnoModelo;
    Campo<bool> Autonomo;
    Campo<qint64> Capacidade;
    Campo<QString> Chassi;
    Campo<bool> Emblemado;
    Campo<QString> EmitenteCNPJ;
    Campo<QString> Frota;
    Campo<qint64> IdCor;
    Campo<qint64> IdPerfil;
    Campo<qint64> IdTipoClassificacao;
    Campo<qint64> IdTipoCombustivel;
    Campo<qint64> IdTipoFaturamento; // uint8
    Campo<qint64> IdVeiculo;
    Campo<qint64> Largura;
    Campo<QString> Marca;
    Campo<QString> Modelo;
    Campo<QString> Observacao;
    Campo<QString> Placa;
    Campo<qint64> Profundidade;
    Campo<QList<RastreadorModeloIntegracao>> Rastreadores;
    Campo<QString> Renavam;
    Campo<QString> TipoVeiculo;
    Campo<qint64> VelocidadeMedia;
};

struct SMPPontoCargaModeloIntegracao {
    Campo<QString> CNPJRemetente;
    Campo<qint64> IdEmitente;
    Campo<qint64> IdProjeto;
    Campo<qint64> IdSMPPonto;
    Campo<qint64> IdTipoCarga;
    Campo<QString> Projeto;
    Campo<QString> TipoCarga;
    Campo<text::Decimal> ValorCarga;
};

struct SMPPontoDocumentoSMPModeloIntegracao {
    Campo<QString> Documento;
    Campo<qint64> IdTipoDocumentoSMP; // uint8
    // A document can hold further documents, to any depth. This compiles because QList may be
    // declared with a type that is still incomplete; a direct member of the same type could not
    // be.
    Campo<QList<SMPPontoDocumentoSMPModeloIntegracao>> ListDocumentoSMP;
    Campo<text::Decimal> Valor;
};

// Zero is a real coordinate, so a missing one is shown by the field being unset, not by its value.
struct Coordenada {
    Campo<double> Latitude;
    Campo<double> Longitude;
};

// Also the base of SMPPontoReprogramacaoModeloIntegracao. Copying such a point into a list of this
// type drops its StatusPonto.
struct SMPPontoModeloIntegracao {
    Campo<QString> Apelido;
    Campo<QString> ApelidoRota;
    Campo<QString> CEP;
    Campo<QString> CNPJ;
    Campo<QList<SMPPontoCargaModeloIntegracao>> Cargas;
    Campo<QString> Cidade;
    Campo<qint64> CodigoIBGECidade;
    Campo<QList<Coordenada>> Coordenadas;
    Campo<QList<SMPPontoDocumentoSMPModeloIntegracao>> Documentos;
    Campo<QString> Endereco;
    Campo<QString> Estado;
    Campo<qint64> IdPontoGeografico;
    Campo<qint64> IdSMPPonto;
    Campo<qint64> IdTipoPontoSMP; // uint8
    Campo<QString> Identificador;
    Campo<QDateTime> JanelaFinal;
    Campo<QDateTime> JanelaInicial;
    Campo<QString> NomeRota;
    Campo<QString> Pais;
    Campo<QDateTime> PrevisaoChegada;
    Campo<qint64> Raio;
    Campo<QString> Telefone;
    Campo<qint64> TempoPermanencia;
};

struct SMPModeloIntegracao {
    Campo<qint64> AnoSMP;
    Campo<QString> CNPJEmbarcador;
    Campo<QString> CNPJTransportadora;
    Campo<QDateTime> DataInicioViagem;
    Campo<QString> DocumentoControle;
    Campo<qint64> IdEmitenteEmbarcador;
    Campo<qint64> IdEmitenteTransportadora;
    Campo<qint64> IdRota;
    Campo<qint64> IdSMP;
    Campo<qint64> IdTipoOperacao;
    Campo<QString> Manifesto;
    Campo<QList<MotoristaModeloIntegracao>> Motoristas;
    Campo<QString> NomeRota;
    Campo<QString> NomeSolicitante;
    Campo<qint64> NumeroSMP;
    Campo<QString> Observacao;
    Campo<QList<SMPPontoModeloIntegracao>> Pontos;
    Campo<QList<RastreadorModeloIntegracao>> Rastreadores;
    Campo<QString> Status;
    Campo<QList<VeiculoModeloIntegracao>> Veiculos;
};

struct BuscaSMPModeloIntegracao {
    Campo<qint64> AnoSMP;
    Campo<qint64> IdSMP;
    Campo<qint64> NumeroSMP;
};

struct CancelaSMPModeloIntegracao {
    Campo<qint64> AnoSMP;
    Campo<qint64> NumeroSMP;
};

// Replies: what is absent reads as empty, 0 or false.
struct RetornoMensagem {
    qint64 Codigo = 0;
    QString Mensagem;
};

struct RetornoModelo {
    QList<RetornoMensagem> MensagensErro;
    // Starts as false, so a reply that never reports success counts as failed.
    bool TransacaoOk = false;
};

struct RetornoMensagemModelo : RetornoModelo {
    QList<RetornoMensagem> MensagensAviso;
    QList<RetornoMensagem> MensagensSucesso;
};

struct RetornoInsereSMP : RetornoMensagemModelo {
    qint64 AnoSMP = 0;
    qint64 IdSMP = 0;
    qint64 NumeroSMP = 0;
};

// Test possuiSMP before using the other members, since 0 and an empty text are also their
// defaults.
struct RetornoBuscaSMP : RetornoModelo {
    // The SMP found: its number, year, id and state.
    bool possuiSMP = false;
    qint64 AnoSMP = 0;
    qint64 NumeroSMP = 0;
    qint64 IdSMP = 0;
    QString Status;
};

struct RetornoCancelaSMP : RetornoModelo {
    // Separate from TransacaoOk, which belongs to the call as a whole; this one answers for the
    // cancellation itself.
    bool SMPCancelada = false;
};

} // namespace smp
