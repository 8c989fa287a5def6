/*
 * Wraps Qt's list, tree and a painted widget as the list box, list view and image controls.
 * Changes made through the list controls' methods raise m_byCode while they touch the widget, so
 * the selection events reach the form's handlers for a person's choice and not for the code's own.
 * The list view keeps its ListItem objects in the same order as the tree's lines, and a ListItem
 * finds its line by that shared position. The image stores its picture and settings and works out
 * the placement at each paint.
 */
#include <algorithm>

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTreeWidget>

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"

namespace ui {

namespace {

// The picture control paints its picture as the control's settings place it.
class PictureWidget : public QWidget {
public:
    // Empty until the owning control sets it; an empty one paints nothing.
    std::function<void(QPainter&)> paint;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (paint)
            paint(painter);
    }
};

} // namespace

// ListBox
ListBox::ListBox(Component* owner, const QString& name, Control* parent)
    : Control(
        owner, name, parent, QStringLiteral("TListBox"), make<QListWidget>(owner, parent, 121, 97), true)
    , m_list(static_cast<QListWidget*>(widget()))
{
    SetColor(clWindow);
    // Qt sends this signal for changes made by code too, hence the m_byCode test. The double click
    // below needs none, as it comes from the mouse.
    QObject::connect(m_list, &QListWidget::itemSelectionChanged, m_list, [this] {
        if (!m_byCode)
            fire(OnClick);
    });
    QObject::connect(m_list, &QListWidget::itemDoubleClicked, m_list, [this] { fire(OnDblClick); });
}

QStringList ListBox::Items() const
{
    QStringList items;
    for (int i = 0; i < m_list->count(); ++i)
        items << m_list->item(i)->text();
    return items;
}

void ListBox::SetItems(const QStringList& items)
{
    const int index = ItemIndex();
    // A new list of the same length is taken as the same items with other texts, so the current
    // row is kept: row 2 of 5 stays row 2. With another length the selection is lost.
    const bool translated = index >= 0 && items.size() == m_list->count();
    m_byCode = true;
    m_list->clear();
    m_list->addItems(items);
    if (m_sorted)
        m_list->sortItems();
    // Set after sorting, because it is the position that is restored, not the text that stood
    // there.
    if (translated)
        m_list->setCurrentRow(index);
    m_byCode = false;
}

// In a sorted box the new item moves to its place in the order, so its index need not be the last
// one.
void ListBox::AddItem(const QString& item)
{
    m_byCode = true;
    m_list->addItem(item);
    if (m_sorted)
        m_list->sortItems();
    m_byCode = false;
}

void ListBox::DeleteItem(int index)
{
    m_byCode = true;
    // takeItem hands the item over to the caller, so it must be deleted here; for an index out of
    // range it returns null and nothing happens.
    delete m_list->takeItem(index);
    m_byCode = false;
}

void ListBox::Clear()
{
    m_byCode = true;
    m_list->clear();
    m_byCode = false;
}

int ListBox::Count() const
{
    return m_list->count();
}

int ListBox::ItemIndex() const
{
    return m_list->currentRow();
}

void ListBox::SetItemIndex(int index)
{
    m_byCode = true;
    if (index < 0 || index >= m_list->count()) {
        // The current row and the selection are separate in Qt, so both are cleared. Any index out
        // of range ends here, not just -1.
        m_list->setCurrentRow(-1);
        m_list->clearSelection();
    } else {
        m_list->setCurrentRow(index);
    }
    m_byCode = false;
}

void ListBox::SetMultiSelect(bool multiSelect)
{
    m_multiSelect = multiSelect;
    m_list->setSelectionMode(
        multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool ListBox::Selected(int index) const
{
    const QListWidgetItem* item = m_list->item(index);
    return item && item->isSelected();
}

void ListBox::SetSelected(int index, bool selected)
{
    if (QListWidgetItem* item = m_list->item(index)) {
        m_byCode = true;
        // With single selection the current row must move along, since ItemIndex reads it. With
        // multiple selection setCurrentRow would drop the other selected items, so just this
        // item's state changes.
        if (!m_multiSelect && selected)
            m_list->setCurrentRow(index);
        else
            item->setSelected(selected);
        m_byCode = false;
    }
}

int ListBox::SelCount() const
{
    return static_cast<int>(m_list->selectedItems().size());
}

// Sorts at once and makes later additions sort again. Turning it off leaves the items in the order
// they have.
void ListBox::SetSorted(bool sorted)
{
    m_sorted = sorted;
    if (sorted) {
        m_byCode = true;
        m_list->sortItems();
        m_byCode = false;
    }
}

// ListItem
int ListItem::Index() const
{
    for (int i = 0; i < m_view->ItemCount(); ++i)
        if (m_view->Items(i) == this)
            return i;
    return -1;
}

QString ListItem::Caption() const
{
    const QTreeWidgetItem* line = m_view->m_tree->topLevelItem(Index());
    return line ? line->text(0) : QString();
}

void ListItem::SetCaption(const QString& caption)
{
    if (QTreeWidgetItem* line = m_view->m_tree->topLevelItem(Index()))
        line->setText(0, caption);
}

QStringList ListItem::SubItems() const
{
    QStringList texts;
    const QTreeWidgetItem* line = m_view->m_tree->topLevelItem(Index());
    // Column 0 holds the caption, so the sub-items start at column 1.
    for (int c = 1; line && c < line->columnCount(); ++c)
        texts << line->text(c);
    return texts;
}

void ListItem::SetSubItems(const QStringList& subItems)
{
    QTreeWidgetItem* line = m_view->m_tree->topLevelItem(Index());
    if (!line)
        return;
    const QString caption = line->text(0);
    QStringList texts { caption };
    texts << subItems;
    // Runs to the longer of the old and new rows, so leftover texts are blanked: a caption with
    // three sub-items given one new text has columns 2 and 3 emptied.
    for (int c = 0; c < std::max(static_cast<int>(texts.size()), line->columnCount()); ++c)
        line->setText(c, c < texts.size() ? texts[c] : QString());
}

void ListItem::AddSubItem(const QString& text)
{
    QStringList texts = SubItems();
    texts << text;
    SetSubItems(texts);
}

// ListView
ListView::ListView(Component* owner, const QString& name, Control* parent)
    : Control(
        owner, name, parent, QStringLiteral("TListView"), make<QTreeWidget>(owner, parent, 250, 150), true)
    , m_tree(static_cast<QTreeWidget*>(widget()))
{
    SetColor(clWindow);
    m_tree->setRootIsDecorated(false);
    m_tree->setUniformRowHeights(true);
    // A tree widget starts with one column; without this the first AddColumn would make the
    // second.
    m_tree->setColumnCount(0);
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QObject::connect(m_tree, &QTreeWidget::currentItemChanged, m_tree,
        [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
            if (m_byCode || !OnSelectItem)
                return;
            if (previous)
                if (const int i = m_tree->indexOfTopLevelItem(previous); i >= 0 && i < ItemCount())
                    guarded([&] { OnSelectItem(this, Items(i), false); });
            if (current)
                if (const int i = m_tree->indexOfTopLevelItem(current); i >= 0 && i < ItemCount())
                    guarded([&] { OnSelectItem(this, Items(i), true); });
        });
    QObject::connect(m_tree, &QTreeWidget::itemDoubleClicked, m_tree, [this] { fire(OnDblClick); });
}

ListView::~ListView() = default;

void ListView::AddColumn(const QString& caption, int width)
{
    // The old count is the index of the new column: the first one added shows the captions, the
    // next ones the sub-items.
    const int column = m_tree->columnCount();
    m_tree->setColumnCount(column + 1);
    QTreeWidgetItem* header = m_tree->headerItem();
    header->setText(column, caption);
    m_tree->setColumnWidth(column, width);
}

int ListView::ColumnCount() const
{
    return m_tree->columnCount();
}

// Item and line are both appended at the end, which keeps their positions equal. The list view
// owns the returned item; the pointer ends with DeleteItem, Clear or the view itself.
ListItem* ListView::AddItem(const QString& caption)
{
    m_items.push_back(std::unique_ptr<ListItem>(new ListItem(this)));
    auto* line = new QTreeWidgetItem;
    line->setText(0, caption);
    m_byCode = true;
    m_tree->addTopLevelItem(line);
    m_byCode = false;
    return m_items.back().get();
}

void ListView::DeleteItem(int index)
{
    if (index < 0 || index >= ItemCount())
        return;
    // Taking the line out can move the current line while m_items still holds the deleted entry,
    // so positions disagree until the erase below; the flag keeps OnSelectItem from running in
    // between.
    m_byCode = true;
    delete m_tree->takeTopLevelItem(index);
    m_byCode = false;
    m_items.erase(m_items.begin() + index);
}

void ListView::Clear()
{
    m_byCode = true;
    m_tree->clear();
    m_byCode = false;
    m_items.clear();
}

ListItem* ListView::Selected() const
{
    const int index = ItemIndex();
    return index >= 0 && index < ItemCount() ? Items(index) : nullptr;
}

int ListView::ItemIndex() const
{
    QTreeWidgetItem* current = m_tree->currentItem();
    // A line can be current without being selected, and such a line does not count as chosen.
    return current && current->isSelected() ? m_tree->indexOfTopLevelItem(current) : -1;
}

// Null, or an item that is not found in this view, clears the selection. OnSelectItem is not
// called for either case.
void ListView::SetSelected(ListItem* item)
{
    m_byCode = true;
    const int index = item ? item->Index() : -1;
    if (index < 0) {
        m_tree->setCurrentItem(nullptr);
        m_tree->clearSelection();
    } else {
        m_tree->setCurrentItem(m_tree->topLevelItem(index));
    }
    m_byCode = false;
}

// Image
Image::Image(Component* owner, const QString& name, Control* parent)
    : Control(
        owner, name, parent, QStringLiteral("TImage"), make<PictureWidget>(owner, parent, 105, 105), false)
{
    // The rectangle is computed when painting, so a new size or setting takes effect with the next
    // repaint.
    static_cast<PictureWidget*>(widget())->paint = [this](QPainter& painter) {
        if (!m_picture.isNull())
            painter.drawImage(pictureRect(), m_picture);
    };
}

bool Image::LoadFromFile(const QString& path)
{
    // Loaded into a local image first, so a file that cannot be read leaves the present picture in
    // place.
    QImage picture;
    if (!picture.load(path))
        return false;
    SetPicture(picture);
    return true;
}

void Image::SetPicture(const QImage& picture)
{
    m_picture = picture;
    widget()->update();
}

void Image::Clear()
{
    SetPicture(QImage());
}

void Image::SetStretch(bool stretch)
{
    m_stretch = stretch;
    widget()->update();
}

void Image::SetCenter(bool center)
{
    m_center = center;
    widget()->update();
}

void Image::SetProportional(bool proportional)
{
    m_proportional = proportional;
    widget()->update();
}

// Where the picture goes within the control, in the control's own coordinates; it may reach beyond
// the edges, where painting is cut off.
QRect Image::pictureRect() const
{
    if (m_picture.isNull())
        return {};
    const QSize box(Width(), Height());
    QSize size = m_picture.size();
    // Stretching also enlarges: in a 105x105 box a 50x40 picture becomes 105x84 when proportional
    // and 105x105 when not. Proportional without stretch just shrinks: 210x100 becomes 105x50,
    // while 50x40 keeps its size.
    if (m_stretch)
        size = m_proportional ? size.scaled(box, Qt::KeepAspectRatio) : box;
    else if (m_proportional && (size.width() > box.width() || size.height() > box.height()))
        size = size.scaled(box, Qt::KeepAspectRatio);
    // The 105x50 picture is centred at (0, 27). One left larger than the box gets a negative
    // offset, so both sides are cut alike.
    const QPoint at
        = m_center ? QPoint((box.width() - size.width()) / 2, (box.height() - size.height()) / 2) : QPoint();
    return QRect(at, size);
}

} // namespace ui
