#pragma once

// "Recibo Materiais": the receipt of an incoming invoice's materials, with who authorised, executed
// and received the purchase, the purchase orders the invoice delivers and, per item, the invoiced
// and the checked quantity. The caller opens the four datasets for the invoice and prints it.

#include <QString>

#include "frame/U_NORVA.h"
#include "framework/U_Relatorio_Default.h"
#include "platform/db/Query.h"

class TF_Relatorio_Recibo_Nota : public TF_Relatorio_Default {
public:
    // The items of the invoice (the report's rows), its delivered orders and their users.
    db::Query Q_Recibo { QString::fromLatin1(kDataBase) };
    db::Query Q_Ordem_Compra { QString::fromLatin1(kDataBase) };
    db::Query Q_Executor { QString::fromLatin1(kDataBase) };
    db::Query Q_Autorizante { QString::fromLatin1(kDataBase) };

    report::Band* QRBand1 = nullptr;
    report::Band* QRBand3 = nullptr;
    // Orders, authorisers, executors and the receiver.
    report::Element* QRLabel9 = nullptr;
    report::Element* QRLabel20 = nullptr;
    report::Element* QRLabel21 = nullptr;
    report::Element* QRLabel22 = nullptr;

    TF_Relatorio_Recibo_Nota();

    // Rebuilds the orders, authorisers and executors captions from the first row of each dataset.
    void QRBand1BeforePrint(report::Band& Sender);

private:
    void montaSQL();
    void montaBandas();
    // The orders, authorisers and executors texts as last built.
    QString m_ordens;
    QString m_autorizantes;
    QString m_executores;
};

// The receipt as the list form prints it: the datasets of the invoice opened, the confirmed user
// as receiver.
void PreparaReciboNota(TF_Relatorio_Recibo_Nota& relatorio, double sequencialNota, const QString& usuario);
