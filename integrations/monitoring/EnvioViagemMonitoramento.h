#pragma once

// The SOAP trip send of the manager forms (layout "R"): a shipping list sent as a trip to the
// provider's SiviraFull service and the trip cancelled there, each keeping readable copies of what
// went and came back and recording the outcome in NORVA_VEN.ROMANEIO. No dialog is shown: the
// message says what happened; only a failure to read the company's parameters is raised.

#include <QString>

#include "integrations/monitoring/SiviraFullWebService.h"
#include "platform/ui/Controls.h"

namespace xml {
class Node;
}

// The operation whose element a stored copy holds.
enum class TServico { ImportarViagem, CancelarViagem };
QString nomeServico(TServico servico);

// The protocol is the service's trip id (-1 when no reply was read); the manager forms treat one
// above 0 as success.
void EnviaViagemMonitoramento(QString& xmlEnvio, QString& xmlRetorno, qint32& protocolo, double empresa,
    double romaneio, bool grava, QString& mensagem);
void CancelaViagemMonitoramento(qint32 idViagem, const QString& identificador, const QString& cnpj,
    double empresa, QString& xmlRetorno, qint32& protocolo, bool grava, QString& mensagem);

// The manager's progress line: bold unless black; the control takes the focus when it can, and
// pending messages run.
void AdicionaLinhaLog(ui::RichEdit* log, const QString& texto, ui::TColor cor);

// The inner routines, for tests and benchmarks.
// Fills the trip of the list from the module's database. An invoice of more than 255 items is
// refused before anything is sent: the item's 8-bit sequence would repeat.
void CarregaDadosViagem(sivira::Viagem& viagem, double romaneio);
// A stored copy of a request (the user, an empty "Senha" and the trip) or of a reply.
QString MontaXMLMonitoramento(const sivira::Viagem* viagem, const sivira::Retorno* retorno,
    const QString& login, const QString& caminhoArquivo, TServico servico, bool resposta, const QString& ns);
void GravaEnvioMonitoramento(
    const QString& xmlEnvio, const QString& xmlRetorno, qint32 protocolo, double romaneio);
void GravaCancelamentoMonitoramento(qint32 protocolo, double romaneio);
