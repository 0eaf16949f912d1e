#pragma once
#include <QImage>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;
class TGatewayMensagens;

// The looks of a "Mala direta" group, shared by the branch editor and the registration window:
// the buttons "Buscar qrCode" and "Desconectar", the QR-code picture and the picture that
// marks the connected state. Each call moves the controls as far as it gets; a failing call
// leaves them where they had reached.
class TPainelMalaDireta {
public:
    TPainelMalaDireta(QPushButton *btnqrCode, QPushButton *btnDesconectar, QLabel *imgQrCode, QWidget *imgConectado);

    // Instance or token empty: nothing to ask, "Buscar qrCode" disabled, nothing else shown.
    void MostrarSemInstancia();
    // The status call's answer.
    void MostrarStatus(bool conectado);
    // "Buscar qrCode": the QR-code call, then the connected look or the picture to scan.
    void BuscarQrCode(const TGatewayMensagens &gateway, const QString &instancia, const QString &token);
    // "Desconectar": the disconnect call, then back to "Buscar qrCode".
    void Desconectar(const TGatewayMensagens &gateway, const QString &instancia, const QString &token);
    // The look the window starts with: "Buscar qrCode" enabled, the empty QR-code picture.
    void MostrarInicial();

    // The picture in the QR-code box (null when none).
    QImage ImagemDoQrCode() const { return imagem_; }

private:
    void MostrarConectado();
    void MostrarImagem(const QImage &imagem);

    QPointer<QPushButton> btnqrCode_, btnDesconectar_;
    QPointer<QLabel> imgQrCode_;
    QPointer<QWidget> imgConectado_;
    QImage imagem_;
};

// The fixed picture of the connected state, for windows that build the group themselves.
QLabel *CriarImagemDeConectado(QWidget *pai, const QString &nome);
