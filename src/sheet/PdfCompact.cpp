#include "sheet/PdfCompact.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace PdfCompact {

namespace {

struct Object {
    QByteArray dict;    // the text before "stream", or the whole body
    QByteArray stream;  // the raw stream data
    bool hasStream = false;
};

const QRegularExpression& referencePattern() {
    static const QRegularExpression re(QStringLiteral("(\\d+) 0 R\\b"));
    return re;
}

// Rewrites every "N 0 R" in `text` through `map`; false when a reference has no target.
bool renumber(QByteArray* text, const QHash<int, int>& map) {
    const QString source = QString::fromLatin1(*text);
    QString out;
    qsizetype last = 0;
    for (auto it = referencePattern().globalMatch(source); it.hasNext();) {
        const auto m = it.next();
        const auto target = map.constFind(m.captured(1).toInt());
        if (target == map.constEnd()) return false;
        out += source.mid(last, m.capturedStart() - last);
        out += QString::number(*target) + QStringLiteral(" 0 R");
        last = m.capturedEnd();
    }
    out += source.mid(last);
    *text = out.toLatin1();
    return true;
}

}  // namespace

QByteArray Compact(const QByteArray& pdf) {
    if (!pdf.startsWith("%PDF-")) return pdf;
    // The header is the version line and the binary-marker comment.
    qsizetype pos = pdf.indexOf('\n');
    pos = pos < 0 ? -1 : pdf.indexOf('\n', pos + 1);
    if (pos < 0) return pdf;
    const QByteArray header = pdf.left(++pos);

    QMap<int, Object> objects;
    static const QRegularExpression objectStart(QStringLiteral("^(\\d+) 0 obj\\n"));
    while (!pdf.mid(pos, 5).startsWith("xref\n")) {
        const auto m = objectStart.match(QString::fromLatin1(pdf.mid(pos, 24)));
        if (!m.hasMatch()) return pdf;
        const int number = m.captured(1).toInt();
        pos += m.capturedLength();
        Object o;
        const qsizetype streamAt = pdf.indexOf(">>\nstream\n", pos);
        const qsizetype endAt = pdf.indexOf("endobj\n", pos);
        if (endAt < 0) return pdf;
        if (streamAt >= 0 && streamAt < endAt) {
            const qsizetype data = streamAt + 10;
            const qsizetype dataEnd = pdf.indexOf("\nendstream\nendobj\n", data);
            if (dataEnd < 0) return pdf;
            o.dict = pdf.mid(pos, streamAt + 3 - pos);
            o.stream = pdf.mid(data, dataEnd - data);
            o.hasStream = true;
            pos = dataEnd + 18;
        } else {
            o.dict = pdf.mid(pos, endAt - pos);
            pos = endAt + 7;
        }
        if (objects.contains(number)) return pdf;
        objects.insert(number, o);
    }
    static const QRegularExpression trailerPattern(
        QStringLiteral("trailer\\n<<\\n/Size \\d+ ?\\n/Info (\\d+) 0 R\\n/Root (\\d+) 0 R\\n>>"));
    const auto trailer = trailerPattern.match(QString::fromLatin1(pdf.mid(pos)));
    if (!trailer.hasMatch()) return pdf;

    // Lengths written as separate objects become direct numbers.
    static const QRegularExpression lengthRef(QStringLiteral("/Length (\\d+) 0 R\\n"));
    QSet<int> dropped;
    for (Object& o : objects) {
        if (!o.hasStream) continue;
        const auto m = lengthRef.match(QString::fromLatin1(o.dict));
        if (!m.hasMatch()) continue;
        const int ref = m.captured(1).toInt();
        const auto target = objects.constFind(ref);
        if (target == objects.constEnd() || target->hasStream ||
            target->dict.trimmed().toLongLong() != o.stream.size())
            return pdf;
        o.dict.replace(m.capturedStart(), m.capturedLength(),
                       "/Length " + QByteArray::number(o.stream.size()) + '\n');
        dropped << ref;
    }
    // Empty annotation arrays go; identical resource dictionaries become one.
    static const QRegularExpression annots(QStringLiteral("/Annots (\\d+) 0 R\\n"));
    static const QRegularExpression resources(QStringLiteral("/Resources (\\d+) 0 R\\n"));
    QHash<QByteArray, int> firstResources;
    QHash<int, int> folded;
    for (Object& o : objects) {
        if (o.hasStream) continue;
        const auto a = annots.match(QString::fromLatin1(o.dict));
        if (a.hasMatch()) {
            const auto target = objects.constFind(a.captured(1).toInt());
            if (target != objects.constEnd() && !target->hasStream &&
                target->dict.simplified() == "[ ]") {
                o.dict.remove(a.capturedStart(), a.capturedLength());
                dropped << target.key();
            }
        }
        const auto r = resources.match(QString::fromLatin1(o.dict));
        if (r.hasMatch()) {
            const int ref = r.captured(1).toInt();
            const auto target = objects.constFind(ref);
            if (target == objects.constEnd() || target->hasStream) return pdf;
            const int first = firstResources.value(target->dict, ref);
            firstResources.insert(target->dict, first);
            if (first != ref) {
                folded.insert(ref, first);
                dropped << ref;
            }
        }
    }

    // What is left, renumbered from 1 in the original order; folded objects point to the one
    // that stays.
    QHash<int, int> numbers;
    int next = 0;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it)
        if (!dropped.contains(it.key())) numbers.insert(it.key(), ++next);
    for (auto it = folded.cbegin(); it != folded.cend(); ++it)
        numbers.insert(it.key(), numbers.value(it.value()));

    QByteArray out = header;
    out.reserve(pdf.size());
    QList<qsizetype> offsets;
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if (dropped.contains(it.key())) continue;
        Object& o = it.value();
        if (!renumber(&o.dict, numbers)) return pdf;
        offsets << out.size();
        out += QByteArray::number(numbers.value(it.key())) + " 0 obj\n" + o.dict;
        if (o.hasStream) out += "stream\n" + o.stream + "\nendstream\n";
        out += "endobj\n";
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(next + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    const int info = numbers.value(trailer.captured(1).toInt());
    const int root = numbers.value(trailer.captured(2).toInt());
    if (info == 0 || root == 0) return pdf;
    out += "trailer\n<<\n/Size " + QByteArray::number(next + 1) + "\n/Info " +
           QByteArray::number(info) + " 0 R\n/Root " + QByteArray::number(root) +
           " 0 R\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

}  // namespace PdfCompact
