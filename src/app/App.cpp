#include "App.h"

#include "RandomSource.h"

#include <QLabel>

App::App(int& argc, char** argv) : QApplication(argc, argv) {}

int App::run(int argc, char** argv) {
    App app(argc, argv);
    app.record = Settings::Defaults();
    app.record.rand = std::make_shared<RandomSource>();
    app.record.fillGlyphTables();
    QLabel placeholder(QStringLiteral("Quillmere"));
    placeholder.show();
    return app.exec();
}
