/*
 * Keeps a report form's preview and print actions from overlapping. configuraBotoes points the
 * buttons and form events at virtual methods; FormCreate later moves whatever click handlers are
 * then in place into EventoVisualizaFilho and EventoImprimeFilho, and from there a click goes
 * through VisualizaProtegido or ImprimeProtegido to ExecutaBotaoProtegido. Both paths share
 * BotaoClicado, so a running preview also blocks printing.
 */
#include "framework/PrintFormComum.h"

#include "framework/C_Print_Form.h"
#include "framework/C_Print_Form5.h"
#include "platform/core/Abort.h"
#include "platform/ui/Application.h"

void ExecutaBotaoProtegido(
    ui::Form& form, bool& BotaoClicado, const ui::NotifyEvent& handler, ui::Component* Sender)
{
    // Focus is given up before the flag is tested or set, so a refusal throws with BotaoClicado
    // unchanged.
    if (!form.SetActiveControl(nullptr))
        throw ui::Abort();
    if (BotaoClicado)
        return;
    BotaoClicado = true;
    // Declared after the early return above, so a refused second click cannot clear the flag of
    // the run still in progress.
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release { BotaoClicado };
    if (handler)
        handler(Sender);
}

template<class Form, class Global>
TPrintFormBase<Form, Global>::TPrintFormBase(
    ui::Component* AOwner, const QString& className, const QString& name, printform::Geracao geracao)
    : Global(AOwner, className, name)
    , m_geracao(std::move(geracao))
{
    this->SetCaption(QStringLiteral("Relatorio"));
    this->SetBorderStyle(ui::bsSingle);
    this->SetPosition(ui::poScreenCenter);
    this->SetKeyPreview(true);
}

template<class Form, class Global> void TPrintFormBase<Form, Global>::configuraBotoes()
{
    Form& f = form();
    f.B_Visualiza.SetCaption(QStringLiteral("&Visualiza"));
    f.B_Visualiza.SetHint(m_geracao.dicaVisualiza);
    f.B_Imprime.SetCaption(QStringLiteral("&Imprime"));
    f.B_Imprime.SetHint(m_geracao.dicaImprime);
    f.B_Sair.SetCaption(QStringLiteral("&Sair"));
    f.B_Sair.SetHint(m_geracao.dicaSair);
    for (ui::ToolButton* b : { &f.B_Visualiza, &f.B_Imprime, &f.B_Sair }) {
        b->SetWidth(m_geracao.larguraBotao);
        b->SetShowHint(true);
    }

    // The lambdas call virtual methods, so a descendant may override B_VisualizaClick or
    // B_ImprimeClick instead of binding a handler.
    f.B_Visualiza.OnClick = [this](ui::Component* Sender) { B_VisualizaClick(Sender); };
    f.B_Imprime.OnClick = [this](ui::Component* Sender) { B_ImprimeClick(Sender); };
    f.B_Sair.OnClick = [this](ui::Component* Sender) { this->B_SairClick(Sender); };
    this->OnCreate = [this](ui::Component* Sender) { FormCreate(Sender); };
    this->OnShow = [this](ui::Component* Sender) { FormShow(Sender); };
    this->OnKeyPress = [this](ui::Component* Sender, QChar& Key) { FormKeyPress(Sender, Key); };
}

template<class Form, class Global> void TPrintFormBase<Form, Global>::FormCreate(ui::Component*)
{
    ui::application().ProcessMessages();
    Form& f = form();
    // The handlers must be saved before the wrappers replace them, and this may run only once per
    // form: a second run would save the wrapper as its own inner handler, whose nested call finds
    // BotaoClicado set and returns, so the real handler would never run.
    EventoVisualizaFilho = f.B_Visualiza.OnClick;
    EventoImprimeFilho = f.B_Imprime.OnClick;
    f.B_Visualiza.OnClick = [this](ui::Component* Sender) { VisualizaProtegido(Sender); };
    f.B_Imprime.OnClick = [this](ui::Component* Sender) { ImprimeProtegido(Sender); };
}

template<class Form, class Global> void TPrintFormBase<Form, Global>::VisualizaProtegido(ui::Component*)
{
    ExecutaBotaoProtegido(*this, BotaoClicado, EventoVisualizaFilho, &form().B_Visualiza);
}

template<class Form, class Global> void TPrintFormBase<Form, Global>::ImprimeProtegido(ui::Component*)
{
    ExecutaBotaoProtegido(*this, BotaoClicado, EventoImprimeFilho, &form().B_Imprime);
}

template<class Form, class Global> void TPrintFormBase<Form, Global>::FormShow(ui::Component*)
{
}

template<class Form, class Global> void TPrintFormBase<Form, Global>::FormKeyPress(ui::Component*, QChar& Key)
{
    TrataTeclaEnter(*this, Key, m_geracao.regraEnter);
}

template<class Form, class Global> void TPrintFormBase<Form, Global>::B_ConfiguraClick(ui::Component*)
{
    report::printHost().askPrinter(PrintDialog1, 0);
}

template<class Form, class Global> void TPrintFormBase<Form, Global>::B_VisualizaClick(ui::Component*)
{
}

template<class Form, class Global> void TPrintFormBase<Form, Global>::B_ImprimeClick(ui::Component*)
{
}

// The template bodies live in this source file, so another pair of classes needs its own line here
// to link.
template class TPrintFormBase<TF_Print_Form, TF_Global_Form>;
template class TPrintFormBase<TF_Print_Form5, TF_Global_Form5>;
