#pragma once
#include <QWidget>

class QLabel;

// Shown while the main window is being built: the product's name and version.
class TSplashForm : public QWidget {
    Q_OBJECT
public:
    // Empty texts take the application's display name and version.
    explicit TSplashForm(const QString &produto = {}, const QString &versao = {});

    // Shows the window, paints it and lets pending events run, before the long work starts.
    void Exibir();

    QLabel *lblProduto = nullptr;
    QLabel *lblVersao = nullptr;
};
