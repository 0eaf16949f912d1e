#pragma once
// "Edição de CRD": the situation, the place and the period of a batch, the internal numbers of
// the payables typed one a line (each found as it is typed), and Apply, which writes them all
// through the batch's one transaction.
#include "Repositorio/forms/janela/Janela.h"
#include "Sf/consultas/LoteCRD.h"

#include <vector>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TEdicaoCRD : public TJanela {
    Q_OBJECT
public:
    explicit TEdicaoCRD(QWidget *owner, std::unique_ptr<TSolicitante> solicitante = {});

    // The typed number of a row found and its columns filled; the row is cleared when refused.
    void DocumentosNumintChange(int linha);
    void btnAplicarClick();
    sf::FiltroDoCRD Filtro() const;
    std::vector<int> Numeros() const;

    sf::CabecalhoDoCRD Cabecalho;
    QComboBox *cbxSituacao = nullptr;
    QLineEdit *edtLocal = nullptr, *edtObservacao = nullptr;
    QDateEdit *edtDataIni = nullptr, *edtDataFim = nullptr;
    QTableWidget *grdDocumentos = nullptr;
    QPushButton *btnAplicar = nullptr;

private:
    bool preenchendo_ = false;
};

void AbrirEdicaoCRD(std::unique_ptr<TSolicitante> solicitante);
