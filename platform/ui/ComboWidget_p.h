#pragma once

#include <functional>

#include <QAbstractItemView>
#include <QComboBox>

namespace ui {

// The combo's widget: it reports the list closing (by the person's pick, Esc or a click outside;
// not Qt's own closing when the combo is hidden or disabled) and offers a person's pick to scripts,
// which reach it by name through Qt's meta-object (a module's copy of this layer is not the host's).
class ComboWidget : public QComboBox {
    Q_OBJECT

public:
    std::function<void()> closedUp;

    void hidePopup() override
    {
        const bool open = view() && view()->isVisible();
        QComboBox::hidePopup();
        if (open && closedUp)
            closedUp();
    }

    // What a person's pick from the open list does: the item becomes current, the list closes, and
    // the combo reports the item activated.
    Q_INVOKABLE void pick(int index)
    {
        setCurrentIndex(index);
        if (closedUp)
            closedUp();
        Q_EMIT activated(index);
        Q_EMIT textActivated(itemText(index));
    }
};

} // namespace ui
