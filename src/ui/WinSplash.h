#pragma once
#include "ui/InfoResources.h"

#include <QWidget>
#include <functional>

class Canvas;
class QLabel;

// The borderless box shown while the program starts: icon, name, version and rights notice.
// It takes no input. Start-up shows it, does its blocking work and closes it:
//     WinSplash splash;
//     splash.Show(false);   // visible at once, before the work
//     ...
//     splash.Close();
class WinSplash : public QWidget {
    Q_OBJECT
public:
    explicit WinSplash(const QString& resourcesDir = InfoResources::resourcesDir());

    // Centres the box on the main screen, shows it and paints it before returning, so that it
    // stays visible while the caller blocks the event loop. There is one layout; the flag is
    // the one start-up passes and selects nothing else.
    void Show(bool flag = false);
    void Close();

    // The size of the name label reached by fitting (24 unless the name is too wide).
    int NameSize() const;
    // Fits a text into the name label and sets it: see FitSize.
    void FitName(const QString& name);

    // Starting at startSize, while the width measured at the size is not less than
    // labelWidth, one point smaller; stops as soon as the size is minSize or less.
    static int FitSize(const std::function<double(int size)>& widthAt, int startSize,
                       int labelWidth, int minSize);

    static constexpr int NameStartSize = 24;
    static constexpr int NameMinSize = 12;

    Canvas* cvSplashIcon = nullptr;
    QLabel* StatAppName = nullptr;
    QLabel* StatAppVersion = nullptr;
    QLabel* StatAppCopyright = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString mResourcesDir;
};
