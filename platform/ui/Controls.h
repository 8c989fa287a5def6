#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include <QDateTime>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include "platform/ui/Component.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Keys.h"

class QObject;
class QTimer;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QCheckBox;
class QRadioButton;
class QSpinBox;
class QComboBox;
class QPainter;
class QRect;
class QDateTimeEdit;
class QTabWidget;
class QProgressBar;
class QListWidget;
class QTreeWidget;

namespace ui {

class Form;
class PopupMenu;

void ensureQt();

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

using NotifyEvent = std::function<void(Component* Sender)>;
using KeyEvent = std::function<void(Component* Sender, Word& Key, ShiftState Shift)>;
using KeyPressEvent = std::function<void(Component* Sender, QChar& Key)>;

// A control over a Qt widget. The control keeps its own state where the original's meaning differs
// from Qt's: Visible is the control's own flag (not whether it is on the screen) and the focus is
// kept by the form, so that everything works the same on a form that was never shown.
class Control : public Component {
public:
    ~Control() override;

    // The control of a Qt widget made by this layer; null for other widgets.
    static Control* of(const QWidget* widget);

    QWidget* widget() const { return m_widget.data(); }
    // The widget that holds the child controls.
    virtual QWidget* clientWidget() const { return widget(); }

    Control* Parent() const { return m_parent; }
    void SetParent(Control* parent);
    int ControlCount() const { return static_cast<int>(m_children.size()); }
    Control* Controls(int index) const { return m_children.at(static_cast<size_t>(index)); }
    const std::vector<Control*>& children() const { return m_children; }
    // The form the control is on (the control itself for a form); null when on none.
    Form* form() const;

    bool Enabled() const { return m_enabled; }
    virtual void SetEnabled(bool enabled);
    bool Visible() const { return m_visible; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible and enabled up to the form (the form's own visibility aside), and on the page shown.
    bool reachable() const;
    // A windowed control can take the focus; labels, speed buttons and bevels cannot.
    bool windowed() const { return m_windowed; }

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }

    const QString& Hint() const { return m_hint; }
    void SetHint(const QString& hint);
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool show);

    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    ui::Font& Font() { return m_font; }
    const ui::Font& Font() const { return m_font; }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);
    TAlign Align() const { return m_align; }
    void SetAlign(TAlign align);

    // The position among the parent's focusable controls.
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool tabStop) { m_tabStop = tabStop; }
    // Whether the control can take the focus: a windowed control, enabled and visible up to its form.
    virtual bool CanFocus() const;
    // Moves the focus here (the exit handlers of the control left run first); throws when the
    // control cannot take it, as the original does.
    void SetFocus();
    bool Focused() const;

    ui::PopupMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(ui::PopupMenu* menu);

    void Refresh();
    void Repaint() { Refresh(); }
    void Update() { Refresh(); }

    // Runs the click handler (what a click does; code may call it on a disabled control too).
    virtual void Click();

    NotifyEvent OnClick;
    NotifyEvent OnDblClick;
    NotifyEvent OnChange;
    NotifyEvent OnEnter;
    NotifyEvent OnExit;
    KeyEvent OnKeyDown;
    KeyPressEvent OnKeyPress;

    // Lays out the children that have an alignment.
    virtual void realign();

    // The focus arrives and leaves: the default runs OnEnter and OnExit. A data-aware control
    // overrides them to write its value first; an error keeps the focus where it is.
    virtual void DoEnter()
    {
        if (OnEnter)
            OnEnter(this);
    }
    virtual void DoExit()
    {
        if (OnExit)
            OnExit(this);
    }
    // Whether the control takes the key itself instead of the form (Tab, Enter, Esc): a memo takes
    // Enter, a grid may take Enter and Tab.
    virtual bool WantsKey(Word) const { return false; }

protected:
    // parent null: the owner when the owner is a form. windowed: the control can take the focus.
    Control(Component* owner, const QString& name, Control* parent, const QString& className, QWidget* widget,
        bool windowed);

    virtual QString text() const { return {}; }
    virtual void setText(const QString&) { }
    virtual void applyColors();
    // Whether the control takes no typing (it is read-only, or its field cannot change).
    virtual bool looksReadOnly() const { return false; }
    // Paints the look again when looksReadOnly changed since it was last painted.
    void refreshReadOnlyLook();
    // The control's colours (applyColors) and an editor's background: the control's colour while it
    // takes typing; the button face while it is read-only or disabled, unless the form gave it a
    // colour of its own. Disabled text is grey. An editor that is the control's widget takes both in
    // one palette.
    void applyEditColors(QWidget& editor);
    void nameChanged() override;
    // Routes the widget's focus, key and resize events through the control (inner editors too).
    void watch(QWidget* widget);
    // A new widget for a control; the QApplication exists first.
    template<class W> static W* make()
    {
        ensureQt();
        return new W;
    }
    // A new widget at its default size, made on the widget it will stand on (the client widget of
    // the parent, or of the owner when the owner is a form): a widget sized before its parent is
    // shown is shown with the parent and never laid out for a size it does not keep.
    template<class W> static W* make(Component* owner, Control* parent, int width, int height)
    {
        ensureQt();
        W* w;
        if constexpr (std::is_constructible_v<W, QWidget*>)
            w = new W(clientFor(owner, parent));
        else
            w = new W;
        w->resize(width, height);
        return w;
    }
    // The widget a control made with this owner and parent stands on; null when none.
    static QWidget* clientFor(Component* owner, Control* parent);
    // The widget of a form's window.
    static QWidget* newWindow();
    // Runs a handler the way the event loop runs it.
    void fire(const NotifyEvent& handler);
    void setDefaultSize(int width, int height);
    bool m_windowed;

private:
    bool m_readOnlyLook = false;
    friend class Form;
    friend class ControlEvents;
    void attach(Control* parent);
    void detach();
    void parentChanged();

    QPointer<QWidget> m_widget;
    std::unique_ptr<QObject> m_events;
    Control* m_parent = nullptr;
    std::vector<Control*> m_children;
    std::vector<Control*> m_tabList;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_tabStop = true;
    bool m_showHint = false;
    QString m_hint;
    TColor m_color = clBtnFace;
    ui::Font m_font;
    TAlign m_align = alNone;
    ui::PopupMenu* m_popupMenu = nullptr;
};

// Containers.
class Panel : public Control {
public:
    Panel(Component* owner, const QString& name, Control* parent = nullptr);

protected:
    QString text() const override;
    void setText(const QString& text) override;
    Panel(Component* owner, const QString& name, Control* parent, const QString& className);

private:
    QLabel* m_caption = nullptr;
};

class GroupBox : public Control {
public:
    GroupBox(Component* owner, const QString& name, Control* parent = nullptr);

protected:
    GroupBox(Component* owner, const QString& name, Control* parent, const QString& className);
    QString text() const override;
    void setText(const QString& text) override;
};

// A line or frame drawn on a form.
class Bevel : public Control {
public:
    Bevel(Component* owner, const QString& name, Control* parent = nullptr);
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

class Label : public Control {
public:
    Label(Component* owner, const QString& name, Control* parent = nullptr);
    bool WordWrap() const;
    void SetWordWrap(bool wrap);
    // Where the caption stands in the label's box.
    void SetAlignment(TAlignment alignment);
    void SetLayout(TTextLayout layout);
    // The control whose focus the label's accelerator moves to.
    Control* FocusControl() const { return m_focusControl; }
    void SetFocusControl(Control* control);
    // "&" marks the accelerator character of the caption (shown underlined, "&&" is one "&");
    // off, the caption is shown as it is.
    bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool show);

protected:
    Label(Component* owner, const QString& name, Control* parent, const QString& className);
    QString text() const override;
    void setText(const QString& text) override;

private:
    void showCaption();
    Control* m_focusControl = nullptr;
    QString m_caption;
    bool m_showAccelChar = true;
};

// A push button; a modal result other than mrNone ends its form's modal loop with it when clicked.
class Button : public Control {
public:
    Button(Component* owner, const QString& name, Control* parent = nullptr);
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int result) { m_modalResult = result; }
    // Enter on the form clicks the default button, Esc the cancel button.
    bool Default() const { return m_default; }
    void SetDefault(bool value) { m_default = value; }
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool value) { m_cancel = value; }
    void Click() override;

protected:
    Button(Component* owner, const QString& name, Control* parent, const QString& className, QWidget* widget,
        bool windowed);
    QString text() const override;
    void setText(const QString& text) override;

private:
    int m_modalResult = 0;
    bool m_default = false;
    bool m_cancel = false;
};

// A button with a glyph.
class BitBtn : public Button {
public:
    BitBtn(Component* owner, const QString& name, Control* parent = nullptr);
    // The glyph: an image file or a Qt resource.
    void SetGlyph(const QString& imagePath);
    void SetGlyph(const QIcon& icon);
    const QString& Glyph() const { return m_glyph; }

protected:
    BitBtn(Component* owner, const QString& name, Control* parent, const QString& className, QWidget* widget,
        bool windowed);

private:
    QString m_glyph;
};

// A button that never takes the focus (it leaves the active control as it is).
class SpeedButton : public BitBtn {
public:
    SpeedButton(Component* owner, const QString& name, Control* parent = nullptr);
    bool Flat() const;
    void SetFlat(bool flat);
    // Glyph above the caption.
    void SetLayoutGlyphTop(bool top);

protected:
    SpeedButton(Component* owner, const QString& name, Control* parent, const QString& className);
};

// A tool bar: its visible children stand side by side from the left, without gaps, at the button
// height, in the order of their left positions; a child moved to a position already taken goes
// before the one there. So setting the children's Left in turn orders them (as the layout by Tag
// does), and a hidden child leaves no gap.
class ToolBar : public Control {
public:
    ToolBar(Component* owner, const QString& name, Control* parent = nullptr);
    int ButtonHeight() const { return m_buttonHeight; }
    void SetButtonHeight(int height);
    void realign() override;

private:
    struct Place {
        Control* control;
        int left;
    };
    int m_buttonHeight = 22;
    // The children in the order last laid out, with the left position each was given.
    std::vector<Place> m_places;
};

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

// A tool bar button; separators and dividers draw a vertical line instead of a button.
class ToolButton : public SpeedButton {
public:
    ToolButton(Component* owner, const QString& name, Control* parent = nullptr);
    TToolButtonStyle Style() const { return m_style; }
    void SetStyle(TToolButtonStyle style);

private:
    TToolButtonStyle m_style = tbsButton;
};

// The glyph a button shows for its caption ("&Novo", "&Sair", ...): an icon of the desktop's
// freedesktop theme found by name, else one of Qt's built-in standard icons; a null icon for a
// caption with no usual glyph.
QIcon standardGlyph(const QString& caption);

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// A one-line edit; EditMask takes the original's masks ("99/99/9999;1;_").
class Edit : public Control {
public:
    Edit(Component* owner, const QString& name, Control* parent = nullptr);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int length);
    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase charCase);
    QChar PasswordChar() const { return m_passwordChar; }
    void SetPasswordChar(QChar c);
    const QString& EditMask() const { return m_editMask; }
    void SetEditMask(const QString& mask);
    // The text as shown, with the mask's literals.
    QString EditText() const;
    void SelectAll();
    void Clear() { SetText({}); }

protected:
    Edit(Component* owner, const QString& name, Control* parent, const QString& className);
    QString text() const override;
    void setText(const QString& text) override;
    void applyColors() override;
    bool looksReadOnly() const override { return ReadOnly(); }
    QLineEdit* m_edit;

private:
    QString cased(const QString& text) const;
    int m_maxLength = 0;
    TEditCharCase m_charCase = ecNormal;
    QChar m_passwordChar = QChar(0);
    QString m_editMask;
};

class MaskEdit : public Edit {
public:
    MaskEdit(Component* owner, const QString& name, Control* parent = nullptr);
};

// A whole number with up and down arrows, kept between MinValue and MaxValue (both 0: no bounds).
// Its change handler runs whenever the value changes, also when code sets it.
class SpinEdit : public Control {
public:
    SpinEdit(Component* owner, const QString& name, Control* parent = nullptr);
    int Value() const;
    void SetValue(int value);
    int MinValue() const { return m_min; }
    void SetMinValue(int value);
    int MaxValue() const { return m_max; }
    void SetMaxValue(int value);
    int Increment() const;
    void SetIncrement(int step);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);

protected:
    SpinEdit(Component* owner, const QString& name, Control* parent, const QString& className);
    QString text() const override;
    void setText(const QString& text) override;
    // The range given to the box; a data-aware edit keeps one value below it for a blank.
    virtual void applyRange();
    QSpinBox* m_spin;

private:
    int m_min = 0;
    int m_max = 0;
};

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class Memo : public Control {
public:
    Memo(Component* owner, const QString& name, Control* parent = nullptr);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    QStringList Lines() const;
    void SetLines(const QStringList& lines);
    void AddLine(const QString& line);
    void Clear() { SetText({}); }
    // The caret's position in the text (characters from the start).
    int SelStart() const;
    void SetSelStart(int position);
    bool WordWrap() const;
    void SetWordWrap(bool wrap);
    // How every line of the text is placed between the memo's sides.
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int length) { m_maxLength = length; }
    // Without a frame around the text.
    void SetBorderless(bool borderless);
    // The height the whole text takes, word-wrapped in a memo of the given width.
    int textHeight(int width) const;
    int lineHeight() const;
    // The lines as the memo shows them: wrapped at WrapColumns characters when that is set (the
    // same lines on every machine, see wrapText), else at the control's width while WordWrap is on,
    // else the logical lines.
    QStringList WrappedLines() const;
    int WrapColumns() const { return m_wrapColumns; }
    void SetWrapColumns(int columns) { m_wrapColumns = columns; }
    bool WantsKey(Word key) const override { return key == VK_RETURN; }

protected:
    Memo(Component* owner, const QString& name, Control* parent, const QString& className);
    QString text() const override;
    void setText(const QString& text) override;
    void applyColors() override;
    bool looksReadOnly() const override { return ReadOnly(); }
    QPlainTextEdit* m_memo;

private:
    int m_maxLength = 0;
    int m_wrapColumns = 0;
    bool m_settingText = false;
    TAlignment m_alignment = taLeftJustify;
};

// The log panel: appends coloured, optionally bold lines and keeps the last one in view.
class RichEdit : public Control {
public:
    RichEdit(Component* owner, const QString& name, Control* parent = nullptr);
    void Append(const QString& line, TColor color = clWindowText, bool bold = false);
    void Clear();
    int LineCount() const;
    QString Line(int index) const;
    TColor LineColor(int index) const;
    bool LineBold(int index) const;
    // Whether the last line is in view.
    bool atEnd() const;

protected:
    QString text() const override;
    void setText(const QString& text) override;

private:
    QTextEdit* m_text;
    // Whether a line was appended or set since the log was last emptied: a log holding one empty
    // line has a document as empty as a log holding none.
    bool m_hasLines = false;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// A check box: its click handler runs whenever its state changes, also when code sets it.
class CheckBox : public Control {
public:
    CheckBox(Component* owner, const QString& name, Control* parent = nullptr);
    bool Checked() const;
    void SetChecked(bool checked);
    TCheckBoxState State() const;
    void SetState(TCheckBoxState state);
    bool AllowGrayed() const;
    void SetAllowGrayed(bool allow);
    // Whether the person may change it.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);

protected:
    CheckBox(Component* owner, const QString& name, Control* parent, const QString& className);
    QString text() const override;
    void setText(const QString& text) override;
    // Called on every change of state, before the click handler.
    virtual void stateChanged() { }
    QCheckBox* m_check;

private:
    bool m_readOnly = false;
};

class RadioButton : public Control {
public:
    RadioButton(Component* owner, const QString& name, Control* parent = nullptr);
    bool Checked() const;
    void SetChecked(bool checked);

protected:
    QString text() const override;
    void setText(const QString& text) override;

private:
    QRadioButton* m_radio;
};

// A group of radio buttons: ItemIndex is the chosen item (-1 none); its click handler runs
// whenever ItemIndex changes, also when code sets it.
class RadioGroup : public Control {
public:
    RadioGroup(Component* owner, const QString& name, Control* parent = nullptr);
    const QStringList& Items() const { return m_items; }
    void SetItems(const QStringList& items);
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index);
    int Columns() const { return m_columns; }
    void SetColumns(int columns);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    // Whether the item at a position can be chosen by a person (code may still choose it). Kept
    // while the items keep their number; new items of another number start enabled.
    bool ItemEnabled(int index) const;
    void SetItemEnabled(int index, bool enabled);
    // The radio button of an item, for a person's click.
    QWidget* button(int index) const;

protected:
    RadioGroup(Component* owner, const QString& name, Control* parent, const QString& className);
    QString text() const override;
    void setText(const QString& text) override;
    virtual void itemIndexChanged() { }

private:
    void rebuild();
    void choose(int index, bool byPerson);
    QStringList m_items;
    int m_itemIndex = -1;
    int m_columns = 1;
    bool m_readOnly = false;
    std::vector<QRadioButton*> m_buttons;
    std::vector<bool> m_itemEnabled;
};

// csOwnerDrawFixed: a list to choose from (no typing) whose items the draw handler paints, each
// ItemHeight pixels high.
enum TComboBoxStyle { csDropDown, csDropDownList, csSimple, csOwnerDrawFixed };

class ComboBox;
// Paints one item of the open list in its rectangle; Selected when it is the highlighted one.
using ComboDrawItemEvent
    = std::function<void(ComboBox* Sender, int Index, QPainter& Canvas, const QRect& Rect, bool Selected)>;

// A combo box: its change, select and close-up handlers run when the person picks an item or closes
// the list, never when code sets the items or the choice. Each item carries an object value (an
// integer, 0 unless given) that a form uses to mark it.
class ComboBox : public Control {
public:
    ComboBox(Component* owner, const QString& name, Control* parent = nullptr);
    QStringList Items() const;
    void SetItems(const QStringList& items);
    void AddItem(const QString& item, int object = 0);
    void SetItemText(int index, const QString& text);
    int ItemObject(int index) const; // 0 for an index out of the list
    void SetItemObject(int index, int object);
    void Clear();
    int ItemIndex() const;
    void SetItemIndex(int index);
    TComboBoxStyle Style() const { return m_style; }
    // May change while the form is shown; the choice and the items stay.
    void SetStyle(TComboBoxStyle style);
    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int height);
    int DropDownCount() const { return m_dropDownCount; }
    void SetDropDownCount(int count) { m_dropDownCount = count; }
    // What a person's pick from the list does: the item becomes current, the list closes
    // (OnCloseUp), then OnSelect, or OnChange when no select handler is set.
    void Pick(int index);
    NotifyEvent OnSelect;
    NotifyEvent OnCloseUp;
    // Used under csOwnerDrawFixed; without one the items are drawn as usual.
    ComboDrawItemEvent OnDrawItem;

protected:
    ComboBox(Component* owner, const QString& name, Control* parent, const QString& className);
    QString text() const override;
    void setText(const QString& text) override;
    void applyColors() override;
    QComboBox* m_combo;

private:
    TComboBoxStyle m_style = csDropDown;
    int m_dropDownCount = 8;
    int m_itemHeight = 16;
    QLineEdit* m_watchedEdit = nullptr;
};

enum TDateTimeKind { dtkDate, dtkTime };

// A date (or time) edit; its change handler runs when the person changes it.
class DateTimePicker : public Control {
public:
    DateTimePicker(Component* owner, const QString& name, Control* parent = nullptr);
    QDate Date() const;
    void SetDate(const QDate& date);
    QTime Time() const;
    void SetTime(const QTime& time);
    QDateTime DateTime() const;
    void SetDateTime(const QDateTime& value);
    TDateTimeKind Kind() const { return m_kind; }
    void SetKind(TDateTimeKind kind);
    // Read-only, the date is shown but neither typed nor picked from the calendar.
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    // With a check box beside the date: Checked false means no date chosen (the date is shown
    // disabled); the person's click on it changes Checked and runs the change handler.
    bool ShowCheckbox() const { return m_showCheckbox; }
    void SetShowCheckbox(bool show);
    bool Checked() const { return m_checked; }
    void SetChecked(bool checked);
    // The check box, for a person's click; null without one.
    QCheckBox* checkBox() const;

protected:
    DateTimePicker(Component* owner, const QString& name, Control* parent, const QString& className);
    QString text() const override;
    void setText(const QString& text) override;
    void applyColors() override;
    bool looksReadOnly() const override { return ReadOnly(); }
    QDateTimeEdit* m_edit;

private:
    void showChecked();
    QPointer<QCheckBox> m_checkBox;
    TDateTimeKind m_kind = dtkDate;
    bool m_showCheckbox = false;
    bool m_checked = true;
    bool m_byCode = false;
};

class PageControl;

class TabSheet : public Control {
public:
    // The page is added to the page control.
    TabSheet(Component* owner, const QString& name, PageControl* pageControl);
    ~TabSheet() override;
    PageControl* pageControl() const { return m_pageControl; }
    bool TabVisible() const { return m_tabVisible; }
    void SetTabVisible(bool visible);
    int PageIndex() const;
    void SetEnabled(bool enabled) override;
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index) { m_imageIndex = index; }

protected:
    QString text() const override;
    void setText(const QString& text) override;

private:
    PageControl* m_pageControl;
    QString m_caption;
    bool m_tabVisible = true;
    int m_imageIndex = -1;
};

// Pages with tabs. OnChange runs only when the person changes the page (not when code sets
// ActivePage); OnChanging may refuse the change.
class PageControl : public Control {
public:
    PageControl(Component* owner, const QString& name, Control* parent = nullptr);
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    TabSheet* Pages(int index) const { return m_pages.at(static_cast<size_t>(index)); }
    TabSheet* ActivePage() const;
    void SetActivePage(TabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    std::function<void(Component* Sender, bool& AllowChange)> OnChanging;
    // The person clicks a page's tab.
    void selectByPerson(TabSheet* page);

private:
    friend class TabSheet;
    void addPage(TabSheet* page);
    void removePage(TabSheet* page);
    void syncTabs();
    QTabWidget* m_tabs;
    std::vector<TabSheet*> m_pages;
    int m_current = -1;
    bool m_byCode = false;
};

// A bar between two aligned controls: dragging it resizes the control aligned before it on the
// same side (the control it stands against), no smaller than MinSize, leaving the client-aligned
// control at least MinSize too.
class Splitter : public Control {
public:
    Splitter(Component* owner, const QString& name, Control* parent = nullptr);
    int MinSize() const { return m_minSize; }
    void SetMinSize(int size) { m_minSize = size; }
    // The control the splitter resizes; null when none stands against it.
    Control* resizedControl() const;
    // A drag by `delta` pixels along the splitter's axis (to the right or down is positive).
    void dragBy(int delta);
    NotifyEvent OnMoved;

private:
    int m_minSize = 30;
    int m_pressAt = 0;
    bool m_dragging = false;
    friend class SplitterEvents;
};

class ProgressBar : public Control {
public:
    ProgressBar(Component* owner, const QString& name, Control* parent = nullptr);
    int Min() const;
    void SetMin(int value);
    int Max() const;
    void SetMax(int value);
    int Position() const;
    void SetPosition(int value);
    int Step() const { return m_step; }
    void SetStep(int step) { m_step = step; }
    void StepIt();
    void StepBy(int delta);

private:
    QProgressBar* m_bar;
    int m_step = 10;
};

// A list of texts: its click handler runs when the person chooses an item (not when code sets
// ItemIndex); with MultiSelect, several items may be chosen with Ctrl and Shift.
class ListBox : public Control {
public:
    ListBox(Component* owner, const QString& name, Control* parent = nullptr);
    QStringList Items() const;
    void SetItems(const QStringList& items);
    void AddItem(const QString& item);
    void DeleteItem(int index);
    void Clear();
    int Count() const;
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(bool multiSelect);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;
    // Items kept in alphabetical order.
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool sorted);

private:
    QListWidget* m_list;
    bool m_multiSelect = false;
    bool m_sorted = false;
    bool m_byCode = false;
};

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

class ListView;

// A line of a list view: its caption, the texts of the further columns and a value of the caller's.
class ListItem {
public:
    int Index() const;
    QString Caption() const;
    void SetCaption(const QString& caption);
    QStringList SubItems() const;
    void SetSubItems(const QStringList& subItems);
    void AddSubItem(const QString& text);
    QVariant Data() const { return m_data; }
    void SetData(const QVariant& data) { m_data = data; }
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index) { m_imageIndex = index; }

private:
    friend class ListView;
    ListItem(ListView* view)
        : m_view(view)
    {
    }
    ListView* m_view;
    QVariant m_data;
    int m_imageIndex = -1;
};

// A list of lines with columns (the report style), as the attachment list shows files.
class ListView : public Control {
public:
    ListView(Component* owner, const QString& name, Control* parent = nullptr);
    ~ListView() override;
    void AddColumn(const QString& caption, int width = 50);
    int ColumnCount() const;
    TViewStyle ViewStyle() const { return m_viewStyle; }
    void SetViewStyle(TViewStyle style) { m_viewStyle = style; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool RowSelect() const { return m_rowSelect; }
    void SetRowSelect(bool rowSelect) { m_rowSelect = rowSelect; }

    ListItem* AddItem(const QString& caption = {});
    int ItemCount() const { return static_cast<int>(m_items.size()); }
    ListItem* Items(int index) const { return m_items.at(static_cast<size_t>(index)).get(); }
    void DeleteItem(int index);
    void Clear();
    // The chosen line; null when none.
    ListItem* Selected() const;
    void SetSelected(ListItem* item);
    int ItemIndex() const;
    // The person's choice of a line.
    std::function<void(Component* Sender, ListItem* Item, bool Selected)> OnSelectItem;

private:
    friend class ListItem;
    void showItem(const ListItem* item);
    QTreeWidget* m_tree;
    std::vector<std::unique_ptr<ListItem>> m_items;
    TViewStyle m_viewStyle = vsReport;
    bool m_readOnly = true;
    bool m_rowSelect = true;
    bool m_byCode = false;
};

// A picture on a form: loaded from a file or a Qt resource, drawn at its size, stretched or centred.
class Image : public Control {
public:
    Image(Component* owner, const QString& name, Control* parent = nullptr);
    // False when the file holds no picture (the old picture stays).
    bool LoadFromFile(const QString& path);
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return m_picture; }
    bool Empty() const { return m_picture.isNull(); }
    void Clear();
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool stretch);
    bool Center() const { return m_center; }
    void SetCenter(bool center);
    bool Proportional() const { return m_proportional; }
    void SetProportional(bool proportional);
    // The picture as drawn on the control (its size and place), for painting and tests.
    QRect pictureRect() const;

private:
    QImage m_picture;
    bool m_stretch = false;
    bool m_center = false;
    bool m_proportional = false;
};

// A timer: OnTimer runs every Interval milliseconds while Enabled, from the event loop.
class Timer : public Component {
public:
    Timer(Component* owner, const QString& name);
    ~Timer() override;
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    int Interval() const { return m_interval; }
    void SetInterval(int ms);
    NotifyEvent OnTimer;

private:
    void restart();
    std::unique_ptr<QTimer> m_timer;
    bool m_enabled = true;
    int m_interval = 1000;
};

} // namespace ui
