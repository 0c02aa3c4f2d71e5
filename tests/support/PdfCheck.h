#pragma once
// Every PDF a test writes is read back by qpdf's own checker: the structure, the cross
// references and every stream's encoding.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

// Empty when `qpdf --check` finds the file sound; else what it said (or why it could not run).
inline QString pdfCheckFailure(const QString& path) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (tool.isEmpty()) return QStringLiteral("qpdf is not installed");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool, {QStringLiteral("--check"), path});
    if (!p.waitForFinished(60000)) return QStringLiteral("qpdf --check did not finish");
    // 0: sound; 3: warnings, which a file we write must not give either.
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
    return path + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll());
}

// The pages of a sound PDF as qpdf counts them; -1 when it is not sound.
inline int pdfPageCount(const QString& path) {
    if (!pdfCheckFailure(path).isEmpty()) return -1;
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("qpdf")),
            {QStringLiteral("--show-npages"), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return -1;
    bool ok = false;
    const int pages = p.readAllStandardOutput().trimmed().toInt(&ok);
    return ok ? pages : -1;
}

// Every object of a PDF as qpdf reads it ("obj:5 0 R" -> {"value": ...} or {"stream": ...}),
// object streams unpacked; empty when qpdf cannot read it.
inline QJsonObject pdfObjects(const QString& path) {
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("qpdf")),
            {QStringLiteral("--json"), QStringLiteral("--json-key=qpdf"), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    const QJsonArray qpdf =
        QJsonDocument::fromJson(p.readAllStandardOutput()).object().value(u"qpdf").toArray();
    return qpdf.size() == 2 ? qpdf.at(1).toObject() : QJsonObject();
}

// For QVERIFY2 in a test: fails with qpdf's own words.
#define QUILLMERE_VERIFY_PDF(path)                                \
    do {                                                          \
        const QString pdfCheckWhy = pdfCheckFailure(path);        \
        QVERIFY2(pdfCheckWhy.isEmpty(), qPrintable(pdfCheckWhy)); \
    } while (false)
