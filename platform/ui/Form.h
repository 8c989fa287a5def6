#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

namespace ui {

class MainMenu;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

using CloseEvent = std::function<void(Component* Sender, TCloseAction& Action)>;
using CloseQueryEvent = std::function<void(Component* Sender, bool& CanClose)>;

// A form: a top-level window with its components. Declare a form as a class that derives from
// Form, holds its components as members (owner and parent `this`) and wires their handlers in its
// constructor, ending it with DoCreate() so that OnCreate runs as the original's form creation does:
//
//     class TF_Exemplo : public ui::Form {
//     public:
//         explicit TF_Exemplo(ui::Component* AOwner) : ui::Form(AOwner, "TF_Exemplo")
//         {
//             B_Grava.OnClick = ui::bind(this, &TF_Exemplo::B_GravaClick);
//             DoCreate();
//         }
//         ui::ToolBar ToolBar1 {this, "ToolBar1"};
//         ui::SpeedButton B_Grava {this, "B_Grava", &ToolBar1};
//         void B_GravaClick(ui::Component* Sender);
//     };
//
// The form keeps the active control itself, so focus, exit handlers and keys work the same on a
// form that is never shown.
class Form : public Control {
public:
    // className: the form's class ("TF_Exemplo"); the name defaults to it without the leading T.
    explicit Form(
        Component* owner, const QString& className = QStringLiteral("TForm"), const QString& name = {});
    ~Form() override;

    void DoCreate();

    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TPosition Position() const { return m_position; }
    void SetPosition(TPosition position) { m_position = position; }
    TWindowState WindowState() const { return m_windowState; }
    void SetWindowState(TWindowState state);
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool preview) { m_keyPreview = preview; }
    MainMenu* Menu() const { return m_menu; }
    void SetMenu(MainMenu* menu);

    Control* ActiveControl() const { return m_active; }
    // Moves the focus as SetFocus does (exit handlers of the control left run first; an exit
    // handler that fails keeps the focus where it was). Returns whether the focus moved.
    bool SetActiveControl(Control* control);
    // The next (or previous) control in tab order from the active one, as Tab does.
    void SelectNext(bool forward = true);
    Control* FindNextControl(Control* from, bool forward) const;

    // Shown on the screen (modeless or modal).
    bool Showing() const { return m_showing; }
    bool Modal() const { return m_modal; }
    void SetVisible(bool visible) override;

    int ModalResult() const { return m_modalResult; }
    // During ShowModal a result other than mrNone closes the form (the close query and the close
    // handler may refuse, which puts mrNone back).
    void SetModalResult(int result);
    // True once a modal showing has closed (the modal host returns).
    bool closedModal() const { return m_closedModal; }
    // Called when the modal showing closes (the production host ends its loop there).
    std::function<void()> modalClosed;

    void Show();
    int ShowModal();
    void Close();
    // Asks the form to close once the messages waiting are processed: at once when it is showing,
    // else as soon as a later Show or ShowModal has run its show handlers.
    void PostClose();
    void Hide() { SetVisible(false); }
    // Frees the form once the current handler has returned.
    void Release();
    void BringToFront();

    NotifyEvent OnCreate;
    NotifyEvent OnShow;
    NotifyEvent OnActivate;
    NotifyEvent OnDeactivate;
    NotifyEvent OnHide;
    NotifyEvent OnDestroy;
    CloseEvent OnClose;
    CloseQueryEvent OnCloseQuery;

    // A key pressed while the form has the focus, as the person's keyboard delivers it: the
    // shortcuts of the menus first, then (key preview) the form's key handlers, then the active
    // control's; Tab moves the focus, Enter and Esc press the default and cancel buttons. Returns
    // true when the key was used up, false when the control should still handle it (typing).
    // The key handlers may change the character; the control then types the new one.
    bool keyDown(Word key, ShiftState shift, QChar& character);

    // Lays out every aligned control (before painting a form that was never shown).
    void layoutAll();

    QWidget* clientWidget() const override { return m_client; }
    void realign() override;

protected:
    QString text() const override;
    void setText(const QString& text) override;

private:
    friend class Control;
    void forget(Control* control);
    bool closeQuery();
    void focusFirst();
    void checkModalClose();
    bool wantsKey(Word key) const;
    // Sizes an unmaximised window to its content and places it as Position says.
    void placeWindow();

    QWidget* m_client;
    bool m_created = false;
    TFormBorderStyle m_borderStyle = bsSizeable;
    TPosition m_position = poDesigned;
    TWindowState m_windowState = wsNormal;
    bool m_keyPreview = false;
    MainMenu* m_menu = nullptr;
    Control* m_active = nullptr;
    bool m_showing = false;
    bool m_modal = false;
    bool m_closedModal = false;
    bool m_closing = false;
    bool m_closePosted = false;
    int m_modalResult = mrNone;
    int m_focusSerial = 0;
    std::vector<Control*> m_exiting;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace ui
