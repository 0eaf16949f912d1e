#include "Repositorio/forms/janela/SplashForm.h"
#include "platform/ui/MdiHost.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QRegion>
#include <QVBoxLayout>

namespace {
constexpr int Raio = 18;

QPainterPath Contorno(const QSize &tamanho)
{
    QPainterPath caminho;
    caminho.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(tamanho)), Raio, Raio);
    return caminho;
}
}

QPixmap TSplashForm::ImagemDoProduto(const QSize &tamanho)
{
    QPixmap imagem(tamanho);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, 0, tamanho.height());
    fundo.setColorAt(0, QColor(0x2a, 0x52, 0x78));
    fundo.setColorAt(1, QColor(0x12, 0x28, 0x3d));
    p.fillPath(Contorno(tamanho), fundo);
    // A mosaic of tiles, the product's mark, along the left edge.
    const int lado = tamanho.height() / 6;
    for (int linha = 0; linha < 4; ++linha)
        for (int coluna = 0; coluna < 2; ++coluna) {
            const QRectF peca(24 + coluna * (lado + 6) + (linha % 2) * (lado / 2), 30 + linha * (lado + 6), lado, lado);
            p.setBrush(QColor::fromHsv((200 + 12 * (linha + coluna)) % 360, 120, 200 - 20 * linha, 220));
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(peca, 4, 4);
        }
    p.setPen(QPen(QColor(255, 255, 255, 90), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(Contorno(tamanho - QSize(1, 1)));
    return imagem;
}

QRegion TSplashForm::ContornoDoProduto(const QSize &tamanho)
{
    return QRegion(Contorno(tamanho).toFillPolygon().toPolygon());
}

TSplashForm::TSplashForm(const QString &produto, const QString &versao)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    const QSize tamanho(568, 261);
    setFixedSize(tamanho);

    JvImage1 = new QLabel(this);
    JvImage1->setObjectName(QStringLiteral("JvImage1"));
    JvImage1->setGeometry(QRect(QPoint(0, 0), tamanho));
    JvImage1->setPixmap(ImagemDoProduto(tamanho));
    // The window takes the outline of the picture.
    setMask(ContornoDoProduto(tamanho));

    lblProduto = new QLabel(produto.isEmpty() ? QGuiApplication::applicationDisplayName() : produto, this);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    lblProduto->setAlignment(Qt::AlignCenter);
    // White text by the palette: a style sheet would bring Qt's style-sheet engine up for two labels.
    QPalette branco = lblProduto->palette();
    branco.setColor(QPalette::WindowText, Qt::white);
    lblProduto->setPalette(branco);
    QFont fonte = lblProduto->font();
    fonte.setPointSize(28);
    fonte.setBold(true);
    lblProduto->setFont(fonte);

    const QString v = versao.isEmpty() ? QCoreApplication::applicationVersion() : versao;
    lblVersao = new QLabel(v.isEmpty() ? QString() : QStringLiteral("Versão ") + v, this);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    lblVersao->setAlignment(Qt::AlignCenter);
    lblVersao->setPalette(branco);

    // The texts sit right of the mark drawn in the picture.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(tamanho.height() / 6 * 2 + 60, 0, 20, 0);
    layout->addStretch(2);
    layout->addWidget(lblProduto);
    layout->addWidget(lblVersao);
    layout->addStretch(3);
}

void TSplashForm::Exibir()
{
    ui::centerOnScreen(this);
    show();
    repaint();
    QCoreApplication::processEvents();
}
