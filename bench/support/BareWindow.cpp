// The bare Qt window start-up is measured against: a main window with a menu and a form of
// fields, linked with Qt Widgets alone. Prints processor ms at the window and idle MB.
#include "Clocks.h"

#include <QApplication>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <ctime>

namespace {

// Notes the processor time when the window is first exposed, then reports once idle.
class ExposeWatch : public QObject {
public:
    double cpuAtExpose = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (e->type() == QEvent::Expose && cpuAtExpose < 0 && window && window->isExposed()) {
            cpuAtExpose = clockMs(CLOCK_PROCESS_CPUTIME_ID);
            QTimer::singleShot(300, qApp, [this] {
                std::printf("%.2f %.2f 1\n", cpuAtExpose, statusMb("VmRSS:"));
                qApp->quit();
            });
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.menuBar()->addMenu(QStringLiteral("File"));
    auto* central = new QWidget;
    auto* form = new QFormLayout(central);
    for (int i = 0; i < 8; ++i) form->addRow(new QLabel(QStringLiteral("Field")), new QLineEdit);
    w.setCentralWidget(central);
    ExposeWatch watch;
    w.winId();  // the native window exists before it is shown, so no expose is missed
    w.windowHandle()->installEventFilter(&watch);
    w.show();
    return app.exec();
}
