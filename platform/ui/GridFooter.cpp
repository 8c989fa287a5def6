// The grid view's footer: its summaries, their values and texts, and how the bar paints them.

#include <cmath>

#include <QHeaderView>
#include <QPainter>

#include "platform/text/Format.h"
#include "platform/ui/GridModel_p.h"
#include "platform/ui/GridTotals_p.h"

namespace ui {

namespace detail {

// A value as an exact decimal, so that sums adjusted row by row come back to the same figure: a
// double with a few decimals (money, weights) converts without going through text.
text::Decimal gridDecimalOf(const QVariant& value)
{
    // A null value, an infinite or NaN double and a conversion that raises DecimalError end alike
    // in a default-made Decimal, so such an error does not reach the caller.
    if (value.isNull())
        return {};
    try {
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            const double x = value.toDouble();
            if (!std::isfinite(x))
                return {};
            double scale = 1;
            // The fewest decimals that give back the same double win: 12.35 fails with 0 and 1
            // places, then 1235 / 100 == 12.35 gives coefficient 1235 with 2 places. Below 1e15 a
            // double holds whole numbers exactly, so the cast to qint64 loses nothing.
            for (int places = 0; places <= 6; ++places, scale *= 10) {
                const double scaled = std::round(x * scale);
                if (std::abs(scaled) < 1e15 && scaled / scale == x)
                    return text::Decimal::fromCoefficient(static_cast<qint64>(scaled), places);
            }
            return text::Decimal::fromDouble(x);
        }
        return text::Decimal::fromVariant(value).value_or(text::Decimal());
    } catch (const text::DecimalError&) {
        return {};
    }
}

} // namespace detail

int GridDBTableView::AddFooterSummary(GridDBColumn* column, TcxSummaryKind kind, const QString& format)
{
    m_summaries.push_back({ column, kind, format });
    m_totals->invalidate();
    if (m_footerBar)
        m_footerBar->update();
    return FooterSummaryCount() - 1;
}

QVariant GridDBTableView::FooterSummaryValue(int index) const
{
    db::Dataset* dataset = dataSet();
    if (index < 0 || index >= FooterSummaryCount() || !dataset)
        return {};
    const int rows = dataset->RecordCount();
    // A count needs no totals and is 0 for an empty dataset, while a sum over no rows is null and
    // so shows no text.
    if (m_summaries[static_cast<size_t>(index)].kind == skCount)
        return rows;
    if (rows == 0)
        return {};
    // One pass serves the whole list: fields gets an entry for each summary, -1 where there is
    // nothing to sum, so that a summary's index is also its index in m_totals.
    if (!m_totals->valid()) {
        std::vector<int> fields;
        for (const Summary& s : m_summaries) {
            db::Field* field = s.kind == skSum && s.column ? s.column->Field() : nullptr;
            fields.push_back(field ? field->Index() : -1);
        }
        m_totals->compute(*dataset, std::move(fields));
    }
    if (m_totals->field(static_cast<size_t>(index)) < 0)
        return {};
    return m_totals->sum(*dataset, static_cast<size_t>(index)).toDouble();
}

QString GridDBTableView::FooterSummaryText(int index) const
{
    const QVariant value = FooterSummaryValue(index);
    if (value.isNull())
        return {};
    const Summary& s = m_summaries[static_cast<size_t>(index)];
    // The summary's own format goes first, then a count as a plain whole number, then the column's
    // display format, and last the field's own text.
    if (!s.format.isEmpty())
        return text::formatFloat(s.format, value.toDouble());
    if (s.kind == skCount)
        return QString::number(value.toInt());
    db::Field* field = s.column ? s.column->Field() : nullptr;
    if (s.column && !s.column->DisplayFormat().isEmpty())
        return text::formatFloat(s.column->DisplayFormat(), value.toDouble());
    return field ? field->DisplayTextFor(value) : value.toString();
}

void GridDBTableView::paintFooter(QWidget& bar) const
{
    if (!m_table)
        return;
    QPainter painter(&bar);
    painter.fillRect(bar.rect(), toQColor(clBtnFace));
    painter.setPen(toQColor(clWindowText));
    const QHeaderView* header = m_table->horizontalHeader();
    for (int i = 0; i < FooterSummaryCount(); ++i) {
        const GridDBColumn* column = m_summaries[static_cast<size_t>(i)].column;
        const int section = column ? column->Index() : -1;
        if (section < 0 || m_table->isColumnHidden(section))
            continue;
        // The section's position already follows horizontal scrolling but is relative to the
        // header's viewport. Adding the x of the table's viewport turns it into the bar's
        // coordinates, for a bar that starts at the table's left edge.
        const QRect cell(header->sectionViewportPosition(section) + m_table->viewport()->x(), 0,
            header->sectionSize(section), bar.height());
        painter.drawText(cell.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, FooterSummaryText(i));
    }
}

} // namespace ui
