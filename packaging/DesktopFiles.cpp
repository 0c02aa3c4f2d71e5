// Writes the desktop entry, MIME package and icons that an installation puts under
// share/, using the same generator as the per-user registration at run time.
#include "platform/FreedesktopRegistration.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: %s <output share folder> <resources folder>\n", argv[0]);
        return 2;
    }
    FreedesktopRegistration registration(args.at(1));
    // Caches are the package manager's business at install time.
    registration.setToolRunner([](const QString&, const QStringList&) {});
    // Installed, the program is found on PATH.
    return registration.Register(SettingsDesktopFileType(QStringLiteral("quillmere"), args.at(2)))
               ? 0
               : 1;
}
