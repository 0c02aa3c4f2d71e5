#pragma once
#include "ui/WinPrefs.h"
