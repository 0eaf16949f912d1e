#pragma once
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDialog>

class QPushButton;
class QTableView;
class TDBEdicaoPesquisa;

// "Edição das opções": the distinct values of a free-text option field of one table, each
// with a replacement typed beside it; OK rewrites every row holding a changed value, all in
// one transaction.
class TOpcoesCampoEdicao : public QDialog {
    Q_OBJECT
public:
    explicit TOpcoesCampoEdicao(QWidget *dono = nullptr);
    ~TOpcoesCampoEdicao() override;

    // Lists the values of the combo's DataField in `tabela`. Both names must be plain names
    // (QuotarIdentificador); anything else raises EErro and lists nothing.
    void Editar(TDBEdicaoPesquisa *combo, const QString &tabela);
    void Editar(const QString &campo, const QString &tabela);

    // Writes the changed values and closes with OK; raises (after a rollback) on failure,
    // leaving the operator's changes on the screen.
    void btnOKClick();
    void qryOpcoesCampoBeforeOpen(db::Dataset &dataset);

    db::Dataset qryOpcoesCampo{QStringLiteral("qryOpcoesCampo")};
    db::Field *qryOpcoesCampoValorAtual = nullptr;
    db::Field *qryOpcoesCampoAlterarPara = nullptr;
    db::Dataset updOpcoesCampo{QStringLiteral("updOpcoesCampo")};
    db::DataSource dtsOpcoesCampo;

    QTableView *wwDBGrid1 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *Button2 = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QString tabela_, campo_;
};

// "Editar opções..." of an option combo: shows the editor for the combo's field in `tabela`
// and, when the operator confirmed, reopens the combo's lookup table so its list follows.
void EditarOpcoesDoCampo(TDBEdicaoPesquisa *combo, const QString &tabela);
