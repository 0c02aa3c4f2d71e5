#pragma once
#include "sheet/SheetPng.h"
