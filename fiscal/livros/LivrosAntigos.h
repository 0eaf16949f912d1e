#pragma once
// The previous version of the exits register, kept beside the current one: one row per fiscal
// row, the accounting value 0 for a cancelled document (else its items' total, else its value),
// the fixed order by issue, species, series and number, and the exits of one group (`GRUPO`)
// on one line with their first and last numbers.
#include "fiscal/livros/RegistroDeSaidas.h"

namespace fiscal {

QStringList ConsultaDoRegistroDeSaidasAntigo();
// Consecutive rows of one group become one line: the first row's document columns, the number
// "first/last" (the group's `Numfin` when above 0, else its highest number), the sums of the
// amounts and each document's accounting value once. Rows of no group stay as they are.
std::vector<TLinhaDoLivro> AgruparSaidasAntigas(const std::vector<TLinhaDoLivro> &linhas);

class TRegistroDeSaidasAntigoVisualizacao : public TRegistroDeSaidasVisualizacao {
    Q_OBJECT
public:
    explicit TRegistroDeSaidasAntigoVisualizacao(QWidget *dono = nullptr);

protected:
    std::vector<TLinhaDoLivro> LinhasDoLivro() override { return AgruparSaidasAntigas(LinhasDaConsulta()); }
};

class TRegistroDeSaidasAntigo : public TRegistroDeSaidas {
    Q_OBJECT
public:
    explicit TRegistroDeSaidasAntigo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
};

void AbrirRegistroDeSaidasAntigo(std::unique_ptr<TSolicitante> solicitante = {});

}
