#pragma once
#include <QDialog>
#include <functional>
#include <memory>

class PageLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class tSavePics;
struct Settings;

// "Save as Images": picture size and set name, then a folder, then the export on the worker
// thread with a progress bar fed by the worker's progress signal.
class winSavePics : public QDialog {
    Q_OBJECT
public:
    // settings: the settings record (read; the export works on a copy). mainLayout: the main
    // window's layout, which takes over the grid of the last saved sheet when the export ends.
    winSavePics(Settings& settings, PageLayout& mainLayout, QWidget* mainWindow = nullptr);
    ~winSavePics() override;  // stops a running export and waits for it

    // Places the dialog 30 pixels below the main window's top edge, centred across it, and
    // shows it modally. Returns the dialog's result.
    static int showFor(Settings& settings, PageLayout& mainLayout, QWidget* mainWindow);
    // Top-left corner of the dialog's content for a main window with the given geometry.
    static QPoint placement(const QRect& mainGeometry, const QSize& dialogSize);
    void placeOver(const QWidget* mainWindow);

    // Asks for the destination folder; returns its path, or an empty text when cancelled.
    using FolderChooser = std::function<QString(QWidget* parent)>;
    void setFolderChooser(FolderChooser chooser) { mChooseFolder = std::move(chooser); }
    static QString chooseFolder(QWidget* parent);  // the default: "Select Folder"

    // Largest width or height accepted, in pixels.
    static constexpr qint64 kMaxPictureSide = 20000;

    bool isExporting() const { return mExporting; }
    tSavePics& worker() { return *tSavePics1; }

    void pOK_Action();
    void pCancel_Action();

    QLabel* StaticText1;
    QLineEdit* eWidth;
    QLabel* StaticText2;
    QLineEdit* eHeight;
    QLabel* StaticText3;
    QLineEdit* eName;
    QProgressBar* pbProgress;
    QPushButton* pCancel;
    QPushButton* pOK;

protected:
    void reject() override;  // Escape: as the Cancel button
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Event_Open();
    bool jobIsValid(const QString& name, qint64 width, qint64 height);
    void showProgress(qint64 done, qint64 sheets);
    void exportEnded();   // the worker's end, queued: the closing message
    void finishExport();  // waits for the worker and hands over the grid

    Settings& mSettings;
    PageLayout& mMainLayout;
    std::unique_ptr<tSavePics> tSavePics1;
    FolderChooser mChooseFolder;
    bool mExporting = false;
    bool mOpened = false;
};
