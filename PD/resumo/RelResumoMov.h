#pragma once
// The entry and exit summaries' windows: the period, the kinds, the order and the value choice,
// and a data form that computes the whole summary before the layout prints it, one text line a
// printed line.
#include "PD/RelatorioDoEstoque.h"
#include "PD/resumo/ResumoMov.h"


#include <QMap>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;

namespace pd {

class TResumoMovVisualizacao : public TVisualizacaoDoEstoque {
    Q_OBJECT
public:
    TResumoMovVisualizacao(QWidget *dono, TSentidoDoResumo sentido, const TOpcoesDoResumoMov &opcoes);
    db::Dataset Principal;
    const TResumoMovCalculado &Resumo();

protected:
    QStringList TextoDasLinhas() override;

private:
    TSentidoDoResumo sentido_;
    TOpcoesDoResumoMov opcoes_;
    TResumoMovCalculado resumo_;
    bool calculado_ = false;
};

class TResumoMov : public TRelatorioDoEstoque {
    Q_OBJECT
public:
    TResumoMov(QWidget *dono, TSentidoDoResumo sentido, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDataIni = nullptr, *edtDataFim = nullptr;
    QMap<QString, QCheckBox *> Marcas;  // the kinds, by check box name
    QComboBox *cbxOrdem = nullptr, *cbxTotalizar = nullptr;
    QCheckBox *ckbUnidadeauxiliar = nullptr;

    TOpcoesDoResumoMov Opcoes() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override;

private:
    TSentidoDoResumo sentido_;
};

void AbrirResumoMovEntrada(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirResumoMovSaida(std::unique_ptr<TSolicitante> solicitante = {});
void RegistrarResumoMov();

}
