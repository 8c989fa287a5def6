#pragma once

// The ledger-account and cost-object rules of the distribution rows, shared by the row checks and
// both row dialogs. Codes are bound; nothing here shows a message.

#include <vector>

#include <QString>
#include <QVariant>

namespace contas_distribuicao {

// The ledger account whose CONTA is the commitment code, of the company or of the company it is a
// branch of.
struct ContaContabil {
    bool existe = false;
    int possuiCentroCusto = 0;
    // How many cost objects the account has; codigoObjetoCusto is the one when there is exactly one.
    int possuiObjetoCusto = 0;
    QVariant codigoObjetoCusto;
    QString descricao;
    double codigoContaContabil = 0;
};
ContaContabil LeContaContabil(const QString& codigoEmpenho, double empresa);

// An active cost object linked to the account.
bool ObjetoCustoDaConta(double codigoContaContabil, const QString& codigoObjetoCusto);

// The three sets a row's commitment code is checked against.
// Direct application: the commitments of the material's family and group.
bool ContaAplicacaoDireta(const QString& codigoEmpenho, double material);
// Unified chart: an active financial commitment of a "D" or "I" group that is an analytic ledger
// account of the company or of the company it is a branch of.
bool ContaPlanoUnificado(const QString& codigoEmpenho, double empresa);
// Otherwise: the commitments released to the database user through its cost objects.
bool EmpenhoUsuario(const QString& codigoEmpenho, double empresa);

// The service orders of the purchase orders delivered on the invoice.
std::vector<double> OrdensServicoDaNota(double sequencialNotaEntrada);

} // namespace contas_distribuicao
