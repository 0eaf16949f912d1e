#pragma once
#include <functional>

class TCompiladorPascal;
class TEvento;

// Opens the Pascal code editor of the host's routine at one of its events: an editor already
// open for the routine is brought to front on the event. Until the editor is there none is
// set, and defining an event is refused with a message saying so.
using TAbrirEditorDeCodigoPascal = std::function<void(TCompiladorPascal &host, const TEvento &evento)>;
TAbrirEditorDeCodigoPascal DefinirEditorDeCodigoPascal(TAbrirEditorDeCodigoPascal abrir);
