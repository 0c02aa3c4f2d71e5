// Shared test helpers live in headers; this keeps the library linkable.
#include "RecordingPresenter.h"
#include "TempFolder.h"
