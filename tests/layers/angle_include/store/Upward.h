#pragma once
#include <QString>
#include <ui/WinPrefs.h>
