#pragma once

// The traceability send of a shipped load: for each order whose customer takes part, the boxes and
// the carcass quarters they came from, stored in NORVA_VEN.SAFETRACE and SAFETRACE_PEDIDO and sent
// to the SafeTrace service. A failed send leaves the load pending ("P"), queues an e-mail
// notification and is raised as "Falha no envio do XML. Erro: " with its text.

#include <QString>

#include "integrations/services/SafeTraceTipos.h"
#include "platform/ui/Controls.h"

// `texto` is left as it came; the managers pass an empty one.
void EnviaRomaneioSafeTrace(QString& texto, bool grava, double empresa, double romaneio);

// The manager's progress line: bold unless black; the control takes the focus when it can, and
// pending messages run.
void AdicionaLinhaLogSafeTrace(ui::RichEdit* log, const QString& texto, ui::TColor cor);

// The inner routines, for tests and benchmarks.
struct ParametrosSafeTrace {
    bool integra = false;
    QString url;
    QString usuario;
    QString senha;
    QString destinatario;
    QVariant idAutoTexto;
};

// The load object of one order (its pedido alone).
safetrace::romaneio GeraRomaneioSafeTrace(const ParametrosSafeTrace& parametros, double empresa,
    double sequencialPedido, const QString& numeroPedido);
void GravaXMLSafeTrace(const safetrace::romaneio& objeto, double romaneio, const QList<double>& pedidos);
// The service's replies to the order's stored documents, joined with ", ".
QString EnviaXMLPedidoSafeTrace(
    const ParametrosSafeTrace& parametros, double romaneio, double sequencialPedido);
// One document to the service: an HTTP POST of the XML to the configured address with the user and
// password as basic authentication; the reply's body is the reply. A transport failure is raised
// as "Falha na comunicação com o WebService Safe Trace " with its text.
QString ChamaEnvioXMLSafeTrace(
    const QString& url, const QString& xml, const QString& usuario, const QString& senha);
void NotificaFalhaSafeTrace(
    const ParametrosSafeTrace& parametros, double empresa, double romaneio, const QString& retorno);
// Whether a name may follow "@" in a statement as a database link: identifiers joined by dots.
bool LinkBancoValido(const QString& nome);
