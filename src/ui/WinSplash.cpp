#include "ui/WinSplash.h"

#include "core/Product.h"

#include "platform/widgets/Canvas.h"
#include "platform/DrawingSurface.h"
#include "core/VersionInfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

}  // namespace

WinSplash::WinSplash(const QString& resourcesDir) : QWidget(nullptr), mResourcesDir(resourcesDir) {
    // Not kept on top: start-up may ask a question (resetting the preferences) while it shows.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    // Closing the splash must never count as closing the program's last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(500, 200);
    setWindowTitle(Product::name());
    // A white box with black text whatever the desktop's colour scheme.
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);

    cvSplashIcon = new Canvas(this);
    cvSplashIcon->setObjectName(QStringLiteral("cvSplashIcon"));
    cvSplashIcon->setGeometry(35, 35, 128, 128);
    cvSplashIcon->setAttribute(Qt::WA_OpaquePaintEvent, false);
    cvSplashIcon->setPaintHandler([this](Canvas*, DrawingSurface& g) {
        InfoResources::SplashIcon(mResourcesDir).draw(g.painter(), QPointF(0, 0));
    });

    StatAppName = makeLabel(this, "StatAppName", QRect(175, 35, 289, 46),
                            InfoResources::SystemFont(NameStartSize, true));
    StatAppVersion = makeLabel(this, "StatAppVersion", QRect(175, 93, 289, 21),
                               InfoResources::SmallSystemFont(12, true));
    StatAppCopyright = makeLabel(this, "StatAppCopyright", QRect(175, 131, 289, 32),
                                 InfoResources::SmallSystemFont(0));
    StatAppCopyright->setWordWrap(true);

    cvSplashIcon->update();
    FitName(Product::name());
    StatAppVersion->setText(tr("Version ") +
                            AboutModule::VersionString(AboutModule::CurrentVersion(), true));
    StatAppCopyright->setText(InfoResources::CopyrightString());
}

int WinSplash::FitSize(const std::function<double(int size)>& widthAt, int startSize,
                       int labelWidth, int minSize) {
    int size = startSize;
    while (widthAt(size) >= labelWidth) {
        --size;
        if (size <= minSize) break;
    }
    return size;
}

void WinSplash::FitName(const QString& name) {
    QFont font = StatAppName->font();
    const int size = FitSize(
        [&](int points) {
            QFont f = font;
            f.setPixelSize(points);
            return QFontMetricsF(f, StatAppName).horizontalAdvance(name);
        },
        NameStartSize, StatAppName->width(), NameMinSize);
    font.setPixelSize(size);
    StatAppName->setFont(font);
    StatAppName->setText(name);
}

int WinSplash::NameSize() const {
    return StatAppName->font().pixelSize();
}

void WinSplash::Show(bool /*flag*/) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        setGeometry(frame);
    }
    show();
    raise();
    // The caller blocks the event loop next, so the box is painted now: wait briefly until the
    // window system has mapped it, then paint synchronously and let the result reach the screen.
    QElapsedTimer waited;
    waited.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < 500) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WinSplash::Close() {
    close();
}

void WinSplash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // A hairline edge keeps the white box apart from a light desktop.
    painter.setPen(QColor(200, 200, 200));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
