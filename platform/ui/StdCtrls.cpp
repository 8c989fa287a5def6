/*
 * Implements the basic controls (panels, labels, buttons, tool bars, edits, memos, the log view)
 * on top of Qt widgets. A constructor makes its widget and hands it to Control; the methods then
 * work through widget() or a typed pointer to it. Qt's signals lead back to the control's own
 * handlers, OnClick and OnChange. Several controls keep a value of their own beside the widget's,
 * such as a label's caption or an edit's mask, because the widget holds a converted form of it.
 * Constructors taking a class name let derived controls reuse the setup.
 */
#include <algorithm>
#include <array>

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextOption>
#include <QToolButton>
#include <QValidator>

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Mask_p.h"
#include "platform/ui/TextWrap.h"

namespace ui {

namespace {

// Converts what is typed to upper or lower case (CharCase).
class CaseValidator : public QValidator {
public:
    CaseValidator(TEditCharCase charCase, QObject* parent)
        : QValidator(parent)
        , m_case(charCase)
    {
    }
    // Changes the text in place and accepts it, so a small letter typed into an upper case field
    // turns into a capital instead of being refused.
    State validate(QString& input, int&) const override
    {
        input = m_case == ecUpperCase ? input.toUpper() : input.toLower();
        return Acceptable;
    }

private:
    TEditCharCase m_case;
};

} // namespace

// Panel
Panel::Panel(Component* owner, const QString& name, Control* parent)
    : Panel(owner, name, parent, QStringLiteral("TPanel"))
{
}

Panel::Panel(Component* owner, const QString& name, Control* parent, const QString& className)
    : Control(owner, name, parent, className, make<QFrame>(owner, parent, 185, 41), true)
{
    auto* frame = static_cast<QFrame*>(widget());
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setAutoFillBackground(true);
    frame->setFocusPolicy(Qt::NoFocus);
    SetTabStop(false);
    applyColors();
}

QString Panel::text() const
{
    return m_caption ? m_caption->text() : QString();
}

// Most panels only hold controls: the caption's label is made with the first caption, beneath the
// panel's children.
void Panel::setText(const QString& text)
{
    // An empty text makes no label, but once there is one an empty text does clear it.
    if (!m_caption) {
        if (text.isEmpty())
            return;
        QWidget* frame = widget();
        m_caption = new QLabel(frame);
        m_caption->setAlignment(Qt::AlignCenter);
        // Clicks on the caption go through to the panel.
        m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_caption->lower();
        // Qt does not show a child added to a parent that is already visible; before that, the
        // child appears together with the parent.
        if (frame->isVisible())
            m_caption->show();
    }
    m_caption->setText(text);
    // The label covers the whole frame, so its centred text is centred on the panel.
    m_caption->setGeometry(widget()->rect());
}

// GroupBox
GroupBox::GroupBox(Component* owner, const QString& name, Control* parent)
    : GroupBox(owner, name, parent, QStringLiteral("TGroupBox"))
{
}

GroupBox::GroupBox(Component* owner, const QString& name, Control* parent, const QString& className)
    : Control(owner, name, parent, className, make<QGroupBox>(owner, parent, 185, 105), true)
{
    widget()->setFocusPolicy(Qt::NoFocus);
    SetTabStop(false);
}

QString GroupBox::text() const
{
    return static_cast<QGroupBox*>(widget())->title();
}
void GroupBox::setText(const QString& text)
{
    static_cast<QGroupBox*>(widget())->setTitle(text);
}

// Bevel
Bevel::Bevel(Component* owner, const QString& name, Control* parent)
    : Control(owner, name, parent, QStringLiteral("TBevel"), make<QFrame>(owner, parent, 50, 2), false)
{
    static_cast<QFrame*>(widget())->setFrameStyle(QFrame::HLine | QFrame::Sunken);
}

// Label
Label::Label(Component* owner, const QString& name, Control* parent)
    : Label(owner, name, parent, QStringLiteral("TLabel"))
{
}

Label::Label(Component* owner, const QString& name, Control* parent, const QString& className)
    : Control(owner, name, parent, className, make<QLabel>(owner, parent, 65, 13), false)
{
}

QString Label::text() const
{
    // The caption as it was set, with its & marks; the QLabel may hold a text without them.
    return m_caption;
}

void Label::setText(const QString& text)
{
    m_caption = text;
    showCaption();
}

void Label::SetFocusControl(Control* control)
{
    // The caption is shown anew because the buddy decides whether the & marks are left to Qt or
    // taken out.
    m_focusControl = control;
    showCaption();
}

void Label::SetShowAccelChar(bool show)
{
    m_showAccelChar = show;
    showCaption();
}

namespace {

// The width an autosized label takes for its caption. Qt lays the text out three times to find it;
// a form built again (an import opens its form anew) sizes the same captions in the same fonts, so
// the widths are kept by everything they depend on, within a bound, emptied whole when it is reached.
struct LabelWidthKey {
    QFont font;
    // Holds whatever affects the width besides font and text, in the order autoSizeWidth fills it.
    // A further property that changes the width must be added here, or labels that differ in it
    // would share one entry.
    std::array<int, 9> layout;
    QString text;
    bool operator==(const LabelWidthKey&) const = default;
};

// Each hash is the seed of the next, so the order of the numbers counts. It has to cover no more
// than operator== compares, or equal keys could hash apart.
size_t qHash(const LabelWidthKey& key, size_t seed = 0)
{
    seed = ::qHash(key.font, seed);
    for (const int v : key.layout)
        seed = ::qHash(v, seed);
    return ::qHash(key.text, seed);
}

int autoSizeWidth(const QLabel& label)
{
    // Shared by all labels and kept until the program ends.
    static QHash<LabelWidthKey, int> widths;
    const QMargins margins = label.contentsMargins();
    LabelWidthKey key { label.font(),
        { label.logicalDpiX(), margins.left(), margins.right(), label.frameWidth(), label.margin(),
            label.indent(), static_cast<int>(label.alignment()), label.buddy() ? 1 : 0,
            static_cast<int>(label.textFormat()) },
        label.text() };
    if (const auto it = widths.constFind(key); it != widths.cend())
        return *it;
    // Clearing the whole table keeps it bounded without tracking which entries are old.
    if (widths.size() >= 5000)
        widths.clear();
    // At least one pixel, so an empty caption does not give a width of zero.
    const int width = std::max(label.sizeHint().width(), 1);
    // The key is moved here, so it must not be read afterwards.
    widths.insert(std::move(key), width);
    return width;
}

} // namespace

// Qt draws the accelerator of a label that has a buddy; without one the marks are taken out.
void Label::showCaption()
{
    // Runs whenever caption, focus control or accelerator setting changes. Buddy, format and text
    // go to the QLabel before the width is asked for, as all three are part of the cached key.
    auto* label = static_cast<QLabel*>(widget());
    QWidget* buddy = m_showAccelChar && m_focusControl ? m_focusControl->widget() : nullptr;
    label->setBuddy(buddy);
    QString shown = m_caption;
    if (m_showAccelChar && !buddy && m_caption.contains(u'&')) {
        shown.clear();
        // A mark is dropped and the character after it is taken as it is: "Save && E&xit" becomes
        // "Save & Exit". A mark at the very end has nothing after it and stays.
        for (qsizetype i = 0; i < m_caption.size(); ++i) {
            if (m_caption[i] == u'&' && i + 1 < m_caption.size())
                ++i;
            shown += m_caption[i];
        }
    }
    // A carriage return breaks the line, as a line feed does.
    if (shown.contains(u'\r')) {
        // The pairs go first; otherwise "\r\n" would turn into two line breaks.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        shown.replace(u'\r', u'\n');
    }
    // Plain text keeps Qt from reading a caption such as "<b>" as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(shown);
    // A wrapping label keeps the width it was given, since that is what its lines break at.
    if (!label->wordWrap())
        label->resize(autoSizeWidth(*label), label->height());
}

bool Label::WordWrap() const
{
    return static_cast<QLabel*>(widget())->wordWrap();
}
void Label::SetWordWrap(bool wrap)
{
    static_cast<QLabel*>(widget())->setWordWrap(wrap);
}

void Label::SetAlignment(TAlignment alignment)
{
    auto* label = static_cast<QLabel*>(widget());
    const Qt::Alignment horizontal = alignment == taCenter ? Qt::AlignHCenter
        : alignment == taRightJustify                      ? Qt::AlignRight
                                                           : Qt::AlignLeft;
    // Qt holds both directions in one value, so the vertical part is carried over; SetLayout does
    // the same with the horizontal part.
    label->setAlignment(horizontal | (label->alignment() & Qt::AlignVertical_Mask));
}

void Label::SetLayout(TTextLayout layout)
{
    auto* label = static_cast<QLabel*>(widget());
    const Qt::Alignment vertical = layout == tlCenter ? Qt::AlignVCenter
        : layout == tlBottom                          ? Qt::AlignBottom
                                                      : Qt::AlignTop;
    label->setAlignment(vertical | (label->alignment() & Qt::AlignHorizontal_Mask));
}

// Button
Button::Button(Component* owner, const QString& name, Control* parent)
    : Button(owner, name, parent, QStringLiteral("TButton"), make<QPushButton>(owner, parent, 75, 25), true)
{
}

Button::Button(Component* owner, const QString& name, Control* parent, const QString& className, QWidget* w,
    bool windowed)
    : Control(owner, name, parent, className, w, windowed)
{
    // w must be a QAbstractButton, as the cast is not checked. A user's click and a direct call of
    // Click take the same path, and the connection ends with the widget.
    QObject::connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, w, [this] { Click(); });
}

QString Button::text() const
{
    return static_cast<QAbstractButton*>(widget())->text();
}
void Button::setText(const QString& text)
{
    static_cast<QAbstractButton*>(widget())->setText(text);
}

void Button::Click()
{
    // As the original: the form takes the button's modal result, then the handler runs; the form
    // closes once the handler has returned.
    guarded([this] {
        if (m_modalResult != mrNone)
            if (Form* f = form())
                f->SetModalResult(m_modalResult);
        if (OnClick)
            OnClick(this);
    });
}

// BitBtn
BitBtn::BitBtn(Component* owner, const QString& name, Control* parent)
    : BitBtn(owner, name, parent, QStringLiteral("TBitBtn"), make<QPushButton>(owner, parent, 75, 25), true)
{
}

BitBtn::BitBtn(Component* owner, const QString& name, Control* parent, const QString& className, QWidget* w,
    bool windowed)
    : Button(owner, name, parent, className, w, windowed)
{
}

void BitBtn::SetGlyph(const QString& imagePath)
{
    // The path is kept because ToolBar::realign reads it to tell whether the button was given a
    // picture.
    m_glyph = imagePath;
    static_cast<QAbstractButton*>(widget())->setIcon(QIcon(imagePath));
}

void BitBtn::SetGlyph(const QIcon& icon)
{
    // An icon has no path to keep; realign therefore looks at the widget's icon too before it puts
    // in a standard one.
    m_glyph.clear();
    static_cast<QAbstractButton*>(widget())->setIcon(icon);
}

// SpeedButton
SpeedButton::SpeedButton(Component* owner, const QString& name, Control* parent)
    : SpeedButton(owner, name, parent, QStringLiteral("TSpeedButton"))
{
}

// Passes false for windowed, unlike the push buttons above, and starts flat with the text beside
// the icon.
SpeedButton::SpeedButton(Component* owner, const QString& name, Control* parent, const QString& className)
    : BitBtn(owner, name, parent, className, make<QToolButton>(owner, parent, 23, 22), false)
{
    auto* b = static_cast<QToolButton*>(widget());
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
}

bool SpeedButton::Flat() const
{
    return static_cast<QToolButton*>(widget())->autoRaise();
}
void SpeedButton::SetFlat(bool flat)
{
    static_cast<QToolButton*>(widget())->setAutoRaise(flat);
}

void SpeedButton::SetLayoutGlyphTop(bool top)
{
    static_cast<QToolButton*>(widget())->setToolButtonStyle(
        top ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
}

// ToolBar
ToolBar::ToolBar(Component* owner, const QString& name, Control* parent)
    : Control(owner, name, parent, QStringLiteral("TToolBar"), make<QFrame>(owner, parent, 150, 29), true)
{
    // Transparent: the panel it stands on shows through.
    widget()->setFocusPolicy(Qt::NoFocus);
    SetTabStop(false);
    SetAlign(alTop);
}

void ToolBar::SetButtonHeight(int height)
{
    m_buttonHeight = height;
    // The height is applied by realign, which sets the geometry of the visible children.
    realign();
}

void ToolBar::realign()
{
    // Children come in creation order and keep the order last laid out; then by left position,
    // a child moved onto a taken position before the one that stays there.
    std::vector<Place> places;
    // The remembered pointers are only compared with the present children before use, so a control
    // that has left the bar is dropped without being touched.
    for (const Place& p : m_places)
        if (std::find(children().begin(), children().end(), p.control) != children().end())
            places.push_back(p);
    // A child new to the bar at the default position comes after those already there, as it was
    // added last; one given a position of its own goes where that position puts it.
    int end = 0;
    // Right edge of the visible children: three buttons 23 wide from 0 give 69, where a new child
    // will go.
    for (const Place& p : places)
        if (p.control->Visible() && p.control->widget())
            end = std::max(end, p.control->Left() + p.control->Width());
    for (Control* c : children())
        if (std::none_of(places.begin(), places.end(), [c](const Place& p) { return p.control == c; })) {
            // In a bar laid out for the first time, the first child stays at 0 and others also at
            // 0 line up behind it: with widths of 23 they go to 23, 46 and so on. A child with
            // another position is not moved here.
            if (c->Left() == 0 && !places.empty() && c->widget())
                c->widget()->move(end, c->Top());
            places.push_back({ c, c->Left() });
            if (c->Visible())
                end = std::max(end, c->Left() + c->Width());
        }
    // Say A, B and C stand at 0, 23 and 46, and C is moved to 23. It ties with B, but differs from
    // its remembered 46 while B does not, so the order becomes A, C, B. Where both or neither
    // moved, the stable sort keeps the former order.
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        if (a.control->Left() != b.control->Left())
            return a.control->Left() < b.control->Left();
        const bool aMoved = a.control->Left() != a.left;
        const bool bMoved = b.control->Left() != b.left;
        return aMoved && !bMoved;
    });
    int x = 0;
    for (Place& p : places) {
        Control* c = p.control;
        if (c->Visible() && c->widget()) {
            // A button with a text but neither path nor icon gets the standard picture for that
            // text. Separators have an empty text and are passed over.
            if (auto* b = dynamic_cast<SpeedButton*>(c); b && b->Glyph().isEmpty()) {
                auto* button = static_cast<QToolButton*>(b->widget());
                if (button->icon().isNull() && !button->text().isEmpty())
                    button->setIcon(standardGlyph(button->text()));
            }
            // The children are packed without gaps: widths 23, 8 and 23 start at 0, 23 and 31.
            // Hidden ones take no room.
            c->widget()->setGeometry(x, 2, c->Width(), m_buttonHeight);
            x += c->Width();
        }
        // Remembered after placing, so that the next run can tell which children were moved in
        // between.
        p.left = c->Left();
    }
    m_places = std::move(places);
}

namespace {

// Draws a separator or divider of a tool bar: a vertical etched line in the middle.
class ToolSeparator : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* w = static_cast<QWidget*>(watched);
        QPainter painter(w);
        // With a width of 8 the dark line is at 3 and the light one at 4, which together look
        // etched. Both leave two pixels free at the top and bottom.
        const int x = w->width() / 2;
        painter.setPen(w->palette().color(QPalette::Dark));
        painter.drawLine(x - 1, 2, x - 1, w->height() - 3);
        painter.setPen(w->palette().color(QPalette::Light));
        painter.drawLine(x, 2, x, w->height() - 3);
        // Stops the event here, so the button does not paint itself over the lines.
        return true;
    }
};

} // namespace

ToolButton::ToolButton(Component* owner, const QString& name, Control* parent)
    : SpeedButton(owner, name, parent, QStringLiteral("TToolButton"))
{
}

void ToolButton::SetStyle(TToolButtonStyle style)
{
    m_style = style;
    auto* b = static_cast<QToolButton*>(widget());
    b->setCheckable(style == tbsCheck);
    // A separator is a disabled button without text or icon, 8 pixels wide, drawn by the event
    // filter below.
    if (style == tbsSeparator || style == tbsDivider) {
        b->setText({});
        b->setIcon({});
        b->setEnabled(false);
        // Found by its name, so setting the style again does not install a second filter. The
        // filter is the button's child and goes with it.
        if (!b->findChild<QObject*>(QStringLiteral("norvaSeparator"), Qt::FindDirectChildrenOnly)) {
            auto* painter = new ToolSeparator(b);
            painter->setObjectName(QStringLiteral("norvaSeparator"));
            b->installEventFilter(painter);
        }
        SetWidth(8);
    }
}

// Edit
Edit::Edit(Component* owner, const QString& name, Control* parent)
    : Edit(owner, name, parent, QStringLiteral("TEdit"))
{
}

Edit::Edit(Component* owner, const QString& name, Control* parent, const QString& className)
    : Control(owner, name, parent, className, make<QLineEdit>(owner, parent, 121, 21), true)
    , m_edit(static_cast<QLineEdit*>(widget()))
{
    SetColor(clWindow);
    // textChanged also comes when code sets the text, unlike Qt's textEdited, so OnChange is not
    // limited to typing.
    QObject::connect(m_edit, &QLineEdit::textChanged, m_edit, [this] { fire(OnChange); });
}

bool Edit::ReadOnly() const
{
    return m_edit->isReadOnly();
}
void Edit::SetReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    refreshReadOnlyLook();
}

void Edit::SetMaxLength(int length)
{
    m_maxLength = length;
    // Zero or less means no limit, for which Qt's own default of 32767 stands in.
    m_edit->setMaxLength(length > 0 ? length : 32767);
}

void Edit::SetCharCase(TEditCharCase charCase)
{
    m_charCase = charCase;
    // setValidator does not delete the validator it replaces, so repeated calls would pile them up
    // as children of the edit.
    delete m_edit->validator();
    m_edit->setValidator(charCase == ecNormal ? nullptr : new CaseValidator(charCase, m_edit));
    // The validator deals with later changes; the text already there is converted here.
    if (charCase != ecNormal)
        m_edit->setText(cased(m_edit->text()));
}

void Edit::SetPasswordChar(QChar c)
{
    m_passwordChar = c;
    m_edit->setEchoMode(c.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

void Edit::SetEditMask(const QString& mask)
{
    // The mask is kept as given because text() needs it to work out the value; the widget gets it
    // in Qt's notation.
    m_editMask = mask;
    m_edit->setInputMask(detail::qtInputMask(mask));
}

QString Edit::cased(const QString& text) const
{
    switch (m_charCase) {
    case ecUpperCase:
        return text.toUpper();
    case ecLowerCase:
        return text.toLower();
    case ecNormal:
        break;
    }
    return text;
}

QString Edit::EditText() const
{
    return m_edit->displayText();
}

void Edit::SelectAll()
{
    m_edit->selectAll();
}

QString Edit::text() const
{
    if (m_editMask.isEmpty())
        return m_edit->text();
    // Starts from the displayed text, which includes the mask's literals and blanks, and lets the
    // original mask decide what belongs to the value.
    return detail::maskedValue(m_editMask, m_edit->displayText());
}

void Edit::setText(const QString& text)
{
    const QString value = cased(text);
    // An equal text is left alone, which keeps the cursor where it is. With a limit of 3, "ABCD"
    // is cut to "ABC"; under a mask nothing is cut here, as the mask sets the length.
    if (value != m_edit->text())
        m_edit->setText(m_maxLength > 0 && m_editMask.isEmpty() ? value.left(m_maxLength) : value);
}

void Edit::applyColors()
{
    applyEditColors(*m_edit);
}

MaskEdit::MaskEdit(Component* owner, const QString& name, Control* parent)
    : Edit(owner, name, parent, QStringLiteral("TMaskEdit"))
{
}

// Memo
Memo::Memo(Component* owner, const QString& name, Control* parent)
    : Memo(owner, name, parent, QStringLiteral("TMemo"))
{
}

Memo::Memo(Component* owner, const QString& name, Control* parent, const QString& className)
    : Control(owner, name, parent, className, make<QPlainTextEdit>(owner, parent, 185, 89), true)
    , m_memo(static_cast<QPlainTextEdit*>(widget()))
{
    SetColor(clWindow);
    // Tab moves on to the next control instead of being typed into the memo.
    m_memo->setTabChangesFocus(true);
    // In a scrolling text widget the viewport is what receives the mouse.
    watch(m_memo->viewport());
    QObject::connect(m_memo, &QPlainTextEdit::textChanged, m_memo, [this] { fire(OnChange); });
}

bool Memo::ReadOnly() const
{
    return m_memo->isReadOnly();
}
void Memo::SetReadOnly(bool readOnly)
{
    m_memo->setReadOnly(readOnly);
    refreshReadOnlyLook();
}

void Memo::SetBorderless(bool borderless)
{
    m_memo->setFrameShape(borderless ? QFrame::NoFrame : QFrame::StyledPanel);
}

int Memo::textHeight(int width) const
{
    const QFontMetrics metrics(m_memo->font());
    // Margin and frame count on both sides: a margin of 4 and a frame of 1 make 10, so a width of
    // 185 leaves 175 for the text.
    const int margins = 2 * (int(m_memo->document()->documentMargin()) + m_memo->frameWidth());
    // The box is about a million pixels high, so the width alone shapes the result.
    const QRect box = metrics.boundingRect(
        QRect(0, 0, std::max(1, width - margins), 1 << 20), Qt::TextWordWrap, m_memo->toPlainText());
    // A line more than the text, as the memo keeps room below its last line.
    return box.height() + margins + metrics.lineSpacing();
}

int Memo::lineHeight() const
{
    return QFontMetrics(m_memo->font()).lineSpacing();
}

QStringList Memo::WrappedLines() const
{
    const QString t = m_memo->toPlainText();
    // A column limit takes precedence over the control's own wrapping; without either, the lines
    // are returned as they stand.
    if (m_wrapColumns > 0)
        return wrapText(t, m_wrapColumns);
    if (!WordWrap())
        return Lines();
    // Laid out as the control lays out its text: inside its frame and the document's margins,
    // breaking a word only when it does not fit a line alone.
    QStringList out;
    if (t.isEmpty())
        return out;
    // Kept at one or more, so a memo narrower than its margins still gives a usable line width.
    const qreal width = std::max<qreal>(
        1, m_memo->width() - 2 * (m_memo->document()->documentMargin() + m_memo->frameWidth()));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& line : t.split(QLatin1Char('\n'))) {
        QTextLayout layout(line, m_memo->font());
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            // The width has to be set before the line is read, as it decides how much text the
            // line takes.
            l.setLineWidth(width);
            QString piece = line.mid(l.textStart(), l.textLength());
            // Spaces at the end of a piece, as left where a line breaks after a word, are dropped.
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            out << piece;
            any = true;
        }
        layout.endLayout();
        // An empty line still counts as a row, even if the layout yields nothing for it.
        if (!any)
            out << QString();
    }
    return out;
}

QStringList Memo::Lines() const
{
    const QString t = m_memo->toPlainText();
    // Splitting an empty text would give one empty line, and AddLine would then put its first line
    // below a blank one.
    if (t.isEmpty())
        return {};
    return t.split(QLatin1Char('\n'));
}

void Memo::SetLines(const QStringList& lines)
{
    setText(lines.join(QLatin1Char('\n')));
}

void Memo::AddLine(const QString& line)
{
    QStringList lines = Lines();
    lines << line;
    // Sets the whole text again, so a maximum length also applies to the added line.
    SetLines(lines);
}

int Memo::SelStart() const
{
    return m_memo->textCursor().position();
}

void Memo::SetSelStart(int position)
{
    QTextCursor cursor = m_memo->textCursor();
    // The character count includes the mark that ends the last paragraph: "abc" counts 4, so 3,
    // after the c, is the last valid position.
    cursor.setPosition(std::clamp(position, 0, static_cast<int>(m_memo->document()->characterCount() - 1)));
    m_memo->setTextCursor(cursor);
}

bool Memo::WordWrap() const
{
    return m_memo->lineWrapMode() != QPlainTextEdit::NoWrap;
}

void Memo::SetWordWrap(bool wrap)
{
    m_memo->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void Memo::SetAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    // Changes a copy of the present option and puts it back, so its other settings, such as the
    // wrap mode, survive.
    QTextOption option = m_memo->document()->defaultTextOption();
    option.setAlignment(alignment == taCenter ? Qt::AlignHCenter
            : alignment == taRightJustify     ? Qt::AlignRight
                                              : Qt::AlignLeft);
    m_memo->document()->setDefaultTextOption(option);
}

QString Memo::text() const
{
    return m_memo->toPlainText();
}

void Memo::setText(const QString& text)
{
    QString t = text;
    // Done before the cut, so a line break counts as one character: with a limit of 4, "ab\r\ncd"
    // becomes "ab\nc".
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (m_maxLength > 0)
        t = t.left(m_maxLength);
    // Setting the same text again would move the cursor to the start and report a change.
    if (t != m_memo->toPlainText())
        m_memo->setPlainText(t);
}

void Memo::applyColors()
{
    applyEditColors(*m_memo);
}

// RichEdit
RichEdit::RichEdit(Component* owner, const QString& name, Control* parent)
    : Control(owner, name, parent, QStringLiteral("TRichEdit"), make<QTextEdit>(owner, parent, 185, 89), true)
    , m_text(static_cast<QTextEdit*>(widget()))
{
    // The user cannot type into it; Append works on the document itself, which read-only does not
    // prevent.
    m_text->setReadOnly(true);
    m_text->setTabChangesFocus(true);
    SetColor(clWindow);
    QPalette p = m_text->palette();
    p.setColor(QPalette::Base, toQColor(clWindow));
    m_text->setPalette(p);
}

void RichEdit::Append(const QString& line, TColor color, bool bold)
{
    QTextCursor cursor(m_text->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setForeground(toQColor(color));
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    // The document of an empty log already holds one block: the first line takes it, every later
    // one opens its own, so that an empty line counts like any other.
    if (m_hasLines)
        cursor.insertBlock(QTextBlockFormat(), format);
    else
        cursor.setBlockCharFormat(format);
    m_hasLines = true;
    // A line feed inside the text opens a further block, so such a text counts as several lines in
    // LineCount.
    cursor.insertText(line, format);
    m_text->setTextCursor(cursor);
    m_text->ensureCursorVisible();
    // The view goes to the newest line on each append, wherever it was scrolled to before.
    if (QScrollBar* bar = m_text->verticalScrollBar())
        bar->setValue(bar->maximum());
}

void RichEdit::Clear()
{
    m_text->clear();
    // The cleared document still has one block; resetting the flag lets the next line use it and
    // makes LineCount return 0.
    m_hasLines = false;
}

int RichEdit::LineCount() const
{
    return m_hasLines ? m_text->document()->blockCount() : 0;
}

QString RichEdit::Line(int index) const
{
    // An index past the last line finds an invalid block, whose text is empty.
    return m_text->document()->findBlockByNumber(index).text();
}

namespace {

// An empty line has no text fragment; its format is the one its block was opened with.
QTextCharFormat lineFormat(const QTextBlock& block)
{
    // Append gives the block the same format as its text, which is why an empty line still reports
    // its colour and weight.
    return block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat();
}

} // namespace

TColor RichEdit::LineColor(int index) const
{
    return fromQColor(lineFormat(m_text->document()->findBlockByNumber(index)).foreground().color());
}

bool RichEdit::LineBold(int index) const
{
    return lineFormat(m_text->document()->findBlockByNumber(index)).fontWeight() >= QFont::Bold;
}

bool RichEdit::atEnd() const
{
    const QScrollBar* bar = m_text->verticalScrollBar();
    // True as well when everything fits, since value and maximum are then equal.
    return !bar || bar->value() == bar->maximum();
}

QString RichEdit::text() const
{
    return m_text->toPlainText();
}
void RichEdit::setText(const QString& text)
{
    m_text->setPlainText(text);
    // Keeps Append and LineCount right after a text set whole: the next line opens its own block
    // unless the text was empty.
    m_hasLines = !text.isEmpty();
}

} // namespace ui
