#pragma once
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QSet>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class DatasetGrid;
}

// "Faturamento de Abastecimento Externo": a supplier's unbilled outside-station fuellings of a
// period, marked while the totals are watched, billed into one payable by "Gerar".
class TMontarFaturamentoAbastecimento : public TJanela {
    Q_OBJECT
public:
    explicit TMontarFaturamentoAbastecimento(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarFaturamentoAbastecimento() override;

    db::Dataset qryAbastecimento{QStringLiteral("qryAbastecimento")};
    db::DataSource dtsAbastecimento{&qryAbastecimento};
    QDateEdit *edtDe = nullptr, *edtAte = nullptr;
    // the supplier's code (F2: the register's lookup) and its name beside it
    QLineEdit *edtFornecedor = nullptr;
    QLabel *lblNomeFornecedor = nullptr;
    void MostrarFornecedor();
    QLabel *lblNaoMarcado = nullptr, *lblMarcado = nullptr, *lblDiferenca = nullptr, *lblMarcados = nullptr;
    ui::DatasetGrid *grdAbastecimento = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnGerar = nullptr, *btnFechar = nullptr;
    // the typed filter over the list's columns, and the list printed as shown
    QPlainTextEdit *memFiltro = nullptr;
    QPushButton *btnMaisFiltros = nullptr, *btnListar = nullptr;
    void MaisFiltros();
    void Listar();

    // Only a column of the list orders it; any other name orders by "Emissão".
    void Pesquisar(const QString &coluna = {}, bool avisarVazia = true);
    void Marcar(bool marcado);
    QList<int> Marcados();
    // The payable of the marked fuellings prepared in the kind-30 editor, shown modally for the
    // operator to complete and save; its number, 0 when given up (nothing is billed then).
    int Gerar();
    void AtualizarTotais();

private:
    QSet<int> marcados_;
    double marcado_ = 0, naoMarcado_ = 0;
    int fornecedor_ = 0;
    // the order column last listed, kept between uses as "Ordem"
    QString ordem_;
};

// "Estorno do Faturamento de Abastecimento Externo": a billing payable given by its number,
// shown only when it bills some fuelling, undone by "Estornar".
class TEstornoFaturamentoAbastecimento : public TJanela {
    Q_OBJECT
public:
    explicit TEstornoFaturamentoAbastecimento(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QLineEdit *edtNumint = nullptr;
    QLabel *lblDocumento = nullptr, *lblFornecedor = nullptr, *lblValor = nullptr;
    QPushButton *btnEstornar = nullptr, *btnCancelar = nullptr;
    void MostrarPagar();
    void Estornar();

private:
    int pagar_ = 0;
};

void AbrirMontarFaturamentoAbastecimento(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEstornoFaturamentoAbastecimento(std::unique_ptr<TSolicitante> solicitante = {});
