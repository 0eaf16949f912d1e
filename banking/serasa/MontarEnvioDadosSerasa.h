#pragma once
// "Dados Serasa: Remessa": the branch, the period or the send date of a re-send, the situation,
// the periodicity and the file of the credit bureau's remittance.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/settings/FormStorage.h"

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TSolicitante;
struct TOpcoesDaRemessaSerasa;

class TMontarEnvioDadosSerasa : public TJanela {
    Q_OBJECT
public:
    explicit TMontarEnvioDadosSerasa(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    // The choices as typed; the checks are the remittance's own.
    TOpcoesDaRemessaSerasa Opcoes() const;
    void ckbReenvioClick();
    // The send or re-send; true when a file was written.
    bool btnAplicarClick();
    void btnVisualizarClick();
    // "Mais filtros...": the filter dialog over the title selection's columns.
    void btnFiltrarClick();

    QLineEdit *edtFilial = nullptr;
    QComboBox *cbxFilial = nullptr;
    QCheckBox *ckbReenvio = nullptr;
    QLineEdit *edtSequencial = nullptr;
    QGroupBox *grbPeriodo = nullptr;
    QLineEdit *cbxDataInicial = nullptr;
    QLineEdit *cbxDataFinal = nullptr;
    QGroupBox *grbReenvio = nullptr;
    QLineEdit *cbxDataReenvio = nullptr;
    QButtonGroup *rdgSituacao = nullptr;
    QButtonGroup *rdgPeriodicidade = nullptr;
    QPlainTextEdit *memFiltro = nullptr;
    QPushButton *btnFiltrar = nullptr;
    QLineEdit *edtArquivo = nullptr;
    QPushButton *btnAplicar = nullptr;
    QPushButton *btnVisualizar = nullptr;
    QPushButton *btnFechar = nullptr;

    QString UltimoArquivo;
    // The choices kept under the window's name in `Software\QVR\Geral`.
    settings::FormStorage MemoriaLocal;
    void RestaurarMemorias() override;
    void GravarMemorias() override;
    // Opens a written file in the desktop's text viewer; tests replace it.
    static std::function<void(const QString &)> &Visualizador();
};

void AbrirMontarEnvioDadosSerasa(std::unique_ptr<TSolicitante> solicitante = {});
