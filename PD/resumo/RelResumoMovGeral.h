#pragma once
// The general movement summary's windows, of the company, a branch or a place: the options
// (period, kinds, tax bases, order, auxiliary unit, the place or branch) and a data form that
// computes the whole summary before the layout prints it, one text line a printed line.
#include "PD/RelatorioDoEstoque.h"
#include "PD/resumo/ResumoGeral.h"


#include <map>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;

namespace pd {

class TResumoMovGeralVisualizacao : public TVisualizacaoDoEstoque {
    Q_OBJECT
public:
    TResumoMovGeralVisualizacao(QWidget *dono, TVarianteDoResumo variante, const TOpcoesDoResumo &opcoes);
    db::Dataset ResumoGeral{QStringLiteral("ResumoGeral")};
    const std::vector<TLinhaDoResumo> &Resumo();

protected:
    QStringList TextoDasLinhas() override;

private:
    TVarianteDoResumo variante_;
    TOpcoesDoResumo opcoes_;
    std::vector<TLinhaDoResumo> resumo_;
    bool calculado_ = false;
};

class TResumoMovGeral : public TRelatorioDoEstoque {
    Q_OBJECT
public:
    TResumoMovGeral(QWidget *dono, TVarianteDoResumo variante, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDataini = nullptr, *edtDatafin = nullptr;
    std::map<QString, QCheckBox *> Marcas;  // the kinds' and bases' check boxes by name
    QComboBox *cbxOrdem = nullptr, *cbxLugar = nullptr;
    QCheckBox *chbBaseFiscal = nullptr, *ckbUnidadeauxiliar = nullptr;
    QGroupBox *gbxBaseFiscal = nullptr;
    QLineEdit *edtLugar = nullptr;  // edtLocal or edtFilial

    TOpcoesDoResumo Opcoes() const;
    void AtualizarOpcoes();
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override;

private:
    TVarianteDoResumo variante_;
};

void AbrirResumoMovGeral(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirResumoMovGeralPorFilial(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirResumoMovGeralPorLocal(std::unique_ptr<TSolicitante> solicitante = {});
void RegistrarResumoMovGeral();

}
