// A whole sheet with the problem options on: no repeats, column rules, no trivial problems.
#include "support/TestSettings.h"
#include "platform/DrawingSurface.h"
#include "problem/ColumnRule.h"
#include "problem/MathProblem.h"
#include "sheet/PageLayout.h"

#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

class TestSheetProblems : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the operator choice and the largest operand; the row names say which
    // operators each choice value enables.
    void everyOptionOn_data() {
        QTest::addColumn<qint64>("choice");
        QTest::addColumn<qint64>("max");
        QTest::newRow("+ and -, two digits") << qint64(2) << qint64(99);
        QTest::newRow("all four, one digit") << qint64(6) << qint64(9);
    }
    void everyOptionOn() {
        QFETCH(qint64, choice);
        QFETCH(qint64, max);
        Settings s = TestSettings();
        s.Pref_Operand1_Min = s.Pref_Operand2_Min = 0;
        s.Pref_Operand1_Max = s.Pref_Operand2_Max = max;
        s.Pref_Result_Min = 0;
        // The result range is widened to max squared, 9801 for two digits, so no sum, difference
        // or product of allowed operands is pushed out of range.
        s.Pref_Result_Max = max * max;
        s.Pref_Operator = choice;
        s.Pref_NoRepeats = true;
        s.Pref_AdditionCarry = ColumnRule::None;
        s.Pref_SubtractionBorrow = ColumnRule::AtLeastOne;
        s.Pref_AvoidTrivial = true;
        PageLayout layout(s);
        QImage page(595, 842, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            DrawingSurface g(page);
            layout.DrawPage(&g, 1, true, true);
        }
        // Problems() is read after DrawPage, so it holds the grid drawn on this page.
        const ProblemGrid& grid = layout.Problems();
        QVERIFY(grid.rows() * grid.cols() >= 8);
        QSet<QString> seen;
        for (qsizetype r = 0; r < grid.rows(); ++r)
            for (qsizetype c = 0; c < grid.cols(); ++c) {
                const MathProblem* p = grid.at(r, c);
                QVERIFY(!p->Error);
                // Operator and both operands make the key, so the same operands under another
                // operator still count as a different problem.
                const QString key =
                    QStringLiteral("%1 %2 %3").arg(p->Operator).arg(p->Operand1).arg(p->Operand2);
                QVERIFY2(!seen.contains(key), qPrintable(key));
                seen.insert(key);
                QVERIFY(!MathProblem::isTrivial(p->Operator, p->Operand1, p->Operand2));
                if (p->Operator == OpAdd) QVERIFY(!ColumnRule::carries(p->Operand1, p->Operand2));
                // Addition must not carry in any column, and subtraction must borrow in at least
                // one, matching the two column rules set above.
                if (p->Operator == OpSubtract)
                    QVERIFY(ColumnRule::borrows(p->Operand1, p->Operand2));
            }

        // Written and read back as a picture: black problems, none in red.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("sheet.png"));
        QVERIFY(page.save(file));
        // When this variable names a folder, a copy named after the data row is also saved there.
        if (qEnvironmentVariableIsSet("QUILLMERE_LOOK_DIR"))
            page.save(qEnvironmentVariable("QUILLMERE_LOOK_DIR") +
                      QStringLiteral("/%1.png").arg(QLatin1String(QTest::currentDataTag())));
        const QImage back(file);
        QCOMPARE(back.size(), page.size());
        int ink = 0, red = 0;
        for (int y = 0; y < back.height(); ++y)
            for (int x = 0; x < back.width(); ++x) {
                const QRgb c = back.pixel(x, y);
                // Dark pixels count as problem ink; strongly red, weakly green pixels would mark a
                // failed problem.
                if (qGray(c) < 100) ++ink;
                if (qRed(c) > 180 && qGreen(c) < 80) ++red;
            }
        QVERIFY(ink > 1000);
        QCOMPARE(red, 0);
    }
};

QTEST_MAIN(TestSheetProblems)
#include "tst_SheetProblems.moc"
