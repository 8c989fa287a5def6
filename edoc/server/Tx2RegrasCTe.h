#pragma once

// The rules of the CT-e TX2 that decide a field's presence or value by the CT-e's layout, kind,
// service type, taker role and tax situation: applied to a field query's row (plain columns, already
// formatted by the query) before it is written. Number and date formatting, the parties' columns and
// the previous-document issuer stay in the queries.

#include <QString>

#include "edoc/server/Tx2.h"

namespace tx2 {

// The CT-e layouts: "4.00", "3.00" and any other version (the older layout).
enum class LeiauteCTe { V400, V300, Antigo };
LeiauteCTe leiauteCTe(const QString& versaoModal);

// The facts of one CT-e the groups are written by.
struct ContextoCTe {
    LeiauteCTe leiaute = LeiauteCTe::V400;
    int tipoCte = 0; // 0 normal, 1 complement, 2 annulment, 3 substitute
    int tipoServico = 0;
    bool retiradaDiferente = false;
    QString versaoModal;
    QString chaveComplemento; // chave_acesso_complemento
};

// The header row (Q_TagsCTe). Reads and takes out the AUX_… columns; `hashCSRT` is the technician's
// hash (empty when no CSRT code is configured). Gives the CT-e's facts for its groups.
ContextoCTe regrasCabecalhoCTe(Registro& r, const QString& hashCSRT, bool nativo = false);

// indIEToma: 9 not an ICMS contributor, 2 exempt ("ISENTO"), 1 registered; empty otherwise.
QString indicadorIETomador(const QString& naoContribuinte, const QString& inscricao);
// DIFAL rate as the system reads it ("." turned into ","); false when it is no number.
bool aliquotaDifalPositiva(const QString& aliquota);

// Group rows.
void regrasInfNFCTe(Registro& r, const ContextoCTe& c);
void regrasSeguroCTe(Registro& r, const ContextoCTe& c);
void regrasValePedagioCTe(Registro& r);
// A vehicle row (Q_TagsCTeVeiculos): reads and takes out AUX_VERSAO_MODAL, AUX_TIPO_PROPRIEDADE and
// AUX_TIPO_PESSOA_PROPRIETARIO. Layouts 3.00 and 4.00 keep only the plate as an observation.
void regrasVeiculoCTe(Registro& r);
// A driver row (Q_TagsCTeMotoristas): reads and takes out AUX_VERSAO_MODAL.
void regrasMotoristaCTe(Registro& r);

// Digits only.
QString somenteDigitos(const QString& texto);

} // namespace tx2
