#pragma once

namespace DialogState {
// Qt's own file dialogs keep their state (last folder, view, history) in a "QtProject" file of
// the user's configuration folder, which is the program's preferences folder. All of the
// program's configuration lives in its preferences file, so that state is sent to a folder of
// this run instead, removed at exit. Call before a dialog is shown; later calls do nothing.
void KeepOutOfPreferencesFolder();
}  // namespace DialogState
