#pragma once

// What the trip-expense row dialog works on: the table of the row it completes, the totals it
// shows beside the value, and the company whose accounts and parameters it reads. The item's
// distribution page gives it, and so does the import's distribution box.

namespace db {
class Dataset;
class DataSource;
} // namespace db

class LinhasDespesaViagem {
public:
    virtual ~LinhasDespesaViagem() = default;

    // The rows; the current one is the row the dialog edits.
    virtual db::Dataset& LinhasViagem() const = 0;
    virtual db::DataSource& FonteLinhasViagem() = 0;
    // Where VALOR_DISTRIBUIDO and A_DISTRIBUIR are read.
    virtual db::DataSource& FonteTotaisViagem() = 0;
    virtual double EmpresaViagem() const = 0;
    // Reads the totals again after the value changed.
    virtual void AtualizaTotaisViagem() = 0;
    // True when nothing is left to distribute, so no further row may be added.
    virtual bool SaldoViagemEsgotado() const = 0;
};
