// The numeric fields as the user meets them: keys typed, text pasted, and the corrections made
// when a field loses the focus, with the beep that goes with a correction.
#include "platform/Globals.h"
#include "MainWindowFixture.h"
#include "mainwindow/NumericField.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>

class tst_Validation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fields_data();
    void fields();
    void leavingWhileDisabledDuringLoadIsHarmless();
};

// Steps, separated by "|": "t:TEXT" types the characters, "k:NAME" presses a named key, "c:N" puts
// the caret at N, "s:A,N" selects N characters from A, "p:TEXT" pastes TEXT with Ctrl+V, "leave"
// moves the focus to the next control with Tab's reason.
void tst_Validation::fields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("partnerText");  // empty for the count fields
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("partnerExpected");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("leaveRegenerates");  // -1: the row does not leave the field
    QTest::addColumn<int>("places");            // decimal places of the sheets
    int places = 0;
    auto row = [&places](const char* name, const char* field, const char* partner,
                         const char* start, const char* steps, const char* expected,
                         const char* partnerExpected, int beeps, int leaveRegenerates = -1) {
        QTest::newRow(name) << QString::fromUtf8(field) << QString::fromUtf8(partner)
                            << QString::fromUtf8(start)
                            << QString::fromUtf8(steps).split(QLatin1Char('|'))
                            << QString::fromUtf8(expected) << QString::fromUtf8(partnerExpected)
                            << beeps << leaveRegenerates << places;
    };
    // Operand and result fields: the eighteen keys.
    row("letters and signs are refused", "eMin1", "999", "12", "t:a.,+ x", "12", "999", 0);
    row("minus goes in anywhere", "eMin1", "999", "12", "c:1|t:-", "1-2", "999", 0);
    row("digits and minus in a result field", "eMax", "0", "", "t:-40", "-40", "0", 0);
    row("backspace, delete and arrows work", "eMax2", "0", "12345",
        "k:Left|k:Backspace|k:Left|k:Delete", "125", "0", 0);
    row("keys outside the set do nothing", "eMin2", "999", "12", "k:Home|t:9", "129", "999", 0);
    // Leaving an operand or result field.
    row("minimum above its maximum", "eMin1", "100", "500", "leave", "100", "100", 1, 1);
    row("maximum below its minimum", "eMax2", "10", "5", "leave", "10", "10", 1, 1);
    row("result minimum above its maximum", "eMin", "999", "2000", "leave", "999", "999", 1, 1);
    row("in range: grouped, no beep, no update", "eMin1", "5000", "1000", "leave", "1,000", "5000",
        0, 0);
    row("leading zeros go", "eMax1", "0", "007", "leave", "7", "0", 0, 0);
    row("empty reads as zero", "eMin2", "999", "", "leave", "0", "999", 0, 0);
    row("lone minus below the minimum", "eMax1", "5", "-", "leave", "5", "5", 1, 1);
    row("typed then left", "eMin1", "100", "", "t:250|leave", "100", "100", 1, 1);
    // Count fields: digits within the limit, tested as the rest of the text plus the digit.
    row("sheets: zero into an empty field", "eSheets", "", "", "t:0", "", "", 0);
    row("sheets: one then zero", "eSheets", "", "", "t:10", "10", "", 0);
    row("sheets: a third digit", "eSheets", "", "", "t:105", "10", "", 0);
    row("sheets: a selected digit makes room", "eSheets", "", "10", "s:0,1|t:5", "50", "", 0);
    row("sheets: caret before the one", "eSheets", "", "10", "c:0|t:0", "10", "", 0);
    row("sheets: a letter", "eSheets", "", "10", "s:0,2|t:a", "10", "", 0);
    row("sheets: backspace passes", "eSheets", "", "10", "k:Backspace", "1", "", 0);
    row("columns: a second digit", "eColumns", "", "4", "t:5", "4", "", 0);
    row("columns: the selected digit is replaced", "eColumns", "", "4", "s:0,1|t:7", "7", "", 0);
    row("columns: zero", "eColumns", "", "", "t:0", "", "", 0);
    row("sheets: left empty", "eSheets", "", "", "leave", "1", "", 1, 0);
    row("columns: left empty", "eColumns", "", "4", "k:Backspace|leave", "1", "", 1, 0);
    row("sheets: no upper correction", "eSheets", "", "50", "leave", "50", "", 0, 0);
    // Pasting: accepted as a whole when it could have been typed, refused with a beep otherwise.
    row("paste: a grouped number", "eMin1", "99,999", "", "p:1,234", "1234", "99,999", 0);
    row("paste: surrounding space", "eMin1", "999", "", "p: -42 ", "-42", "999", 0);
    row("paste: a fraction", "eMin1", "999", "5", "p:12.5", "5", "999", 1);
    row("paste: words", "eMax1", "0", "5", "p:ten", "5", "0", 1);
    row("paste: replaces the selection", "eMax1", "0", "123", "s:0,2|p:9", "93", "0", 0);
    row("paste: columns beyond the limit", "eColumns", "", "", "p:12", "", "", 1);
    row("paste: columns within", "eColumns", "", "", "p:7", "7", "", 0);
    row("paste: sheets appended", "eSheets", "", "9", "p:9", "99", "", 0);
    row("paste: sheets over the limit", "eSheets", "", "9", "p:10", "9", "", 1);
    // With decimal places the range fields take one decimal point and show the places.
    places = 2;
    row("places: a decimal point", "eMin1", "999.00", "", "t:1.5", "1.5", "999.00", 0);
    row("places: a second point is refused", "eMin1", "999.00", "", "t:1.5.2", "1.52", "999.00", 0);
    row("places: letters and commas are refused", "eMax2", "0.00", "3", "t:a,+", "3", "0.00", 0);
    row("places: leaving writes the places", "eMax1", "0.00", "7.5", "leave", "7.50", "0.00", 0, 0);
    row("places: further digits are cut", "eMax1", "0.00", "7.559", "leave", "7.55", "0.00", 0, 0);
    row("places: minimum above its maximum", "eMin2", "1.25", "1.3", "leave", "1.25", "1.25", 1, 1);
    row("places: grouped", "eMax", "0.00", "1234.5", "leave", "1,234.50", "0.00", 0, 0);
    row("places: paste a decimal", "eMin1", "999.00", "", "p:2.25", "2.25", "999.00", 0);
    row("places: paste a second point", "eMin1", "999.00", "1.5", "p:.5", "1.5", "999.00", 1);
    row("places: counts stay whole", "eSheets", "", "", "t:2.", "2", "", 0);
}

static Qt::Key keyNamed(const QString& name) {
    if (name == QLatin1String("Left")) return Qt::Key_Left;
    if (name == QLatin1String("Backspace")) return Qt::Key_Backspace;
    if (name == QLatin1String("Delete")) return Qt::Key_Delete;
    if (name == QLatin1String("Home")) return Qt::Key_Home;
    return Qt::Key_unknown;
}

void tst_Validation::fields() {
    QFETCH(QString, field);
    QFETCH(QString, partnerText);
    QFETCH(QString, start);
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);
    QFETCH(QString, partnerExpected);
    QFETCH(int, beeps);
    QFETCH(int, leaveRegenerates);
    QFETCH(int, places);

    Settings s = testSettings();
    s.changeDecimals(places);
    RecordingServices services;
    winMain w(s, services);
    QVERIFY(showActive(w));
    auto* f = w.findChild<NumericField*>(field);
    QVERIFY(f);
    // The window gives eMin1 the focus when it opens; park it where leaving corrects nothing.
    w.cName->setFocus(Qt::TabFocusReason);
    const bool isCount = f->kind() == NumericField::Kind::Count;
    NumericField* partner = nullptr;
    if (!isCount) {
        const QString other = field.startsWith(QLatin1String("eMin"))
                                  ? QString(field).replace(1, 3, QStringLiteral("Max"))
                                  : QString(field).replace(1, 3, QStringLiteral("Min"));
        partner = w.findChild<NumericField*>(other);
        partner->setText(partnerText);
    }
    f->setText(start);
    f->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), f);
    f->end(false);  // tabbing in selected everything; the rows start with the caret at the end

    services.beeps = 0;
    int regenerated = -1;
    for (const QString& step : std::as_const(steps)) {
        const QString arg = step.mid(2);
        if (step.startsWith(QLatin1String("t:"))) {
            QTest::keyClicks(f, arg);
        } else if (step.startsWith(QLatin1String("k:"))) {
            QTest::keyClick(f, keyNamed(arg));
        } else if (step.startsWith(QLatin1String("c:"))) {
            f->setCursorPosition(arg.toInt());
        } else if (step.startsWith(QLatin1String("s:"))) {
            const QStringList n = arg.split(QLatin1Char(','));
            f->setSelection(n[0].toInt(), n[1].toInt());
        } else if (step.startsWith(QLatin1String("p:"))) {
            QApplication::clipboard()->setText(arg);
            QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
        } else if (step == QLatin1String("leave")) {
            const ProblemValues before = valuesOf(w.ExampleProblem);
            w.cName->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), w.cName);
            regenerated = valuesOf(w.ExampleProblem) != before ? 1 : 0;
        }
    }
    QCOMPARE(f->text(), expected);
    if (partner) QCOMPARE(partner->text(), partnerExpected);
    QCOMPARE(services.beeps, beeps);
    QCOMPARE(regenerated, leaveRegenerates);
    // The settings record follows what the fields show.
    if (field == QLatin1String("eSheets") && !expected.isEmpty())
        QCOMPARE(s.Pref_Sheets, expected.toLongLong());
    if (field == QLatin1String("eMin1"))
        QCOMPARE(s.Pref_Operand1_Min, Globals::readDecimal(expected, places));
}

// A field that has the focus when a load disables it (automatic result range) is corrected
// inside SetGUI; the guard must survive that, and nothing may fault.
void tst_Validation::leavingWhileDisabledDuringLoadIsHarmless() {
    Settings s = testSettings();
    RecordingServices services;
    winMain w(s, services);
    QVERIFY(showActive(w));
    w.eMin->setFocus(Qt::TabFocusReason);
    w.eMin->setText(QStringLiteral("5000"));  // above eMax
    s.Pref_AutoResult = true;
    services.beeps = 0;
    w.SetGUI();
    QVERIFY(!w.GUISet);
    QVERIFY(!w.eMin->isEnabled());
    QCOMPARE(w.eMin->text(), QStringLiteral("0"));
    QCOMPARE(w.eMax->text(), QStringLiteral("1,998"));
}

QTEST_MAIN(tst_Validation)
#include "tst_Validation.moc"
