#pragma once

// The client of the cargo-risk company's SMP web service (SOAP 1.1, document/literal): the
// interface ISMP with its twelve operations, and GetISMP, which binds it to the service's address
// or to the address its service description gives.

#include <functional>
#include <memory>

#include "integrations/monitoring/SMPDemaisTipos.h"
#include "integrations/monitoring/SMPTipos.h"

namespace smp {

// The body elements of the calls, as they go inside the envelope (for logs and tests).
QByteArray corpoInsereSMP(int token, const SMPModeloIntegracao& smp);
QByteArray corpoBuscaSMP(int token, const BuscaSMPModeloIntegracao& busca);
QByteArray corpoCancelaSMP(int token, const CancelaSMPModeloIntegracao& cancela);
QByteArray corpoReprogramaSMP(int token, const ReprogramaSMPModeloIntegracao& reprogramacao);
QByteArray corpoInserePreSMP(int token, const PreSMPModeloIntegracao& preSMP);

class ISMP {
public:
    virtual ~ISMP() = default;
    virtual RetornoInsereSMP InsereSMP(int token, const SMPModeloIntegracao& smp) = 0;
    virtual RetornoBuscaSMP BuscaSMP(int token, const BuscaSMPModeloIntegracao& busca) = 0;
    virtual RetornoCancelaSMP CancelaSMP(int token, const CancelaSMPModeloIntegracao& cancela) = 0;
    virtual RetornoBuscaListaSMP BuscaListaSMP(int token) = 0;
    virtual RetornoInserePontoSMP InserePontoSMP(
        int token, const QList<SMPPontoModeloIntegracao>& listPontoSMP, qint64 idSMP)
        = 0;
    virtual RetornoFinalizaSMP FinalizaSMP(int token, const FinalizaSMPModeloIntegracao& finaliza) = 0;
    virtual RetornoBuscaTiposCarga BuscaTiposCarga(int token, const BuscaTiposCargaModeloIntegracao& busca)
        = 0;
    virtual RetornoBuscaTipoCarga BuscaTipoCarga(int token, const BuscaTipoCargaModeloIntegracao& busca) = 0;
    virtual RetornoBuscaSMPPlanoViagem BuscaSMPPlanoViagem(
        int token, const BuscaSMPPlanoViagemModeloIntegracao& busca)
        = 0;
    virtual RetornoAtualizaPreSMPCarregamento AtualizaPreSMPCarregamento(
        int token, const PreSMPCarregamentoModeloIntegracao& preSMP)
        = 0;
    virtual RetornoReprogramaSMP ReprogramaSMP(int token, const ReprogramaSMPModeloIntegracao& reprogramacao)
        = 0;
    virtual RetornoInserePreSMP InserePreSMP(int token, const PreSMPModeloIntegracao& preSMP) = 0;
    // Receives each request as it may be logged (the token masked) before it goes.
    std::function<void(const QString&)> BeforeExecute;
};

// The endpoint's path below the service's address, and the query of its service description.
inline constexpr QLatin1StringView kCaminhoServico { "/ApisulLog.Integracao.SMP.svc" };
inline constexpr QLatin1StringView kConsultaDescricao { "?singleWsdl" };

// The interface bound to an address. Without `usaWsdl`, `endereco` is the endpoint (an empty one:
// the installation's setting ApisulSmpUrl with the endpoint's path). With it, `endereco` is the
// service description (an empty one: that endpoint with "?singleWsdl"), fetched at once: the
// endpoint is the address of its service "SMP", port "BasicHttpBinding_ISMP". The time-out and
// trusted authorities are the outside services' settings. A missing setting, a description that
// cannot be fetched or read, or one without that port, is an Error.
std::unique_ptr<ISMP> GetISMP(bool usaWsdl = false, const QString& endereco = {});

// The endpoint a service description names for service "SMP", port "BasicHttpBinding_ISMP"; empty
// when it names none.
QString enderecoDaDescricao(const QByteArray& wsdl);

} // namespace smp
