#pragma once

// The wire types of the SMP service's operations that the trip-monitoring form does not call: the
// list of a company's SMPs, stopping points added to an SMP, the finish, the cargo types, the trip
// plans, the reprogramming and the pre-SMP. The service documents only their names and a few
// members; the members below are the ones these calls need to be of use. Request types follow the
// rule of every type here: an element goes on the wire only once set.

#include "integrations/monitoring/SMPTipos.h"

namespace smp {

QString nsFiltroPlanoViagem(); // ApisulLog.Modelo.Filtro.SMPPlanoViagem
QString nsPreSMP(); // ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP
QString nsRetornoPreSMP(); // ApisulLog.Negocio.Integracao.Modelo.Retorno

// Requests (namespace Chamada unless noted)
struct FinalizaSMPModeloIntegracao {
    Campo<qint64> AnoSMP;
    Campo<qint64> NumeroSMP;
};

struct BuscaTiposCargaModeloIntegracao {
    Campo<QString> TipoCarga;
};

struct BuscaTipoCargaModeloIntegracao {
    Campo<QString> TipoCarga;
};

// Namespace Filtro.SMPPlanoViagem.
struct FiltroBuscaSMPPlanoViagem {
    Campo<qint64> AnoSMP;
    Campo<qint64> NumeroSMP;
};

struct BuscaSMPPlanoViagemModeloIntegracao {
    Campo<QList<FiltroBuscaSMPPlanoViagem>> BuscaSMPPlanoViagem;
};

// A stopping point with its state in the new plan (namespace Modelo).
struct SMPPontoReprogramacaoModeloIntegracao : SMPPontoModeloIntegracao {
    Campo<QString> StatusPonto;
};

struct ReprogramaSMPModeloIntegracao {
    Campo<qint64> AnoSMP;
    Campo<qint64> NumeroSMP;
    Campo<QList<SMPPontoReprogramacaoModeloIntegracao>> Pontos;
};

// The pre-SMP types (namespace PreSMP).
struct PreSMPMotoristaModeloIntegracao {
    Campo<QString> Nome;
    Campo<QString> NumeroDocumento;
    Campo<qint64> IdTipoDocumento;
};

struct PreSMPRastreadorModeloIntegracao {
    Campo<qint64> IdFabricante;
    Campo<QString> Numero;
};

struct PreSMPVeiculoModeloIntegracao {
    Campo<qint64> IdTipoClassificacao;
    Campo<QString> Placa;
    Campo<QList<PreSMPRastreadorModeloIntegracao>> Rastreadores;
};

struct PreSMPPontoCargaModeloIntegracao {
    Campo<QString> TipoCarga;
    Campo<text::Decimal> ValorCarga;
};

struct PreSMPPontoModeloIntegracao {
    Campo<QList<PreSMPPontoCargaModeloIntegracao>> Cargas;
    Campo<QString> CNPJ;
    Campo<QString> Cidade;
    Campo<QString> Endereco;
    Campo<QString> Estado;
    Campo<qint64> IdTipoPontoSMP;
    Campo<QString> Identificador;
    Campo<QDateTime> PrevisaoChegada;
};

struct PreSMPModeloIntegracao {
    Campo<QString> CNPJEmbarcador;
    Campo<QString> CNPJTransportadora;
    Campo<QDateTime> DataInicioViagem;
    Campo<QString> DocumentoControle;
    Campo<qint64> IdTipoOperacao;
    Campo<QList<PreSMPMotoristaModeloIntegracao>> Motoristas;
    Campo<QString> Observacao;
    Campo<QList<PreSMPPontoModeloIntegracao>> Pontos;
    Campo<QList<PreSMPVeiculoModeloIntegracao>> Veiculos;
};

// The loading of a pre-SMP: its vehicles and drivers once known.
struct PreSMPCarregamentoModeloIntegracao {
    Campo<QDateTime> DataInicioViagem;
    Campo<QString> DocumentoControle;
    Campo<qint64> IdPreSMP;
    Campo<QList<PreSMPMotoristaModeloIntegracao>> Motoristas;
    Campo<QList<PreSMPVeiculoModeloIntegracao>> Veiculos;
};

// Replies: what is absent reads as empty, 0 or false.
struct SMPResumidaModeloIntegracao {
    qint64 AnoSMP = 0;
    qint64 IdSMP = 0;
    qint64 NumeroSMP = 0;
    QString DocumentoControle;
    QString Status;
};

struct RetornoBuscaListaSMP : RetornoModelo {
    QList<SMPResumidaModeloIntegracao> SMPs;
};

struct RetornoInserePontoSMP : RetornoMensagemModelo { };

struct RetornoFinalizaSMP : RetornoModelo {
    bool SMPFinalizada = false;
};

struct TipoCargaModeloIntegracao {
    qint64 IdTipoCarga = 0;
    QString TipoCarga;
};

struct RetornoBuscaTiposCarga : RetornoModelo {
    QList<TipoCargaModeloIntegracao> TiposCarga;
};

struct RetornoBuscaTipoCarga : RetornoModelo {
    std::optional<TipoCargaModeloIntegracao> TipoCarga;
};

struct SMPPlanoViagemPontoInteresseModeloIntegracao {
    QString Descricao;
    double Latitude = 0;
    double Longitude = 0;
    qint64 Sequencia = 0;
};

struct SMPPlanoViagemModeloIntegracao {
    qint64 AnoSMP = 0;
    qint64 NumeroSMP = 0;
    QList<SMPPlanoViagemPontoInteresseModeloIntegracao> PontosInteresse;
};

struct RetornoBuscaSMPPlanoViagem : RetornoModelo {
    QList<SMPPlanoViagemModeloIntegracao> SMPPlanoViagem;
};

struct RetornoAtualizaPreSMPCarregamento : RetornoMensagemModelo { };

struct RetornoReprogramaSMP : RetornoMensagemModelo { };

struct RetornoInserePreSMP : RetornoMensagemModelo {
    qint64 IdPreSMP = 0;
};

} // namespace smp
