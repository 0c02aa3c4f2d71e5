// Shows the "Save as Images" dialog over a stand-in main window, for looking at it; with
// "--export FOLDER" instead writes sheet 1 and its solution at 300 dots per inch on A4.
#include "problem/MathProblem.h"
#include "platform/widgets/DesktopServices.h"
#include "sheet/PageLayout.h"
#include "platform/RandomSource.h"
#include "core/Settings.h"
#include "sheet/tSavePics.h"
#include "sheet/widgets/winSavePics.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Settings s = Settings::Defaults();
    s.fillGlyphTables();
    const QStringList args = QApplication::arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("--export")) {
        s.Pref_Operator = 6;
        tSavePics t;
        t.setSettings(s);
        t.SetName = QStringLiteral("Quillmere");
        t.N = 1;
        t.SizeX = 2480;
        t.SizeY = 3508;
        t.f = args[2];
        t.start();
        t.wait();
        std::printf("failed: %lld %s\n", qint64(t.Failed), qPrintable(t.failureReason()));
        return t.Failed == 0 ? 0 : 1;
    }
    const SystemServices services = DesktopServices();
    PageLayout layout(s);
    QWidget mainWindow;
    mainWindow.setWindowTitle(QStringLiteral("Quillmere"));
    mainWindow.setGeometry(100, 80, 542, 515);
    mainWindow.show();
    QTimer::singleShot(200, &mainWindow,
                       [&] { winSavePics::showFor(s, layout, services, &mainWindow); });
    return app.exec();
}
