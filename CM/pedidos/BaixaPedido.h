#pragma once
// "Baixa de pedidos" and "Estorno de baixa de pedidos": open orders closed by hand ('A' to 'B')
// and orders closed by hand reopened ('B' to 'A'), the selected ones in one transaction, each
// written only while it still is in the state it was listed in; and the automatic closing of
// old orders no entry ever served ('C').
#include "Repositorio/forms/consulta/BaixaDePedidos.h"
#include "Repositorio/forms/janela/Janela.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class QLineEdit;
class QPushButton;

namespace cm {
// The list's statement: open orders, or (reversal) those closed by hand; the filter's
// condition (empty: every one) and the column to order by (empty: none).
QString SqlDaBaixaDePedidos(bool estorno, const QString &condicao, const QString &ordem);
// Closes (or reopens) these orders in one transaction; returns how many were written.
int BaixarPedidos(bool estorno, const QList<int> &pedidos);
// Cancels every order not cancelled yet, issued 6 or more calendar months before `agora`, that
// no entry item points to and, with an operation given, of another operation.
int BaixarPedidosAutomaticamente(const QString &operacao, const QDateTime &agora);
}

class TMontarBaixaPedido : public TJanelaBaixaDePedidos {
    Q_OBJECT
public:
    TMontarBaixaPedido(QWidget *dono, bool estorno, std::unique_ptr<TSolicitante> solicitante = {});

    bool Estorno() const { return estorno_; }

private:
    bool estorno_;
};

class TBaixaAutomaticaPedidos : public TJanela {
    Q_OBJECT
public:
    explicit TBaixaAutomaticaPedidos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QLineEdit *edtOperacao = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;

    void btnOKClick();
};

void AbrirMontarBaixaPedido(const QString &item, std::unique_ptr<TSolicitante> solicitante = {});
void AbrirBaixaAutomaticaPedidos(std::unique_ptr<TSolicitante> solicitante = {});
