/*
 * The database here is a scripted server: handlers are matched by regular expressions against the
 * SQL text, and what they answer can be changed by a test through plain members. A test shows the
 * list, finds an invoice, presses a button and plays the clerk in a callback that runs while the
 * detail form is open. Dialogs and messages have to be announced to the scripted host before the
 * action that raises them. The statements sent are then read back from the server's log, by
 * content and by position. Member order matters, since the forms must go before the host and the
 * database they use.
 */
#pragma once

// The fixture of the header tests of the incoming-invoice detail form: the invoice server with the
// header's and the detail form's rules, the list form shown over it, and the shared look-ups
// installed for each test.

#include <functional>
#include <memory>
#include <optional>
#include <set>

#include <QRegularExpression>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Person.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/tests/ListaNotas.h"
#include "testing/invoices/RegrasCategoriaNota.h"
#include "testing/invoices/RegrasDetalheNota.h"
#include "testing/invoices/RegrasFechamentoNota.h"
#include "testing/invoices/ServidorNotaEntrada.h"

#include <gtest/gtest.h>

namespace notas_teste {

// Keys of two categories that differ in the return flags. The invoices seeded below use kCompra,
// so a test of a return has to set the category itself.
inline constexpr double kCompra = 10;
inline constexpr double kDevolucao = 20;

// The invoice server with the header's and the detail form's rules and what the checks before a
// post read, so that the form can save its header.
class ServidorCabecalho : public ServidorNotaEntrada {
public:
    // The base builds the server and the rule members are made from it before this body runs, so
    // the body can fill their maps. The handlers capture this and read the members when a
    // statement arrives, not now: a test may change inventarios or entidadesInativas after
    // construction, and the object must stay at its address while the server is in use.
    ServidorCabecalho()
        : ServidorNotaEntrada(QString::fromLatin1(kDataBase))
    {
        // A purchase with no DEVOLUCAO entry at all, unlike the next category; both require a
        // purchase order.
        categoria.categorias.insert(kCompra,
            { { "DESCRICAO", QStringLiteral("COMPRA DE INSUMOS") }, { "LIVRO_FISCAL", 1.0 },
                { "CODIGO_MODELO", QStringLiteral("55") }, { "DESCRICAO_MODELO", QStringLiteral("NF-e") },
                { "OBRIGATORIO_ORDEM_COMPRA", 1.0 } });
        categoria.categorias.insert(kDevolucao,
            { { "DESCRICAO", QStringLiteral("DEVOLUÇÃO DE VENDA") }, { "DEVOLUCAO", 1.0 },
                { "IMPRIME_NOTA_DEVOLUCAO", 1.0 }, { "LIVRO_FISCAL", 1.0 },
                { "CODIGO_MODELO", QStringLiteral("55") }, { "DESCRICAO_MODELO", QStringLiteral("NF-e") },
                { "SERIE_PADRAO", 1.0 }, { "OBRIGATORIO_ORDEM_COMPRA", 1.0 } });
        // One nature for each origin of the goods: 1102 within the state, 2102 from another state
        // and 3102 from abroad, each with its own two-letter code.
        categoria.naturezas.insert(
            1102, { QStringLiteral("DE"), QStringLiteral("Compra para comercialização") });
        categoria.naturezas.insert(
            2102, { QStringLiteral("FE"), QStringLiteral("Compra de fora do estado") });
        categoria.naturezas.insert(3102, { QStringLiteral("EI"), QStringLiteral("Compra do exterior") });
        detalhe.configuracao.insert(QStringLiteral("ATIVA_LOG_AUDITORIA"), 0.0);
        // The advances to reimburse: none unless a test gives some.
        server.addResult(QStringLiteral("SUM\\(X\\.SALDO_COMPENSAR\\) OVER"),
            { { "SALDO_ADIANTAMENTO", FieldType::Float }, { "SALDO_COMPENSAR", FieldType::Float },
                { "TOTAL_SALDO_COMPENSAR", FieldType::Float } },
            {});

        // One row for each id in inventarios. With the vector empty the answer still describes its
        // column but has no row.
        server.addHandler(
            QStringLiteral("^SELECT /\\*PRG #1753\\*/ DISTINCT I\\.ID_INVENTARIO"), [this](Call&) {
                std::vector<Row> linhas;
                for (double id : inventarios)
                    linhas.push_back({ id });
                return Answer::result({ { "ID_INVENTARIO", FieldType::Float } }, linhas);
            });
        // The user is asked for in two spellings, one with a program tag and one without. Both
        // must give the same name, or two parts of one save would see different users.
        server.addResult(QStringLiteral("^select /\\*PRG #1754\\*/ user from dual"),
            { { "USER", FieldType::String, 30 } }, { { QStringLiteral("ESTOQUE01") } });
        server.addResult(QStringLiteral("^SELECT USER FROM DUAL"), { { "USER", FieldType::String, 30 } },
            { { QStringLiteral("ESTOQUE01") } });
        server.addAffected(QStringLiteral("INSERT INTO NORVA.LOG_NORVA"), 1);
        // The webhook integration, which the save of a closed or reopened invoice asks for.
        server.addHandler(QStringLiteral("^select 1 from norva_mat\\.integracao_api api"), [this](Call&) {
            // The answer lies in whether a row exists, not in its value. The function is called
            // anew for each query, so a test can change the outcome between two saves.
            return Answer::result({ { "1", FieldType::Float } },
                integracaoWebhook() ? std::vector<Row> { { 1.0 } } : std::vector<Row> {});
        });
        server.addResult(QStringLiteral("consulta_chave_acesso_sefaz"),
            { { "CONSULTA_CHAVE_ACESSO_SEFAZ", FieldType::Float } }, { { 0.0 } });

        // The checks before a post: the partner is active and nothing of what is counted exists.
        server.addHandler(
            QStringLiteral("^SELECT /\\*PRG #1753\\*/ COUNT\\(\\*\\) QUANTIDADE FROM"), [this](Call& call) {
                // One handler serves the different counting checks and tells them apart by the
                // text. Only the query that mentions especie_cobranca can count 1, and only while
                // boletimCartao is set; the others count 0. The comparison is case-sensitive.
                const bool cartao = call.text().contains(QLatin1String("especie_cobranca"));
                return Answer::result(
                    { { "QUANTIDADE", FieldType::Float } }, { { cartao && boletimCartao ? 1.0 : 0.0 } });
            });
        server.addHandler(QStringLiteral("^SELECT ATIVA FROM NORVA_VEN\\.ENTIDADE"), [this](Call& call) {
            // A partner is active unless its id was put in entidadesInativas, so an id unknown to
            // the test counts as active.
            const double id = call.value(QStringLiteral("id_entidade")).toDouble();
            return Answer::result(
                { { "ATIVA", FieldType::Float } }, { { entidadesInativas.count(id) ? 0.0 : 1.0 } });
        });
        server.addHandler(
            QStringLiteral("F\\.CODIGO_FORNECEDOR, F\\.RAZAO_SOCIAL, F\\.UF, F\\.FORMA_CALCULO_DIFAL"),
            [this](Call&) {
                // A text here turns the supplier query into a server error with that message. It
                // stays in force for later posts until the test empties the string.
                if (!recusaGravacao.isEmpty())
                    return Answer::failure(recusaGravacao);
                // The answer is supplier 501 whatever was asked, matching the supplier, name and
                // state of the seeded invoices. The last column is null.
                return Answer::result(
                    { { "CODIGO_FORNECEDOR", FieldType::Float }, { "RAZAO_SOCIAL", FieldType::String, 60 },
                        { "UF", FieldType::String, 2 }, { "FORMA_CALCULO_DIFAL", FieldType::String, 1 } },
                    { { 501.0, QStringLiteral("AGROPECUÁRIA BOA VISTA"), QStringLiteral("RS"),
                        QVariant() } });
            });
        // These four checks find nothing. As no row is returned, one column named CHAVE serves for
        // all four select lists.
        for (const char* padrao : { "^SELECT /\\*PRG #1753\\*/ r\\.id_recepcao_produto",
                 "^SELECT /\\*PRG #1753\\*/ n\\.sequencial_nota_entrada",
                 "^SELECT /\\*PRG #1753\\*/ t\\.id_controle_timbrado",
                 "^SELECT /\\*PRG #1753\\*/ NF\\.SITUACAO" })
            server.addResult(QString::fromLatin1(padrao), { { "CHAVE", FieldType::Float } }, {});
        server.addResult(QStringLiteral("^SELECT /\\*PRG #1753\\*/ M\\.ELETRONICO"),
            { { "ELETRONICO", FieldType::Float } }, { { 0.0 } });
        // The same 43 begins the access key that the key tests build.
        server.addResult(QStringLiteral("^SELECT /\\*PRG #1753\\*/ E\\.CODIGO_ORGAO_SEFAZ"),
            { { "CODIGO_ORGAO_SEFAZ", FieldType::Float } }, { { 43.0 } });
        server.addResult(QStringLiteral("informar_equipamento_item"),
            { { "INFORMAR_EQUIPAMENTO_ITEM", FieldType::Float } }, { { 0.0 } });
    }

    // Declared here, after the base that owns server, so the three are built from a finished
    // server and destroyed before it.
    RegrasCategoriaNota categoria { server };
    RegrasFechamentoNota fechamento { server };
    RegrasDetalheNota detalhe { server };
    std::vector<double> inventarios;
    std::set<double> entidadesInativas;
    // A function rather than a flag, so that a test can decide at each call; by default there is
    // no integration.
    std::function<bool()> integracaoWebhook = [] { return false; };
    // A bulletin of the invoice belongs to a card-paid sales order.
    bool boletimCartao = false;
    // A server error raised by the checks of the next posts; empty while they pass.
    QString recusaGravacao;
};

// GoogleTest builds a new object for each test, so rows added, flags set and messages announced in
// one test do not reach the next.
class CabecalhoNota : public ::testing::Test {
protected:
    CabecalhoNota()
    {
        // What the host reports as a failure is recorded without stopping the test, so the forms
        // can still be closed in order.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        // Two open invoices that differ only in sequence and number: 1500 + 1 gives 1501 and 1500
        // + 2 gives 1502. They were issued on 7 May 2024 and entered on the 8th, dates that tests
        // of date windows count on.
        for (double seq : { 1.0, 2.0 })
            db.adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", seq }, { "CODIGO_EMPRESA", 3.0 },
                { "NOTA_ENTRADA", 1500 + seq }, { "SERIE", QStringLiteral("1") },
                { "ESPECIE", QStringLiteral("NFE") }, { "SITUACAO", QStringLiteral("A") },
                { "SITUACAO_NOTA", QStringLiteral("A") },
                { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 8), QTime(0, 0)) },
                { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 7), QTime(0, 0)) }, { "CODIGO_FORNECEDOR", 501.0 },
                { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
                { "CGC_FORNECEDOR", QStringLiteral("11222333000181") },
                { "UF_EMPRESA", QStringLiteral("RS") }, { "UF_CLIENTE_FORNECEDOR", QStringLiteral("RS") },
                { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55") }, { "VALOR_TOTAL", 1200.0 },
                { "TOTAL_PRODUTOS", 1200.0 }, { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 },
                { "IMPORTADA", 0.0 }, { "EH_FRETE", 0.0 }, { "ORIGEM", QStringLiteral("M") },
                { "SEQUENCIAL_CATEGORIA_ENTRADA", kCompra },
                { "NOME_CATEGORIA", QStringLiteral("COMPRA DE INSUMOS") },
                { "RAZAO_SOCIAL_EMPRESA", QStringLiteral("Frigorífico Filial Sul") },
                { "TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE") }, { "RATEIO_MANUAL", 0.0 } });
    }

    ~CabecalhoNota() override
    {
        // The list is let go first, so whatever its closing asks of the host is settled before the
        // pending list is read. An announced dialog or message that did not come up then fails the
        // test, which is how a missing warning is noticed.
        lista.reset();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    TF_Nota_Entrada_Novo& mostra() { return lista.mostra(); }

    // The form is announced before the click, because the click is what opens it and runs play.
    // The lambda keeps its own copy of play, and the cast is right only for the form named in the
    // announcement.
    void noDetalhe(ui::SpeedButton& botao, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& play)
    {
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"),
            [play](ui::Form& form) { play(static_cast<TF_Nota_Entrada_Detalhe_Novo&>(form)); });
        ui::person::click(botao);
    }

    // Opens invoice seq for alteration and runs play in the detail form. A failed ASSERT_TRUE
    // leaves only this method, not the calling test.
    void altera(double seq, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& play)
    {
        // The list is shown on the first call and reused afterwards, so a test may alter several
        // times in a row.
        auto& f = lista ? *lista : mostra();
        ASSERT_TRUE(f.Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), seq)) << seq;
        // Emptied after the list has loaded, so positions and counts taken later cover only what
        // opening and using the detail form sends.
        db.server.clearLog();
        noDetalhe(f.B_Altera, play);
    }

    static QVariant parametro(const db::scripted::LogEntry& e, const char* nome)
    {
        for (const db::BoundParam& p : e.params)
            if (p.name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return p.value;
        // A visible text instead of a null value, so that a parameter that was not bound cannot be
        // mistaken for one bound to null.
        return QVariant(QStringLiteral("<ausente>"));
    }

    // The position in the log of the first entry the predicate accepts; -1 when there is none.
    int posicao(const std::function<bool(const db::scripted::LogEntry&)>& aceita) const
    {
        const auto& log = db.server.log();
        for (std::size_t i = 0; i < log.size(); ++i)
            if (aceita(log[i]))
                return int(i);
        return -1;
    }

    // Looks only at statements, ignoring other kinds of log entries, and matches anywhere in the
    // text unless the pattern starts with ^. Since -1 is smaller than any position, a test that
    // compares two positions must know that the first statement was sent.
    int posicaoDe(const QString& padrao) const
    {
        const QRegularExpression re(padrao, QRegularExpression::CaseInsensitiveOption);
        return posicao([&](const db::scripted::LogEntry& e) {
            return e.kind == db::scripted::LogEntry::Kind::Statement && re.match(e.text).hasMatch();
        });
    }

    QVariant campo(const char* nome) const
    {
        return lista->Q_Nota_Entrada.FieldValues(QString::fromLatin1(nome));
    }
    void poe(const char* nome, const QVariant& valor)
    {
        // Writes the field directly, without typing in a control, so the exit event of an edit
        // does not run. The list must already be shown.
        lista->Q_Nota_Entrada.FieldByName(QString::fromLatin1(nome))->SetValue(valor);
    }

    // Shows the pesquisa-5 look-up as the shared one for the rest of the test.
    TF_PesquisaGlobal5& usaPesquisa5()
    {
        // The form is created before the shared pointer is set to it. For the same reason
        // pesquisa5 is declared before pesquisa5Global, so at the end of the test the scoped value
        // goes first and the form after it.
        pesquisa5 = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        pesquisa5Global.emplace(F_PesquisaGlobal5, pesquisa5.get());
        return *pesquisa5;
    }

    // First member, hence the last destroyed: the forms, the look-ups and the host all go while
    // the server still exists.
    ServidorCabecalho db;
    ui::ScriptedHost host;
    // An exception that reaches the handler becomes an error box. A test of a refused save
    // therefore announces a message of type mtError with the exception's text.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
    std::unique_ptr<TF_PesquisaGlobal> pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal>> pesquisaGlobal { F_PesquisaGlobal, pesquisa.get() };
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa5;
    std::optional<core::ScopedValue<GlobalForm<TF_PesquisaGlobal5>>> pesquisa5Global;
    // Declared last because it is built from the host, and so destroyed first should the
    // destructor's reset not have emptied it.
    ListaNotas lista { host };
};

} // namespace notas_teste
