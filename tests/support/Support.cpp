// Shared test helpers live in headers; this keeps the library linkable.
#include "RecordingServices.h"
#include "TempFolder.h"
