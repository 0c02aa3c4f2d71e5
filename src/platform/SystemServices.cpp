#include "platform/SystemServices.h"

#include <atomic>

namespace {
std::atomic<MessagePresenter*> gPresenter{nullptr};
SystemServices::BeepHook gBeepHook, gPlatformBeep;
SystemServices::OpenUrlHook gOpenHook, gPlatformOpen;
}  // namespace

MessagePresenter* MessagePresenter::instance() {
    return gPresenter.load();
}
void MessagePresenter::install(MessagePresenter* presenter) {
    gPresenter.store(presenter);
}

int ShowUserMessage(const UserMessage& message) {
    if (auto* p = MessagePresenter::instance()) return p->show(message);
    return message.escapeButton >= 0 ? message.escapeButton
                                     : static_cast<int>(message.buttons.size()) - 1;
}

int ShowMessage(const QString& text) {
    UserMessage m;
    m.text = text;
    return ShowUserMessage(m);
}

int ShowWarning(const QString& text) {
    UserMessage m;
    m.icon = UserMessage::Icon::Warning;
    m.title = QStringLiteral("Warning");
    m.text = text;
    return ShowUserMessage(m);
}

namespace SystemServices {
void beep() {
    if (gBeepHook)
        gBeepHook();
    else if (gPlatformBeep)
        gPlatformBeep();
}
void openUrl(const QUrl& url) {
    if (gOpenHook)
        gOpenHook(url);
    else if (gPlatformOpen)
        gPlatformOpen(url);
}
void setBeepHook(BeepHook hook) {
    gBeepHook = std::move(hook);
}
void setOpenUrlHook(OpenUrlHook hook) {
    gOpenHook = std::move(hook);
}
void setPlatformHandlers(BeepHook beep, OpenUrlHook open) {
    gPlatformBeep = std::move(beep);
    gPlatformOpen = std::move(open);
}
}  // namespace SystemServices
