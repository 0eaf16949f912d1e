#pragma once
// "Estorno de emissão de cheque: Seleção": the issued, unreconciled cheques, grouped or single,
// by number, or by account, cheque type and issue date, and the reversal of each marked one
// after "Confirmação de estorno".
#include "Quitacao/EstornoDeCheque.h"
#include "Repositorio/forms/janela/Janela.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class TMontarEstorno : public TJanela {
    Q_OBJECT
public:
    TMontarEstorno(QWidget *dono, std::unique_ptr<TSolicitante> solicitante);

    QLineEdit *DBNumDoc = nullptr;
    QLineEdit *edtConta = nullptr;
    QLineEdit *edtDoc = nullptr; // the cheque's document type
    QRadioButton *rdbHoje = nullptr;
    QRadioButton *rdbEscolherData = nullptr;
    QRadioButton *rdbPeriodo = nullptr;
    QLineEdit *DBDataEmi = nullptr;
    QLineEdit *DBDataini = nullptr;
    QLineEdit *DBDatafim = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QTreeWidget *lstDocs = nullptr;
    QLabel *lblSituacao = nullptr;

    void Pesquisar();
    void EstornarSelecionados();
};

class TConfirmaEstorno : public QDialog {
    Q_OBJECT
public:
    TConfirmaEstorno(QWidget *dono, int maisDocumentos, const TChequeEmitido &cheque);
    TRespostaDoCheque Resposta = TRespostaDoCheque::Cancelar;
    QLabel *lblPergunta = nullptr;
};

void AbrirMontarEstorno(std::unique_ptr<TSolicitante> solicitante);
