// Stands in for the libraries of the printer makers. It appends each call to the file $PRINTER_LOG, and fails the
// function named in $PRINTER_FAILS.

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace {

using Text = const char*;

// Writes one line, the function's name and then its arguments, each after a bar: A_Set_Darkness(8)
// gives "A_Set_Darkness|8". The result is true unless $PRINTER_FAILS names this function, and a
// call that is made to fail is logged all the same.
bool record(std::string_view function, const auto&... arguments)
{
    // The stream lives for one call, so the line is flushed and the file closed before the caller
    // gets its result.
    std::ofstream log(std::getenv("PRINTER_LOG"), std::ios::app);
    log << function;
    ((log << '|' << arguments), ...);
    log << '\n';
    const Text failing = std::getenv("PRINTER_FAILS");
    // The null test comes first because an unset variable gives a null pointer, which must not
    // reach the comparison.
    return !failing || function != failing;
}

} // namespace

// clang-format off
extern "C" {
// These functions report success as 0, hence the negation. __func__ supplies the exported name, so
// renaming a function also changes its log line and the name that $PRINTER_FAILS must hold.
int A_CreatePrn(int a, Text b) { return !record(__func__, a, b); }
int A_Set_Darkness(int a) { return !record(__func__, a); }
int A_Prn_Text_TrueType_W(int a, int b, int c, int d, Text e, int f, int g, int h, int i, int j, Text k, Text l, int m) { return !record(__func__, a, b, c, d, e, f, g, h, i, j, k, l, m); }
int A_Prn_Text_TrueType(int a, int b, int c, Text d, int e, int f, int g, int h, int i, Text j, Text k, int l) { return !record(__func__, a, b, c, d, e, f, g, h, i, j, k, l); }
int A_Prn_Barcode(int a, int b, int c, short d, int e, int f, int g, short h, int i, Text j) { return !record(__func__, a, b, c, d, e, f, g, h, i, j); }
int A_Print_Out(int a, int b, int c, int d) { return !record(__func__, a, b, c, d); }
int A_ClosePrn() { return !record(__func__); }

// From here on success is 1 and failure 0, the reverse of the A_ functions.
int openport(Text a) { return record(__func__, a); }
int closeport() { return record(__func__); }

int beginjob(int a, int b, int c, int d, int e, int f) { return record(__func__, a, b, c, d, e, f); }
int sendcommand(Text a) { return record(__func__, a); }
int ecTextOut(int a, int b, int c, Text d, Text e) { return record(__func__, a, b, c, d, e); }
int endjob() { return record(__func__); }

int setup(Text a, Text b, Text c, Text d, Text e, Text f, Text g) { return record(__func__, a, b, c, d, e, f, g); }
int clearbuffer() { return record(__func__); }
int barcode(Text a, Text b, Text c, Text d, Text e, Text f, Text g, Text h, Text i) { return record(__func__, a, b, c, d, e, f, g, h, i); }
int windowsfont(int a, int b, int c, int d, int e, int f, Text g, Text h) { return record(__func__, a, b, c, d, e, f, g, h); }
int printlabel(Text a, Text b) { return record(__func__, a, b); }
}
