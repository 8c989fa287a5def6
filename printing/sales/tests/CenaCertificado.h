/*
 * Builds a whole print in memory: a scripted server answers each query by a pattern found in its
 * SQL, a form holds the edits and the printer, and a chosen layout runs against them. A test
 * changes the scene's fields first, then calls imprime, which opens the queries and the job and
 * returns the pages, and may call documento to close the job and get the dump. The answers are
 * built from the fields when a query runs, so a change made after the print has no effect on its
 * pages. The free functions make numbered items and texts of exact length, and turn printed lines
 * into short strings to compare.
 */
#pragma once

// The world of a certificate or guide print over the scripted server: the item query and the
// company's queries, the form and its job; and readers of a printed page.

#include <optional>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Clock.h"
#include "platform/ui/ScriptedHost.h"
#include "printing/sales/LayoutsCertificado.h"
#include "printing/sales/tests/FormularioTeste.h"

#include <gtest/gtest.h>

namespace teste {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::LogEntry;
using db::scripted::Row;

struct Item {
    QString descricao;
    double peso;
    double quantidade;
    QString destino;
    QString placas;
    int pedido;
    int produto;
};

// Each item gets values of its own, so a printed line or total can be traced to its items: number
// 3 is "ITEM 03" with weight 3001.5, quantity 3, order 903 and product 73. With n at 0 the list is
// empty, which makes the item query return no rows.
inline std::vector<Item> itensNumerados(int n)
{
    std::vector<Item> itens;
    for (int i = 1; i <= n; ++i)
        itens.push_back({ QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')), 1000.5 * i, double(i),
            QStringLiteral("DESTINO %1").arg(i), QStringLiteral("PLC%1").arg(i), 900 + i, 70 + i });
    return itens;
}

// Gives exactly n characters for n of 1 or more: five-character words are added until n is
// reached, then the last character is replaced by a full stop. textoDe(20) is "obs0 obs1 obs2
// obs3.", where the stop takes the place of a blank, so trimming can't shorten the text.
inline QString textoDe(int n)
{
    QString t;
    for (int i = 0; t.size() < n; ++i)
        t += QStringLiteral("obs%1 ").arg(i % 10);
    return t.left(n - 1) + QLatin1Char('.');
}

// One print's world: the scripted server answering the guide's queries, the form and its job.
class Cena {
public:
    // The handlers capture this and read the fields at each query, which is why a test can still
    // set them after construction. For the same reason a scene must stay where it was built.
    Cena()
    {
        banco.Attach(conexao);
        // Turns a failure reported by the scripted host into a failure of the running test.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        server.addHandler(QStringLiteral("FROM NORVA\\.CONFIG_NORVA"), [this](Call&) {
            std::vector<Row> linhas;
            if (!calculo.isEmpty())
                linhas.push_back({ calculo });
            return Answer::result({ { "CALCULO_FATURAMENTO", FieldType::String, 20 } }, linhas);
        });
        // A row's values are matched to the columns by position, so a new column has to be added
        // at the same place in both lists. The plate fills two columns, PLACAS and PLACA_VEICULO.
        server.addHandler(QStringLiteral("FROM ITENS_CERTIFICADO"), [this](Call&) {
            std::vector<Row> linhas;
            for (const Item& i : itens)
                linhas.push_back({ i.descricao, i.peso, i.quantidade, "CAIXA", consignatario,
                    "FRIGORIFICO NORVA", "NORVA TRANSPORTES", i.destino, observacao, "7001", "CUIABA - MT",
                    "NORVA", origem, "1234", i.placas, i.placas, "LACRE 55", i.pedido, i.produto,
                    QDateTime(QDate(2026, 12, 20), QTime(0, 0)), empresa, "VARZEA GRANDE", "RODOVIARIO",
                    "17:15" });
            return Answer::result(
                { { "DESCRICAO", FieldType::String, 60 }, { "PESO", FieldType::Float },
                    { "QUANTIDADE", FieldType::Float }, { "NATUREZA_VOLUME", FieldType::String, 20 },
                    { "CONSIGNATARIO", FieldType::String, 60 }, { "REMETENTE", FieldType::String, 60 },
                    { "EMBARCADOR", FieldType::String, 60 }, { "DESTINO", FieldType::String, 60 },
                    { "OBSERVACAO_CERTIFICADO", FieldType::String, 2000 }, { "NOTAS", FieldType::String, 60 },
                    { "PONTO_EMBARQUE", FieldType::String, 60 }, { "MARCA", FieldType::String, 60 },
                    { "ESTABELECIMENTO_ORIGEM", FieldType::String, 60 }, { "SIF", FieldType::String, 10 },
                    { "PLACAS", FieldType::String, 30 }, { "PLACA_VEICULO", FieldType::String, 30 },
                    { "NUMERO_LACRE", FieldType::String, 30 }, { "SEQUENCIAL_PEDIDO", FieldType::Float },
                    { "SEQUENCIAL_PRODUTO", FieldType::Float }, { "DATA_EMISSAO", FieldType::DateTime },
                    { "CODIGO_EMPRESA", FieldType::Float }, { "CIDADE", FieldType::String, 40 },
                    { "MEIO_TRANSPORTE", FieldType::String, 30 }, { "HORA_LACRE", FieldType::String, 10 } },
                linhas);
        });
        // An empty comestivel gives a result without rows, which is a different case from a row
        // holding 0.
        server.addHandler(QStringLiteral("NVL\\(PROD\\.COMESTIVEL,0\\)"), [this](Call&) {
            std::vector<Row> linhas;
            if (comestivel)
                linhas.push_back({ *comestivel });
            return Answer::result({ { "COMESTIVEL", FieldType::Float } }, linhas);
        });
        // Answers the lot statement as if one row had changed; carimbos later reads such
        // statements from the server's log.
        server.addHandler(
            QStringLiteral("NORVA_PCP\\.LOTE_ENTRADA"), [](Call&) { return Answer::affected(1); });
        server.addHandler(QStringLiteral("FROM EMPRESA_TESTE"), [](Call&) {
            return Answer::result(
                { { "CIDADE", FieldType::String, 40 }, { "NOME_EMPRESA", FieldType::String, 60 } },
                { { "CUIABA - MT", "FRIGORIFICO NORVA LTDA" } });
        });
        server.addHandler(QStringLiteral("FROM SIF_TESTE"), [this](Call&) {
            std::vector<Row> linhas;
            for (const QString& s : sifs)
                linhas.push_back({ s });
            return Answer::result({ { "SIF", FieldType::String, 10 } }, linhas);
        });
        server.addHandler(QStringLiteral("FROM PARAMETROS_TESTE"), [this](Call&) {
            return Answer::result({ { "IMPRIME_DADOS_CERTIFICADO", FieldType::Float },
                                      { "SOMA_FRETE_NOTA", FieldType::Float } },
                { { imprimeDados, somaFrete } });
        });
        // These texts only have to match the patterns above. The columns come from the handler, so
        // the parameters query delivers SOMA_FRETE_NOTA although its SELECT doesn't name it.
        form.empresa.SQL().Add("SELECT CIDADE FROM EMPRESA_TESTE");
        form.parametros.SQL().Add("SELECT IMPRIME_DADOS_CERTIFICADO FROM PARAMETROS_TESTE");
        form.sif.SQL().Add("SELECT SIF FROM SIF_TESTE");
        form.emissao = QDate(2026, 12, 28);
        form.NumeroCertificado = 5512;
        paginaNorbesca(form.impressora1);
        ref = &form;
    }
    // Whatever the host still has pending when the scene ends fails the test and is listed in the
    // message.
    ~Cena() { EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString(); }

    // The page the Norbesca positions need: 57 lines of 155 columns, 8 lines and 20 characters an inch.
    static void paginaNorbesca(dotmatrix::Printer& p)
    {
        // At these densities the page measures 57 / 8 = 7.125 inches by 155 / 20 = 7.75 inches;
        // changing a density without its count changes that size.
        p.TamanhoQteLinhas = 57;
        p.TamanhoQteColunas = 155;
        p.TamanhoQteLPP = dotmatrix::TLpp::Oito;
        p.FonteTamanhoPadrao = dotmatrix::TTamanhoFonte::S20cpp;
    }

    // Prints the guide as the host does: the queries open, the job open around the call.
    const std::vector<dotmatrix::Page>& imprime(LayoutCertificado layout)
    {
        // The queries are opened before the layout runs, and the job before the call that prints
        // into it. The returned pages belong to the form's printer, so the reference is good only
        // as long as the scene lives.
        form.empresa.Open();
        form.parametros.Open();
        form.itens.Open();
        form.impressora1.Abrir();
        ChamadaCertificado::executa(&ref, ClasseCertificado::Inspecao, layout);
        return form.impressora1.paginas();
    }
    QString documento()
    {
        form.impressora1.Fechar();
        return form.saida->dump();
    }
    std::vector<LogEntry> carimbos() const { return server.statements(QStringLiteral("LOTE_ENTRADA")); }
    // Every edit of the data block typed.
    void preencheFormulario()
    {
        form.serie = QStringLiteral("A");
        form.grau1 = QStringLiteral("-18");
        form.grau2 = QStringLiteral("°C");
        form.vias = 2;
        form.horaLacre = QTime(18, 40);
        form.memoProprio.texto = QStringLiteral("  Carga lacrada.\n");
    }
    // Several orders whose consignee and destination differ from the host's references.
    void variosDestinos()
    {
        // With two orders selected and references that match neither the scene's consignee nor its
        // destinations, a layout can't print one name for all.
        form.QuantidadeSelecionada = 2;
        form.ConsignatarioReferencia = QStringLiteral("OUTRO");
        form.DestinoReferencia = QStringLiteral("OUTRO");
    }

    // Stands before the connection, which is constructed on it; members are destroyed in reverse
    // order, so the server also outlives the connection.
    db::scripted::Server server;
    db::scripted::Connection conexao { server };
    db::Database banco { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    ui::FixedClock relogio { QDateTime(QDate(2026, 12, 30), QTime(9, 0)) };
    teste::Formulario form;
    HostFormRef ref = nullptr;
    std::vector<Item> itens = itensNumerados(3);
    QString consignatario = QStringLiteral("SUPERMERCADO BOA MESA");
    QString observacao;
    QString origem = QStringLiteral("NORVA MATRIZ");
    std::optional<int> comestivel = 1;
    int imprimeDados = 0;
    int somaFrete = 0;
    QString calculo; // the billing method; empty: no configuration row
    QStringList sifs = { QStringLiteral("1234"), QStringLiteral("567"), QStringLiteral("89") };
    int empresa = 1;
};

// What each line of the item area holds: I an item, x a fill line, O an observation line, . none;
// the area's texts begin at `coluna`, an observation line with `observacao`.
inline QString area(
    const dotmatrix::Page& p, int primeira, int n, int coluna = 8, const char* observacao = "obs")
{
    // The first matching prefix decides the letter. Text left of coluna is ignored, and anything
    // unknown becomes a question mark, so it shows in a failed comparison instead of passing for
    // an empty line.
    QString s;
    for (int l = primeira; l < primeira + n; ++l) {
        const QString t = p.text(l).mid(coluna - 1);
        s += t.startsWith(QLatin1String("ITEM"))      ? u'I'
            : t.startsWith(QLatin1String("xxx"))      ? u'x'
            : t.startsWith(QLatin1String(observacao)) ? u'O'
            : t.isEmpty()                             ? u'.'
                                                      : u'?';
    }
    return s;
}

inline QString celula(const dotmatrix::Page& p, int linha, int coluna, int n)
{
    return p.text(linha).mid(coluna - 1, n).trimmed();
}

} // namespace teste
