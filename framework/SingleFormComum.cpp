/*
 * Wires the exit button, its menu item and the form events of the single-record dialogs. Both ways
 * out meet in B_Sair: the button calls the B_SairClick inherited from Global, and Sair1 clicks the
 * button. The events go through virtual methods, so a descendant's override runs without being
 * bound again.
 */
#include "framework/SingleFormComum.h"

#include "framework/BarraFerramentas.h"
#include "framework/TF_Global_Form.h"
#include "framework/TF_Global_Form5.h"
#include "platform/ui/Application.h"

template<class Global>
TSingleFormBase<Global>::TSingleFormBase(
    ui::Component* AOwner, const QString& className, const QString& name, singleform::Geracao geracao)
    : Global(AOwner, className, name)
    , m_geracao(std::move(geracao))
{
    this->SetBorderStyle(ui::bsSizeable);
    this->SetKeyPreview(true);
    B_Sair.SetCaption(QStringLiteral("&Sair"));
    B_Sair.SetHint(m_geracao.dicaSair);
    B_Sair.SetShowHint(true);
    if (m_geracao.glifoAcima) {
        B_Sair.SetLayoutGlyphTop(true);
        B_Sair.SetWidth(65);
        AcomodaBotoesGlifoAcima(this->Panel_ToolBar, this->Panel_TopToolBar, this->ToolBar1, B_Sair);
    } else {
        B_Sair.SetWidth(75);
    }
    Sair1.SetCaption(m_geracao.legendaSair1);
    Sair1.SetShortCut(QStringLiteral("Esc"));
    // Attaches the menu that holds Sair1, the item carrying the Esc shortcut.
    this->SetPopupMenu(&PopupMenu3);

    // Global is a template parameter, so its members are found only through this->.
    B_Sair.OnClick = [this](ui::Component* Sender) { this->B_SairClick(Sender); };
    Sair1.OnClick = [this](ui::Component* Sender) { Sair1Click(Sender); };
    this->OnCreate = [this](ui::Component* Sender) { FormCreate(Sender); };
    this->OnShow = [this](ui::Component* Sender) { FormShow(Sender); };
    this->OnKeyPress = [this](ui::Component* Sender, QChar& Key) { FormKeyPress(Sender, Key); };
}

template<class Global> void TSingleFormBase<Global>::FormCreate(ui::Component*)
{
    ui::application().ProcessMessages();
}

template<class Global> void TSingleFormBase<Global>::FormShow(ui::Component*)
{
    RegistraFormularioAtual(this->Name());
}

template<class Global> void TSingleFormBase<Global>::FormDestroy(ui::Component*)
{
}

template<class Global> void TSingleFormBase<Global>::FormKeyPress(ui::Component*, QChar& Key)
{
    TrataTeclaEnter(*this, Key, m_geracao.regraEnter);
}

template<class Global> void TSingleFormBase<Global>::Sair1Click(ui::Component*)
{
    // Goes through the button rather than B_SairClick, so a handler that a descendant binds to
    // B_Sair.OnClick serves the menu item too.
    B_Sair.Click();
}

template class TSingleFormBase<TF_Global_Form>;
template class TSingleFormBase<TF_Global_Form5>;
