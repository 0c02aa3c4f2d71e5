#pragma once
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// A private preferences folder for the duration of a test: XDG_CONFIG_HOME points into a fresh
// temporary folder and is restored afterwards.
class TempPrefsFolder {
public:
    TempPrefsFolder() : mOld(qgetenv("XDG_CONFIG_HOME")) {
        QVERIFY2(mDir.isValid(), "temporary folder");
        qputenv("XDG_CONFIG_HOME", mDir.path().toUtf8());
    }
    ~TempPrefsFolder() { qputenv("XDG_CONFIG_HOME", mOld); }
    QString path() const { return mDir.path(); }
    QString file(const QString& name) const { return mDir.filePath(name); }

private:
    QTemporaryDir mDir;
    QByteArray mOld;
};

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(bytes) == bytes.size();
}
