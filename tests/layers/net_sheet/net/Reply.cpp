#include "net/HttpReplyReader.h"
#include "sheet/PageLayout.h"
