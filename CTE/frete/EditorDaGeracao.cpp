#include "CTE/frete/EditorDaGeracao.h"

#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/ui/Modal.h"

#include <QPushButton>

namespace frete {

bool MostrarEditorDaGeracao(TEdicaoDocFinanceiro &e)
{
    // the editor's own dialog form: OK saves and closes; it hides "Excluir" too, which a
    // generated document keeps
    const bool excluir = e.btnExcluir && !e.btnExcluir->isHidden();
    e.TornarDialogo(0);
    if (e.btnExcluir)
        e.btnExcluir->setVisible(excluir);
    if (e.edtNumint)
        e.edtNumint->setEnabled(false);
    e.setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    if (e.edtDataemi)
        e.edtDataemi->setFocus();
    ui::runModal(&e);
    return e.Gravou();
}

}
