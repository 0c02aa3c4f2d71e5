// A copy of the set for every child of a class list: the order of the pages, the problems of
// each copy, and the picture files, which stay in the chosen folder whatever a name holds.
#include "ExportTestSupport.h"
#include "support/TempFolder.h"
#include "sheet/SheetCode.h"
#include "platform/DrawingSurface.h"
#include "sheet/ClassCopies.h"
#include "sheet/PageLayout.h"
#include "sheet/SheetRun.h"
#include "sheet/tSavePics.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Every problem of every page of a run, page by page, as operands and result.
QList<QList<qint64>> problemsOf(const Settings& s, const QString& code) {
    SheetRun run(s, code);
    QList<QList<qint64>> pages;
    for (qint64 i = 0; i < run.pages().size(); ++i) {
        DrawingSurface::Recording nowhere;
        DrawingSurface g(nowhere, 500, 700);
        run.draw(&g, run.pages().at(i));
        QList<qint64> values;
        const ProblemGrid& grid = run.layout().Problems();
        for (qsizetype r = 0; r < grid.rows(); ++r)
            for (qsizetype c = 0; c < grid.cols(); ++c)
                if (const MathProblem* p = grid.at(r, c))
                    values << p->Operand1 << p->Operand2 << p->Result;
        pages << values;
    }
    return pages;
}

// Every file below a folder, by its path from there.
QStringList filesBelow(const QString& folder) {
    QStringList out;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

}  // namespace

class tst_ClassCopies : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pageOrder_data();
    void pageOrder();
    void eachChildHasProblemsOfTheirOwn();
    void answerTitles_data();
    void answerTitles();
    void fileNames_data();
    void fileNames();
    void picturesStayInTheFolder();
    void longNamesAreShortenedWithAnEllipsis();
};

void tst_ClassCopies::pageOrder_data() {
    QTest::addColumn<qint64>("sheets");
    QTest::addColumn<bool>("solutions");
    QTest::addColumn<bool>("atEnd");
    QTest::addColumn<qint64>("copies");
    QTest::addColumn<QString>("order");  // sheet, "a" for an answer page, "/" and the copy
    QTest::newRow("no list") << qint64(2) << true << false << qint64(1) << u"1/0 1a/0 2/0 2a/0"_s;
    QTest::newRow("sheets only") << qint64(2) << false << false << qint64(2)
                                 << u"1/0 2/0 1/1 2/1"_s;
    QTest::newRow("answers after each sheet")
        << qint64(2) << true << false << qint64(2) << u"1/0 1a/0 2/0 2a/0 1/1 1a/1 2/1 2a/1"_s;
    // Every child's sheets, then every answer page in the same order.
    QTest::newRow("answers at the end")
        << qint64(2) << true << true << qint64(3)
        << u"1/0 2/0 1/1 2/1 1/2 2/2 1a/0 2a/0 1a/1 2a/1 1a/2 2a/2"_s;
}

void tst_ClassCopies::pageOrder() {
    QFETCH(qint64, sheets);
    QFETCH(bool, solutions);
    QFETCH(bool, atEnd);
    QFETCH(qint64, copies);
    QFETCH(QString, order);
    const PageOrder pages(sheets, solutions, atEnd, copies);
    QStringList got;
    for (qint64 i = 0; i < pages.size(); ++i) {
        const RunPage p = pages.at(i);
        got << QString::number(p.sheet) + (p.answers ? u"a"_s : QString()) + u"/"_s +
                   QString::number(p.copy);
    }
    QCOMPARE(got.join(QLatin1Char(' ')), order);
}

void tst_ClassCopies::eachChildHasProblemsOfTheirOwn() {
    Settings s = settingsFor(2, true);
    s.Pref_Operand1_Max = s.Pref_Operand2_Max = 999;
    s.Pref_Result_Max = 1998;
    const QString code = u"34679A"_s;
    const QList<QList<qint64>> alone = problemsOf(s, code);
    s.ClassList = QStringList{u"Mia"_s, u"Jonas"_s, u"Lea"_s};
    const QList<QList<qint64>> classOf3 = problemsOf(s, code);
    QCOMPARE(classOf3.size(), 3 * alone.size());
    // Sheet i of child k and its answer page agree; no two sheets of the run are alike.
    QList<QList<qint64>> sheets;
    for (qsizetype i = 0; i < classOf3.size(); i += 2) {
        QVERIFY(!classOf3[i].isEmpty());
        QCOMPARE(classOf3[i + 1], classOf3[i]);
        QVERIFY(!sheets.contains(classOf3[i]));
        sheets << classOf3[i];
    }
    // The code and the list bring every copy back; without a list the run is as before.
    QCOMPARE(problemsOf(s, code), classOf3);
    s.ClassList.clear();
    QCOMPARE(problemsOf(s, code), alone);
    QCOMPARE(SheetCode::seed(code, 2, 0), SheetCode::seed(code, 2));
}

void tst_ClassCopies::answerTitles_data() {
    QTest::addColumn<QString>("title");  // the preferences' title of the answer pages
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no title, no list") << QString() << QString() << QString();
    QTest::newRow("title, no list") << u"Key"_s << QString() << u"Key"_s;
    QTest::newRow("a child without a title") << QString() << u"Mia"_s << u"Answers \u2014 Mia"_s;
    QTest::newRow("a child and a title") << u"Key"_s << u"Mia"_s << u"Key \u2014 Mia"_s;
}

void tst_ClassCopies::answerTitles() {
    QFETCH(QString, title);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    Settings s = settingsFor(1, true);
    s.Pref_AnswersTitle = title;
    QCOMPARE(PageLayout::AnswersTitle(s, name), shown);
}

void tst_ClassCopies::fileNames_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("setNames");
    QTest::newRow("no list") << QStringList{} << QStringList{u"Set"_s};
    QTest::newRow("as written") << QStringList{u"Mia Schmidt"_s, u"\u674E\u5C0F\u9F8D"_s}
                                << QStringList{u"Set-Mia Schmidt"_s, u"Set-\u674E\u5C0F\u9F8D"_s};
    QTest::newRow("separators and dots")
        << QStringList{u"../../etc/passwd"_s, u".."_s, u"a\\b:c*d?e\"f<g>h|i"_s}
        << QStringList{u"Set-.._.._etc_passwd"_s, u"Set-.."_s, u"Set-a_b_c_d_e_f_g_h_i"_s};
    // A final digit would run into the sheet number.
    QTest::newRow("digits") << QStringList{u"Ann 2"_s} << QStringList{u"Set-Ann 2_"_s};
    QTest::newRow("same files") << QStringList{u"Mia"_s, u"mia"_s, u"Mi/a"_s, u"Mi:a"_s}
                                << QStringList{u"Set-Mia"_s, u"Set-mia (2)"_s, u"Set-Mi_a"_s,
                                               u"Set-Mi_a (2)"_s};
    QTest::newRow("long") << QStringList{QString(100, QChar(0x00E9))}
                          << QStringList{u"Set-"_s + QString(40, QChar(0x00E9))};
}

void tst_ClassCopies::fileNames() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, setNames);
    QCOMPARE(ClassCopies::SetNames(u"Set"_s, names), setNames);
}

void tst_ClassCopies::picturesStayInTheFolder() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"out"_s);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeAll(dir.filePath(u"outside.txt"_s), "kept"));
    tSavePics worker;
    worker.SetName = u"Week"_s;
    worker.N = 2;
    worker.SizeX = 120;
    worker.SizeY = 170;
    worker.f = folder;
    Settings s = settingsFor(2, true);
    s.ClassList = QStringList{u"../up"_s, u"/abs"_s, u".."_s, u"Mia Schmidt"_s,
                              u"\u0644\u064A\u0644\u0649"_s};
    worker.setSettings(s);
    QSignalSpy progress(&worker, &tSavePics::progress);
    worker.start();
    QVERIFY(worker.wait(120000));
    QCOMPARE(worker.result(), tSavePics::Result::Written);
    QCOMPARE(worker.written(), 20);
    QCOMPARE(progress.constLast().at(1).toLongLong(), 10);  // every child's sheets

    QStringList expected;
    for (const QString& stem : {u"Week-.._up"_s, u"Week-_abs"_s, u"Week-.."_s,
                                u"Week-Mia Schmidt"_s, u"Week-\u0644\u064A\u0644\u0649"_s})
        for (qint64 i = 1; i <= 2; ++i)
            expected << tSavePics::problemFileName(stem, i) << tSavePics::solutionFileName(stem, i);
    expected.sort();
    QCOMPARE(filesBelow(folder), expected);
    QCOMPARE(filesBelow(dir.path()).size(), expected.size() + 1);  // and outside.txt only
    QCOMPARE(worker.copyNames().constFirst(), u"Week-.._up"_s);

    // Written again for fewer sheets, each child's older third picture would not match: gone.
    // A picture that only starts like a child's stays.
    QVERIFY(writeAll(QDir(folder).filePath(u"Week-Mia Schmidt003.png"_s), "old"));
    QVERIFY(writeAll(QDir(folder).filePath(u"Week-Mia Schmidtx003.png"_s), "mine"));
    tSavePics again;
    again.SetName = worker.SetName;
    again.N = 2;
    again.SizeX = again.SizeY = 50;
    again.f = folder;
    again.setSettings(s);
    again.start();
    QVERIFY(again.wait(120000));
    QCOMPARE(again.removedOlder(), 1);
    QVERIFY(QFile::exists(QDir(folder).filePath(u"Week-Mia Schmidtx003.png"_s)));
}

void tst_ClassCopies::longNamesAreShortenedWithAnEllipsis() {
    QImage picture(300, 400, QImage::Format_RGB32);
    DrawingSurface g(picture);
    g.setTextFont(u"DejaVu Sans"_s);
    g.setTextSize(20);
    const QString name = u"Maximiliane Konstantina von Hohenzollern-Sigmaringen"_s;
    QCOMPARE(PageLayout::Elided(&g, u"Mia"_s, 200), u"Mia"_s);
    const QString shortened = PageLayout::Elided(&g, name, 200);
    QVERIFY2(shortened.endsWith(u"\u2026"_s) && shortened.size() > 3, qPrintable(shortened));
    QVERIFY(name.startsWith(shortened.chopped(1)));
    QVERIFY(g.stringWidth(shortened) <= 200);
    // Never half a letter: a combining accent stays with its letter.
    const QString accents = QString(u"e\u0301"_s).repeated(40);
    const QString cut = PageLayout::Elided(&g, accents, 100);
    QVERIFY(cut.chopped(1).size() % 2 == 0);
    QCOMPARE(PageLayout::Elided(&g, name, 1), QString());
}

QTEST_MAIN(tst_ClassCopies)
#include "tst_ClassCopies.moc"
