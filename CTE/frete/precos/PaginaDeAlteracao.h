#pragma once
// The price editors' two pages: "Inclusão" edits one row; "Alteração" is the grid of the rows of
// the shown key, open only while its page is shown. The save button belongs to the first page.
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QPushButton>
#include <QTabWidget>

namespace frete {

inline void AtualizarPaginaDeAlteracao(const QTabWidget &paginas, db::Dataset &altera, db::Dataset &tabela, const QString &parametro,
                                       const QString &coluna, QPushButton *aplicar, bool modificado)
{
    const bool alteracao = paginas.currentIndex() == 1;
    if (alteracao && !altera.isActive() && tabela.isActive()) {
        altera.paramByName(parametro).setValue(tabela.fieldByName(coluna).value());
        altera.open();
    } else if (!alteracao && altera.isActive()) {
        if (altera.state() != db::DatasetState::Browse)
            altera.post();
        altera.close();
    }
    if (aplicar)
        aplicar->setEnabled(!alteracao && modificado);
}

}
