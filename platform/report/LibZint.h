#pragma once
// libzint, loaded when the first bar code is drawn: its header only, no link, so the start maps
// none of it. After this header the functions named below go through the loaded library.
#include <zint.h>

#define TESSELA_LIBZINT_FUNCOES(X) \
    X(ZBarcode_Buffer_Vector) \
    X(ZBarcode_Create) \
    X(ZBarcode_Delete) \
    X(ZBarcode_Encode) \
    X(ZBarcode_Encode_and_Buffer)

namespace report {

struct LibZint {
#define TESSELA_LIBZINT_MEMBRO(f) decltype(&::f) f = nullptr;
    TESSELA_LIBZINT_FUNCOES(TESSELA_LIBZINT_MEMBRO)
#undef TESSELA_LIBZINT_MEMBRO
};

// The library, loaded on the first call; throws report::Error when it is missing or lacks one
// of the functions.
const LibZint &libzint();

}

#ifndef TESSELA_LIBZINT_CARREGADOR
#define ZBarcode_Buffer_Vector (::report::libzint().ZBarcode_Buffer_Vector)
#define ZBarcode_Create (::report::libzint().ZBarcode_Create)
#define ZBarcode_Delete (::report::libzint().ZBarcode_Delete)
#define ZBarcode_Encode (::report::libzint().ZBarcode_Encode)
#define ZBarcode_Encode_and_Buffer (::report::libzint().ZBarcode_Encode_and_Buffer)
#endif
