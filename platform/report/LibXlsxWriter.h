#pragma once
// libxlsxwriter, loaded when the first workbook is written: its header only, no link, so the
// start loads neither it nor what it brings (libcrypto, minizip). After this header the
// functions named below go through the loaded library.
#include <xlsxwriter.h>

#define TESSELA_LIBXLSXWRITER_FUNCOES(X) \
    X(format_set_bold) \
    X(format_set_num_format) \
    X(workbook_add_format) \
    X(workbook_add_worksheet) \
    X(workbook_close) \
    X(workbook_new) \
    X(workbook_set_properties) \
    X(worksheet_set_column) \
    X(worksheet_set_landscape) \
    X(worksheet_write_datetime) \
    X(worksheet_write_number) \
    X(worksheet_write_string)

namespace report {

struct LibXlsxWriter {
#define TESSELA_LIBXLSXWRITER_MEMBRO(f) decltype(&::f) f = nullptr;
    TESSELA_LIBXLSXWRITER_FUNCOES(TESSELA_LIBXLSXWRITER_MEMBRO)
#undef TESSELA_LIBXLSXWRITER_MEMBRO
};

// The library, loaded on the first call; throws report::Error when it is missing or lacks one
// of the functions.
const LibXlsxWriter &libxlsxwriter();

}

#ifndef TESSELA_LIBXLSXWRITER_CARREGADOR
#define format_set_bold (::report::libxlsxwriter().format_set_bold)
#define format_set_num_format (::report::libxlsxwriter().format_set_num_format)
#define workbook_add_format (::report::libxlsxwriter().workbook_add_format)
#define workbook_add_worksheet (::report::libxlsxwriter().workbook_add_worksheet)
#define workbook_close (::report::libxlsxwriter().workbook_close)
#define workbook_new (::report::libxlsxwriter().workbook_new)
#define workbook_set_properties (::report::libxlsxwriter().workbook_set_properties)
#define worksheet_set_column (::report::libxlsxwriter().worksheet_set_column)
#define worksheet_set_landscape (::report::libxlsxwriter().worksheet_set_landscape)
#define worksheet_write_datetime (::report::libxlsxwriter().worksheet_write_datetime)
#define worksheet_write_number (::report::libxlsxwriter().worksheet_write_number)
#define worksheet_write_string (::report::libxlsxwriter().worksheet_write_string)
#endif
