#pragma once
// The windows of Bradesco's supplier payments: the send date, the run that sends and the run
// that reads the returns, each listing what it did with every payment.
#include "Repositorio/forms/evolucao/Evolucao.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QTreeWidget;
class QDateEdit;
struct TEnvioDePagamentos;
struct TRecebimentoDePagamentos;

// "Pagamento escritural: Bradesco": the send date, kept between runs; the server's date when
// none was kept.
class TPgtoEscrituralBRData : public QDialog {
    Q_OBJECT
public:
    explicit TPgtoEscrituralBRData(QWidget *dono);
    ~TPgtoEscrituralBRData() override;
    QDateEdit *edtData = nullptr;
    // The date chosen; an invalid one fails with "Data de envio inválida".
    QDate Data() const;
};

class TPgtoEscrituralBREnviar : public TEvolucao {
    Q_OBJECT
public:
    explicit TPgtoEscrituralBREnviar(QWidget *dono);
    void Enviar(const QDate &data);
    void MostrarResultado(const TEnvioDePagamentos &r);

    QLabel *lblImprimir = nullptr;
    QTreeWidget *lstPgtos = nullptr;
    QDate DataDeEnvio;
};

class TPgtoEscrituralBRReceber : public TEvolucao {
    Q_OBJECT
public:
    explicit TPgtoEscrituralBRReceber(QWidget *dono);
    void Receber();
    void MostrarResultado(const TRecebimentoDePagamentos &r);

    QLabel *lblImprimir = nullptr;
    QTreeWidget *lstPgtos = nullptr;
};

void AbrirPgtoEscrituralBREnviar();
void AbrirPgtoEscrituralBRReceber();
