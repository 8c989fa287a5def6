/*
 * Keeps a number as plain fixed-decimal text in a Qt line edit and rebuilds it from that text
 * whenever it is needed, so the text is the only store of the value. The nested event filter
 * passes key presses to KeyPress, which may let a key through, change it or use it up, and hands
 * painting to paint() while the box lacks the focus. Entering rewrites the text in fixed notation
 * and selects it; leaving checks the range and throws to stop the exit. Thousands separators are
 * only painted and never enter the text.
 */
#include "framework/NumEdit.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "platform/core/Abort.h"
#include "platform/text/Format.h"
#include "platform/ui/Form.h"

namespace {

// The function-local static is built on first use, so a handler can be set during the start-up of
// other globals.
std::function<void()>& beepHandler()
{
    static std::function<void()> handler;
    return handler;
}

QChar decimalSeparator()
{
    return text::formatSettings().decimalSeparator;
}

constexpr QChar kCopy(3);
constexpr QChar kBackspace(8);
constexpr QChar kPaste(22);
constexpr QChar kCut(24);

} // namespace

void Beep()
{
    if (beepHandler())
        beepHandler()();
    else
        QApplication::beep();
}

void SetBeepHandler(std::function<void()> handler)
{
    beepHandler() = std::move(handler);
}

// Runs the key rules after the form's key handling (the control's own event filter is moved in
// front of this one), selects all on a click into the unfocused box and paints it while unfocused.
class TNumEdit::Events : public QObject {
public:
    explicit Events(TNumEdit* edit)
        : m_edit(edit)
    {
    }

    // Returning true swallows the event; returning false lets the line edit handle it.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            QChar typed;
            if (key->key() == Qt::Key_Backspace)
                typed = kBackspace;
            else if (key->text().size() == 1)
                typed = key->text().at(0);
            // Keys without a single character, such as the arrows, stay with the line edit, and
            // Tab must pass to move the focus.
            if (typed.isNull() || typed == QLatin1Char('\t'))
                return false;
            QChar result = typed;
            m_edit->KeyPress(result);
            if (result.isNull())
                return true;
            if (result == typed)
                return false;
            // The event still carries the old character, so a changed one is inserted here and the
            // event swallowed: with ',' as separator, a typed '.' goes in as ','.
            m_edit->m_edit->insert(QString(result));
            return true;
        }
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !m_edit->Focused()
                && m_edit->CanFocus()) {
                m_edit->SetFocus();
                // The focus may not have moved, so it is asked again. Swallowing the click keeps
                // the line edit from placing the caret and dropping the selection.
                if (m_edit->Focused())
                    m_edit->SelectAll();
                return true;
            }
            return false;
        case QEvent::Paint:
            if (m_edit->Focused())
                return false;
            m_edit->paint();
            return true;
        default:
            return false;
        }
    }

private:
    // The numeric box, not owned; the Qt line edit is its own m_edit, hence m_edit->m_edit above.
    TNumEdit* m_edit;
};

TNumEdit::TNumEdit(ui::Component* AOwner, const QString& name, ui::Control* parent)
    : ui::Edit(AOwner, name, parent, QStringLiteral("TNumEdit"))
    , m_events(std::make_unique<Events>(this))
{
    m_edit->installEventFilter(m_events.get());
    // Installed again, the control's own filter runs first: the form's shortcuts and key handlers
    // see a key before the rules of the box do.
    watch(m_edit);
    m_edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetValue(0);
}

TNumEdit::~TNumEdit()
{
    // The line edit comes from the base class, which is destroyed after m_events, so the filter is
    // detached first.
    m_edit->removeEventFilter(m_events.get());
}

// The alignment is kept twice: the line edit uses its own while focused, paint() uses FAlignment
// otherwise.
void TNumEdit::SetAlignment(TAlignment alignment)
{
    FAlignment = alignment;
    const Qt::Alignment horizontal = alignment == taLeftJustify ? Qt::AlignLeft
        : alignment == taCenter                                 ? Qt::AlignHCenter
                                                                : Qt::AlignRight;
    m_edit->setAlignment(horizontal | Qt::AlignVCenter);
    if (Focused())
        SelectAll();
    Refresh();
}

void TNumEdit::SetDecimals(int decimals)
{
    // Rewriting the text drops decimals for good: 12.34 set to 0 decimals becomes 12, and going
    // back to 2 gives 12.00.
    FDecimals = static_cast<unsigned char>(decimals);
    SetValue(Value());
}

void TNumEdit::SetShowSeparator(bool show)
{
    FShowSeparator = show;
    Refresh();
}

long double TNumEdit::Value() const
{
    const QString t = m_edit->text();
    // A text equal to the control's name counts as no number.
    if (t == Name())
        return 0;
    const QChar separator = decimalSeparator();
    // The leading zero makes an empty text parse as 0 and ",5" as 0.5. With ',' as separator,
    // "-1.234,50" is collected as "01234.50" and gives -1234.5; a second separator is skipped.
    QString kept = QStringLiteral("0");
    bool digits = false;
    bool point = false;
    for (const QChar c : t) {
        if (c.isDigit() && c.unicode() < 128) {
            kept += c;
            digits = true;
        } else if (c == separator && !point) {
            kept += QLatin1Char('.');
            point = true;
        }
    }
    long double value = kept.toDouble();
    if (digits && t.startsWith(QLatin1Char('-')))
        value = -value;
    return value;
}

QString TNumEdit::fixedText(long double value) const
{
    // Two decimals give the mask "0.00", none gives "0".
    const QString mask
        = FDecimals > 0 ? QStringLiteral("0.") + QString(FDecimals, QLatin1Char('0')) : QStringLiteral("0");
    return text::formatFloat(mask, static_cast<double>(value));
}

// Does not check the range; only DoExit does.
void TNumEdit::SetValue(long double value)
{
    m_edit->setText(fixedText(value));
    if (Focused())
        SelectAll();
    Refresh();
}

bool TNumEdit::allSelected() const
{
    // Also true for an empty text, where both sizes are 0.
    return m_edit->selectedText().size() == m_edit->text().size();
}

void TNumEdit::KeyPress(QChar& Key)
{
    const QChar separator = decimalSeparator();
    if (Key == QLatin1Char(',') || Key == QLatin1Char('.'))
        Key = separator;
    const QString t = m_edit->text();
    const int selLength = static_cast<int>(m_edit->selectedText().size());
    const int selStart = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
    const bool known = Key == kCopy || Key == kBackspace || Key == kPaste || Key == kCut || Key == separator
        || Key == QLatin1Char('-') || (Key.isDigit() && Key.unicode() < 128);
    // With the caret before the minus sign of a negative number and nothing selected, a digit
    // would land in front of the sign, as in "3-5.00". Only '-' is let through there.
    const bool signAllows = Value() >= 0 || selStart > 0 || selLength > 0 || Key == QLatin1Char('-');
    if (!known || !signAllows || (Key == separator && FDecimals == 0)) {
        Beep();
        Key = QChar();
        return;
    }

    if (Key == QLatin1Char('-')) {
        // With everything selected the sign replaces the text and starts a new negative number.
        // Otherwise it toggles the sign and the caret moves with the digits: "5.00" with the caret
        // at 1 becomes "-5.00" with the caret at 2. A zero value stays as it is, without a beep.
        if (allSelected())
            return;
        const long double value = Value();
        const int caret = m_edit->cursorPosition();
        if (value < 0) {
            m_edit->setText(t.mid(1));
            m_edit->setCursorPosition(std::max(0, caret - 1));
        } else if (value > 0) {
            m_edit->setText(QLatin1Char('-') + t);
            m_edit->setCursorPosition(caret + 1);
        }
        Key = QChar();
        return;
    }

    const int point = static_cast<int>(t.indexOf(separator));
    if (Key == separator) {
        // A second separator is not inserted; the caret jumps past the existing one, from 1 to 3
        // in "12.34".
        if (point >= 0 && !allSelected()) {
            m_edit->setCursorPosition(point + 1);
            Key = QChar();
            return;
        }
        if (selLength == 0) {
            const int caret = m_edit->cursorPosition();
            // The separator will turn the digits after the caret into decimals, so the surplus is
            // cut first: "12345" with the caret at 2 and two decimals becomes "1234", then
            // "12.34". setText moves the caret, so it is put back.
            if (t.size() - caret > FDecimals) {
                m_edit->setText(t.left(caret) + t.mid(caret, FDecimals));
                m_edit->setCursorPosition(caret);
            }
        }
        return;
    }

    if (Key.isDigit() && point >= 0 && selLength == 0) {
        const int caret = m_edit->cursorPosition();
        // When the decimals are full, a digit at the end is refused, and one typed further left
        // pushes out the last: "1.25" with the caret at 2 and a typed 9 becomes "1.2", then
        // "1.92".
        if (caret > point && t.size() - point - 1 >= FDecimals) {
            if (caret >= t.size()) {
                Beep();
                Key = QChar();
                return;
            }
            m_edit->setText(t.chopped(1));
            m_edit->setCursorPosition(caret);
        }
    }
}

QString TNumEdit::paintedText() const
{
    if (Focused())
        return m_edit->text();
    const long double value = Value();
    if (!FShowSeparator)
        return fixedText(value);
    const QString mask = FDecimals > 0 ? QStringLiteral("#,##0.") + QString(FDecimals, QLatin1Char('0'))
                                       : QStringLiteral("#,##0");
    return text::formatFloat(mask, static_cast<double>(value));
}

void TNumEdit::paint()
{
    QPainter painter(m_edit);
    const QRect area = m_edit->rect();
    painter.fillRect(area, ui::toQColor(Color()));
    painter.setPen(ui::toQColor(ui::clWindowFrame));
    // The one-pixel outline extends past the rectangle's right and bottom edges, so both are
    // pulled in to stay visible.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.setFont(m_edit->font());
    painter.setPen(Enabled() ? ui::toQColor(Font().Color()) : ui::toQColor(ui::clGrayText));
    const QMargins margins = m_edit->textMargins();
    QRect inner
        = area.adjusted(2 + margins.left(), 1 + margins.top(), -2 - margins.right(), -1 - margins.bottom());
    Qt::Alignment horizontal = Qt::AlignRight;
    if (FAlignment == taLeftJustify)
        horizontal = Qt::AlignLeft;
    else if (FAlignment == taCenter)
        horizontal = Qt::AlignHCenter;
    else
        inner.adjust(0, 0, -1, 0);
    painter.drawText(inner, static_cast<int>(horizontal | Qt::AlignVCenter), paintedText());
}

void TNumEdit::DoEnter()
{
    // The text is normalised before the selection, because setText clears a selection; a blank box
    // becomes a formatted zero.
    m_edit->setText(fixedText(Value()));
    SelectAll();
    ui::Edit::DoEnter();
}

void TNumEdit::DoExit()
{
    const long double value = Value();
    // Both limits at 0 mean no check. The limits themselves are allowed, and with only MaxValue
    // set to 100, -1 is refused because the minimum is still 0.
    if ((FMinValue != 0 || FMaxValue != 0) && (value < FMinValue || value > FMaxValue)) {
        if (OnOutOfRange)
            OnOutOfRange(this);
        else
            Beep();
        SelectAll();
        // Abort leaves before the base class's exit handling runs, so that step sees only accepted
        // values.
        throw ui::Abort();
    }
    Refresh();
    ui::Edit::DoExit();
}
