/*
 * Creates the three total boxes of a marked list and fills them from the unmarked and marked sums.
 */
#include "CTE/frete/TotaisDasMarcas.h"

#include "Repositorio/forms/consulta/TotaisDaSelecao.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <tuple>

namespace frete {

void TotaisDasMarcas::Mostrar(double naoMarcado, double marcado) const
{
    // The callee takes the whole and the marked part, so the unmarked sum is added back: 300
    // unmarked and 100 marked are passed as 400 and 100.
    MostrarTotaisDaSelecao({naoMarcado + marcado, marcado}, NaoMarcado, Marcado, Diferenca);
}

TotaisDasMarcas CriarTotaisDasMarcas(QWidget *dono, QBoxLayout *linha, const char *naoMarcado, const char *marcado)
{
    TotaisDasMarcas t;
    // Each tuple carries the address of a member of `t`, through which the loop stores the new
    // box.
    for (auto [caixa, rotulo, nome] : {std::tuple{&t.NaoMarcado, naoMarcado, "edtNaoMarcado"}, std::tuple{&t.Marcado, marcado, "edtMarcado"},
                                       std::tuple{&t.Diferenca, "Diferença:", "edtDiferenca"}}) {
        auto *l = new QLabel(QString::fromUtf8(rotulo), dono);
        *caixa = new QLineEdit(dono);
        (*caixa)->setObjectName(QString::fromLatin1(nome));
        (*caixa)->setReadOnly(true);
        (*caixa)->setFocusPolicy(Qt::NoFocus);
        (*caixa)->setAlignment(Qt::AlignRight);
        (*caixa)->setMaximumWidth(120);
        l->setBuddy(*caixa);
        linha->addWidget(l);
        linha->addWidget(*caixa);
    }
    return t;
}

}
