// Settings files and problem kinds: with every new key at its default a set is the one the
// program made before they existed (same file, same code, same text), and the new keys of a
// file reach the sheet.
#include "support/PdfWords.h"

#include "core/Settings.h"
#include "platform/RandomSource.h"
#include "sheet/PageLayout.h"
#include "sheet/PdfExport.h"
#include "sheet/SheetCode.h"
#include "sheet/widgets/PrinterSetup.h"
#include "store/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kData = QStringLiteral(QUILLMERE_TEST_DATA "/kinds/");

// The set a settings file and a code make, as pdftotext -layout reads it.
QString setText(const QString& settingsFile, const QString& pdf) {
    Settings s = Settings::Defaults();
    s.fillGlyphTables();
    if (!SettingsFile::LoadSettings(s, settingsFile).ok) return {};
    s.Pref_Solutions = true;
    SheetCode::setTyped(s, QStringLiteral("7KMR4T"));
    PageLayout layout(s);
    if (!PdfExport::Write(pdf, s, layout,
                          PdfExport::MakeJob(GetPrinterSetup(s.PageSetup).setup.layout, pdf))
             .ok)
        return {};
    return pdfText(pdf);
}

}  // namespace

class tst_ProblemKindsFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        if (pdftotextProgram().isEmpty()) QSKIP("needs poppler-utils");
    }

    // The texts were made by the program before problem kinds existed, from the same files
    // and code.
    void sameSetsAsBefore_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"plain", "signed", "carry", "facts", "mixed"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void sameSetsAsBefore() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QFile golden(kData + name + QStringLiteral(".txt"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        const QString text =
            setText(kData + name + QStringLiteral(".qwk"), dir.filePath(QStringLiteral("set.pdf")));
        QVERIFY(!text.isEmpty());
        // The words and lines must stay; how many spaces pdftotext puts between the columns
        // moves with hundredths of a point in where each word is written.
        const auto words = [](const QString& page) {
            QStringList lines = page.split(QLatin1Char('\n'));
            for (QString& line : lines) line = line.simplified();
            return lines;
        };
        QCOMPARE(words(text), words(QString::fromUtf8(golden.readAll())));
    }

    // A file with the new keys: decimal ranges, rows, a fact list and missing numbers.
    void newKeysReachTheSheet() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("kinds.qwk"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(
            "Font=DejaVu Sans\r\nOperand1_Min=0.5\r\nOperand1_Max=9.99\r\nOperand2_Min=1\r\n"
            "Operand2_Max=9\r\nResult_Min=0\r\nResult_Max=99.99\r\nOperator=3\r\n"
            "Columns=2\r\nForm=1\r\nUnknown=2\r\nFactors=3, 4\r\nDecimals=2");
        f.close();
        const QString text = setText(file, dir.filePath(QStringLiteral("kinds.pdf")));
        static const QRegularExpression row(
            QStringLiteral("(\\d+\\.\\d\\d) \u00D7 (\\d+\\.\\d\\d) = (\\d+\\.\\d\\d)"));
        int rows = 0;
        for (auto it = row.globalMatch(text); it.hasNext(); ++rows) {
            const auto m = it.next();
            const double a = m.captured(1).toDouble(), b = m.captured(2).toDouble();
            QVERIFY(a >= 0.5 && a <= 9.99);
            QVERIFY(b == 3.0 || b == 4.0);
            QCOMPARE(qRound64(a * b * 100), qRound64(m.captured(3).toDouble() * 100));
        }
        QVERIFY2(rows >= 10, qPrintable(text.left(400)));
        // The sheet before its answers leaves the bottom factor blank.
        QVERIFY(!text.section(QLatin1Char('\f'), 0, 0).contains(QStringLiteral("\u00D7 3.00")));
    }
};

QTEST_MAIN(tst_ProblemKindsFiles)
#include "tst_ProblemKindsFiles.moc"
