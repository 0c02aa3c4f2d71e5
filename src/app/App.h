#pragma once
#include "Settings.h"

#include <QApplication>

// The application object: holds the one settings record of the process.
class App : public QApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv);

    static App* instance() { return static_cast<App*>(QCoreApplication::instance()); }
    static int run(int argc, char** argv);

    Settings record;
};
