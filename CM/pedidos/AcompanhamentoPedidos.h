#pragma once
// "Acompanhamento de pedidos": how much of each open order's quantities was delivered and how
// much remains, in six views; one options window for all, each view its own data form.
#include "CM/relatorios/RelatoriosDePedidos.h"

#include <vector>

namespace cm {
struct TModoDoAcompanhamento {
    QString Modo, Sufixo, Visualizacao, Consulta, Modelo;
    QStringList Chaves, Ordem;
    bool PedidosParciais = false;   // the order modes read 'P' as well as 'A'
    bool ValorEntregueGuardado = false;
};
// The six views; an unknown mode text takes the view by order and product.
const std::vector<TModoDoAcompanhamento> &ModosDoAcompanhamento();
const TModoDoAcompanhamento &ModoDoAcompanhamento(const QString &modo);
// The view's statement: the lines of the delivery view, the operator's filter at "/*WHERE*/"
// on the lines, then the view's groups.
QStringList SqlDoAcompanhamento(const TModoDoAcompanhamento &modo);
}

class TRelAcompanhamentoPedidosVisualizacao : public TVisualizacaoDeUmaConsulta {
    Q_OBJECT
public:
    TRelAcompanhamentoPedidosVisualizacao(QWidget *dono, const cm::TModoDoAcompanhamento &modo);
};

class TRelAcompanhamentoPedidos : public TRelatorioFrp {
    Q_OBJECT
public:
    TRelAcompanhamentoPedidos(QWidget *dono, const QString &modo, std::unique_ptr<TSolicitante> solicitante = {});
    QString Modo;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

void AbrirRelAcompanhamentoPedidos(const QString &modo, std::unique_ptr<TSolicitante> solicitante = {});
