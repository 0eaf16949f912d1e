#include "fleet/RegistroFleet.h"

#include "fleet/Veiculo.h"
#include "mainwindow/servicos/ServicosDaConexao.h"

void RegistrarFleet()
{
    RegistrarServicoDaConexao(QStringLiteral("Veiculo"), CriarModuloVeiculo, LiberarModuloVeiculo);
}
