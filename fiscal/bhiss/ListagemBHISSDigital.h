#pragma once
// "Listagem BH ISS Digital": the services a branch rendered and took in a period with their
// ISS and the declaration's fields, grouped by side and by whether the document goes into
// the declaration, for checking before the export.
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"
#include "platform/settings/FormStorage.h"

#include <QStringList>

#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;
class TSolicitante;

namespace fiscal {

// `Movimento`: parameters DataIni, DataFim (both days whole) and Filial; ends with its
// "/*where*/" line and its order.
const QStringList &InstrucaoDaListagemBHISSDigital();

class TListagemBHISSDigitalVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TListagemBHISSDigitalVisualizacao(QWidget *dono = nullptr);
    db::Dataset Movimento{QStringLiteral("Movimento")};
};

class TListagemBHISSDigital : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TListagemBHISSDigital(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDataIni = nullptr, *edtDataFim = nullptr;
    QLineEdit *edtFilial = nullptr;
    QComboBox *cbxFilial = nullptr;
    settings::FormStorage MemoriaLocal;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    QString DescricaoDasOpcoes() override;
    void RestaurarMemorias() override;
    void GravarMemorias() override;
};

void AbrirListagemBHISSDigital(std::unique_ptr<TSolicitante> solicitante = {});

}
