#pragma once

// The emission modes of the manager forms and the reading of the manager's mode, status and
// certificate replies: plain rules the form and a point-of-sale front end share.

#include <QString>
#include <QStringList>

#include "edoc/support/EdocTipos.h"

namespace modos {

// The NF-e list: "Normal", "FS-DA", the company's contingency authoriser ("SVC-AN" or "SVC-RS"),
// "EPEC". The CT-e list: "Normal", "FS-DA", "SVC-RS", "SVC-SP".
QStringList ModosNFe(const QString& svc);
QStringList ModosCTe();

// The code and word of the chosen item: FS-DA by its place (item 1), the authorisers and EPEC by
// their text, anything else Normal.
TFormaEmissao FormaEmissaoNFe(int indice, const QString& texto);
TFormaEmissao FormaEmissaoCTe(int indice);

// The word the manager takes for a mode change: "FS-DA", "SVC-AN" and "SVC-RS" without hyphens.
QString PalavraModoManager(const QString& modo);

// The item a mode word of a status or configuration reply selects, letter case ignored: Normal 0,
// FSDA or FS 1, SVCAN or SVCRS 2, EPEC 3; -1 for any other word.
int IndiceModo(const QString& palavra);
// The CT-e list's item of a status reply, read from the ten characters after "MODOATUAL=", letter
// case ignored: "NORMAL" 0, "FSDA" 1, "SVCRS" 2, "SVCSP" 3; -1 for any other.
int IndiceModoCTe(const QString& retorno);

// A status reply as the form reads it: the cuts after "AMBIENTE=", "MODOATUAL=", "SCAN=" and
// "NORMAL=", skipping `salto` characters after the last two keys (the form skips 4, the public
// status reader 13); "|" and ";" read as blanks.
struct StatusManager {
    QString ambiente;
    QString modo;
    QString scan;
    QString sefaz;
    // Every key and every field's end was found.
    bool completo = false;
};
StatusManager LeStatus(const QString& retorno, int salto);

// The point-of-sale reading of the same reply. Modo: Normal 0, FSDA or FS 1, DPEC 2, SCAN 3,
// SVCAN 4, SVCRS 5, EPEC 6; any other word leaves it 0.
TStatusNFCe ValidarStatusNFeParametros(const QString& retorno);

// The value of `nome` among the reply's name=value lines (the name without letter case); empty
// when absent.
QString ValorConfiguracao(const QString& retorno, const QString& nome);

// "Atenção! " and the 43 characters from "CERTIFICADO VENCIDO EM" on (found without letter case);
// empty when the reply reports no expired certificate.
QString CertificadoVencido(const QString& retorno);

// The pieces of a ";"-separated list, trimmed, blanks left out (contingency motives, printers).
QStringList ListaSeparada(const QString& texto);

// The days-left notice of the certificate: empty for none.
QString AvisoVencimentoCertificado(int diasRestantes, int diasNotificacao);

// Upper-casing of these forms: the letters a to z only.
QString Maiusculas(const QString& texto);

} // namespace modos
