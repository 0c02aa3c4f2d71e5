#pragma once
#include <QIODevice>
#include <QImage>
#include <QString>
#include <memory>

// How sheet pictures become PNG files: exactly the pixels that were drawn, cheaply.
//
// A sheet is black ink on white, so its picture is written as 8-bit grey; a sheet with red
// problems gets an exact palette when its colours fit in one, RGB otherwise. Rows are stored
// unfiltered and compressed by RowDeflate, which only looks for runs and for the row above:
// filtering and general string matching are where a general PNG writer spends its time, and
// runs of white and repeated rows are what a sheet holds.
namespace SheetPng {

enum class Kind { Grey, Palette, Rgb };

// One PNG file made as its rows arrive, top to bottom, in memory that does not grow with the
// picture: complete chunks go out to the device as they fill. Reusable, one picture at a time.
//
// A picture is begun with the kind it is expected to need. A row that kind cannot hold exactly
// ends the try with Step::Restart, and kind() then names the next to try: grey, then a palette
// (held back until finish(), since the palette precedes the data), then RGB; a palette picture
// that turns out grey restarts as grey. A palette try keeps its rows, within a bound, and goes
// on as RGB or grey from them instead: no restart, nothing drawn twice. Every try runs the
// same compressor over the same rows, so the bytes do not depend on how the rows were handed
// in.
class Stream {
public:
    Stream();
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    enum class Step { Ok, Restart, Failed };

    // out may be null: the file is then kept for takeBytes().
    bool begin(QIODevice* out, int width, int height, int dpmX, int dpmY, Kind kind,
               QString* error);
    Step addRow(const quint32* rgb, QString* error);     // width RGB32 pixels
    Step addGreyRow(const uchar* grey, QString* error);  // width grey samples; grey kind only
    // `count` rows of white: the bytes of as many white rows through addRow(), for little
    // more than the bytes they come to.
    Step addWhiteRows(int count, QString* error);
    Step finish(QString* error);
    Kind kind() const;
    QByteArray takeBytes();  // what has not gone out (everything when out was null)

private:
    // Ends a palette try by going on as `kind` from its kept rows, or asks for a restart.
    Step goOnAs(Kind kind, QString* error);

    struct State;
    std::unique_ptr<State> mState;
};

// The PNG file of a whole picture at once, through a Stream: the reference the banded export
// is held to. Reuses its stream from one picture to the next, as the export does.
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

private:
    struct State;
    std::unique_ptr<State> mState;
    Kind mKind = Kind::Grey;
};

}  // namespace SheetPng
