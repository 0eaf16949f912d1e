#include "platform/settings/Paths.h"
#include "platform/ui/Application.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's application object, so what a test lets reach the event loop goes to the
    // installed handler as it does in the program.
    ui::Application app(argc, argv);
    // No test writes into the real user's settings.
    QTemporaryDir configuracoes;
    settings::setRootForTests(configuracoes.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
