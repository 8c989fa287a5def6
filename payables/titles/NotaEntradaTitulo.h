#pragma once

// What the payable-title forms read of the incoming invoice that opens them: the invoice's current
// row, whether a due date is being added or modified, and whether the invoice supplied the due date
// of the title being added. The incoming-invoice detail form implements it and registers itself
// while it exists, so that the title forms never depend on the invoice forms.

#include <QString>
#include <QVariant>

namespace titulos {

class NotaEntradaTitulo {
public:
    virtual ~NotaEntradaTitulo() = default;
    // A column of the invoice's current row: SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA,
    // CODIGO_FORNECEDOR, CODIGO_CLIENTE, VALOR_TOTAL, NOTA_ENTRADA, SEQUENCIAL_CATEGORIA_ENTRADA or
    // ESPECIE; null for any other name or without a row.
    virtual QVariant valorNota(const QString& coluna) const = 0;
    // "Adiciona" while a due date is added, "Modifica" while one is modified.
    virtual QString flag() const = 0;
    // "S" when the invoice supplied the due date of the title being added, empty otherwise.
    virtual QString InsereDataVencimentoTitulo() const = 0;
};

// The invoice form registered now; nullptr when none is open.
NotaEntradaTitulo* notaEntradaAberta();
void registraNotaEntrada(NotaEntradaTitulo* nota);

// Registers a form for its lifetime; a later registration hides it until that one ends.
class RegistroNotaEntrada {
public:
    explicit RegistroNotaEntrada(NotaEntradaTitulo& nota)
        : m_anterior(notaEntradaAberta())
    {
        registraNotaEntrada(&nota);
    }
    ~RegistroNotaEntrada() { registraNotaEntrada(m_anterior); }
    RegistroNotaEntrada(const RegistroNotaEntrada&) = delete;
    RegistroNotaEntrada& operator=(const RegistroNotaEntrada&) = delete;

private:
    NotaEntradaTitulo* m_anterior;
};

} // namespace titulos
