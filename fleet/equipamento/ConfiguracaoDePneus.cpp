/*
 * Turns a layout number into axles, wheel rectangles and finally a picture, all from one table of
 * texts. ConfiguracaoDePneus parses the text, PosicoesNoDesenho places its wheels and spares, and
 * DesenharConfiguracaoPneu paints the chassis and axles and then those rectangles.
 * DesenhoDaConfiguracaoPneu keeps each finished picture in a static map, and
 * CarregarImagemConfiguracaoPneu puts it in a label. The geometry is fixed for a 450 x 200
 * picture.
 */
#include "fleet/equipamento/ConfiguracaoDePneus.h"

#include <QLabel>
#include <QHash>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

// Each layout as "letter: positions; letter: positions | spares"; "-" is the letter of positions
// without axle.
const char *const kConfiguracoesDePneus[33] = {
    "D: L1DE L1DI L1EE L1EI | STP1 STP2",
    "D: L3DE L3EE; E: L2DE L2EE; F: L1DE L1EE | STP1 STP2",
    "D: L2DE L2DI L2EE L2EI; E: L1DE L1DI L1EE L1EI | STP1 STP2",
    "D: L3DE L3DI L3EE L3EI; E: L2DE L2DI L2EE L2EI; F: L1DE L1DI L1EE L1EI | STP1 STP2",
    "D: L4DE L4DI L4EE L4EI; E: L3DE L3DI L3EE L3EI; F: L2DE L2DI L2EE L2EI; G: L1DE L1DI L1EE L1EI | STP1 STP2",
    "D: L1DE L1DI L1EE L1EI; E: L2DE L2DI L2EE L2EI; F: L3DE L3DI L3EE L3EI; G: L4DE L4DI L4EE L4EI; H: L5DE L5DI L5EE L5EI; "
    "I: L6DE L6DI L6EE L6EI; J: L7DE L7DI L7EE L7EI; K: L8DE L8DI L8EE L8EI |",
    "D: L1DE L1EE; E: L2DE L2EE | STP1 STP2",
    "A: DD DE; B: TDE TEE | STP1",
    "A: DD DE; B: TDE TDI TEE TEI | STP1 STP2",
    "A: DD DE; B: TDE TDI TEE TEI; C: TKDE TKDI TKEE TKEI | STP1 STP2",
    "A: DD DE; B: TDE TEE; C: TKDE TKEE | STP1 STP2",
    "A: DD DE; B: TDE TDI TEE TEI; C: TKDE TKEE | STP1 STP2",
    "A: DD DE; B: TDE TDI TEE TEI; C: TKDE TKEE | STP1 STP2",
    "A: D2D D2E DD DE; B: TDE TDI TEE TEI; C: TKDE TKEE | STP1 STP2",
    "A: DD DE; B: TDE TDI TEE TEI; C: L2DE L2DI L2EE L2EI; D: L1DE L1DI L1EE L1EI | STP1 STP2",
    "D: L1DE L1EE |",
    "D: L2DE L2DI L2EE L2EI; E: L1DE L1DI L1EE L1EI |",
    "A: DD DE; B: TDE TDI TEE TEI; C: TKDE TKDI TKEE TKEI | STP1 STP2",
    "A: DD DE; B: TDE TDI TEE TEI; C: TKDE TKDI TKEE TKEI; -: D2D D2E | STP1 STP2",
    "A: DD DE; B: TDE TDI TEE TEI; C: TKDE TKDI TKEE TKEI; -: D2D D2E | STP1 STP2",
    "B: TDE TDI TEE TEI; -: DD DE |",
    "B: TD TE; -: DD DE |",
    "B: TD TE; -: DD DE |",
    "A: DD DE; B: TDE TDI TEE TEI | STP1 STP2",
    "B: TD TE; -: DD DE |",
    "B: DD DE; -: TD TE |",
    "L1: L1DE L1DI L1EE L1EI; L2: L2DE L2DI L2EE L2EI; L3: L3DE L3DI L3EE L3EI; L4: L4DE L4DI L4EE L4EI |",
    "L1: L1DI L1EI; L2: L2DI L2EI; L3: L3DI L3EI; L4: L4DI L4EI; L5: L5DI L5EI |",
    "D: DD DE; T: TDE TDI TEE TEI |",
    "D: DD DE TD TE |",
    "D: DDE DDI DEE DEI; T: TDE TDI TEE TEI |",
    // a tracked machine: no wheel at all
    "|",
    "D: L1DE L1DI L1EE L1EI; E: L2DE L2DI L2EE L2EI; F: L3DE L3DI L3EE L3EI; G: L4DE L4DI L4EE L4EI; H: L5DE L5DI L5EE L5EI; "
    "I: L6DE L6DI L6EE L6EI |",
};

// The side letter of a position, after its axle ("L1", "TK", "D2", "D" or "T"): D right, E left.
QChar ladoDaPosicao(const QString &posicao)
{
    // These prefixes take two characters, so the side is the third: "L1DE" and "TKDI" give D,
    // "D2E" gives E. Other codes have a one-letter axle: "TEI" gives E, and "DE" gives E although
    // it begins with D.
    const bool eixoDeDois = (posicao.startsWith(u'L') && posicao.size() > 1 && posicao[1].isDigit()) || posicao.startsWith(QLatin1String("TK"))
                            || posicao.startsWith(QLatin1String("D2"));
    const int lado = eixoDeDois ? 2 : 1;
    // A code too short to hold a side counts as right.
    return lado < posicao.size() ? posicao[lado] : QChar(u'D');
}

}

TConfiguracaoDePneus ConfiguracaoDePneus(int configuracao)
{
    TConfiguracaoDePneus c;
    // Numbers start at 1 and the table at 0. The 33 here, the one in DesenhoDaConfiguracaoPneu and
    // the table's size must change together.
    if (configuracao < 1 || configuracao > 33)
        return c;
    const QString texto = QString::fromLatin1(kConfiguracoesDePneus[configuracao - 1]);
    const QString eixos = texto.section(u'|', 0, 0).trimmed();
    // "A: DD DE; B: TDE TEE | STP1" gives axle A with DD and DE, axle B with TDE and TEE, and the
    // spare STP1. Layout 32 is just "|", so it yields no axle and no spare.
    for (const QString &eixo : eixos.split(u';', Qt::SkipEmptyParts)) {
        TConfiguracaoDePneus::TEixo e;
        const QString letra = eixo.section(u':', 0, 0).trimmed();
        e.letra = letra == u"-" ? QString() : letra;
        e.posicoes = eixo.section(u':', 1).split(u' ', Qt::SkipEmptyParts);
        c.eixos.push_back(e);
    }
    c.estepes = texto.section(u'|', 1).split(u' ', Qt::SkipEmptyParts);
    return c;
}

std::vector<TPosicaoNoDesenho> PosicoesNoDesenho(int configuracao)
{
    std::vector<TPosicaoNoDesenho> posicoes;
    const TConfiguracaoDePneus c = ConfiguracaoDePneus(configuracao);
    // The same rectangle is written in DesenharConfiguracaoPneu; if only one of them moves, the
    // wheels no longer sit on the drawn axles.
    const QRectF chassi(40, 80, 300, 40);
    const int n = int(c.eixos.size());
    for (int i = 0; i < n; ++i) {
        // Each axle stands in the middle of an equal share of the chassis: three axles fall at x =
        // 90, 190 and 290.
        const double x = chassi.left() + chassi.width() * (i + 0.5) / n;
        // the right side above, the left below; outer wheels outermost
        QStringList direita, esquerda;
        for (const QString &posicao : c.eixos[size_t(i)].posicoes)
            (ladoDaPosicao(posicao) == u'E' ? esquerda : direita) << posicao;
        // Wheels are 44 wide unless the axles are crowded. Eight axles leave 300 / 8 - 4 = 33.5,
        // which keeps a gap of 4 between neighbours.
        const double largura = std::min(44.0, chassi.width() / n - 4);
        // Each side is filled from the edge of the picture inwards, in table order, which is why
        // outer wheels are listed first. L1DE and L1DI get y = 10 and 44, L1EE and L1EI get 160
        // and 126. A third wheel on one side would run into the chassis, which spans 80 to 120.
        for (int k = 0; k < direita.size(); ++k)
            posicoes.push_back({direita[k], QRectF(x - largura / 2, 10 + k * 34, largura, 30), false});
        for (int k = 0; k < esquerda.size(); ++k)
            posicoes.push_back({esquerda[k], QRectF(x - largura / 2, 160 - k * 34, largura, 30), false});
    }
    // Spares stand in a column right of the chassis, at y = 40 and 110 for two; a third, at 180,
    // would pass the bottom edge.
    for (int k = 0; k < c.estepes.size(); ++k)
        posicoes.push_back({c.estepes[k], QRectF(370, 40 + k * 70, 50, 50), true});
    return posicoes;
}

namespace {
// Declared ahead so that the function below can call it; the definition follows in the same
// unnamed namespace.
QPixmap DesenharConfiguracaoPneu(int configuracao);
}

QPixmap DesenhoDaConfiguracaoPneu(int configuracao)
{
    // Must come before the drawing: a wrong number gives an empty layout, which would be painted
    // as a tracked machine. It also limits the map to 33 pictures.
    if (configuracao < 1 || configuracao > 33)
        return {};
    // each layout drawn once: the tyre board and the vehicle windows show it again and again
    static QHash<int, QPixmap> desenhos;
    auto it = desenhos.find(configuracao);
    if (it == desenhos.end())
        it = desenhos.insert(configuracao, DesenharConfiguracaoPneu(configuracao));
    // QPixmap shares its data, so returning a copy does not duplicate the picture.
    return it.value();
}

namespace {

QPixmap DesenharConfiguracaoPneu(int configuracao)
{
    const TConfiguracaoDePneus c = ConfiguracaoDePneus(configuracao);
    QPixmap figura(450, 200);
    figura.fill(Qt::white);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    QFont fonte = p.font();
    fonte.setPixelSize(9);
    fonte.setBold(true);
    p.setFont(fonte);
    // the chassis along the width, the axles across it, front on the left
    const QRectF chassi(40, 80, 300, 40);
    p.setPen(QPen(Qt::darkGray, 2));
    p.drawRoundedRect(chassi, 6, 6);
    // A layout without axles must also leave here because the spacing below divides by their
    // number.
    if (c.eixos.empty() && c.estepes.isEmpty()) {
        // tracks instead of wheels
        p.drawRoundedRect(QRectF(30, 40, 320, 24), 12, 12);
        p.drawRoundedRect(QRectF(30, 136, 320, 24), 12, 12);
        return figura;
    }
    const int n = int(c.eixos.size());
    for (int i = 0; i < n; ++i) {
        const TConfiguracaoDePneus::TEixo &eixo = c.eixos[size_t(i)];
        const double x = chassi.left() + chassi.width() * (i + 0.5) / n;
        p.setPen(QPen(Qt::darkGray, 2));
        p.drawLine(QPointF(x, 30), QPointF(x, 170));
        if (!eixo.letra.isEmpty()) {
            const QRectF letra(x - 8, 92, 16, 16);
            // The white square covers the chassis and axle lines so that the letter can be read.
            p.fillRect(letra, Qt::white);
            p.drawText(letra, Qt::AlignCenter, eixo.letra);
        }
    }
    // Painted after the axles, so that the white wheels cover the axle lines beneath them.
    for (const TPosicaoNoDesenho &posicao : PosicoesNoDesenho(configuracao)) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::white);
        if (posicao.estepe)
            p.drawEllipse(posicao.retangulo);
        else
            p.drawRoundedRect(posicao.retangulo, 5, 5);
        p.setPen(Qt::black);
        p.drawText(posicao.retangulo, Qt::AlignCenter, posicao.codigo);
    }
    return figura;
}

}

bool CarregarImagemConfiguracaoPneu(QLabel *imagem, int configuracao)
{
    if (!imagem)
        return false;
    const QPixmap figura = DesenhoDaConfiguracaoPneu(configuracao);
    // Clearing removes the drawing of a previous layout, which would otherwise stay on show for a
    // number that has none.
    if (figura.isNull()) {
        imagem->clear();
        return false;
    }
    imagem->setPixmap(figura);
    return true;
}
