#pragma once
// "Listas falhas na numeração de notas fiscais": the numbers missing or used twice among the
// notes a branch issued with one document code and series, and the last note issued.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/settings/FormStorage.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TSolicitante;

namespace ui {
class DatasetGrid;
}

namespace fiscal {

// The fiscal models, "01-Nota Fiscal": the code, a dash and the name.
const QStringList &ModelosFiscais();

class TListaFalhaNumeracao : public TJanela {
    Q_OBJECT
public:
    explicit TListaFalhaNumeracao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TListaFalhaNumeracao() override;

    void btnPesquisarClick();
    void btnImprimirClick();
    void edtModeloFiscalChange();
    void cbxNFeClick();

    QDateEdit *edtDe = nullptr;
    QDateEdit *edtAte = nullptr;
    QComboBox *edtModeloFiscal = nullptr;
    QLineEdit *edtSerie = nullptr;
    QLineEdit *edtFilial = nullptr;
    QComboBox *cbxFilial = nullptr;
    QLineEdit *edtCoddoc = nullptr;
    QComboBox *cbxDoc = nullptr;
    QCheckBox *cbxNFe = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnFechar = nullptr;
    ui::DatasetGrid *grdDocumentos = nullptr;
    QLineEdit *edtTipo = nullptr;
    QLineEdit *edtInterno = nullptr;
    QLineEdit *edtNumero = nullptr;
    QLineEdit *edtEmissao = nullptr;
    QLineEdit *edtCadastro = nullptr;

    db::Dataset qryListaNumeros{QStringLiteral("qryListaNumeros")};
    db::Dataset qryUltimaNota{QStringLiteral("qryUltimaNota")};
    db::Dataset qryDocumentoPrincipal{QStringLiteral("qryDocumentoPrincipal")};
    db::DataSource dtsListaNumeros;

    settings::FormStorage MemoriaLocal;
    void RestaurarMemorias() override;
    void GravarMemorias() override;

private:
    void MostrarUltimaNota();
    void PreencherDocumentos();
};

void AbrirListaFalhaNumeracao(std::unique_ptr<TSolicitante> solicitante = {});

}
