#pragma once
// "Caixa: Configuração": the operators that may use the remote cash desk, each tick stored at
// once, and the generation of the remote module's Caixa.info through the folder dialog, which
// also asks for the remote desk's own login and password.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

class TCaixaConfPastaWebService : public QDialog {
    Q_OBJECT
public:
    explicit TCaixaConfPastaWebService(QWidget *dono = nullptr);
    QLineEdit *edtPasta = nullptr;
    QLineEdit *edtUsuario = nullptr;
    QLineEdit *edtSenha = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnPasta = nullptr;
    // OK only while a folder and a login are typed.
    void Reavaliar();
};

class TCaixaConf : public QDialog {
    Q_OBJECT
public:
    explicit TCaixaConf(QWidget *dono = nullptr);
    QPushButton *btnGerar = nullptr;
    QTableWidget *grdOperadores = nullptr;
    QPushButton *btnOk = nullptr;

    void ListarOperadores();
    // Asks for the folder and the remote login; writes Caixa.info there. False when cancelled.
    bool GerarArquivoConfiguracao();

private:
    bool listando_ = false;
};

void AbrirCaixaConf();
