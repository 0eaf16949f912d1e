#pragma once
// The lookup window as an operator uses it: ordered by "Descrição", the start of the name
// typed, Enter to find it and Enter to take it.
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace testsupport {

inline ui::ModalRunner LocalizarPelaDescricao(const QString &inicio)
{
    return [inicio](QWidget *w) {
        auto *consulta = qobject_cast<TConsultaTabela *>(w);
        if (!consulta)
            return int(ui::ModalResult::Cancel);
        auto *ordem = consulta->findChild<QComboBox *>(QStringLiteral("cbxCampoDaOrdem"));
        if (ordem && ordem->findText(QStringLiteral("Descrição")) >= 0)
            ordem->setCurrentIndex(ordem->findText(QStringLiteral("Descrição")));
        auto *valor = consulta->findChild<QLineEdit *>(QStringLiteral("edtValor"));
        valor->setFocus();
        QTest::keyClicks(valor, inicio);
        QTest::keyClick(valor, Qt::Key_Return);
        QTest::keyClick(valor, Qt::Key_Return);
        return ui::modalResult(consulta);
    };
}

}
