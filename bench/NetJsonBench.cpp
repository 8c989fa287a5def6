// Writing and reading 10,000 objects of 60 members with the order-keeping JSON against Qt's JSON
// doing the same (goal: the ordered JSON within 2 times Qt's). Members mix texts with accents,
// integers, decimal texts, Booleans and nulls, as the routing and insurance bodies do.
#include <cstdio>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "bench/MeanTimes.h"
#include "platform/net/Json.h"

#include <benchmark/benchmark.h>

namespace {

// Two builders lay out the same members, one as the ordered document and one as a Qt array, and
// each benchmark builds its document once before its timed loop. An iteration then serialises that
// document to bytes and parses the bytes back, so construction stays out of the figures. main runs
// both through one reporter and divides their mean times.
constexpr int kObjects = 10'000;
constexpr int kMembers = 60;

// Multiples of 7 get the longer stem, so key lengths vary: 7 gives campo_descricao_7 and 8 gives
// campo_v_8. The number at the end keeps names unique within an object.
QString memberName(int m)
{
    return QStringLiteral("campo_%1_%2")
        .arg(m % 7 == 0 ? QStringLiteral("descricao") : QStringLiteral("v"))
        .arg(m);
}

net::json::Value orderedDocument()
{
    net::json::Value list = net::json::Value::array();
    for (int i = 0; i < kObjects; ++i) {
        net::json::Value object = net::json::Value::object();
        for (int m = 0; m < kMembers; ++m) {
            const QString name = memberName(m);
            switch (m % 5) {
            case 0:
                object.add(name, QStringLiteral("Frigorífico São João %1").arg(i));
                break;
            case 1:
                // Different for every object and member; the largest is 9999 * 60 + 56 = 599,996,
                // well within int.
                object.add(name, i * kMembers + m);
                break;
            case 2:
                // The fraction is padded to two digits: object 3, member 7 gives 3.07, the value
                // qtDocument() computes as 3 + 7 / 100.0. Unpadded it would read 3.7.
                object.add(name,
                    net::json::Value::number(
                        QStringLiteral("%1.%2").arg(i).arg(m % 100, 2, 10, QLatin1Char('0'))));
                break;
            case 3:
                object.add(name, (i + m) % 2 == 0);
                break;
            default:
                object.add(name, nullptr);
            }
        }
        list.append(std::move(object));
    }
    return list;
}

// Must keep the same names and the same choice by m % 5 as orderedDocument(), or the ratio would
// compare different work.
QJsonArray qtDocument()
{
    QJsonArray list;
    for (int i = 0; i < kObjects; ++i) {
        QJsonObject object;
        for (int m = 0; m < kMembers; ++m) {
            const QString name = memberName(m);
            switch (m % 5) {
            case 0:
                object.insert(name, QStringLiteral("Frigorífico São João %1").arg(i));
                break;
            case 1:
                object.insert(name, i * kMembers + m);
                break;
            case 2:
                object.insert(name, i + (m % 100) / 100.0);
                break;
            case 3:
                object.insert(name, (i + m) % 2 == 0);
                break;
            default:
                object.insert(name, QJsonValue::Null);
            }
        }
        list.append(object);
    }
    return list;
}

void BM_OrderedJsonWriteRead(benchmark::State& state)
{
    const net::json::Value document = orderedDocument();
    for (auto _ : state) {
        const QByteArray text = net::json::write(document);
        const net::json::Value back = net::json::read(text);
        // Using the parsed result keeps the compiler from dropping the read as dead code.
        benchmark::DoNotOptimize(back.size());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_OrderedJsonWriteRead)->Unit(benchmark::kMillisecond);

void BM_QtJsonWriteRead(benchmark::State& state)
{
    const QJsonArray document = qtDocument();
    for (auto _ : state) {
        const QByteArray text = QJsonDocument(document).toJson(QJsonDocument::Compact);
        const QJsonDocument back = QJsonDocument::fromJson(text);
        benchmark::DoNotOptimize(back.array().size());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_QtJsonWriteRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // These names must match the registered benchmark functions.
    const double ordered = reporter.mean("BM_OrderedJsonWriteRead");
    const double qt = reporter.mean("BM_QtJsonWriteRead");
    // Requiring both means to be positive also keeps the division away from zero.
    if (ordered > 0 && qt > 0)
        std::printf("ordered / qt json = %.2f (goal <= 2.00; %d objects of %d members, written and read)\n",
            ordered / qt, kObjects, kMembers);
    return 0;
}
