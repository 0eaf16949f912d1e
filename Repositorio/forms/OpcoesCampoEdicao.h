#pragma once
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDialog>
#include <QStringList>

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

// The open or closed lists of a window's option combos, kept in "Opções" under the window's
// identifier as lines "control=Não permitir mais opções" or "control=Permitir mais opções"; a
// control without a line takes new values.
class TOpcoesDosCampos {
public:
    static inline const QString kNaoPermitir = QStringLiteral("Não permitir mais opções");
    static inline const QString kPermitir = QStringLiteral("Permitir mais opções");

    explicit TOpcoesDosCampos(QString identificador) : identificador_(std::move(identificador)) {}

    QStringList Info;
    void Ler();
    void Gravar() const;
    bool Permitidas(const QString &controle) const;
    // Inverts the control's line over the list as stored now (what another workstation wrote
    // meanwhile is kept) and stores it at once; true when the list is now closed.
    bool Alternar(const QString &controle);

private:
    QString identificador_;
};
