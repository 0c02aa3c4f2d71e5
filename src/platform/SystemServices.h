#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// A modal message: icon, title, text, explanation and buttons by caption. Shown by the
// presenter in force; tests install a recording one so that every exact text can be checked.
struct UserMessage {
    enum class Icon { None, Information, Warning, Question, Critical };
    Icon icon = Icon::None;
    QString title;
    QString text;
    QString informativeText;
    QStringList buttons{QStringLiteral("OK")};
    int defaultButton = 0;
    int escapeButton = -1;  // -1: the last button
};

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Shows the message modally; returns the index of the chosen button in message.buttons.
    virtual int show(const UserMessage& message) = 0;

    // The presenter in force. Without one installed nothing is shown and the escape button is
    // the answer (a library used without a user interface never blocks).
    static MessagePresenter* instance();
    static void install(MessagePresenter* presenter);
};

// Shortcuts for the two common kinds.
int ShowMessage(const QString& text);  // plain, OK only, no title
int ShowWarning(const QString& text);  // title "Warning", OK only
int ShowUserMessage(const UserMessage& message);

// The system services the program calls; hooks let tests observe them.
namespace SystemServices {
void beep();
void openUrl(const QUrl& url);
using BeepHook = std::function<void()>;
using OpenUrlHook = std::function<void(const QUrl&)>;
void setBeepHook(BeepHook hook);                            // empty restores the platform's
void setOpenUrlHook(OpenUrlHook hook);                      // empty restores the platform's
void setPlatformHandlers(BeepHook beep, OpenUrlHook open);  // set once by the GUI layer
}  // namespace SystemServices
