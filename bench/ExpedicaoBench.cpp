// The customer's expedition file of 10,000 lines of 20 columns in the formats "F", "P" and "J", as
// the manager form writes it after a load is sent: the view's rows read in one query, every value
// formatted by its layout field, the file written, attached to a notification and deleted. The
// floor formats the same values with platform/text in a plain loop and writes the same file. The
// ratio is printed by main.
#include <QDate>
#include <QDateTime>

#include "bench/BancoAtivo.h"
#include "edoc/native/ExpedicaoNativo.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_Expedicao.h"
#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/net/Json.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"
#include "platform/text/Decimal.h"
#include "platform/text/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedHost.h"

#include <benchmark/benchmark.h>

namespace {

using db::FieldType;
using db::scripted::Answer;

constexpr int kLinhas = 10000;

// Decides both the field type of a column in Valores and the way the plain loop formats it. A Fixo
// field prints its mask as the text and ignores the row's value.
enum class Tipo { Numero, Texto, Data, Hora, Fixo };

// The layout's 20 fields: the view's column, its kind, its name and its format text; `picture` is
// the plain loop's formatFloat picture of a number mask.
struct Campo {
    const char* coluna;
    Tipo tipo;
    const char* nome;
    const char* mascara;
    const char* picture = "";
};

// The order is the layout's field order. CAIXA stands three times, once as text and twice to carry
// a fixed text, so the 20 fields draw on 18 columns of the view. Masks write the decimal mark as a
// comma and pictures as a point, and a 9 after the comma becomes #: 9999,99 pairs with 0.##.
const Campo kCampos[] = {
    { "CAIXA", Tipo::Texto, "Caixa", "XXXXXXXXXX" },
    { "CODIGO", Tipo::Numero, "Código", "000000", "000000" },
    { "DESCRICAO", Tipo::Texto, "Descrição", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX" },
    { "PESO_LIQUIDO", Tipo::Numero, "Peso Líquido", "00000,000", "00000.000" },
    { "PESO_BRUTO", Tipo::Numero, "Peso Bruto", "9999,99", "0.##" },
    { "DATA_PRODUCAO", Tipo::Data, "Data Produção", "DDMMYYYY" },
    { "DATA_VALIDADE", Tipo::Data, "Data Validade", "DDMMYYYY" },
    { "SAIDA", Tipo::Hora, "HORA Saída", "HH24MI" },
    { "LOTE", Tipo::Texto, "Lote", "XXXXXXXX" },
    { "QUANTIDADE", Tipo::Numero, "Quantidade", "99999", "0" },
    { "PRECO", Tipo::Numero, "Preço", "0000000,00", "0000000.00" },
    { "UNIDADE", Tipo::Texto, "Unidade", "XXX" },
    { "SIF", Tipo::Texto, "SIF", "XXXXX" },
    { "CAIXA", Tipo::Fixo, "Texto Fixo Origem", "FRIGORIFICO MATRIZ" },
    { "PEDIDO", Tipo::Numero, "Pedido", "0000000000", "0000000000" },
    { "CLIENTE", Tipo::Texto, "Cliente", "XXXXXXXXXXXXXXXXXXXX" },
    { "TEMPERATURA", Tipo::Numero, "Temperatura", "99,9", "0.#" },
    { "CAIXA", Tipo::Fixo, "Texto Fixo Tipo", "CX" },
    { "EMBALAGEM", Tipo::Texto, "Embalagem", "XXXXXXXXXXXX" },
    { "PECAS", Tipo::Numero, "Peças", "0000", "0000" },
};

// The view's rows, generated the same way for the manager form, the plain loop and the in-process
// writer, so that their times are for the same values.
struct Valores {
    std::vector<db::Column> colunas;
    std::vector<std::vector<QVariant>> linhas;

    Valores()
    {
        for (const Campo& c : kCampos) {
            bool ja = false;
            // A column named by several fields is added once, by the first of them, which also
            // settles its type; the later CAIXA entries are skipped here.
            for (const db::Column& x : colunas)
                ja = ja || x.name == QLatin1String(c.coluna);
            if (ja)
                continue;
            const FieldType t = c.tipo == Tipo::Numero ? FieldType::Float
                : c.tipo == Tipo::Data                 ? FieldType::Date
                : c.tipo == Tipo::Hora                 ? FieldType::DateTime
                                                       : FieldType::String;
            colunas.push_back({ QString::fromLatin1(c.coluna), t });
        }
        linhas.reserve(kLinhas);
        for (int i = 0; i < kLinhas; ++i) {
            std::vector<QVariant> l;
            for (const db::Column& c : colunas) {
                // Values vary by row but repeat from run to run. Row 1003 gets the number 6.375
                // (1003 % 997 is 6, plus 3 eighths), the date 24/05/2024, the hour 19:43 and texts
                // such as "caixa 1003". Eighths are exact in a double, and the days stay within 1
                // to 28.
                if (c.type == FieldType::Float)
                    l.push_back(double(i % 997) + (i % 8) * 0.125);
                else if (c.type == FieldType::Date)
                    l.push_back(QDate(2024, 5, 1 + i % 28));
                else if (c.type == FieldType::DateTime)
                    l.push_back(QDateTime(QDate(2024, 5, 20), QTime(i % 24, i % 60)));
                else
                    l.push_back(QStringLiteral("%1 %2").arg(c.name.toLower()).arg(i));
            }
            linhas.push_back(std::move(l));
        }
    }
    // Position of a column in each row, or -1 if there is none. The callers cast the result
    // straight to an unsigned index, so they must pass a column that exists, as the names from
    // kCampos do.
    int indice(const char* coluna) const
    {
        for (std::size_t i = 0; i < colunas.size(); ++i)
            if (colunas[i].name == QLatin1String(coluna))
                return int(i);
        return -1;
    }
};

struct ExpedicaoForm {
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    Valores valores;
    // Read by the PRG #2120 handler at each query, so the benchmark changes format by assigning it
    // before the run.
    QString formato = QStringLiteral("F");
    double notificacao = 1;
    TF_eDoc* form = nullptr;

    ExpedicaoForm()
    {
        ui::ensureQt();
        database.Attach(connection);
        bench::ativa(database, QString::fromLatin1(kDataBase));
        // Serves the layout from kCampos itself. ORDEM is taken from the number of rows gathered
        // so far, so it runs from 1 to 20; the description is read as UTF-8 because of its
        // accents.
        server.addHandler("PRG #3971\\*", [](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> r;
            for (const Campo& c : kCampos)
                r.push_back({ int(r.size()) + 1, QString::fromLatin1(c.coluna), QString::fromUtf8(c.nome),
                    QString::fromLatin1(c.mascara) });
            return Answer::result({ { "ORDEM", FieldType::Float }, { "CAMPO", FieldType::String },
                                      { "DESCRICAO", FieldType::String }, { "FORMATO", FieldType::String } },
                r);
        });
        server.addResult("PRG #3972\\*", { { "EMAIL", FieldType::String } },
            { { QStringLiteral("compras@mercado.com.br") } });
        server.addHandler("PRG #3973\\*",
            [this](db::scripted::Call&) { return Answer::result(valores.colunas, valores.linhas); });
        server.addHandler("PRG #2120\\*", [this](db::scripted::Call&) {
            return Answer::result({ { "FORMATO", FieldType::String } }, { { formato } });
        });
        server.addResult("PRG #3974\\*",
            { { "ASSUNTO", FieldType::String }, { "MENSAGEM", FieldType::String },
                { "REMETENTE_DEFAULT", FieldType::String } },
            { { QStringLiteral("Expedição"), QStringLiteral("Segue o arquivo."),
                QStringLiteral("expedicao@frigorifico.com.br") } });
        // Works as the sequence: each call returns the current number and then advances it, so
        // successive calls get 1, 2, 3 and no number comes twice.
        server.addHandler("NORVA.SQ_NOTIFICACAO.NEXTVAL", [this](db::scripted::Call&) {
            return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { notificacao++ } });
        });
        server.addAffected("PRG #397[56]\\*", 1);
        server.addAffected("CLAUSULA_IN", 1);
        // Created last, once the handlers above are in place.
        form = new TF_eDoc();
    }
};

ExpedicaoForm& expedicaoForm()
{
    // One fixture serves the three formats; its 10,000 rows are generated on the first call,
    // before the timed loop. The database is activated at each call because the other fixtures
    // activate theirs.
    static ExpedicaoForm e;
    bench::ativa(e.database, QString::fromLatin1(kDataBase));
    return e;
}

void BM_Expedicao(benchmark::State& state, const char* formato)
{
    ExpedicaoForm& e = expedicaoForm();
    e.formato = QString::fromLatin1(formato);
    for (auto _ : state) {
        state.PauseTiming();
        e.server.clearLog();
        e.form->RichProgresso.Clear();
        // The layout query is opened with the clock stopped, while the view's rows are read during
        // gerarArquivoExpedicao and so are timed.
        auto campos
            = NovaQuery({ "SELECT /*PRG #3971*/ A.ORDEM, A.CAMPO, A.DESCRICAO, A.FORMATO FROM CAMPOS A" });
        campos->Open();
        state.ResumeTiming();
        TArquivoExpedicao envio(*e.form);
        envio.gerarArquivoExpedicao(
            *campos, QStringLiteral("501"), 1, QStringLiteral("Mercado Central Ltda"), 12, 6101, 320);
        state.PauseTiming();
        // A send counts as good if the log panel is not red and PRG #3976 ran exactly once. The
        // server's log was cleared at the top of the iteration, so earlier sends do not add to the
        // count.
        if (e.form->logGerenciador().cor == ui::clRed || e.server.statements("PRG #3976").size() != 1)
            state.SkipWithError(e.form->logGerenciador().texto.toStdString().c_str());
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_Expedicao, F, "F")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Expedicao, P, "P")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Expedicao, J, "J")->Unit(benchmark::kMillisecond);

// The same values formatted with platform/text one by one: numbers by their picture, texts padded
// or cut, dates and hours by their date format, the fixed texts as they are; the file written and
// deleted.
void BM_ExpedicaoLacoSimples(benchmark::State& state, const char* formato)
{
    static const Valores valores;
    const char f = formato[0];
    std::vector<int> indices;
    // Column positions are looked up once here, so the loop indexes each value directly and spends
    // no time on names.
    for (const Campo& c : kCampos)
        indices.push_back(valores.indice(c.coluna));
    const QString arquivo = sys::privateTempFolder() + QStringLiteral("EXPEDICAO_LACO.txt");
    for (auto _ : state) {
        QString texto;
        net::json::Value lista = net::json::Value::array();
        for (const auto& linha : valores.linhas) {
            net::json::Value objeto = net::json::Value::object();
            QString l;
            for (std::size_t i = 0; i < std::size(kCampos); ++i) {
                const Campo& c = kCampos[i];
                const QVariant& v = linha[std::size_t(indices[i])];
                QString s;
                switch (c.tipo) {
                case Tipo::Numero:
                    // The double goes through Decimal before the picture is applied: 6.375 under
                    // 00000.000 gives 00006.375.
                    s = text::Decimal::fromDouble(v.toDouble()).format(QString::fromLatin1(c.picture));
                    break;
                case Tipo::Texto:
                    // F alone gives texts a fixed width: the mask's length, with the final true
                    // cutting what is longer. Under XXXXXXXXXX "caixa 7" is padded to ten
                    // characters, and under XXX "unidade 7" becomes "uni". The other formats keep
                    // the whole text.
                    s = f == 'F' ? v.toString().leftJustified(qsizetype(std::strlen(c.mascara)), u' ', true)
                                 : v.toString();
                    break;
                case Tipo::Data:
                    s = text::formatDateTime(QStringLiteral("ddmmyyyy"), QDateTime(v.toDate(), QTime(0, 0)));
                    break;
                case Tipo::Hora:
                    // In these pictures mm is the month and nn the minutes, so 19:43 gives 1943.
                    s = text::formatDateTime(QStringLiteral("hhnn"), v.toDateTime());
                    break;
                case Tipo::Fixo:
                    s = QString::fromLatin1(c.mascara);
                    break;
                }
                if (f == 'J') {
                    const QString nome = QString::fromUtf8(c.nome);
                    // JSON numbers are written from the plain decimal, not from s, because leading
                    // zeros as in 00006.375 are not valid in a JSON number.
                    if (c.tipo == Tipo::Numero)
                        objeto.add(nome,
                            net::json::Value::number(
                                text::Decimal::fromDouble(v.toDouble()).toPlainString()));
                    else
                        objeto.add(nome, s);
                } else {
                    // The separated formats put a semicolon (P), a bar (I) or a comma (T) between
                    // fields, with none before the first, and trim each value. F joins the fields
                    // directly and keeps the padding.
                    const bool separado = f == 'P' || f == 'T' || f == 'I';
                    if (separado && i > 0)
                        l += f == 'P' ? u';' : f == 'I' ? u'|' : u',';
                    l += separado ? s.trimmed() : s;
                }
            }
            // J gathers one object per row and is written as a single array after the loop; the
            // others end each row with CR LF.
            if (f == 'J')
                lista.append(std::move(objeto));
            else
                texto += l + QStringLiteral("\r\n");
        }
        if (f == 'J')
            texto = QString::fromUtf8(net::json::write(lista)) + QStringLiteral("\r\n");
        sys::writeFileBytes(arquivo, sys::encodeText(texto, sys::TextEncoding::Windows1252));
        benchmark::DoNotOptimize(sys::readFileBytes(arquivo).size());
        sys::removeFile(arquivo);
    }
}
BENCHMARK_CAPTURE(BM_ExpedicaoLacoSimples, F, "F")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExpedicaoLacoSimples, P, "P")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExpedicaoLacoSimples, J, "J")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExpedicaoLacoSimples, T, "T")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExpedicaoLacoSimples, I, "I")->Unit(benchmark::kMillisecond);

// The in-process form's writer over the same 10,000 rows, given as its query gives them: one column
// per layout field, named by its description, each field's mask looked up by its position.
struct ExpedicaoNativo {
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    std::vector<db::Column> colunas;
    std::vector<std::vector<QVariant>> linhas;

    ExpedicaoNativo()
    {
        ui::ensureQt();
        database.Attach(connection);
        bench::ativa(database, QString::fromLatin1(kDataBase));
        const Valores valores;
        std::vector<int> indices;
        // Turns the view's 18 columns into 20, one per field in layout order. The three CAIXA
        // fields point at the same source index, so its value is repeated under three different
        // names.
        for (const Campo& c : kCampos) {
            indices.push_back(valores.indice(c.coluna));
            colunas.push_back(
                { QString::fromUtf8(c.nome), valores.colunas[std::size_t(indices.back())].type });
        }
        for (const auto& linha : valores.linhas) {
            std::vector<QVariant> l;
            for (const int i : indices)
                l.push_back(linha[std::size_t(i)]);
            linhas.push_back(std::move(l));
        }
        // VALOR carries the field's position counted from 1, so 4 gives kCampos[3] and the mask
        // 00000,000. It must lie between 1 and 20, the bounds of the table.
        server.addHandler("PRG #4091\\*", [](db::scripted::Call& c) {
            const int p = c.value(QStringLiteral("VALOR")).toInt();
            return Answer::result({ { "FORMATO", FieldType::String } },
                { { QString::fromLatin1(kCampos[std::size_t(p - 1)].mascara) } });
        });
        server.addHandler(
            "CONSULTA_LAYOUT", [this](db::scripted::Call&) { return Answer::result(colunas, linhas); });
    }
};

ExpedicaoNativo& expedicaoNativo()
{
    static ExpedicaoNativo e;
    bench::ativa(e.database, QString::fromLatin1(kDataBase));
    return e;
}

void BM_ExpedicaoNativo(benchmark::State& state, const char* formato)
{
    ExpedicaoNativo& e = expedicaoNativo();
    const QString arquivo = sys::privateTempFolder() + QStringLiteral("EXPEDICAO_NATIVO.txt");
    for (auto _ : state) {
        state.PauseTiming();
        e.server.clearLog();
        // Just built here; it is opened after the clock resumes, so reading the rows counts, as it
        // does in the manager form's time.
        auto consulta = NovaQuery({ "SELECT CONSULTA_LAYOUT FROM DUAL" });
        state.ResumeTiming();
        consulta->Open();
        // The writer is given this callback for its messages; a call makes the benchmark fail with
        // that text instead of giving a figure.
        TExpedicaoNativo escritor(
            [&state](const QString& t) { state.SkipWithError(t.toStdString().c_str()); });
        escritor.geraArquivoLayoutTexto(*consulta, QString::fromLatin1(formato), 12, arquivo);
        benchmark::DoNotOptimize(sys::readFileBytes(arquivo).size());
        sys::removeFile(arquivo);
    }
}
BENCHMARK_CAPTURE(BM_ExpedicaoNativo, F, "F")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExpedicaoNativo, P, "P")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExpedicaoNativo, T, "T")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExpedicaoNativo, I, "I")->Unit(benchmark::kMillisecond);

} // namespace
