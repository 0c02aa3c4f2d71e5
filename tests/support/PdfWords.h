#pragma once
// PDFs read back through poppler's pdftotext: the words of every page with their boxes, and
// the arithmetic problems they form (operand 1 above operator and operand 2, all right-aligned,
// the result below on solution pages).
#include "support/PdfCheck.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QString>
#include <QTest>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>
#include <optional>

struct PdfWord {
    QString text;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
using PdfPage = QList<PdfWord>;

inline QString pdftotextProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}

// Every file read back is checked by qpdf first; one that is not sound fails the running test
// with qpdf's words, whatever the test then makes of its text. Contents found sound once are
// not checked again when their words and their text are both read.
inline void failUnsoundPdf(const QString& path) {
    static QSet<QByteArray> sound;
    QFile file(path);
    const QByteArray digest =
        file.open(QIODevice::ReadOnly)
            ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
            : QByteArray();
    if (!digest.isEmpty() && sound.contains(digest)) return;
    const QString why = pdfCheckFailure(path);
    if (!why.isEmpty())
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
    else if (!digest.isEmpty())
        sound.insert(digest);
}

// The words of each page; nothing when pdftotext is missing or fails.
inline std::optional<QList<PdfPage>> pdfWords(const QString& path) {
    const QString tool = pdftotextProgram();
    if (tool.isEmpty()) return std::nullopt;
    failUnsoundPdf(path);
    QProcess p;
    p.start(tool, {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return std::nullopt;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"
        "([^<]*)</word>"));
    QList<PdfPage> pages;
    for (const QString& page : html.split(QStringLiteral("<page ")).mid(1)) {
        PdfPage words;
        for (auto it = word.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            words.append({QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText(),
                          m.captured(1).toDouble(), m.captured(2).toDouble(),
                          m.captured(3).toDouble(), m.captured(4).toDouble()});
        }
        pages.append(words);
    }
    return pages;
}

// The plain text of a PDF, page after page (pdftotext -layout).
inline QString pdfText(const QString& path) {
    failUnsoundPdf(path);
    QProcess p;
    p.start(pdftotextProgram(), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct PdfProblem {
    qint64 number = 0;  // the "7." before operand 1; 0 when none is written
    qint64 op1 = 0, op2 = 0;
    QString op;
    std::optional<qint64> result;  // solution pages only
    friend bool operator==(const PdfProblem&, const PdfProblem&) = default;
};

// A whole number as written on a sheet, thousands separators allowed.
inline std::optional<qint64> pdfNumber(QString text) {
    text.remove(QLatin1Char(','));
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// The problems of a page, row by row, left to right.
inline QList<PdfProblem> problemsOf(PdfPage words) {
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return std::abs(a.y0 - b.y0) > 1 ? a.y0 < b.y0 : a.x0 < b.x0;
    });
    static const QStringList operators{QStringLiteral("+"), QStringLiteral("-"),
                                       QStringLiteral("\u00D7"), QStringLiteral("\u00F7")};
    QList<PdfProblem> problems;
    for (const PdfWord& o : words) {
        if (!operators.contains(o.text)) continue;
        const double line = o.y1 - o.y0;
        const PdfWord* op2 = nullptr;
        for (const PdfWord& w : words)
            if (std::abs(w.y0 - o.y0) < line / 2 && w.x0 > o.x1 && (!op2 || w.x0 < op2->x0))
                op2 = &w;
        if (!op2) continue;
        // Operand 1 above and the result below share operand 2's right edge.
        const PdfWord *op1 = nullptr, *result = nullptr;
        for (const PdfWord& w : words) {
            if (std::abs(w.x1 - op2->x1) > 1) continue;
            if (w.y1 <= o.y0 + 1 && o.y0 - w.y1 < line && (!op1 || w.y0 > op1->y0)) op1 = &w;
            if (w.y0 >= o.y1 - 1 && w.y0 - o.y1 < 2.5 * line && (!result || w.y0 < result->y0))
                result = &w;
        }
        if (!op1) continue;
        const auto a = pdfNumber(op1->text), b = pdfNumber(op2->text);
        if (!a || !b) continue;
        PdfProblem p;
        p.op1 = *a;
        p.op2 = *b;
        p.op = o.text;
        if (result) p.result = pdfNumber(result->text);
        // The problem's number ends in a dot, left of the operator on operand 1's line.
        const PdfWord* label = nullptr;
        for (const PdfWord& w : words)
            if (w.text.endsWith(QLatin1Char('.')) && std::abs(w.y1 - op1->y1) < line / 2 &&
                w.x1 <= o.x0 + 1 && (!label || w.x1 > label->x1))
                label = &w;
        if (label) p.number = pdfNumber(label->text.chopped(1)).value_or(0);
        problems.append(p);
    }
    return problems;
}

// Whether a problem's result is its arithmetic.
inline bool resultIsRight(const PdfProblem& p) {
    if (!p.result) return false;
    const qint64 r = *p.result;
    if (p.op == QLatin1String("+")) return p.op1 + p.op2 == r;
    if (p.op == QLatin1String("-")) return p.op1 - p.op2 == r;
    if (p.op == QStringLiteral("\u00D7")) return p.op1 * p.op2 == r;
    return p.op2 != 0 && p.op1 == r * p.op2;
}
