// The bare Qt window start-up is measured against: a main window with a menu and a form of
// fields, linked with Qt Widgets alone. Prints processor ms at the window and idle MB.
#include "ExposeWatch.h"

#include <QApplication>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.menuBar()->addMenu(QStringLiteral("File"));
    auto* central = new QWidget;
    auto* form = new QFormLayout(central);
    for (int i = 0; i < 8; ++i) form->addRow(new QLabel(QStringLiteral("Field")), new QLineEdit);
    w.setCentralWidget(central);
    w.winId();  // the native window exists before it is shown, so no expose is missed
    ExposeWatch watch(w.windowHandle());
    w.show();
    return app.exec();
}
