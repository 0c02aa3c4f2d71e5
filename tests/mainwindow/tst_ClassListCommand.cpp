// File › Class List...: reading a list, telling how many names it holds, refusing a bad one
// without losing the list in use, and giving it up again.
#include "MainWindowFixture.h"
#include "app/MenuBar.h"
#include "platform/widgets/MenuItems.h"
#include "store/SettingsFile.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QMenuBar>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

class tst_ClassListCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsRefusesAndGivesUpTheList();
};

void tst_ClassListCommand::readsRefusesAndGivesUpTheList() {
    QTemporaryDir dir;
    const QString good = dir.filePath(u"3b.txt"_s), bad = dir.filePath(u"3c.txt"_s);
    QVERIFY(writeAll(good, "# Class 3b\r\nMia\r\nJonas\r\nLea\r\n"));
    QVERIFY(writeAll(bad, "Tom\nZo\xE9\n"));
    Settings s = testSettings();
    s.Pref_NameField = false;
    const QString settingsBefore = SettingsFile::SettingsText(s);
    RecordingServices services;
    QString chosen;
    services.fileDialog = [&](QWidget*, const FileDialogRequest&) { return chosen; };
    QMenuBar* bar = MenuBar::Build(this);
    winMain w(s, services, bar);
    QAction* command = MenuItems::Find(bar, u"FileClassList"_s);
    QVERIFY(command);
    QVERIFY(showActive(w));
    QCOMPARE(w.Layout().lastFigures().top, 0);

    chosen = good;
    command->trigger();
    QCOMPARE(s.ClassList, (QStringList{u"Mia"_s, u"Jonas"_s, u"Lea"_s}));
    QCOMPARE(services.shown.size(), 1);
    QCOMPARE(services.shown.constLast().text, u"Read 3 names from \"3b.txt\"."_s);
    // The preview shows the first child's sheet: its name line, though the name field is off.
    QTRY_VERIFY(w.Layout().lastFigures().top > 0);
    // A list is for this session: nothing of it reaches a settings file.
    QCOMPARE(SettingsFile::SettingsText(s), settingsBefore);

    // Another list that cannot be read: its line is named and the list in use stays.
    chosen = bad;
    services.answers = {0};  // Choose Another List...
    command->trigger();
    QCOMPARE(services.shown.size(), 3);
    QCOMPARE(services.shown[1].text, u"The class list \"3b.txt\" holds 3 names."_s);
    QCOMPARE(services.shown[2].icon, UserMessage::Icon::Warning);
    QVERIFY2(services.shown[2].informativeText.contains(u"\"3c.txt\": Line 2"_s),
             qPrintable(services.shown[2].informativeText));
    QCOMPARE(s.ClassList.size(), 3);

    // Closing the message keeps the list; No Class List gives it up.
    command->trigger();
    QCOMPARE(s.ClassList.size(), 3);
    services.answers = {1};
    command->trigger();
    QVERIFY(s.ClassList.isEmpty());
    QVERIFY(s.ClassListFile.isEmpty());
    QTRY_COMPARE(w.Layout().lastFigures().top, 0);
    QCOMPARE(services.shown.size(), 5);
}

QTEST_MAIN(tst_ClassListCommand)
#include "tst_ClassListCommand.moc"
