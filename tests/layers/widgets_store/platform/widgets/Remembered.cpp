#include "store/AppPrefs.h"
