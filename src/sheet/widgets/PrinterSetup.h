#pragma once
#include "sheet/PageSetup.h"
#include "sheet/widgets/PrinterSetup.h"

// The printer's side of the page setup: what the print system offers by default.

// The default page setup: what a fresh printer offers (A4 portrait when there is none).
PageSetupData DefaultPageSetup();

// The page setup of the stored string, falling back to the default whenever the stored one
// yields a size below 1. The string itself is left as it is.
PageGeometry GetPrinterSetup(const QString& pageSetup);
