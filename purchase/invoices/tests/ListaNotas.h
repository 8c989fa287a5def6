#pragma once

// The invoice list of the tests as a clerk uses it: shown and searched, then one invoice opened
// from it for alteration, with a play run on the detail form the list shows.

#include <functional>
#include <memory>
#include <optional>

#include "platform/core/ScopedValue.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"

#include <gtest/gtest.h>

namespace notas_teste {

class ListaNotas {
public:
    using Jogada = std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>;

    explicit ListaNotas(ui::ScriptedHost& host)
        : m_host(host)
    {
    }
    ListaNotas(const ListaNotas&) = delete;
    ListaNotas& operator=(const ListaNotas&) = delete;
    ~ListaNotas() { reset(); }

    // Shows a new list, registered as the module's list, and searches. With todasSituacoes the
    // closed, cancelled and denied invoices are ticked first, so that any invoice is listed.
    TF_Nota_Entrada_Novo& mostra(bool todasSituacoes = false)
    {
        reset();
        m_lista = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        m_global.emplace(F_Nota_Entrada_Novo, m_lista.get());
        m_lista->Show();
        if (todasSituacoes)
            for (ui::CheckBox* c : { &m_lista->CkbFechadas, &m_lista->CkbCanceladas, &m_lista->CkbDenegadas })
                if (!c->Checked())
                    ui::person::click(*c);
        ui::person::click(m_lista->btnLocaliza);
        return *m_lista;
    }

    // Selects the invoice in the list (shown first when it is not) and clicks "Altera"; play runs
    // on the detail form while it is shown.
    void altera(double sequencial, const Jogada& play)
    {
        TF_Nota_Entrada_Novo& lista = m_lista ? *m_lista : mostra();
        ASSERT_TRUE(lista.Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial))
            << sequencial;
        m_host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"),
            [play](ui::Form& form) { play(static_cast<TF_Nota_Entrada_Detalhe_Novo&>(form)); });
        ui::person::click(lista.B_Altera);
    }

    // Closes the list; the module's list is unregistered before the form goes.
    void reset()
    {
        m_global.reset();
        m_lista.reset();
    }

    TF_Nota_Entrada_Novo* get() const { return m_lista.get(); }
    TF_Nota_Entrada_Novo* operator->() const { return m_lista.get(); }
    TF_Nota_Entrada_Novo& operator*() const { return *m_lista; }
    explicit operator bool() const { return m_lista != nullptr; }

private:
    ui::ScriptedHost& m_host;
    std::unique_ptr<TF_Nota_Entrada_Novo> m_lista;
    std::optional<core::ScopedValue<TF_Nota_Entrada_Novo*>> m_global;
};

} // namespace notas_teste
