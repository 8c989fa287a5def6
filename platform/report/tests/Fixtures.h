#pragma once

#include <functional>
#include <utility>

#include <QDateTime>
#include <QFile>
#include <QString>

#include "platform/report/Document.h"
#include "platform/report/Report.h"

#include <gtest/gtest.h>

namespace reporttest {

inline QString dataPath(const QString& name)
{
    return QStringLiteral(NORVA_TEST_DATA "/") + name;
}

// Compares a text with a golden file; NORVA_UPDATE_GOLDEN=1 writes the file instead.
inline void expectGolden(const QString& actual, const QString& name)
{
    QFile file(dataPath(name));
    if (qEnvironmentVariableIntValue("NORVA_UPDATE_GOLDEN") == 1) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(actual.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_EQ(actual.toStdString(), QString::fromUtf8(file.readAll()).toStdString()) << name.toStdString();
}

// Fixes the print date and time while alive, and gives the clock installed before back.
class FixedClock {
private:
    std::function<QDateTime()> m_previous;

public:
    FixedClock()
        : m_previous(report::setClock([] { return QDateTime(QDate(2024, 5, 17), QTime(8, 30, 0)); }))
    {
    }
    ~FixedClock() { report::setClock(std::move(m_previous)); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

// A sales listing on a small custom sheet, so that two customers already need two pages:
// page header with the title and page n of m, column header, group by customer with a sum in its
// footer, a detail line with a divider above every line but the first of a page, summary with the
// grand total and a count, page footer with the print date.
inline std::unique_ptr<report::Report> salesReport(const QString& pipeline)
{
    using namespace report;
    auto r = std::make_unique<Report>(QStringLiteral("ppVendas"));
    r->pipelineName = pipeline;
    r->page.paper = PaperSize::Custom;
    r->page.customWidth = 120;
    r->page.customHeight = 100;

    Band& header = r->addBand(BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 10);
    Element& title = header.add(ElementKind::Label, QStringLiteral("ppLabelTitulo"), 0, 1, 60, 6);
    title.caption = QStringLiteral("Vendas por Cliente");
    title.font.size = 12;
    title.font.bold = true;
    Element& pages = header.add(ElementKind::SystemValue, QStringLiteral("ppSystemPagina"), 60, 1, 40, 6);
    pages.systemValue = SystemValue::PageNofM;
    pages.alignment = Alignment::Right;
    header.add(ElementKind::Line, QStringLiteral("ppLine1"), 0, 8, 100, 1);

    Band& columns = r->addBand(BandKind::ColumnHeader, QStringLiteral("ppColumnHeaderBand1"), 6);
    columns.add(ElementKind::Label, QStringLiteral("ppLabelProduto"), 5, 0, 50, 5).caption
        = QStringLiteral("Produto");
    Element& valueHead = columns.add(ElementKind::Label, QStringLiteral("ppLabelValor"), 60, 0, 40, 5);
    valueHead.caption = QStringLiteral("Valor");
    valueHead.alignment = Alignment::Right;

    Group& customer = r->addGroup(QStringLiteral("ppGroupCliente"), QStringLiteral("CLIENTE"));
    customer.header().height = 6;
    customer.header().add(ElementKind::DataText, QStringLiteral("ppDBTextCliente"), 0, 0, 100, 5).field
        = QStringLiteral("CLIENTE");
    customer.footer().height = 6;
    Element& label
        = customer.footer().add(ElementKind::Label, QStringLiteral("ppLabelTotalCliente"), 30, 0, 30, 5);
    label.caption = QStringLiteral("Total do cliente");
    Element& sum
        = customer.footer().add(ElementKind::Aggregate, QStringLiteral("ppDBCalcTotalCliente"), 60, 0, 40, 5);
    sum.field = QStringLiteral("VALOR");
    sum.displayFormat = QStringLiteral("#,##0.00");
    sum.alignment = Alignment::Right;

    Band& detail = r->addBand(BandKind::Detail, QStringLiteral("ppDetailBand1"), 5);
    detail.add(ElementKind::Line, QStringLiteral("ppLinhaDivisoria"), 5, 0, 95, 0.2);
    detail.add(ElementKind::DataText, QStringLiteral("ppDBTextProduto"), 5, 0.5, 50, 4.5).field
        = QStringLiteral("PRODUTO");
    Element& value = detail.add(ElementKind::DataText, QStringLiteral("ppDBTextValor"), 60, 0.5, 40, 4.5);
    value.field = QStringLiteral("VALOR");
    value.displayFormat = QStringLiteral("#,##0.00");
    value.alignment = Alignment::Right;
    // The divider separates lines; the first line of each page has none above it.
    detail.beforePrint = [](Band& band) {
        band.element(QStringLiteral("ppLinhaDivisoria"))->visible = band.printCountOnPage() > 0;
    };

    Band& summary = r->addBand(BandKind::Summary, QStringLiteral("ppSummaryBand1"), 6);
    summary.add(ElementKind::Label, QStringLiteral("ppLabelTotalGeral"), 30, 0, 30, 5).caption
        = QStringLiteral("Total geral");
    Element& total = summary.add(ElementKind::Aggregate, QStringLiteral("ppDBCalcTotalGeral"), 60, 0, 40, 5);
    total.field = QStringLiteral("VALOR");
    total.displayFormat = QStringLiteral("#,##0.00");
    total.alignment = Alignment::Right;
    Element& count = summary.add(ElementKind::Aggregate, QStringLiteral("ppDBCalcLinhas"), 0, 0, 25, 5);
    count.function = AggregateFunction::Count;

    Band& footer = r->addBand(BandKind::PageFooter, QStringLiteral("ppFooterBand1"), 8);
    footer.add(ElementKind::Line, QStringLiteral("ppLine2"), 0, 0, 100, 1);
    Element& date = footer.add(ElementKind::SystemValue, QStringLiteral("ppSystemData"), 0, 2, 60, 5);
    date.systemValue = SystemValue::PrintDateTime;
    date.displayFormat = QStringLiteral("'Emissão: 'dd/mm/yyyy hh:nn");
    return r;
}

} // namespace reporttest
