#include <QGuiApplication>

#include <gtest/gtest.h>

// The extracts need fonts and PDF output, hence a GUI application; it runs offscreen, also when the
// test list is read at build time without the test environment.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
