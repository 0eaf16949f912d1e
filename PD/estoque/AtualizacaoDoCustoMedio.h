#pragma once
// "Atualizando custo médio...": the database recomputes the average costs of the stock while a
// waiting window shows how far it went and offers to cancel. The run is one transaction: a
// cancel or an error leaves the costs as they were.
#include "Repositorio/forms/evolucao/Evolucao.h"

namespace db {
class Connection;
}

class TAtualizarCustoMedio : public TEvolucao {
    Q_OBJECT
public:
    explicit TAtualizarCustoMedio(QWidget *dono = nullptr);
};

namespace pd {
// The run on `conexao` behind `janela`; true when it went to the end and was committed, false
// after a cancel (rolled back). A database error is rolled back and raised.
bool AtualizarCustoMedioComEvolucao(db::Connection &conexao, TEvolucao &janela);
// The menu's entry point (refused first while the cost is kept at every movement).
void AtualizarCustoMedioDoEstoque();
void RegistrarAtualizacaoDoCustoMedio();
}
