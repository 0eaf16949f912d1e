#pragma once
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QColor>
#include <QSet>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TGradeEdicao;
namespace ui {
class DatasetGrid;
}

// "Veículo: Edição de marcação de medidor": the raw meter history of a vehicle, its readings
// (RegMarcV) and meter records (TROCAMARCADOR), and its meter unit, repaired by hand with no
// meter check. What is typed stays in the window until "Gravar", which writes the vehicle's
// changes and one line of the operations log per row changed in one transaction, and only
// when none of those rows changed since they were read.
class TVeiculoMedidorEdicao : public TJanela {
    Q_OBJECT
public:
    // `item` is the menu item whose right every change asks for; empty: either of the two.
    explicit TVeiculoMedidorEdicao(QWidget *dono = nullptr, const QString &item = {}, std::unique_ptr<TSolicitante> solicitante = {});
    ~TVeiculoMedidorEdicao() override;

    db::Dataset qryVeiculo{QStringLiteral("qryVeiculo")};
    db::DataSource dtsVeiculo{&qryVeiculo};
    db::Dataset qryRegMarcV{QStringLiteral("qryRegMarcV")};
    db::DataSource dtsRegMarcV{&qryRegMarcV};
    db::Dataset qryTrocaMarcador{QStringLiteral("qryTrocaMarcador")};
    db::DataSource dtsTrocaMarcador{&qryTrocaMarcador};

    ui::DatasetGrid *grdVeiculo = nullptr;
    TGradeEdicao *grdRegMarcV = nullptr, *grdTrocaMarcador = nullptr;
    QLabel *lblVeiculo = nullptr;
    QLineEdit *edtVeiculo = nullptr;
    QComboBox *edtUnidadedomedidor = nullptr;
    QPushButton *btnGravar = nullptr, *btnDesfazer = nullptr, *btnFechar = nullptr;

    // Writes what is pending; raises with the reason when nothing could be written.
    void Gravar();
    // Drops what is pending and reads the vehicle's rows again.
    void Desfazer();
    bool AlteracoesPendentes() const;

    // The colours of the two lower grids, by what a row is.
    static QColor CorDaMarcacao(const QString &tabela);
    static QColor CorDoMedidor(bool doVeiculo);
    QColor CorDaLinhaDoMedidor(const QVariant &idTrocaMarcador) const;

protected:
    // Pending changes are saved or dropped as the operator answers before the window closes.
    void FormCloseQuery(bool &podeFechar) override;

private:
    void edtVeiculoChange();
    void qryVeiculoAfterScroll();
    void AbrirMarcacoes();
    void edtUnidadedomedidorChange();
    void ExigirDireito() const;
    QStringList DescreverAlteracoes();
    void GuardarExclusao(db::Dataset &d, const QString &tabela, const QString &chave);
    int VeiculoAtual() const;

    QString item_;
    QSet<qint64> medidoresDoVeiculo_;
    QStringList exclusoes_;
    bool mostrando_ = false;
};

void AbrirVeiculoMedidorEdicao(const QString &item = {}, std::unique_ptr<TSolicitante> solicitante = {});
