#pragma once
#include <QWidget>

class QLabel;

// Shown while the main window is being built: the product's picture with its name and
// version, in a window cut to the picture's outline.
class TSplashForm : public QWidget {
    Q_OBJECT
public:
    // Empty texts take the application's display name and version.
    explicit TSplashForm(const QString &produto = {}, const QString &versao = {});

    // Shows the window, paints it and lets pending events run, before the long work starts.
    void Exibir();

    // The product's picture, and the outline the window is cut to.
    static QPixmap ImagemDoProduto(const QSize &tamanho);
    static QRegion ContornoDoProduto(const QSize &tamanho);

    QLabel *JvImage1 = nullptr;
    QLabel *lblProduto = nullptr;
    QLabel *lblVersao = nullptr;
};
