#pragma once

// The cargo-insurance endorsement of a CT-e: when the company is the party responsible for the
// insurance (code 4), its insurer's endorsement service is told of each CT-e (averbaCTe), and of
// each cancellation. The managers log and store the outcome.

#include <QString>

// What the endorsement of one CT-e needs, as the database holds it.
struct TEnvioAverbacao {
    bool utilizaWebService = false;
    QString usuario;
    QString senha;
    QString codAtm;
    QString xmlCte;
    QString xmlCteCancel;
    int retorno = -1; // 1 the insurer takes the web service, 0 it does not, -1 no insurer found
};

enum TTipoRetorno { trAverbado, trErroAverbacao, trTeste, trNaoUtilizaWebService, trNaoPossuiSeguradora };

// The service's answer.
struct TXMLAverbacao {
    QString XML; // the whole reply as it came
    QString NumDoc;
    QString SerieDoc;
    QString FilialDoc;
    QString CNPJEmissor;
    QString DataAverbacao;
    QString HoraAverbacao;
    QString ProtocoloAverbacao;
    QString CodigoErro;
    QString ValorEnviado;
    QString ValorEsperado;
    QString Limite;
    QString DescCompletaErro;
    TTipoRetorno tipoRetorno = trErroAverbacao;
};

// The insurer of a normal CT-e (type 0) insured by its issuer (responsible party 4) whose
// endorsement is not cancelled: the first such row.
TEnvioAverbacao LeDadosAverbacao(double idCte);
// Reads the reply; one without the element of its kind is an error outcome that keeps the reply
// and says what was missing.
TXMLAverbacao LeRetornoAverbacao(const QString& retorno);
// Endorses the CT-e, or cancels its endorsement; nothing is sent for a CT-e without a qualifying
// insurer or an insurer without web service. A transport error or a SOAP fault passes to the
// caller (net::Error).
TXMLAverbacao EnviaAverbacaoCTe(double idCte, bool cancelamento);

// The endorsement service's address (NORVA_AVERBACAO_URL or AverbacaoUrl: scheme and host; the
// endpoint is "/index.soap"); core::ModuleError when it is not set.
QString EnderecoAverbacao();
