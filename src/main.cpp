#include "app/App.h"

#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <csignal>
#endif

int main(int argc, char** argv) {
#ifdef Q_OS_UNIX
    // A write beyond the file-size limit then fails with its reason, as on a full disk, instead
    // of ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    return App::run(argc, argv);
}
