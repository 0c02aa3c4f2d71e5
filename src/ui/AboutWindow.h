#pragma once
#include "ui/InfoResources.h"

#include <QPointer>
#include <QWidget>

class Canvas;
class QLabel;
class QTextEdit;

// The about box: icon, name, version, credits and rights notice. Modeless, fixed size, at most
// one; each Show sets it up and formats the credits again.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    // Creates the box if needed, sets it up and brings it to the front.
    static AboutWindow* Show(const QString& resourcesDir = InfoResources::resourcesDir());
    // The box now open, or null.
    static AboutWindow* instance();

    void SetupWindow();
    void SetCreditsFieldText(const QString& text);

    // The credits in the tag markup: author block and the warranty disclaimer in small print.
    static QString CreditsText();

    Canvas* AppIconCanvas = nullptr;
    QLabel* StatAppName = nullptr;
    QLabel* StatAppVersion = nullptr;
    QTextEdit* EditAppCredits = nullptr;
    QLabel* StatAppCopyright = nullptr;

private:
    explicit AboutWindow(const QString& resourcesDir);

    QString mResourcesDir;
    static QPointer<AboutWindow> sInstance;
};
