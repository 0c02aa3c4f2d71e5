#include "platform/widgets/AccessibleText.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QWidget>

namespace {

// On Unix Qt's pop-up menu reports its current entry as its name, so a screen reader says
// "Any" where the window named the control "Addition, carrying". Here a pop-up menu with a name
// reports that name, and its entry as its value, as on other systems; one without a name keeps
// Qt's way.
class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        const QString name = box()->accessibleName();
        if (t == QAccessible::Value || (t == QAccessible::Name && name.isEmpty()))
            return box()->currentText();
        if (t == QAccessible::Name) return name;
        if (t == QAccessible::Accelerator)
            return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(t);
    }
    // The list that pops up.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == box()->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) return;
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* namedComboBoxes(const QString& className, QObject* object) {
    if (className != QLatin1String("QComboBox")) return nullptr;
    auto* box = qobject_cast<QComboBox*>(object);
    // Editable ones stay Qt's. Whether a box has a name is asked when it is read: Qt may ask for
    // the interface while the window is still filling the box, before naming it.
    if (!box || box->isEditable()) return nullptr;
    return new NamedComboBox(box);
}

}  // namespace

namespace AccessibleText {

void ReadPopUpsByName() {
    // Factories installed later are asked first, so this one comes before Qt's own.
    static const bool installed = [] {
        QAccessible::installFactory(namedComboBoxes);
        return true;
    }();
    Q_UNUSED(installed);
}

void Apply(QWidget& window, const char* context, const Control* rows, qsizetype count,
           const Buddy* buddies, qsizetype buddyCount) {
    ReadPopUpsByName();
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
