#pragma once
// "Consulta OS Abertas": the equipment of a branch that has service orders, with the orders
// still open, the impeding services still pending (the machine stopped) and the orders closed;
// an equipment's orders open under its row, to be edited (correctives) or printed.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TCodigoComLista;
class TExpansorDeGrade;
namespace ui {
class DatasetGrid;
}

class TConsultaOSCAbertas : public TJanela {
    Q_OBJECT
public:
    explicit TConsultaOSCAbertas(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TConsultaOSCAbertas() override;

    // The statements' lines: the counts take the place restriction at 33, the situation at 34,
    // the kind at 35, the released orders at 36 and the equipment at 39; the orders the kind at
    // 11, the place restriction at 12, the released orders at 13 and the situation at 15.
    static QStringList LinhasDasContagens();
    static QStringList LinhasDasOrdens();

    void btnPesquisarClick();
    void cbxTipoChange();
    void edtPrefixoChange();
    void qryOSAfterScroll();
    void ipmEditarOSClick();
    void ipmImprimirOSClick();

    TCodigoComLista *Filial = nullptr;
    QComboBox *cbxTipo = nullptr, *cbxStatus = nullptr;
    QLineEdit *edtPrefixo = nullptr;
    QLabel *lblDescricao = nullptr;
    QCheckBox *cbxLiberadas = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnFechar = nullptr;
    ui::DatasetGrid *dbgOSC = nullptr, *dbgOS = nullptr;
    TExpansorDeGrade *expOS = nullptr;
    QMenu *ppmOS = nullptr;
    QAction *ipmEditarOS = nullptr, *ipmImprimirOS = nullptr;

    db::Dataset qryFilial{QStringLiteral("qryFilial")};
    db::Dataset qryEquipamentosCodigo{QStringLiteral("qryEquipamentosCodigo")};
    db::Dataset OSC{QStringLiteral("OSC")};
    db::DataSource dtsOSC{&OSC};
    db::Dataset qryOS{QStringLiteral("qryOS")};
    db::DataSource dtsOS{&qryOS};

private:
    QString restricaoDoLocal_, restricaoDoVeiculo_;
    QList<QPair<QString, QVariant>> parametrosDaRestricao_;
};

void AbrirConsultaOSCAbertas(std::unique_ptr<TSolicitante> solicitante = {});
