#pragma once
// "Acordo de fornecimento": for one product, the suppliers with an agreed price and operation,
// each active or not; every row is written as the grid posts it. Its listing and its lookup
// show the agreements that carry a price.
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class QLineEdit;
class QPushButton;
class TGradeEdicao;

namespace cm {
// The agreements with a price above 0, active or not, with product, supplier and operation.
QString InstrucaoDosAcordos();
}

class TAcordoFornecimento : public TJanela {
    Q_OBJECT
public:
    explicit TAcordoFornecimento(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TAcordoFornecimento() override;

    QLineEdit *edtNumref = nullptr, *edtCodref = nullptr, *edtIdentProd = nullptr;
    TGradeEdicao *wwgFornecedores = nullptr;
    QPushButton *btnIncluir = nullptr, *btnFechar = nullptr;

    db::Dataset qryFornecedores{QStringLiteral("qryFornecedores")};
    db::DataSource dtsFornecedores{&qryFornecedores};
    db::Dataset qryCadastro{QStringLiteral("qryCadastro")}, qryOperacao{QStringLiteral("qryOperacao")};

    // The product being edited; 0 for none, which empties the grid.
    int Produto() const { return produto_; }
    void DefinirProduto(int produto);
    void btnIncluirClick();

protected:
    void FormClose(TAcaoFechamento &acao) override;

private:
    int produto_ = 0;
};

class TListagemAcordoDeFornecimentoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TListagemAcordoDeFornecimentoVisualizacao(QWidget *dono);
    db::Dataset Acordos{QStringLiteral("Acordos")};
};

class TListagemAcordoDeFornecimento : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TListagemAcordoDeFornecimento(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

class TConsultaAcordoDeFornecimento : public TConsultaTabela {
    Q_OBJECT
public:
    explicit TConsultaAcordoDeFornecimento(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    void Inicializar() override;
};

void AbrirAcordoFornecimento(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirListagemAcordoDeFornecimento(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirConsultaAcordoDeFornecimento(std::unique_ptr<TSolicitante> solicitante = {});
