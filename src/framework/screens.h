#pragma once

// What the screens of an area are written with.

#include "base/text.h"
#include "framework/controls/input.h"
#include "framework/forms/code_table.h"
#include "framework/forms/record_screen.h"
#include "framework/forms/workspace.h"
#include "framework/pickers/pickers.h"
#include "framework/printing/adjustment.h"
#include "framework/printing/report_screen.h"
#include "framework/printing/report_series.h"
#include "schema/tables.h"
#include "schema/views.h"
