#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

// "Distribuição por serviço e equipamento": the consumption rows of one input of one bulletin,
// each charged to a service of the bulletin or to an equipment, with the stock going down.
class TEdicaoBoletimDistribuicao : public QDialog {
    Q_OBJECT
public:
    explicit TEdicaoBoletimDistribuicao(QWidget *dono);

    // Columns of the grid; the equipment's three are hidden for an equipment input.
    enum Coluna { Classificacao, Prevista, Consumida, ServicoNumero, ServicoCodigo, ServicoDescricao, EquipamentoNumero, EquipamentoCodigo, EquipamentoDescricao };

    void CarregarInsumo(int boletim, int insumo, double estoque);
    void AtualizarRodape();
    void ExcluirLinha();

    int Boletim = 0, Insumo = 0;
    bool EhEquipamento = false;
    double Estoque = 0, Consumo = 0;

    QLabel *lblInsumo = nullptr, *lblEstoqueInicial = nullptr, *lblConsumo = nullptr, *lblEstoqueFinal = nullptr;
    QLabel *rotEstoqueInicial = nullptr, *rotEstoqueFinal = nullptr;
    QTableWidget *grdConsumo = nullptr;
    QPushButton *btnExcluirLinha = nullptr, *btnFechar = nullptr;

private:
    void carregarLinhas();
    void recarregarLinhas();
    void celulaAlterada(int linha, int coluna);
    void gravarLinha(int linha);
    void acrescentarLinhaNova();
    bool preenchendo_ = false;
    QString mascara_;
};

void AbrirEdicaoBoletimDistribuicao(int boletim, int insumo, double estoque);
