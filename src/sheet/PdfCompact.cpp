#include "sheet/PdfCompact.h"

// Only the standard smart pointers of qpdf's interface are used.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <map>
#include <mutex>
#include <string>

namespace PdfCompact {

namespace {

// The end of qpdf's output chain: appends to a byte array.
class ToBytes : public Pipeline {
public:
    explicit ToBytes(QByteArray* out) : Pipeline("compacted PDF", nullptr), mOut(out) {}
    void write(unsigned char const* data, size_t length) override {
        mOut->append(reinterpret_cast<const char*>(data), qsizetype(length));
    }
    void finish() override {}

private:
    QByteArray* mOut;
};

// Pages that use the same fonts and graphics states share one resource dictionary, and an
// empty annotation array says nothing.
void shareResources(QPDF& doc) {
    std::map<std::string, QPDFObjectHandle> first;
    for (QPDFObjectHandle page : doc.getAllPages()) {
        QPDFObjectHandle annots = page.getKey("/Annots");
        if (annots.isArray() && annots.getArrayNItems() == 0) page.removeKey("/Annots");
        QPDFObjectHandle resources = page.getKey("/Resources");
        if (!resources.isDictionary()) continue;
        // One level deep: fonts and states stay references, so equal text means equal use.
        const std::string key = resources.shallowCopy().unparse();
        const auto [kept, fresh] = first.try_emplace(key, resources);
        if (fresh && !resources.isIndirect()) {
            kept->second = doc.makeIndirectObject(resources);
            page.replaceKey("/Resources", kept->second);
        } else if (!fresh) {
            page.replaceKey("/Resources", kept->second);
        }
    }
}

// Qt embeds only the glyphs a file uses but names each font as if it were whole; readers and
// checkers expect a subset's name to begin with a tag of six capitals and "+". The tag follows
// from the embedded font's bytes, so the same pages still give the same file.
void tagSubsets(QPDF& doc) {
    for (QPDFObjectHandle font : doc.getAllObjects()) {
        if (!font.isDictionary() || !font.getKey("/Type").isNameAndEquals("/Font") ||
            !font.getKey("/Subtype").isNameAndEquals("/Type0"))
            continue;
        QPDFObjectHandle base = font.getKey("/BaseFont");
        QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
        if (!base.isName() || !descendants.isArray() || descendants.getArrayNItems() != 1) continue;
        const std::string name = base.getName();  // with its leading "/"
        if (name.size() > 8 && name[7] == '+') continue;
        QPDFObjectHandle cid = descendants.getArrayItem(0);
        if (!cid.isDictionary()) continue;
        QPDFObjectHandle descriptor = cid.getKey("/FontDescriptor");
        if (!descriptor.isDictionary()) continue;
        QPDFObjectHandle file = descriptor.getKey("/FontFile2");
        if (!file.isStream()) continue;
        const std::shared_ptr<Buffer> data = file.getRawStreamData();
        quint32 hash = 2166136261u;  // FNV-1a
        const unsigned char* bytes = data->getBuffer();
        for (size_t i = 0; i < data->getSize(); ++i) hash = (hash ^ bytes[i]) * 16777619u;
        QByteArray tagged("/");
        for (int i = 0; i < 6; ++i, hash /= 26) tagged += char('A' + hash % 26);
        tagged += '+' + QByteArray::fromStdString(name).mid(1);
        QPDFObjectHandle newName = QPDFObjectHandle::newName(tagged.toStdString());
        font.replaceKey("/BaseFont", newName);
        if (cid.getKey("/BaseFont").isName()) cid.replaceKey("/BaseFont", newName);
        if (descriptor.getKey("/FontName").isName()) descriptor.replaceKey("/FontName", newName);
    }
}

}  // namespace

QByteArray Compact(const QByteArray& pdf, QString* error) {
    // The level is global to qpdf; only this file sets it.
    static std::once_flag level;
    std::call_once(level, [] { Pl_Flate::setCompressionLevel(9); });
    QByteArray out;
    try {
        QPDF doc;
        doc.setSuppressWarnings(true);
        doc.setAttemptRecovery(false);
        doc.processMemoryFile("PDF", pdf.constData(), size_t(pdf.size()));
        shareResources(doc);
        tagSubsets(doc);
        // Reading a damaged file succeeds with warnings; its repair is not ours to pass on.
        if (doc.anyWarnings()) {
            if (error) *error = QStringLiteral("the PDF needs repairs");
            return {};
        }
        ToBytes sink(&out);
        QPDFWriter writer(doc);
        writer.setOutputPipeline(&sink);
        writer.setObjectStreamMode(qpdf_o_generate);
        writer.setCompressStreams(true);
        writer.setRecompressFlate(true);
        // The same pages give the same bytes.
        writer.setDeterministicID(true);
        writer.write();
        if (doc.anyWarnings()) {
            if (error) *error = QStringLiteral("the PDF needs repairs");
            return {};
        }
    } catch (const std::exception& e) {
        if (error) *error = QString::fromLocal8Bit(e.what());
        return {};
    }
    return out;
}

}  // namespace PdfCompact
