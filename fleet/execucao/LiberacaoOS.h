#pragma once
// "OS: Liberação": the preventive orders not yet released, ticked one by one in the grid. A
// tick is written when its row is left, when the list is reloaded and when the window closes.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TGradeEdicao;
class TwwDBComboBox;

// Writes the ticks pending in `os` (rows of OSINTERNASM) in one transaction of its connection:
// refused without the right of the release's menu item, each order changed only where it still
// holds what was read, and a line of the operations log per order. A failure leaves the database
// as it was.
void GravarLiberacoes(db::Dataset &os);

class TLiberacaoOS : public TJanela {
    Q_OBJECT
public:
    explicit TLiberacaoOS(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TLiberacaoOS() override;

    // The statement's four lines: line 2 takes the filter, line 3 the order.
    static QStringList LinhasDaConsulta();
    // The columns the list may be ordered by before it is read: those of its grid.
    static QStringList ColunasDeOrdem();

    // The filter of the memo over the list's fields, its values bound, and the order by one of
    // the list's fields (another name is dropped); pending ticks are written first, the list
    // reopened and `ordem` kept.
    void AplicarFiltroEOrdem(const QString &ordem);
    void lblCondicaoClick();
    void grdOSDblClick();

    QLabel *lblCondicao = nullptr;
    QPlainTextEdit *memFiltro = nullptr;
    TGradeEdicao *grdOS = nullptr;
    TwwDBComboBox *edtTipoSV = nullptr, *edtTipoOS = nullptr;
    QPushButton *btnFechar = nullptr;
    QString Ordem;

    db::Dataset qryOS{QStringLiteral("qryOS")};
    db::DataSource dtsOS{&qryOS};
    db::Dataset qryEquipamento{QStringLiteral("qryEquipamento")};

    // Posts the row being edited and writes what is pending; a failure puts back what was read.
    void GravarPendentes();

protected:
    void FormCloseQuery(bool &podeFechar) override;

private:
    bool gravando_ = false;
};

void AbrirLiberacaoOS(std::unique_ptr<TSolicitante> solicitante = {});
