/*
 * Switches the controls of a direct-mail group between its looks: nothing to ask, not connected,
 * picture to scan, connected. The two action methods call the gateway first and touch the controls
 * only after it answers, so an exception leaves the earlier look standing. The controls are held
 * by QPointer and tested before use, so a window may lack some of them. The unscaled picture is
 * kept beside the one displayed.
 */
#include "masterdata/maladireta/PainelMalaDireta.h"

#include "masterdata/maladireta/GatewayMensagens.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

namespace {

const QString kBuscarQrCode = QStringLiteral("Buscar qrCode");
const QString kAtualizarQrCode = QStringLiteral("Atualizar qrCode");
constexpr int kLadoDoQrCode = 276;

// Accepts null, which is also what a QPointer yields once its widget has been destroyed.
void mostrar(QWidget *controle, bool visivel)
{
    if (controle)
        controle->setVisible(visivel);
}

}

TPainelMalaDireta::TPainelMalaDireta(QPushButton *btnqrCode, QPushButton *btnDesconectar, QLabel *imgQrCode,
                                     QWidget *imgConectado)
    : btnqrCode_(btnqrCode), btnDesconectar_(btnDesconectar), imgQrCode_(imgQrCode), imgConectado_(imgConectado)
{
    if (imgQrCode_)
        imgQrCode_->setAlignment(Qt::AlignCenter);
}

void TPainelMalaDireta::MostrarInicial()
{
    imagem_ = {};
    if (imgQrCode_)
        imgQrCode_->clear();
    // The picture box is shown although it is empty, keeping its place for the code to come.
    mostrar(imgConectado_, false);
    mostrar(imgQrCode_, true);
    mostrar(btnDesconectar_, false);
    if (btnqrCode_) {
        btnqrCode_->setText(kBuscarQrCode);
        btnqrCode_->setEnabled(true);
        btnqrCode_->setVisible(true);
    }
}

void TPainelMalaDireta::MostrarSemInstancia()
{
    if (btnqrCode_) {
        btnqrCode_->setText(kBuscarQrCode);
        btnqrCode_->setEnabled(false);
    }
    mostrar(imgConectado_, false);
    mostrar(imgQrCode_, false);
    mostrar(btnDesconectar_, false);
}

// The connected mark and "Desconectar" are shown in one state, the picture box and "Buscar qrCode"
// in the other. The picture itself is not cleared.
void TPainelMalaDireta::MostrarStatus(bool conectado)
{
    if (btnqrCode_) {
        btnqrCode_->setText(kBuscarQrCode);
        btnqrCode_->setEnabled(!conectado);
        btnqrCode_->setVisible(!conectado);
    }
    mostrar(imgQrCode_, !conectado);
    mostrar(btnDesconectar_, conectado);
    mostrar(imgConectado_, conectado);
}

void TPainelMalaDireta::MostrarConectado()
{
    mostrar(imgConectado_, true);
    mostrar(imgQrCode_, false);
    if (btnqrCode_) {
        btnqrCode_->setText(kBuscarQrCode);
        btnqrCode_->setVisible(false);
    }
    mostrar(btnDesconectar_, true);
}

// The button's text changes to the refreshing one, since a press now replaces a picture already
// shown.
void TPainelMalaDireta::MostrarImagem(const QImage &imagem)
{
    mostrar(imgConectado_, false);
    mostrar(imgQrCode_, true);
    if (btnqrCode_)
        btnqrCode_->setText(kAtualizarQrCode);
    // Kept at its original size; only the label's copy is scaled.
    imagem_ = imagem;
    if (imgQrCode_) {
        QSize lado = imgQrCode_->size();
        // A label not yet laid out can report a tiny size. One of 10 by 300 is therefore replaced
        // by 276 by 276, while 200 by 276 is kept and a square code becomes 200 by 200 in it.
        if (lado.width() < 16 || lado.height() < 16)
            lado = QSize(kLadoDoQrCode, kLadoDoQrCode);
        imgQrCode_->setPixmap(QPixmap::fromImage(imagem).scaled(lado, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    mostrar(btnDesconectar_, false);
}

void TPainelMalaDireta::BuscarQrCode(const TGatewayMensagens &gateway, const QString &instancia, const QString &token)
{
    const TQrCodeMalaDireta qr = gateway.QrCode(instancia, token);
    if (qr.Conectado)
        MostrarConectado();
    else
        MostrarImagem(qr.Imagem);
}

void TPainelMalaDireta::Desconectar(const TGatewayMensagens &gateway, const QString &instancia, const QString &token)
{
    gateway.Desconectar(instancia, token);
    mostrar(btnDesconectar_, false);
    mostrar(imgConectado_, false);
    // the code scanned before is of no more use
    imagem_ = {};
    if (imgQrCode_)
        imgQrCode_->clear();
    mostrar(imgQrCode_, true);
    if (btnqrCode_) {
        btnqrCode_->setText(kBuscarQrCode);
        btnqrCode_->setVisible(true);
        btnqrCode_->setEnabled(true);
    }
}

// The label belongs to its parent, and the caller still has to place it. Its picture is the
// current style's "apply" icon at 64 by 64.
QLabel *CriarImagemDeConectado(QWidget *pai, const QString &nome)
{
    auto *imagem = new QLabel(pai);
    imagem->setObjectName(nome);
    imagem->setAlignment(Qt::AlignCenter);
    imagem->setToolTip(QStringLiteral("Conectado"));
    imagem->setPixmap(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(64, 64));
    return imagem;
}
