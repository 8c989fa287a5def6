#pragma once

// The datasets and reports of the manager's documents buttons ("Documentos", "Certificados",
// "Termo Compromisso"): the financial documents of the selected notes, the slip accounts and
// remittance type, the return voucher, the pending delivery stubs, the pallet voucher and the
// commitment term's template and loads.

#include <functional>
#include <memory>

#include <QString>

#include "edoc/server/U_eDoc_ImpressaoFormulario.h"
#include "edoc/server/U_eDoc_Relatorios.h"
#include "frame/U_NORVA.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

class TF_eDocImpressaoBoleto;

// How "Documentos" treats the slips of the selected NF-e. The server form lists an entry return
// (origin "DE") and marks the slip dialog's return only when the company's materials parameter
// slips returns, and shows the slips once the accounts are certified; the in-process form lists
// every NF-e and asks first what to do with the slips not generated yet.
struct TBoletosDocumentos {
    bool devolucaoPorParametro = true;
    // Asked before the slips: false shows none; `somenteGerados` set shows only the stored ones.
    std::function<bool(bool& somenteGerados)> confirmar;
    // The slip run over the invoices of key 9; replaceable in tests.
    std::function<void(TF_eDocImpressaoBoleto&, bool somenteGerados)> gerar;
};

struct TDadosDocumentosEdoc {
    TBoletosDocumentos boletosDocumentos;
    db::Query Q_Documentos_Financeiros { QString::fromLatin1(kDataBase) };
    db::Query Q_VerificaMarchant { QString::fromLatin1(kDataBase) };
    db::Query Q_ContasBoleto { QString::fromLatin1(kDataBase) };
    db::Query Q_TitulosAbertos { QString::fromLatin1(kDataBase) };
    db::Query Q_TipoRemessa { QString::fromLatin1(kDataBase) };
    db::Query QVoucher { QString::fromLatin1(kDataBase) };
    db::Query Q_Relatorio { QString::fromLatin1(kDataBase) };
    db::Query Q_ValePallet { QString::fromLatin1(kDataBase) };
    db::Query Q_TermoCompromisso { QString::fromLatin1(kDataBase) };
    db::Query Q_RomaneiosTermo { QString::fromLatin1(kDataBase) };
    std::unique_ptr<report::Report> ppVoucher;
    std::unique_ptr<report::Report> ppRelatorio;
    std::unique_ptr<report::Report> ValePallet;
    // The duplicate listing chosen for a customer duplicate routine, and the four it is chosen from.
    QString sql_impressao_duplicata;
    QString Q_Impressao_Duplicata;
    QString Q_Impressao_Duplicata_MetodoC;
    QString Q_Duplicata_Marchant;
    QString Q_DuplicataSemTitulo;
    // The printed-invoice panel's print and cancellations (made with the documents buttons).
    std::unique_ptr<TImpressaoFormulario> impressaoFormulario;
    // The conference reports' events and the trip fuelling orders (made with the conference reports).
    std::unique_ptr<TRelatoriosEdoc> relatorios;
};
