// The "Save as Images" dialog for users of screen readers and keyboards: its fields named and
// tied to their labels, the Tab walk both ways, and use and closing by keys alone.
#include "ExportDialogFixture.h"
#include "support/KeyboardWalk.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

class tst_ExportDialogAccess : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namesAndLabels_data();
    void namesAndLabels();
    void byKeysAlone();
};

void tst_ExportDialogAccess::namesAndLabels_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::newRow("width") << u"eWidth"_s << u"Image width in pixels"_s << u"StaticText1"_s;
    QTest::newRow("height") << u"eHeight"_s << u"Image height in pixels"_s << u"StaticText2"_s;
    QTest::newRow("name") << u"eName"_s << u"Image set name"_s << u"StaticText3"_s;
}

void tst_ExportDialogAccess::namesAndLabels() {
    QFETCH(QString, field);
    QFETCH(QString, name);
    QFETCH(QString, label);
    ExportDialogFixture fixture;
    winSavePics& dialog = fixture.dialog;
    auto* f = dialog.findChild<QLineEdit*>(field);
    QVERIFY(f);
    QCOMPARE(f->accessibleName(), name);
    QCOMPARE(dialog.findChild<QLabel*>(label)->buddy(), f);
}

void tst_ExportDialogAccess::byKeysAlone() {
    ExportDialogFixture fixture;
    winSavePics& dialog = fixture.dialog;
    int asked = 0;
    dialog.setFolderChooser([&asked](QWidget*) {
        ++asked;
        return QString();
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    const QStringList order{u"eWidth"_s, u"eHeight"_s, u"eName"_s, u"pCancel"_s, u"pOK"_s};
    QCOMPARE(focusWalk(dialog.eWidth), order);
    QStringList back = focusWalk(dialog.eWidth, true);
    std::reverse(back.begin() + 1, back.end());
    QCOMPARE(back, order);
    QCOMPARE(sorted(order), tabbableControls(dialog));

    // Return in a field is OK, which asks for the folder; cancelling that keeps the dialog.
    dialog.eName->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog.eName, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog.eName, u"Week12"_s);
    QTest::keyClick(dialog.eName, Qt::Key_Return);
    QCOMPARE(asked, 1);
    QVERIFY(dialog.isVisible());

    QTest::keyClick(dialog.eName, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

QTEST_MAIN(tst_ExportDialogAccess)
#include "tst_ExportDialogAccess.moc"
