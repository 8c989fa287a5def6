/*
 * Lets a test drive the real list and detail forms against a scripted server, with a fixed clock
 * and a scripted host in place of the user's dialogs. A test first adds its own rules or changes
 * the scenario, then calls abreLista, which installs the tables, seeds the invoices and runs the
 * search. After that altera opens the detail form and runs the test's steps inside it. Results are
 * read from the server's log, its tables and the collected error texts. The destructor finishes
 * the check by requiring that no expected dialog is left over.
 */
#pragma once

// The outgoing-invoice detail form opened from the list over a scripted server, for the tests of
// its pages: the list shown and searched, "Altera" with the clerk's part, and the log read back.

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "sales/invoices/NotaSaidaItensColunas.h"
#include "sales/invoices/NotaSaidaRegras.h"
#include "sales/invoices/U_NotasFiscais.h"
#include "sales/invoices/U_NotasFiscaisDetalhe.h"
#include "testing/sales/ServidorDetalheNotaSaida.h"

#include <gtest/gtest.h>

namespace notas_saida_teste {

// The clock and the seeded invoices share this date, so the tests do not depend on the day they
// run.
inline const QDate kHoje(2026, 12, 10);

// The invoiced items' table "ITEM_SAIDA" of the scripted server: every column the modify statement
// writes and the ones the grid shows.
inline void instalaTabelaItemSaida(db::scripted::Server& server);

// The standalone items' table "ITEM_AVULSO", likewise, answered by the invoice; the modify is
// answered as done.
inline void instalaTabelaItemAvulso(db::scripted::Server& server)
{
    // Names listed here become text columns of width 60, and the rest become numbers. A new text
    // column must be added here as well as to the names below.
    const QStringList textos = { "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "CODIGO_SITUACAO_TRIBUTARIA",
        "SITUACAO_TRIBUTARIA_IPI", "SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS", "CODIGO_NCM",
        "OPERACAO_ST_DIEF", "COD_AJUSTE_ICMS_DESONERADO", "CODIGO_PRODUTO", "OPERACAO", "TIPO_NATUREZA",
        "DESCRICAO_NATUREZA_OPERACAO", "TIPO", "DESCRICAO_CURTA", "UNIDADE_MEDIDA",
        "DESCRICAO_SITUACAO_TRIBUTARIA", "CODIGO_PRODUTO_ANP", "CONTA", "DESCRICAO_CONTA_CONTABIL",
        "DESCRICAO_OBJETO_CUSTO", "DESCRICAO_SITUACAO_IPI", "DESCRICAO_SITUACAO_PIS",
        "CODIGO_NATUREZA_RECEITA", "DESCRICAO_NATUREZA_RECEITA_PC" };
    QStringList nomes = { "SEQUENCIAL_ITEM_NOTA_SERVICO", "SEQUENCIAL_NOTA_SAIDA" };
    // Taken from the lists in NotaSaidaItensColunas.h, so a column added there reaches the test
    // table by itself.
    for (const char* n : nota_saida_itens::kColunasItemServico)
        nomes << QString::fromLatin1(n);
    for (const char* n : nota_saida_itens::kZeroQuandoNuloServico)
        nomes << QString::fromLatin1(n);
    nomes << QStringList { "SITUACAO_TRIBUTARIA_COFINS", "MOTREDADREM", "OPERACAO", "TIPO_NATUREZA",
        "DESCRICAO_NATUREZA_OPERACAO", "TIPO", "ALIQUOTA_IPI_NFE" };
    // What the standalone item form shows besides.
    nomes << QStringList { "DESCRICAO_CURTA", "ID_ESPECIE_GADO", "SEQUENCIAL_PRODUTO", "UNIDADE_MEDIDA",
        "DESCRICAO_SITUACAO_TRIBUTARIA", "CODIGO_PRODUTO_ANP", "CONTA", "DESCRICAO_CONTA_CONTABIL",
        "POSSUI_CENTRO_CUSTO", "DESCRICAO_OBJETO_CUSTO", "POSSUI_OBJETO_CUSTO", "DESCRICAO_SITUACAO_IPI",
        "DESCRICAO_SITUACAO_PIS", "CODIGO_NATUREZA_RECEITA", "DESCRICAO_NATUREZA_RECEITA_PC" };
    // The groups above may overlap, and a table needs each column once.
    nomes.removeDuplicates();
    std::vector<db::Column> colunas;
    for (const QString& n : nomes)
        colunas.push_back({ n, textos.contains(n) ? db::FieldType::String : db::FieldType::Float,
            textos.contains(n) ? 60 : 0 });
    server.addTable({ QStringLiteral("ITEM_AVULSO"), colunas, {} });
    // Matched by the FROM text with its alias. The answer is the rows whose invoice equals the
    // statement's sequencial_nota_saida parameter, so rows of other invoices stay out.
    server.addHandler(QStringLiteral("FROM NORVA_MAT\\.ITEM_NOTA_SERVICO I "), [](db::scripted::Call& call) {
        return call.table(QStringLiteral("ITEM_AVULSO"))
            .select(
                QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), call.value(QStringLiteral("sequencial_nota_saida")));
    });
    // Only a count of 1 is scripted here. A test finds the write itself in the server's log.
    server.addAffected(QStringLiteral("^UPDATE /\\*PRG #6753\\*/ NORVA_MAT\\.ITEM_NOTA_SERVICO SET"), 1);
}

// Adds the table empty and with no handler; a test inserts the items it needs.
inline void instalaTabelaItemSaida(db::scripted::Server& server)
{
    std::vector<db::Column> colunas;
    const QStringList textos = { "TIPO_UNIDADE_MEDIDA", "SITUACAO_TRIBUTARIA_ICMS", "SITUACAO_TRIBUTARIA_IPI",
        "SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS", "CODIGO_SITUACAO_TRIBUTARIA", "CODIGO_NCM",
        "FORMATO_ICMS_ST_RETIDO", "OPERACAO_ST_DIEF", "COD_AJUSTE_ICMS_DESONERADO", "DESCRICAO_TIPO_UNIDADE",
        "CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "OPERACAO", "TIPO_NATUREZA", "CODIGO_UNIDADE_MEDIDA",
        "NATUREZA_OPERACAO", "DESCRICAO_SITUACAO_TRIBUTARIA", "DESCRICAO_SITUACAO_IPI",
        "DESCRICAO_SITUACAO_PIS", "CODIGO_NATUREZA_RECEITA", "DESCRICAO_NATUREZA_RECEITA_PC",
        "FORMA_CALCULO_DIFAL" };
    QStringList nomes = { "ID_ITEM_SAIDA_PRODUTO", "SEQUENCIAL_NOTA_SAIDA" };
    for (const char* n : nota_saida_itens::kColunasItemSaida)
        nomes << QString::fromLatin1(n);
    nomes << QStringList { "SITUACAO_TRIBUTARIA_ICMS", "SITUACAO_TRIBUTARIA_COFINS",
        "CODIGO_SITUACAO_TRIBUTARIA", "MOTREDADREM", "BASE_CALCULO", "DESCONTO", "DESCRICAO_TIPO_UNIDADE",
        "CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "OPERACAO", "TIPO_NATUREZA", "CODIGO_UNIDADE_MEDIDA",
        "POSSUI_LOTE", "VALOR_TOTAL", "PRECO_NOTA_FISCAL", "QUANTIDADE_EXIBIDA", "NATUREZA_OPERACAO",
        "DESCRICAO_SITUACAO_TRIBUTARIA", "DESCRICAO_SITUACAO_IPI", "DESCRICAO_SITUACAO_PIS",
        "CODIGO_NATUREZA_RECEITA", "DESCRICAO_NATUREZA_RECEITA_PC", "CODIGO_TIPO_TRIBUTACAO_ICMS",
        "POSSUI_RESOLUCAO_ICMS_SEFAZ", "VALOR_FRETE", "AGREGAR_IPI_ICMS" };
    for (const QString& n : nomes)
        colunas.push_back({ n, textos.contains(n) ? db::FieldType::String : db::FieldType::Float,
            textos.contains(n) ? 60 : 0 });
    server.addTable({ QStringLiteral("ITEM_SAIDA"), colunas, {} });
}

// The forms use the database, the host and the global search form, so those members must outlive
// them. That is why the destructor frees the forms itself, before the members go.
class DetalheNotaSaida : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    ui::FixedClock relogio { QDateTime(kHoje, QTime(10, 0)) };
    Cenario cenario;
    QStringList erros;
    // Keeps the text of an exception that reaches the application's handler, so a test can compare
    // messages. It is declared after erros, so the handler goes first and never writes to a
    // destroyed list.
    ui::ScopedExceptionHandler tratador { [this](const std::exception& e) {
        const auto* m = dynamic_cast<const core::ModuleError*>(&e);
        erros << (m ? m->text() : QString::fromUtf8(e.what()));
    } };
    TF_PesquisaGlobal5 pesquisa { nullptr };
    std::unique_ptr<TF_NotasFiscais> lista;

    DetalheNotaSaida()
    {
        F_PesquisaGlobal5 = &pesquisa;
        database.Attach(connection);
        // Turns a failure reported by the scripted host into a test failure.
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        cenario.categorias[10] = {};
    }
    ~DetalheNotaSaida() override
    {
        // The list goes first, then the forms the application owns, and only then the global
        // pointer is cleared, so no form is left alive when it becomes null.
        lista.reset();
        ui::application().freeOwned();
        F_PesquisaGlobal5 = nullptr;
        // A form or dialog a test announced but never reached is still pending here and fails the
        // test with its description.
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    // The server's rules (after those a test added, which take precedence), two invoices with
    // three discounts of the first, what the test changes in them, and the list shown and searched,
    // on the invoice of this number.
    void abreLista(double numero = 5001, const std::function<void(db::scripted::Table&)>& ajusta = {})
    {
        // The rules come before the rows, because the tables filled below must already exist on
        // the server.
        instalaRegras(server);
        instalaRegrasDetalhe(server, cenario);
        instalaTabelaItemSaida(server);
        auto& notas = server.table(QStringLiteral("NOTA_SAIDA"));
        notas.insert(
            linha({ 1, 101, 1, 5001, kHoje, "I", "Faturamento", "55", "Autorizada", "Açougue Bom Corte" }));
        notas.insert(
            linha({ 2, 102, 1, 5002, kHoje, "I", "Devolução", "55", "Autorizada", "Fazenda Boa Vista" }));
        for (int i = 0; i < 2; ++i) {
            notas.setValue(i, QStringLiteral("TOTAL_PRODUTOS"), 1000.0);
            notas.setValue(i, QStringLiteral("VALOR_TOTAL"), 950.0);
            notas.setValue(i, QStringLiteral("GERA_ESTORNO_DEB_IND_DEVOLUCAO"), 0.0);
        }
        auto& descontos = server.table(QStringLiteral("DESCONTO"));
        // The amounts agree with the rates over the product total of 1000 set above: 30 is 3
        // percent, 20 is 2 percent and 5 is 0.5 percent.
        descontos.insert(Row { 71.0, 1.0, QStringLiteral("CO"), 30.0, 3.0, QStringLiteral("Concedido") });
        descontos.insert(Row { 72.0, 1.0, QStringLiteral("ES"), 20.0, 2.0, QStringLiteral("Especial") });
        descontos.insert(Row { 73.0, 1.0, QStringLiteral("SF"), 5.0, 0.5, QStringLiteral("Suframa") });
        // Runs after the standard values and before the list exists, so the search already reads
        // what the test changed.
        if (ajusta)
            ajusta(notas);
        lista = std::make_unique<TF_NotasFiscais>(nullptr);
        lista->Show();
        ui::person::click(lista->CkbEmitidas);
        ui::person::click(lista->B_Localiza);
        // A failed assertion returns from this helper only, and the test's body goes on. The
        // number must be 5001 or 5002 unless ajusta changed the rows.
        ASSERT_TRUE(lista->MainTable.Locate(QStringLiteral("NOTA_SAIDA"), numero));
    }
    // "Altera" on the list's row; play is the clerk's part on the detail form.
    void altera(const std::function<void(TF_NotasFiscaisDetalhe&)>& play)
    {
        // Registered before the click, since the form opens during it and play runs then. The
        // capture by reference holds because the click ends before altera returns.
        host.expectForm(QStringLiteral("TF_NotasFiscaisDetalhe"),
            [&](ui::Form& f) { play(static_cast<TF_NotasFiscaisDetalhe&>(f)); });
        ui::person::click(lista->B_Altera);
    }
    // The transaction events and the writes, " | " between them.
    std::string transacao() const
    {
        QStringList linhas;
        for (const db::scripted::LogEntry& e : server.log())
            if (e.kind != db::scripted::LogEntry::Kind::Statement)
                linhas << e.line();
            else if (e.text.startsWith(QLatin1String("UPDATE")))
                linhas << e.text.section(u' ', 0, 4);
        return linhas.join(QStringLiteral(" | ")).toStdString();
    }
    int commits() const
    {
        return int(std::count_if(server.log().begin(), server.log().end(),
            [](const db::scripted::LogEntry& e) { return e.kind == db::scripted::LogEntry::Kind::Commit; }));
    }
    // Rows count from 0 in insertion order: row 0 of NOTA_SAIDA is invoice 5001 and row 1 is 5002.
    double valorNaTabela(const char* tabela, int linha, const char* coluna)
    {
        return server.table(QString::fromLatin1(tabela)).value(linha, QString::fromLatin1(coluna)).toDouble();
    }
};

} // namespace notas_saida_teste
