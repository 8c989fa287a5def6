/*
 * Seeds a scripted database with invoices, shows the list form over it and opens the detail form
 * from there, so a test drives the real route from list to detail. The dialog host is shared by
 * the forms and the fixture, and what it reports as a failure, or still holds as pending at the
 * end, fails the test. A test usually adjusts the rows first, then opens an invoice with a play,
 * then inspects the log entries.
 */
#pragma once

// The detail form's test fixture: seven listed invoices of one supplier over the scripted detail
// server, the list form that opens them, and the helpers that read what the form sent.

#include <memory>
#include <optional>

#include <QImage>
#include <QTemporaryDir>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Person.h"
#include "platform/ui/Render.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/NotaEntradaCategoria.h"
#include "purchase/invoices/rules/NotaEntradaTotais.h"
#include "purchase/invoices/tests/ListaNotas.h"
#include "testing/invoices/RegrasCategoriaNota.h"
#include "testing/invoices/RegrasDetalheNota.h"
#include "testing/invoices/ServidorDetalheNota.h"
#include "testing/invoices/ServidorNotaEntrada.h"

#include <gtest/gtest.h>

namespace notas_teste {

// Member order matters: the list form is declared last, so it is built after the server, host and
// exception handler and would be destroyed before them.
class DetalheNota : public ::testing::Test {
protected:
    DetalheNota()
    {
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        // The rows differ only in key and number: seq 3 gives NOTA_ENTRADA 1503, so the numbers
        // run from 1501 to 1507.
        for (double seq : { 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0 })
            db.adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", seq }, { "CODIGO_EMPRESA", 3.0 },
                { "NOTA_ENTRADA", 1500 + seq }, { "SERIE", QStringLiteral("1") },
                { "ESPECIE", QStringLiteral("NFE") }, { "SITUACAO", QStringLiteral("A") },
                { "SITUACAO_NOTA", QStringLiteral("A") },
                { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 8), QTime(0, 0)) },
                { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 7), QTime(0, 0)) }, { "CODIGO_FORNECEDOR", 501.0 },
                { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
                { "CGC_FORNECEDOR", QStringLiteral("11222333000181") },
                { "NOME_CLIENTE_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
                { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55") }, { "VALOR_TOTAL", 1200.0 },
                { "TOTAL_PRODUTOS", 1200.0 }, { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 },
                { "IMPORTADA", 0.0 }, { "EH_FRETE", 0.0 }, { "ORIGEM", QStringLiteral("M") },
                { "SEQUENCIAL_CATEGORIA_ENTRADA", 10.0 },
                { "NOME_CATEGORIA", QStringLiteral("COMPRA DE INSUMOS") },
                { "RAZAO_SOCIAL_EMPRESA", QStringLiteral("Frigorífico Filial Sul") },
                { "DESCRICAO_SITUACAO", QStringLiteral("ABERTA") },
                { "TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE") }, { "RATEIO_MANUAL", 0.0 } });
    }

    ~DetalheNota() override
    {
        // The form goes first, while the host still lives, so the check below also covers whatever
        // closing it does with the host.
        lista.reset();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    // Changes both status columns together but leaves DESCRICAO_SITUACAO at ABERTA, whatever
    // status is passed.
    void situacao(double seq, const char* s)
    {
        db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), seq,
            { { "SITUACAO", QString::fromLatin1(s) }, { "SITUACAO_NOTA", QString::fromLatin1(s) } });
    }

    // Every situation listed, so that any invoice of the fixture can be opened.
    TF_Nota_Entrada_Novo& mostra() { return lista.mostra(true); }

    // Opens the invoice from the list for alteration; play runs on the shown detail form.
    void altera(double seq, const ListaNotas::Jogada& play)
    {
        // A list already shown by the test is kept.
        if (!lista)
            mostra();
        // Cleared after the list is shown, so its own queries don't count; each further call drops
        // the entries of the previous one.
        db.server.clearLog();
        lista.altera(seq, play);
    }

    // Ignores case in the name and returns the first match. The marker text keeps a parameter that
    // was not bound apart from one bound as null.
    QVariant parametro(const db::scripted::LogEntry& e, const char* nome) const
    {
        for (const db::BoundParam& p : e.params)
            if (p.name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return p.value;
        return QVariant(QStringLiteral("<ausente>"));
    }

    int vezes(const char* padrao) const { return int(db.enviados(QString::fromLatin1(padrao)).size()); }

    ServidorDetalhe db;
    ui::ScriptedHost host;
    // Turns an exception into an error dialog, so it reaches the test as a message.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
    ListaNotas lista { host };
};

} // namespace notas_teste
