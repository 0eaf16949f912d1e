#pragma once
// "Arquivo - Convênio ICMS 57/95 - 31/99: Geração": the branch, period, file and options of a
// Sintegra file, handed to the generator.
#include "fiscal/sintegra/ArquivoFiscalGerar.h"

#include "Repositorio/forms/janela/Janela.h"
#include "platform/settings/FormStorage.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TSolicitante;

namespace fiscal {

class TArquivoFiscalDadosGeracao : public TJanela {
    Q_OBJECT
public:
    explicit TArquivoFiscalDadosGeracao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TOpcoesDoSintegra Opcoes() const;
    // Closes with OK when both dates and the file are given; raises otherwise.
    void btnGerarClick();
    void cbxSAPIClick();
    void cbxGerarInventarioClick();

    QLineEdit *edtFilial = nullptr;
    QComboBox *cbxFilial = nullptr;
    QDateEdit *edtDataInicial = nullptr;
    QDateEdit *edtDataFinal = nullptr;
    QLineEdit *edtNomedoArquivo = nullptr;
    QComboBox *cbxNaturezaOperacoes = nullptr;
    QComboBox *cbxFinalidade = nullptr;
    QLineEdit *edtEstado = nullptr;
    QComboBox *cbxEstado = nullptr;
    QComboBox *cbxConteudo = nullptr;
    QCheckBox *cbxSAPI = nullptr;
    QCheckBox *cbxReg88SP02 = nullptr;
    QLabel *lblSerieECF = nullptr;
    QLineEdit *edtSerieECF = nullptr;
    QCheckBox *cbxGerarInventario = nullptr;
    QLineEdit *edtFiltroPorGrupos = nullptr;
    QPushButton *btnGerar = nullptr;
    QPushButton *btnCancelar = nullptr;

    settings::FormStorage MemoriaLocal;
    void RestaurarMemorias() override;
    void GravarMemorias() override;
};

// Shows the dialog modally and, on OK, writes the file and says so; the generator's error is
// shown as any error of a window.
void GerarArquivoFiscal(std::unique_ptr<TSolicitante> solicitante = {});

}
