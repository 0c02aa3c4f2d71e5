#pragma once
#include <QImage>
#include <QString>
#include <memory>

// How sheet pictures become PNG files: exactly the pixels that were drawn, cheaply.
//
// A sheet is black ink on white, so its picture is written as 8-bit grey; a sheet with red
// problems gets an exact palette when its colours fit in one, RGB otherwise. Rows are stored
// unfiltered and deflated with zlib's run-length strategy: filtering and string matching are
// where a general PNG writer spends its time, and long runs of white are what a sheet holds.
namespace SheetPng {

enum class Kind { Grey, Palette, Rgb };

// Encodes pictures one after another, reusing its compressor and buffers: a fresh set per
// picture costs more in page faults than a page's compression. Not for two threads at once.
class Encoder {
public:
    Encoder();
    ~Encoder();
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // The PNG file of the picture (RGB32 for sheets; other formats are converted first);
    // empty when it could not be made, with the reason in error.
    const QByteArray& encode(const QImage& picture, QString* error);
    // How the last encoded picture was stored.
    Kind lastKind() const { return mKind; }

    // Writes the picture to path through a temporary file that replaces path only once it
    // is complete and flushed: a failed picture leaves nothing under its name. On failure
    // returns false and sets error to the reason.
    bool write(const QImage& picture, const QString& path, QString* error);

private:
    struct State;
    std::unique_ptr<State> mState;
    Kind mKind = Kind::Grey;
};

// As Encoder::write, for a single picture.
bool write(const QImage& picture, const QString& path, QString* error);

}  // namespace SheetPng
