/*
 * Exercises the ground layer the controls stand on: guarded handlers, component ownership, the
 * clock and the hourglass cursor. Handlers run inside guarded, which tells by its result whether
 * they completed and passes errors to the handler installed for the scope. Ownership is checked
 * through the owner's list, which destroyed children must leave. The clock and the cursor are
 * state shared by the whole program, so the tests change them through scoped objects and check
 * that leaving the scope puts them back.
 */
#include "platform/ui/Application.h"

#include <stdexcept>

#include <QElapsedTimer>
#include <QTimer>

#include "platform/ui/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;

class Handlers : public ::testing::Test {
protected:
    QStringList errors;
    ScopedExceptionHandler handler { [this](const std::exception& e) {
        errors << QString::fromUtf8(e.what());
    } };
};

TEST_F(Handlers, OutermostHandlerCatchesNestedOnesPropagate)
{
    QStringList steps;
    // A handler that calls another (a menu item clicking a button): the inner error stops the
    // outer handler too, and reaches the exception handler once.
    const bool completed = guarded([&] {
        steps << "outer";
        // The inner call does not swallow the error: it goes on to the outer guarded, so "after
        // inner" is not recorded, and only the outermost level reports it.
        guarded([&] {
            steps << "inner";
            throw std::runtime_error("falhou");
        });
        steps << "after inner";
    });
    EXPECT_FALSE(completed);
    EXPECT_EQ(steps, (QStringList { "outer", "inner" }));
    EXPECT_EQ(errors, QStringList { "falhou" });

    // Abort stops a handler as an error does, hence false, but is not reported: the count stays at
    // the 1 left by the first part.
    EXPECT_FALSE(guarded([] { throw Abort(); }));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(guarded([] {}));
}

TEST_F(Handlers, ExceptionHandlerThatThrowsDoesNotEscape)
{
    ScopedExceptionHandler throwing([](const std::exception&) { throw std::logic_error("again"); });
    EXPECT_NO_THROW(guarded([] { throw std::runtime_error("first"); }));
}

TEST(Components, OwnerFreesWhatItOwnsAndMembersLeaveByThemselves)
{
    auto* owner = new Component(nullptr, "Owner");
    auto* a = new Component(owner, "Q_Nota");
    {
        // A component on the stack must take itself off the owner's list when its scope ends;
        // otherwise the delete below would free it a second time.
        Component member(owner, "Local");
        EXPECT_EQ(owner->ComponentCount(), 2);
    }
    auto* b = new Component(owner, "Upd_Nota");
    ASSERT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(0), a);
    EXPECT_EQ(owner->Components(1), b);
    EXPECT_EQ(owner->FindComponent("q_nota"), a);
    EXPECT_EQ(owner->FindComponent("nada"), nullptr);
    delete owner; // frees a and b (the sanitizer checks)
}

TEST(Components, ApplicationFreesOwnedFormsOnUnbinding)
{
    auto* form = new Form(&application(), "TF_Teste");
    Edit* edit = new Edit(form, "E_Nome");
    // The form is made as "TF_Teste" and answers to "F_Teste": the leading T is dropped, and
    // FindComponent needs the shorter name.
    EXPECT_EQ(form->Name(), "F_Teste");
    EXPECT_EQ(edit->widget()->objectName(), "E_Nome");
    EXPECT_EQ(edit->ClassName(), "TEdit");
    EXPECT_EQ(Control::of(edit->widget()), edit);
    EXPECT_EQ(application().FindComponent("F_Teste"), form);
    application().freeOwned();
    EXPECT_EQ(application().FindComponent("F_Teste"), nullptr);
}

TEST(Clock, FixedClockIsTheWorkstationTimeWhileAlive)
{
    const QDateTime fixed(QDate(2024, 2, 29), QTime(23, 59, 58));
    {
        FixedClock clock(fixed);
        EXPECT_EQ(Now(), fixed);
        EXPECT_EQ(Date(), QDate(2024, 2, 29));
        clock.set(fixed.addSecs(5));
        // 23:59:58 plus 5 seconds is 00:00:03 of the next day, which after 29 February is 1 March.
        EXPECT_EQ(Date(), QDate(2024, 3, 1));
    }
    EXPECT_LT(std::abs(Now().secsTo(QDateTime::currentDateTime())), 5);
}

// A form's wait under a fixed clock moves the clock and returns at once; the real wait takes its
// time with the timers running.
TEST(Clock, WaitsMoveAFixedClockAndTakeTheirTimeOtherwise)
{
    const QDateTime fixed(QDate(2024, 5, 20), QTime(10, 0));
    {
        FixedClock clock(fixed);
        QElapsedTimer elapsed;
        elapsed.start();
        Wait(5000);
        Wait(1500);
        EXPECT_LT(elapsed.elapsed(), 1000);
        EXPECT_EQ(Now(), fixed.addMSecs(6500));
    }
    ensureQt();
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    QElapsedTimer elapsed;
    elapsed.start();
    Wait(200);
    // The lower bound leaves 10 ms for timer rounding. The ticks show that the event loop ran
    // during the wait.
    EXPECT_GE(elapsed.elapsed(), 190);
    EXPECT_GT(ticks, 2);
}

TEST(HourGlassCursor, ShownWhileAliveAlsoNested)
{
    EXPECT_FALSE(hourGlassShown());
    {
        HourGlass outer;
        {
            HourGlass inner;
        }
        EXPECT_TRUE(hourGlassShown());
    }
    EXPECT_FALSE(hourGlassShown());
}

} // namespace
