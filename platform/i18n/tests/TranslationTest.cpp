#include "platform/i18n/Translation.h"

#include <stdexcept>

#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;
using i18n::Dispatcher;
using i18n::Translator;

// The example form with its translation component, as the record forms declare it.
class TF_Exemplo : public Form {
public:
    ToolBar ToolBar1 { this, "ToolBar1" };
    SpeedButton B_Novo { this, "B_Novo", &ToolBar1 };
    SpeedButton B_Grava { this, "B_Grava", &ToolBar1 };
    SpeedButton B_Sair { this, "B_Sair", &ToolBar1 };
    ui::PopupMenu PopupMenu1 { this, "PopupMenu1" };
    MenuItem Sair1 { this, "Sair1", &PopupMenu1 };
    Translator siLang_F_Exemplo { this, "siLang_F_Exemplo" };

    TF_Exemplo(Component* AOwner, Dispatcher* dispatcher)
        : Form(AOwner, QStringLiteral("TF_Exemplo"))
    {
        siLang_F_Exemplo.SetCaption("F_Exemplo", { "Exemplo", "Ejemplo", "Example" });
        siLang_F_Exemplo.SetCaption("B_Novo", { "&Novo", "&Nuevo", "&New" });
        siLang_F_Exemplo.SetCaption("Sair1", { "&Sair", "&Salir", "E&xit" });
        // Spanish only: English stays Portuguese.
        siLang_F_Exemplo.SetCaption("B_Grava", { "&Grava", "&Graba", "" });
        siLang_F_Exemplo.SetHint(
            "B_Novo", { "Gravar e inserir um registro", "", "Save and insert a record" });
        siLang_F_Exemplo.SetMessage(
            "IDS_0", { "Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?" });
        B_Sair.SetCaption("&Sair"); // no entry: Portuguese in every language
        siLang_F_Exemplo.SetDispatcher(dispatcher);
        DoCreate();
    }
};

TEST(Translation, SwitchingTheLanguageTranslatesEveryLinkedForm)
{
    Dispatcher siLangDispatcher_Main(nullptr);
    TF_Exemplo first(nullptr, &siLangDispatcher_Main);
    EXPECT_EQ(first.B_Novo.Caption(), "&Novo");
    EXPECT_EQ(first.siLang_F_Exemplo.GetText("IDS_0"), "Deseja excluir registro?");

    siLangDispatcher_Main.SetActiveLanguage(2);
    TF_Exemplo second(nullptr, &siLangDispatcher_Main); // created after the switch: Spanish at once
    for (TF_Exemplo* f : { &first, &second }) {
        EXPECT_EQ(f->Caption(), "Ejemplo");
        EXPECT_EQ(f->B_Novo.Caption(), "&Nuevo");
        EXPECT_EQ(f->B_Grava.Caption(), "&Graba");
        EXPECT_EQ(f->Sair1.Caption(), "&Salir");
        EXPECT_EQ(f->B_Sair.Caption(), "&Sair");
        EXPECT_EQ(f->B_Novo.Hint(), "Gravar e inserir um registro");
        EXPECT_EQ(f->siLang_F_Exemplo.GetText("IDS_0"), "Desea borrar el registro?");
    }

    siLangDispatcher_Main.SetActiveLanguage(3);
    EXPECT_EQ(first.B_Novo.Caption(), "&New");
    EXPECT_EQ(first.B_Grava.Caption(), "&Grava");
    EXPECT_EQ(first.B_Novo.Hint(), "Save and insert a record");
    EXPECT_EQ(first.siLang_F_Exemplo.GetText("IDS_0"), "Do you delete record?");
    EXPECT_EQ(first.siLang_F_Exemplo.GetText("IDS_9"), "IDS_9");

    siLangDispatcher_Main.SetActiveLanguage(1);
    EXPECT_EQ(second.B_Novo.Caption(), "&Novo");
    EXPECT_EQ(second.Caption(), "Exemplo");
}

TEST(Translation, UnknownLanguageIsRefusedAndKeepsTheActiveOne)
{
    Dispatcher dispatcher(nullptr);
    dispatcher.SetActiveLanguage(2);
    for (int language : { 0, 4, -1 })
        EXPECT_THROW(dispatcher.SetActiveLanguage(language), std::invalid_argument) << language;
    EXPECT_EQ(dispatcher.ActiveLanguage(), 2);
    EXPECT_EQ(Dispatcher::LanguageName(2), "Español");
}

TEST(Translation, FormsAndDispatcherMayGoInEitherOrder)
{
    auto* dispatcher = new Dispatcher(nullptr);
    {
        TF_Exemplo form(nullptr, dispatcher);
        EXPECT_EQ(dispatcher->translators().size(), 1u);
    }
    EXPECT_TRUE(dispatcher->translators().empty());

    TF_Exemplo form(nullptr, dispatcher);
    delete dispatcher;
    EXPECT_EQ(form.siLang_F_Exemplo.dispatcher(), nullptr);
    form.siLang_F_Exemplo.SetActiveLanguage(3);
    EXPECT_EQ(form.B_Novo.Caption(), "&New");
}

} // namespace
