/*
 * Checks which output, set-up host and preview host a Printer falls back on when none was set on
 * it. The tests fill an Installed with recording fakes, put it in force through a ScopedDefaults
 * guard, and compare what the printer resolves to or what the fakes recorded. The guard lasts for
 * its C++ scope, so the inner braces decide which defaults apply at each check. The later tests
 * use the same set-up to follow abandoned jobs and the one-line job description.
 */
#include "platform/dotmatrix/Defaults.h"

#include "platform/dotmatrix/Printer.h"
#include "platform/dotmatrix/tests/Support.h"

#include <gtest/gtest.h>

using namespace dotmatrix;
using dotmatrix::fakes::ScriptedPreview;
using dotmatrix::fakes::ScriptedSetup;

namespace {

// The test keeps its own shared pointers to the fakes, so it can change their answers and read
// their records while the guard is in force.
struct Installed {
    std::shared_ptr<RecordingOutput> output = std::make_shared<RecordingOutput>();
    std::shared_ptr<ScriptedSetup> setup = std::make_shared<ScriptedSetup>(true);
    std::shared_ptr<ScriptedPreview> preview = std::make_shared<ScriptedPreview>(true);

    Defaults defaults(bool alwaysPreview = false) const { return { output, setup, preview, alwaysPreview }; }
};

} // namespace

// A printer made before the guard, and one made under it, both follow the installed defaults while
// it lasts and the built-in ones after; a printer's own output still wins.
TEST(DotmatrixDefaults, PrintersWithNothingSetFollowTheGuard)
{
    // Built before the guard on purpose: its job still reaches the installed output, which shows
    // that defaults are looked up when used and not copied at construction.
    Printer before;
    Installed installed;
    {
        const ScopedDefaults guard(installed.defaults(true));
        Printer during;
        for (Printer* printer : { &before, &during }) {
            printer->Abrir();
            printer->Imp(1, 1, QStringLiteral("linha"));
            EXPECT_TRUE(printer->Setup());
            printer->Fechar(); // previewed although OpcoesPreview is off
        }
        EXPECT_EQ(installed.output->jobs().size(), 2u);
        EXPECT_EQ(installed.setup->asked, 2);
        EXPECT_EQ(installed.preview->shown.size(), 2u);

        // An output set on the printer outranks the guard: the third job raises the count of `own`
        // to 1 while the installed output stays at 2.
        auto own = std::make_shared<RecordingOutput>();
        during.setOutput(own);
        during.Abrir();
        during.Imp(1, 1, QStringLiteral("própria"));
        during.Fechar();
        EXPECT_EQ(own->jobs().size(), 1u);
        EXPECT_EQ(installed.output->jobs().size(), 2u);
    }
    // Addresses are compared, so the printer must be back on the very same built-in objects, not
    // on equal ones. Nothing is printed here, so no real device is touched.
    EXPECT_EQ(&before.output(), &builtInOutput());
    EXPECT_EQ(&before.setupHost(), &builtInSetupHost());
    EXPECT_EQ(&before.previewHost(), &builtInPreviewHost());
}

TEST(DotmatrixDefaults, NestedGuardsGiveTheOuterDefaultsBack)
{
    Installed outer;
    Installed inner;
    const ScopedDefaults outerGuard(outer.defaults());
    Printer printer;
    {
        // The printer already resolved to the outer set's scope when it was made, yet it must
        // switch to the inner set now and back again once this guard ends.
        const ScopedDefaults innerGuard(inner.defaults());
        EXPECT_EQ(&printer.output(), inner.output.get());
    }
    EXPECT_EQ(&printer.output(), outer.output.get());
}

// Only jobs handed to the output reach it: a cancelled set-up, a declined preview, Abortar and a
// layout that stopped by an exception leave nothing, and the next job carries none of their pages.
TEST(DotmatrixDefaults, AbandonedJobsReachNoOutput)
{
    // Each `abandon` receives an open job with one finished page and one text on the second, and
    // must leave the output empty.
    struct Case {
        const char* name;
        std::function<void(Printer&, Installed&)> abandon;
    };
    const std::vector<Case> cases = {
        { "cancelled set-up",
            [](Printer& p, Installed& i) {
                i.setup->answer = false;
                EXPECT_FALSE(p.Setup());
                // Printing after a cancelled set-up is ignored and does not throw, so a layout may
                // run on to its Fechar without checking the answer.
                p.Imp(2, 1, QStringLiteral("depois do cancelamento"));
                p.Fechar();
                i.setup->answer = true;
            } },
        { "preview answered Cancel",
            [](Printer& p, Installed& i) {
                i.preview->print = false;
                p.OpcoesPreview.Preview = true;
                p.Fechar();
                EXPECT_EQ(i.preview->shown.size(), 1u);
                i.preview->print = true;
                // With the option off again, and a guard that does not force previews, the next
                // job goes to the output without asking the host.
                p.OpcoesPreview.Preview = false;
            } },
        { "Abortar",
            [](Printer& p, Installed&) {
                p.Abortar();
                p.Fechar();
            } },
        { "exception in the layout",
            [](Printer& p, Installed&) {
                try {
                    p.Imp(0, 1, QStringLiteral("posição inválida"));
                } catch (const Error&) {
                } // the layout ends here, its job still open
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installed installed;
        const ScopedDefaults guard(installed.defaults());
        Printer printer;
        printer.Abrir();
        printer.Imp(1, 1, QStringLiteral("abandonado"));
        // Ending a page first means that finished pages, not just the current one, must be
        // dropped.
        printer.Novapagina();
        printer.Imp(1, 1, QStringLiteral("abandonado 2"));
        c.abandon(printer, installed);
        EXPECT_TRUE(installed.output->jobs().empty());

        printer.Abrir();
        printer.Imp(1, 1, QStringLiteral("certo"));
        printer.Fechar();
        ASSERT_EQ(installed.output->jobs().size(), 1u);
        // A leftover page or text would show up here as an extra header or line.
        EXPECT_EQ(installed.output->dump(), QStringLiteral("=== página 1 ===\ncerto\n"));
    }
}

TEST(DotmatrixDefaults, JobLineNamesGeometryAndPath)
{
    Installed installed;
    const ScopedDefaults guard(installed.defaults());
    Printer printer;
    printer.TamanhoQteColunas = 160;
    printer.FonteTamanhoPadrao = TTamanhoFonte::S20cpp;
    printer.Abrir();
    printer.Imp(1, 1, QStringLiteral("x"));
    printer.Fechar();
    // Settings stay on the printer between jobs: the second keeps 160 columns and S20cpp, and only
    // the route (`fila` to `porta`) and the spacing (6 to 8 lpp) change.
    printer.UsaGerenciadorImpr = false;
    printer.TamanhoQteLPP = TLpp::Oito;
    printer.Abrir();
    printer.Imp(1, 1, QStringLiteral("x"));
    printer.Fechar();
    ASSERT_EQ(installed.output->jobs().size(), 2u);
    EXPECT_EQ(describeJob(installed.output->jobs()[0]), QStringLiteral("matricial 66x160 6lpp S20cpp fila"));
    EXPECT_EQ(describeJob(installed.output->jobs()[1]), QStringLiteral("matricial 66x160 8lpp S20cpp porta"));
}
