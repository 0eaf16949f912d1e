#pragma once
// "Erro de incompatibilidade de versão da DLL FlexDocs": shown when the fiscal-document
// component cannot be made; the window being opened then does not open.
#include <QDialog>

class QLabel;
class QPushButton;

class TDialogMsgNFE : public QDialog {
    Q_OBJECT
public:
    explicit TDialogMsgNFE(QWidget *dono = nullptr);
    QLabel *lblMsg = nullptr;
    QLabel *lblLink = nullptr;
    QPushButton *btnOk = nullptr;
    // The help page the link opens: the installation's help site (setting "SiteDeAjuda") with
    // the page on installing the component.
    static QString EnderecoDaAjuda();
    static QString EnderecoDaAjudaNoSite(QString site);
    void lblLinkClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
