#pragma once
// "Apuração do ICMS Difal - EFD - Registros E300/E310": per branch, period and state the DIFAL's
// and the FCP's previous credit balances, the adjustments (E311) with their processes (E312) and
// documents (E313), and the obligations (E316), which the tax file's DIFAL apuração reads.
#include "fiscal/apuracao/EdicaoApuracaoPorEstadoEFD.h"

#include <QStringList>

class TEdicaoApuracaoICMSDifalEFD : public TEdicaoApuracaoPorEstadoEFD {
    Q_OBJECT
public:
    explicit TEdicaoApuracaoICMSDifalEFD(QWidget *dono = nullptr, int modo = 2, std::unique_ptr<TSolicitante> solicitante = {});
};

namespace fiscal {
void AbrirEdicaoApuracaoICMSDifalEFD();
}
