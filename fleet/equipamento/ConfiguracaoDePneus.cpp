#include "fleet/equipamento/ConfiguracaoDePneus.h"

#include <QLabel>
#include <QPixmap>

bool CarregarImagemConfiguracaoPneu(QLabel *imagem, int configuracao)
{
    if (!imagem)
        return false;
    QPixmap figura;
    if (configuracao >= 1 && configuracao <= 33)
        figura.load(QStringLiteral(":/pneus/configuracao%1.png").arg(configuracao));
    if (figura.isNull()) {
        imagem->clear();
        return false;
    }
    imagem->setPixmap(figura);
    return true;
}
