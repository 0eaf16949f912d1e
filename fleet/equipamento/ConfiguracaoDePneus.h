#pragma once
#include <QString>
#include <QRectF>
#include <QStringList>
#include <vector>

class QLabel;
class QPixmap;

// One of the 33 axle layouts of a vehicle: its axles in the drawing's order, each a letter and
// its wheel positions (an empty letter: positions without axle), and its spares.
struct TConfiguracaoDePneus {
    struct TEixo {
        QString letra;
        QStringList posicoes;
    };
    std::vector<TEixo> eixos;
    QStringList estepes;
};

// The layout of that number (1 to 33); none (no axle, no spare) for any other number.
TConfiguracaoDePneus ConfiguracaoDePneus(int configuracao);

// Where the drawing puts each wheel position and spare of a layout, in its 450 x 200 pixels.
struct TPosicaoNoDesenho {
    QString codigo;
    QRectF retangulo;
    bool estepe = false;
};
std::vector<TPosicaoNoDesenho> PosicoesNoDesenho(int configuracao);

// The drawing of a layout, 450 x 200: the chassis, a wheel per position with its code, a circle
// per spare. Null for a number without layout.
QPixmap DesenhoDaConfiguracaoPneu(int configuracao);

// The drawing of the layout put in `imagem`; a number without layout clears it and answers false.
bool CarregarImagemConfiguracaoPneu(QLabel *imagem, int configuracao);
