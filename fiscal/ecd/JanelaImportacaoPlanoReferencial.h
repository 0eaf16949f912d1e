#pragma once
// "Importação de plano de contas referêncial": the file, its separator, the positions of the
// five fields and the chart to replace; nothing is kept between openings.
#include "fiscal/ecd/ImportacaoPlanoReferencial.h"

#include "Repositorio/forms/janela/Janela.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TSolicitante;

namespace fiscal::ecd {

class TImportacaoPlanoDeContasReferencial : public TJanela {
    Q_OBJECT
public:
    explicit TImportacaoPlanoDeContasReferencial(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TOpcoesPlanoReferencial Opcoes() const;
    // "Importar": the import, its message, and the window closes; an error is shown and it stays.
    void btnImportarClick();

    QLineEdit *edtArquivo = nullptr;
    QLineEdit *edtDelimitador = nullptr;
    QSpinBox *edtConta = nullptr;
    QSpinBox *edtDescricao = nullptr;
    QSpinBox *edtIniValidade = nullptr;
    QSpinBox *edtFimValidade = nullptr;
    QSpinBox *edtTipo = nullptr;
    QRadioButton *rdbECD = nullptr;
    QRadioButton *rdbFCONT = nullptr;
    QPushButton *btnImportar = nullptr;
    QPushButton *btnCancelar = nullptr;
};

void AbrirImportacaoPlanoDeContasReferencial(std::unique_ptr<TSolicitante> solicitante = {});

}
