#include "platform/widgets/AccessibleText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

namespace AccessibleText {

void Apply(QWidget& window, const char* context, const Control* rows, qsizetype count,
           const Buddy* buddies, qsizetype buddyCount) {
    const auto tr = [context](const char* text) {
        return QCoreApplication::translate(context, text);
    };
    for (qsizetype i = 0; i < count; ++i) {
        const Control& row = rows[i];
        auto* w = window.findChild<QWidget*>(QLatin1String(row.object));
        if (!w) continue;
        w->setAccessibleName(tr(row.name));
        if (row.description) w->setAccessibleDescription(tr(row.description));
        if (row.toolTip) w->setToolTip(tr(row.toolTip));
    }
    for (qsizetype i = 0; i < buddyCount; ++i) {
        auto* label = window.findChild<QLabel*>(QLatin1String(buddies[i].label));
        auto* field = window.findChild<QWidget*>(QLatin1String(buddies[i].field));
        if (label && field) label->setBuddy(field);
    }
}

}  // namespace AccessibleText
