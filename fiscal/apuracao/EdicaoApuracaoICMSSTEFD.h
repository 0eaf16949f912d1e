#pragma once
// "Apuração do ICMS ST- EFD - Registros E200/E210": per branch, period and state the previous
// credit balance, the adjustments (E220) with their processes (E230) and documents (E240), and the
// obligations (E250), which the tax file's ST apuração reads.
#include "fiscal/apuracao/EdicaoApuracaoPorEstadoEFD.h"

#include <QStringList>

namespace fiscal {
// The obligations of the ST; the column keeps the entry's first three characters.
const QStringList &ObrigacoesDoICMSST();
}

class TEdicaoApuracaoICMSSTEFD : public TEdicaoApuracaoPorEstadoEFD {
    Q_OBJECT
public:
    explicit TEdicaoApuracaoICMSSTEFD(QWidget *dono = nullptr, int modo = 2, std::unique_ptr<TSolicitante> solicitante = {});
};

namespace fiscal {
void AbrirEdicaoApuracaoICMSSTEFD();
}
