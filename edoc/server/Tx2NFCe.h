#pragma once

// The TX2 text of one point-of-sale coupon (an NFC-e, or the NF-e a coupon produces): the header
// and totals, the items, the payments and the intermediary, the printer and e-mail lines, read on
// the coupon's database. A plain class: the manager form lends it what only the form knows.

#include <functional>
#include <memory>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "edoc/support/EdocTipos.h"
#include "platform/db/Query.h"

namespace tx2 {

struct AmbienteTX2NFCe {
    QString base; // the coupon's database
    QString baseModulo; // the module's database (the intermediary block)
    QString versaoXmlNFCe; // VERSAO_XML_NFCE of the point-of-sale settings
    QString versaoXml; // VERSAO_XML of the same settings
    QString formaImpressao; // FORMA_IMPRESSAO of the point of sale
    QString impressora; // NFCE_IMPRESSORA of the point of sale
    // The environment text: the form's label, else the manager's status.
    std::function<QString()> ambiente;
    std::function<QDateTime()> dataServidor;
    std::function<QDate()> hoje;
    std::function<void(const QString&)> logErro; // a red line in the form's log
    // The in-process form's payment blocks: the payer's and receiver's tax numbers and the payer's
    // state (CNPJPag_YA03c, UFPag_YA03d, CNPJReceb_YA07a) once note 2023.004 version 1.11 is in force.
    bool pagamentosNotaTecnica2023004 = false;
};

namespace nfce {
QStringList sqlExisteCST900();
QStringList sqlCupom();
QStringList sqlVigencia();
QStringList sqlCabecalho();
QStringList sqlTotais();
QStringList sqlItens();
// With the three payment fields of note 2023.004, bound by :NT_2023004 ('1' in force).
QStringList sqlPagamentos(bool camposNotaTecnica2023004 = false);
QStringList sqlIntermediador();
QStringList sqlExtra();
} // namespace nfce

class GeradorTX2NFCe {
public:
    explicit GeradorTX2NFCe(AmbienteTX2NFCe ambiente);

    // The coupon's lines into the record; false when the payment codes 16 to 19 stop the send.
    bool gerarTX2NFCe(TNFCe& nfce);

private:
    AmbienteTX2NFCe m_amb;
    struct Cupom {
        double id = 0;
        double empresa = 0;
        QString modelo;
        QString email;
        QString cnpjIntermediador;
        QString perfil;
        QString tipoEnvio;
        QString ambiente;
    };
    Cupom lerCupom(const TNFCe& nfce);
    bool gerarPagamentosTX2NFCe(QStringList& linhas, const Cupom& cupom);
    // Note 2023.004 version 1.11 in force for the coupon: its date on or before the server's now.
    bool notaTecnica2023004Vigente(const Cupom& cupom);
    // The database's date of the note's version for the coupon (VIGENCIA) beside its now (AGORA).
    std::unique_ptr<db::Query> abreVigencia(const Cupom& cupom, const QString& nota, double versao);
    void adicionarEmailTX2NFCe(QStringList& linhas, const Cupom& cupom, TTipoEnvioNFCe tipo) const;
};

} // namespace tx2
