// The TX2 of a 500-item coupon on the point-of-sale connection, as the builder writes it, against a
// floor that opens the same queries and writes the same rows in a plain loop. The ratio is printed
// by main (EdocBench.cpp).
#include <memory>

#include "bench/BancoAtivo.h"
#include "edoc/server/Tx2NFCe.h"
#include "edoc/server/U_eDoc.h"
#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"

#include <benchmark/benchmark.h>

namespace {

using db::FieldType;
using db::scripted::Answer;

// Measures GeradorTX2NFCe against a hand-written loop, both fed by one shared Cupom. It holds two
// scripted databases, the point-of-sale one with the coupon's rows and the module's one with the
// intermediary query, each answering by the PRG number in the statement. Both benchmarks fetch it
// through cupom(), which makes the two databases active again, and both empty the servers' logs
// with the clock stopped. The loop binds its parameters through consulta and turns rows into lines
// through escreve.
constexpr int kItens = 500;

// The item query's fields of a coupon of normal taxation, as many as the builder writes.
const char* const kCamposItem[] = { "NITEM_H02", "CEAN_I03", "CPROD_I02", "XPROD_I04", "NCM_I05", "CEST_I05c",
    "cBenef_I05f", "CFOP_I08", "UCOM_I09", "QCOM_I10", "VUNCOM_I10A", "VPROD_I11", "cEANTrib_I12",
    "UTRIB_I13", "QTRIB_I14", "VUNTRIB_I14A", "ORIG_N11", "CST_N12", "MODBC_N13", "VBC_N15", "PICMS_N16",
    "VICMS_N17", "CST_Q06", "VBC_Q07", "PPIS_Q08", "VPIS_Q09", "CST_S06", "VBC_S07", "PCOFINS_S08",
    "VCOFINS_S11", "INDTOT_I17B", "vTotTrib_M02" };

// Rows that escreve writes carry ID_CUPOM last, because it drops the final column; a new column
// belongs before it. As in Manifesto, each server is declared before its connection and each
// connection before its database.
struct Cupom {
    db::scripted::Server pdv;
    db::scripted::Connection conexaoPdv { pdv };
    db::Database basePdv { QString::fromLatin1(TF_eDoc::kConexaoPDV) };
    db::scripted::Server modulo;
    db::scripted::Connection conexaoModulo { modulo };
    db::Database baseModulo { QString::fromLatin1(kDataBase) };

    Cupom()
    {
        ui::ensureQt();
        basePdv.Attach(conexaoPdv);
        baseModulo.Attach(conexaoModulo);
        bench::ativa(basePdv, QString::fromLatin1(TF_eDoc::kConexaoPDV));
        bench::ativa(baseModulo, QString::fromLatin1(kDataBase));
        pdv.addResult("PRG #2631",
            { { "EMAIL", FieldType::String }, { "CODIGO_EMPRESA", FieldType::Float },
                { "SEQUENCIAL_CATEGORIA_PEDIDO", FieldType::Float }, { "MODELO_DOC", FieldType::String },
                { "CNPJ_INTERMEDIADOR", FieldType::String }, { "IDENTIFICACAO_PERFIL", FieldType::String },
                { "ID_CUPOM", FieldType::Float } },
            { { QStringLiteral("cliente@exemplo.com.br"), 1.0, 3.0, QStringLiteral("65"), QVariant(),
                QVariant(), 900.0 } });
        // One row whose only value is null, which differs from a result without rows: a reader
        // finds a record but no coupon number in it.
        pdv.addResult("PRG #2630", { { "ID_CUPOM", FieldType::Float } }, { { QVariant() } });
        // The current time given, 2026-12-28, is later than the 2021-04-05 start, so the rule
        // being dated counts as in force.
        pdv.addResult("PRG #2632", { { "VIGENCIA", FieldType::DateTime }, { "AGORA", FieldType::DateTime } },
            { { QDateTime(QDate(2021, 4, 5), QTime(0, 0)), QDateTime(QDate(2026, 12, 28), QTime(10, 0)) } });
        std::vector<db::Column> cabecalho;
        std::vector<QVariant> linhaCabecalho;
        for (int i = 0; i < 60; ++i) {
            // arg replaces both occurrences of %1, so i = 7 gives CAMPO_7_B7. The names only have
            // to be distinct, and each column has a text value so that no line is skipped as null.
            cabecalho.push_back({ QStringLiteral("CAMPO_%1_B%1").arg(i), FieldType::String });
            linhaCabecalho.push_back(QStringLiteral("valor do campo %1 do cupom").arg(i));
        }
        cabecalho.push_back({ QStringLiteral("ID_CUPOM"), FieldType::Float });
        linhaCabecalho.push_back(900.0);
        pdv.addResult("PRG #2633", cabecalho, { linhaCabecalho });
        pdv.addResult("PRG #2634",
            { { "VPROD_W07", FieldType::String }, { "VNF_W16", FieldType::String },
                { "ID_CUPOM", FieldType::Float } },
            { { QStringLiteral("12500.00"), QStringLiteral("12500.00"), 900.0 } });
        std::vector<db::Column> colunas;
        for (const char* c : kCamposItem)
            colunas.push_back({ QString::fromLatin1(c), FieldType::String });
        colunas.push_back({ QStringLiteral("ID_CUPOM"), FieldType::Float });
        std::vector<db::scripted::Row> itens;
        for (int n = 1; n <= kItens; ++n) {
            std::vector<QVariant> linha;
            // Values are the column name and the item number, for example "CFOP_I08 3" for the
            // third item, so no two items carry equal text.
            for (const char* c : kCamposItem)
                linha.push_back(QStringLiteral("%1 %2").arg(QString::fromLatin1(c)).arg(n));
            linha.push_back(900.0);
            itens.emplace_back(linha);
        }
        pdv.addResult("PRG #2635", colunas, itens);
        pdv.addResult("PRG #2636",
            { { "tPag_YA02", FieldType::String }, { "vPag_YA03", FieldType::String },
                { "vTroco_YA09", FieldType::String }, { "ID_CUPOM", FieldType::Float } },
            { { QStringLiteral("01"), QStringLiteral("12500.00"), QStringLiteral("0.00"), 900.0 } });
        // Columns but no rows: the query runs on the module's connection and finds no
        // intermediary.
        modulo.addResult("PRG #2637",
            { { "CNPJ_YB02", FieldType::String }, { "idCadIntTran_YB03", FieldType::String },
                { "CHAVE", FieldType::String } },
            {});
    }
};

Cupom& cupom()
{
    // Built on the first call and kept until the program ends, so the 500 rows are prepared once
    // for both benchmarks.
    static Cupom c;
    // Repeated on every call, since the constructor runs only once and another benchmark, such as
    // those with a Manifesto, may have activated its own database under kDataBase in between.
    bench::ativa(c.basePdv, QString::fromLatin1(TF_eDoc::kConexaoPDV));
    bench::ativa(c.baseModulo, QString::fromLatin1(kDataBase));
    return c;
}

void BM_Tx2NFCe500Itens(benchmark::State& state)
{
    Cupom& c = cupom();
    tx2::AmbienteTX2NFCe a;
    // The names must be the ones Cupom activated, or the builder's queries would not reach the
    // scripted answers.
    a.base = QString::fromLatin1(TF_eDoc::kConexaoPDV);
    a.baseModulo = QString::fromLatin1(kDataBase);
    a.versaoXmlNFCe = QStringLiteral("4.00");
    a.versaoXml = QStringLiteral("4.00");
    // Environment, server date and today's date are fixed values, so a run does not depend on the
    // clock and these cost no query.
    a.ambiente = [] { return QStringLiteral("Produção"); };
    a.dataServidor = [] { return QDateTime(QDate(2026, 12, 28), QTime(10, 0)); };
    a.hoje = [] { return QDate(2026, 12, 28); };
    for (auto _ : state) {
        // The servers log the statements they receive; emptying the logs here keeps them from
        // growing with the iterations, and the pause keeps the cleanup out of the result.
        state.PauseTiming();
        c.pdv.clearLog();
        c.modulo.clearLog();
        state.ResumeTiming();
        // A new object in every iteration, so no text is carried over from the one before. Its id,
        // 900, is the ID_CUPOM of the scripted rows.
        TNFCe nfce;
        nfce.id_NFCe = 900;
        tx2::GeradorTX2NFCe(a).gerarTX2NFCe(nfce);
        benchmark::DoNotOptimize(nfce.NFCe.size());
    }
}
BENCHMARK(BM_Tx2NFCe500Itens)->Unit(benchmark::kMillisecond);

// The query with the values the builder binds, each where the statement takes it.
std::unique_ptr<db::Query> consulta(const QString& base, const QStringList& sql)
{
    // The query is handed back unopened and owned by the caller, who chooses when the cost of Open
    // is paid.
    auto q = std::make_unique<db::Query>(base);
    q->SQL().Assign(sql);
    const std::pair<const char*, QVariant> valores[] = { { "P_ID_CUPOM", 900.0 },
        { "PTIPO_ENVIO", QStringLiteral("NFCE") }, { "PVERSAO_XML", QStringLiteral("4.00") },
        { "PVERSAO_XML_NFE", QStringLiteral("4.00") }, { "EMPRESA", 1.0 },
        { "MODELO_DOC", QStringLiteral("65") }, { "AMBIENTE", QStringLiteral("P") }, { "PEXISTECST900", 0 },
        { "NOTA", QStringLiteral("2020.006") }, { "VERSAO", 1.0 }, { "ENVIOU_B25C", QStringLiteral("0") },
        { "CNPJ_INTERMED", QString() }, { "ID_PERFIL", QString() } };
    // One list serves all the statements: a name that the statement lacks yields null from
    // FindParam and is passed over.
    for (const auto& [nome, valor] : valores)
        if (db::Param* p = q->Params().FindParam(QString::fromLatin1(nome)))
            p->SetValue(valor);
    return q;
}

// Every non-null field but the last, as NAME=value.
void escreve(QStringList& l, const db::Query& q)
{
    // Handles the current row only and does not move the cursor. The payment row gives
    // tPag_YA02=01, vPag_YA03=12500.00 and vTroco_YA09=0.00, with ID_CUPOM left out.
    for (int i = 0; i + 1 < q.FieldCount(); ++i)
        if (!q.Fields(i)->IsNull())
            l << q.Fields(i)->FieldName() + u'=' + q.Fields(i)->AsString();
}

void BM_Tx2NFCe500ItensLacoSimples(benchmark::State& state)
{
    Cupom& c = cupom();
    const QString pdv = QString::fromLatin1(TF_eDoc::kConexaoPDV);
    for (auto _ : state) {
        state.PauseTiming();
        c.pdv.clearLog();
        c.modulo.clearLog();
        state.ResumeTiming();
        QStringList l { QStringLiteral("INCLUIR") };
        // Opened for their cost alone; nothing is read from them, as the values they would supply
        // are already fixed in consulta.
        for (const QStringList& sql : { tx2::nfce::sqlCupom(), tx2::nfce::sqlExisteCST900() }) {
            auto q = consulta(pdv, sql);
            q->Open();
        }
        // Header and totals have one row each, so the row that Open lands on is written without a
        // loop.
        for (const QStringList& sql : { tx2::nfce::sqlCabecalho(), tx2::nfce::sqlTotais() }) {
            auto q = consulta(pdv, sql);
            q->Open();
            escreve(l, *q);
        }
        auto itens = consulta(pdv, tx2::nfce::sqlItens());
        // Each item adds its 32 fields and two markers, 34 lines, or 17,000 lines for the 500
        // items.
        for (itens->Open(); !itens->Eof(); itens->Next()) {
            l << QStringLiteral("INCLUIRITEM");
            escreve(l, *itens);
            l << QStringLiteral("SALVARITEM");
        }
        // Opened but not read, so that its round trip is counted in the floor.
        auto vigencia = consulta(pdv, tx2::nfce::sqlVigencia());
        vigencia->Open();
        auto pagamentos = consulta(pdv, tx2::nfce::sqlPagamentos());
        pagamentos->Open();
        // The one query here that goes to the module's database; it returns no rows, so no lines
        // are written for it.
        auto yb = consulta(QString::fromLatin1(kDataBase), tx2::nfce::sqlIntermediador());
        yb->Open();
        for (pagamentos->First(); !pagamentos->Eof(); pagamentos->Next()) {
            l << QStringLiteral("INCLUIRPARTE=YA");
            escreve(l, *pagamentos);
            l << QStringLiteral("SALVARPARTE=YA");
        }
        l << QStringLiteral("SALVAR");
        // The line count is handed to the benchmark library so that the compiler cannot drop the
        // work that built the list.
        benchmark::DoNotOptimize(l.size());
    }
}
BENCHMARK(BM_Tx2NFCe500ItensLacoSimples)->Unit(benchmark::kMillisecond);

} // namespace
