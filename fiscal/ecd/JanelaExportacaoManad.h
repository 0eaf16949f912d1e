#pragma once
// "Exportação Manad": the period, the cost centres, the registrations, the accountant and the
// technician responsible for the file with their services' start, the purpose and the file,
// remembered under "ExportacaoManad", and the run behind the progress window.
#include "fiscal/ecd/GeracaoManad.h"

#include "Repositorio/forms/janela/Janela.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TSolicitante;

namespace fiscal::ecd {

class TExportacaoManad : public TJanela {
    Q_OBJECT
public:
    explicit TExportacaoManad(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TOpcoesManad Opcoes() const;
    QStringList TextoDasOpcoes() const;
    void AplicarOpcoes(const QStringList &linhas);
    void Gerar();
    TResultadoECD Executar();

    QDateEdit *edtDataInicial = nullptr;
    QDateEdit *edtDataFinal = nullptr;
    QLineEdit *edtContaCC = nullptr;
    QLineEdit *edtINSS = nullptr;
    QLineEdit *edtPISPASEP = nullptr;
    QLineEdit *edtContabilista = nullptr;
    QComboBox *cbxContabilista = nullptr;
    QDateEdit *edtDataInicialContabilista = nullptr;
    QLineEdit *edtCRC = nullptr;
    QLineEdit *edtInformatica = nullptr;
    QComboBox *cbxInformatica = nullptr;
    QDateEdit *edtDataInicialInformatica = nullptr;
    QComboBox *cbxFinalidade = nullptr;
    QLineEdit *edtNomedoArquivo = nullptr;
    QPushButton *btnGerar = nullptr;
    QPushButton *btnCancelar = nullptr;

    void RestaurarMemorias() override;
    void GravarMemorias() override;
};

void AbrirExportacaoManad(std::unique_ptr<TSolicitante> solicitante = {});

}
