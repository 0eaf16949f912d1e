#pragma once
// "Créditos para clientes": the credits in a customer's favour that later sales orders use up
// as a discount, one CREDCLI row each.
#include "Repositorio/forms/edicao/EdicaoBase.h"

class TDBChave;
class TDBDataHora;
class TDBEdicao;
class TDBMemo;

class TEdicaoCreditoCliente : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoCreditoCliente(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TDBChave *edtIdCredito = nullptr;
    TDBEdicao *edtCliente = nullptr;
    TDBDataHora *edtData = nullptr;
    TDBEdicao *edtValor = nullptr;
    TDBMemo *edtHistorico = nullptr;
};

void AbrirEdicaoCreditoCliente(std::unique_ptr<TSolicitante> solicitante = {});

// The customer's credit balance at the close of the day: the database's
// CalcularSaldoCreditoCliente, which counts what the credit statement lists.
double SaldoCreditoCliente(const QDate &data, int cliente);
