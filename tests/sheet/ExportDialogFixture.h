#pragma once
#include "ExportTestSupport.h"
#include "sheet/PageLayout.h"
#include "sheet/widgets/winSavePics.h"
#include "support/RecordingServices.h"

// The export dialog as the main window opens it, over its own settings and layout; by
// default for one sheet without solutions.
struct ExportDialogFixture {
    explicit ExportDialogFixture(Settings s = settingsFor(1, false), QWidget* parent = nullptr)
        : settings(std::move(s)),
          mainLayout(settings),
          dialog(settings, mainLayout, presenter, parent) {}
    Settings settings;
    PageLayout mainLayout;
    RecordingServices presenter;
    winSavePics dialog;
};
