#pragma once
// The financial-document editor a generation fills, shown modally for the operator to finish:
// "Localizar" and "Novo" hidden, "Aplicar" as "OK" that saves and closes, "Cancelar", the
// internal number disabled, the focus on the issue date and no minimise icon.
class TEdicaoDocFinanceiro;

namespace frete {

// True when the document was saved.
bool MostrarEditorDaGeracao(TEdicaoDocFinanceiro &editor);

}
