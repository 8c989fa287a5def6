#pragma once

#include <functional>

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>

namespace ui {

// The combo's widget: it reports the open list closing (by the person's pick, Esc or a click
// outside; not Qt's own closing when the combo is hidden or disabled) and offers a person's pick to
// scripts, which reach it by name through Qt's meta-object (a module's copy of this layer is not the
// host's).
class ComboWidget : public QComboBox {
    Q_OBJECT

public:
    std::function<void()> closedUp;

    void showPopup() override
    {
        QComboBox::showPopup();
        if (QWidget* list = view() ? view()->window() : nullptr; list && list != window()) {
            list->removeEventFilter(this);
            list->installEventFilter(this);
            m_open = list->isVisible();
        }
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && m_open && view() && watched == view()->window()) {
            m_open = false;
            if (isVisible() && isEnabled() && closedUp)
                closedUp();
        }
        return QComboBox::eventFilter(watched, event);
    }

private:
    bool m_open = false;
};

} // namespace ui
