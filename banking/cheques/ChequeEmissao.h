#pragma once
// "Emissão de cheques": the cheques still to issue of an account and cheque document printed
// from the first number typed. The numbers are planned before the pages are made (a cancelled
// number stops the run there), printed on the cheques and written only after the print went
// to the printer and the operator confirmed; a preview or an export numbers nothing.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "banking/cheques/EmissaoDeCheques.h"

#include <vector>

class QCheckBox;
class QLineEdit;
class QSpinBox;

class TChequeVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TChequeVisualizacao(QWidget *dono, const QString &documento, int conta);
    // The cheques of the run with their numbers, one row each.
    db::Dataset Cheques{QStringLiteral("Cheques")};
    std::vector<banking::TChequeAEmitir> Planejados;
    qint64 Proximo = 1;
    QString Documento;
    int Conta = 0;
    // Reads the cheques and gives them their numbers from Proximo on.
    void Planejar();
};

class TChequeEmissao : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TChequeEmissao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TChequeEmissao() override;

    QLineEdit *edtCodconta = nullptr;
    QLineEdit *edtNomebanco = nullptr;
    QLineEdit *edtCoddoc = nullptr;
    QLineEdit *edtDescdoc = nullptr;
    QSpinBox *edtPrimeiro = nullptr;
    QCheckBox *cbxConfirmar = nullptr;

    void AtualizarControles() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AbrirDataSets() override;
    void FecharDataSets() override;
    void AntesDeImprimir() override;
    void AposImprimir(bool ok) override;

private:
    int Conta() const;
    QString Documento() const;
    bool imprimindo_ = false;
};

void AbrirChequeEmissao(std::unique_ptr<TSolicitante> solicitante = {});
