/*
 * Joins a database to a scripted server and host, fills mundo with one payable title and its
 * supplier's account, and walks the forms from the title list to the modality tab. mundo answers
 * the statements and keeps what they write, while host answers forms and dialogs from expectations
 * registered beforehand. A test first adjusts mundo, then passes its steps to abreModalidades, and
 * afterwards reads mundo or searches the server log with enviados and param. Exceptions raised on
 * the way are gathered in erros, which abreModalidades checks after the title is closed.
 */
#pragma once

// The fixture of the modality form's tests: the scripted server with a payable title of the freight
// invoice 9120, its modalities, and the steps a clerk takes to reach the modality form.

#include <QRegularExpression>

#include "frame/U_NORVA.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/payables/ServidorTituloPagar.h"

#include <gtest/gtest.h>

namespace modalidade_teste {

using db::scripted::LogEntry;

class ModalidadeTeste : public ::testing::Test {
protected:
    // The order of these members matters: the connection refers to the server, so the server has
    // to be built before it and destroyed after it.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    // Declared before the handler that appends to it, so it still exists for as long as the
    // handler can be called.
    QStringList erros;
    ui::ScopedExceptionHandler handler { [this](const std::exception& e) {
        erros << QString::fromUtf8(e.what());
    } };
    titulos_teste::ServidorTituloPagar mundo;
    // setClock returns the clock it replaces, and TearDown puts that one back. The fixed time
    // keeps date defaults the same on every run.
    ui::Clock relogio = ui::setClock([] { return QDateTime(QDate(2024, 5, 10), QTime(9, 0)); });

    void SetUp() override
    {
        // Turns a failure seen by the host into a test failure. It is not fatal, so the remaining
        // steps still run.
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        database.Attach(connection);
        mundo.configuracao = { { "MOEDA_NACIONAL", 790.0 }, { "MOEDA_ESTRANGEIRA1", 2.0 } };
        // The supplier's account from which a new modality takes its defaults. The agency is text,
        // because a number would turn "0012" into 12.
        mundo.campos = { { "NORVA_MAT.FORNECEDOR.CODIGO_BANCO", 237.0 },
            { "NORVA_MAT.FORNECEDOR.CODIGO_AGENCIA", QStringLiteral("0012") },
            { "NORVA_MAT.FORNECEDOR.DIGITO_AGENCIA", QStringLiteral("3") },
            { "NORVA_MAT.FORNECEDOR.CONTA_CORRENTE_FORNECEDOR", QStringLiteral("98765") },
            { "NORVA_MAT.FORNECEDOR.TIPO_CONTA", QStringLiteral("1") } };
        // The amounts are all 1044 and nothing is paid yet, so the portfolio starts at 1.044,00
        // and each accepted modality is taken from that.
        mundo.titulo = { { "SEQUENCIAL_TITULO_PAGAR", 4711.0 }, { "NUMERO_TITULO", QStringLiteral("9120/1") },
            { "CODIGO_EMPRESA", 3.0 }, { "CODIGO_EMPRESA_LOCAL", 3.0 }, { "CODIGO_FORNECEDOR", 501.0 },
            { "CODIGO_ESPECIE", QStringLiteral("DUP") }, { "ORIGEM", QStringLiteral("D") },
            { "CODIGO_INDICE", 790.0 }, { "VALOR", 1044.0 }, { "VALOR_ATUALIZADO", 1044.0 },
            { "VALOR_LIQUIDO", 1044.0 }, { "VALOR_ABERTO", 1044.0 },
            { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 8), QTime()) },
            { "DATA_VENCIMENTO_ORIGINAL", QDateTime(QDate(2024, 6, 7), QTime()) },
            { "DATA_VENCIMENTO", QDateTime(QDate(2024, 6, 7), QTime()) }, { "VALOR_FECHAMENTO_CAMBIO", 0.0 },
            { "CODIGO_FAVORECIDO", 0.0 }, { "EXISTE_APROVACAO", 0.0 }, { "EXISTE_VISTO", 0.0 } };
        mundo.valorAtualizado = 1044;
        mundo.instala(server);
    }
    void TearDown() override { ui::setClock(relogio); }

    static QVariantMap modalidade(double id, double valor, const QVariantMap& outros = {})
    {
        QVariantMap m { { "ID_TITULO_PAGAR_MODALIDADE", id }, { "SEQUENCIAL_TITULO_PAGAR", 4711.0 },
            { "VALOR", valor }, { "CODIGO_BANCO_MODALIDADE", 237.0 }, { "MODALIDADE_PAGAMENTO", "01" },
            { "DESCRICAO_MODALIDADE", "Crédito Conta Corrente" }, { "CODIGO_BANCO_FORNECEDOR", "237" },
            { "CODIGO_AGENCIA_FORNECEDOR", "0012" }, { "DIGITO_AGENCIA_FORNECEDOR", "3" },
            { "CONTA_CORRENTE_FORNECEDOR", "12345-X" }, { "DIGITO_CONTA_FORNECEDOR", "X" } };
        // Inserting an existing key replaces its value, so outros can change a default such as the
        // kind "01" as well as add a column such as RETORNO.
        for (auto it = outros.cbegin(); it != outros.cend(); ++it)
            m.insert(it.key(), it.value());
        return m;
    }

    // Opens the title to edit and its modality tab, as a clerk does.
    void abreModalidades(TF_Titulo_Pagar& lista, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& play)
    {
        // Loads title 4711 into the list first, because the edit button works on the list's
        // current record.
        db::Query& q = lista.Q_TituloPagar;
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(4711);
        q.Open();
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            ui::person::choose(t.PageControl1, t.TabSheet4);
            play(t);
            // Drops the title's own edit before closing, so writes found in the log come from the
            // test's steps.
            t.MainTable->Cancel();
            t.Close();
        });
        // The click returns after the title form has closed, so the handler may capture local
        // variables by reference and erros is complete when checked.
        lista.B_Altera.Click();
        EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    }

    // Finds the statements whose text matches a pattern, in the order they were sent. The pointers
    // lead into the server's log, so use them before more statements are logged.
    std::vector<const LogEntry*> enviados(const QString& padrao) const
    {
        std::vector<const LogEntry*> r;
        const QRegularExpression re(padrao);
        for (const auto& e : server.log())
            if (e.kind == LogEntry::Kind::Statement && re.match(e.text).hasMatch())
                r.push_back(&e);
        return r;
    }

    static QVariant param(const LogEntry& e, const char* nome)
    {
        // Names are compared without regard to case. A missing parameter gives an invalid value,
        // which reads as empty text or zero in a comparison.
        for (const auto& p : e.params)
            if (p.name.compare(QString::fromLatin1(nome), Qt::CaseInsensitive) == 0)
                return p.value;
        return {};
    }

    // Reads the record being edited, so values not yet saved are seen too.
    static QVariant campo(TF_Titulo_Pagar_Detalhe& t, const char* nome)
    {
        return t.Q_Titulo_Modalidade.FieldByName(QString::fromLatin1(nome))->Value();
    }
};

} // namespace modalidade_teste
