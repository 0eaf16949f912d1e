#pragma once
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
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

// The popup menu of a window's option combos: "Não permitir mais opções", checked while the
// control's list is closed, and "Editar opções...". Each change is stored at once and nothing
// is written back when the window closes, so another workstation's change is never undone.
// One menu may serve several combos; it acts on the one it was opened over.
class TMenuOpcoesDoCampo : public QObject {
    Q_OBJECT
public:
    // `identificador`: the window's lines in "Opções"; `classe` names the handlers to the error
    // dialog ("TEdicaoCadastro::opmEditarOpcoesClick").
    TMenuOpcoesDoCampo(QWidget *janela, const QString &identificador, QString classe);
    ~TMenuOpcoesDoCampo() override;

    TOpcoesDosCampos Opcoes;

    // Who may close and edit the lists; null for everyone. With a rule, the menu's items are
    // enabled by it when it opens; anyone else's click raises the message, or does nothing
    // without `Avisar`.
    std::function<bool()> PodeAlterar;
    bool Avisar = true;
    // "Editar opções..." rewrites the combo's field in `Tabela`; then `DepoisDeEditar`.
    QString Tabela;
    std::function<void(TDBEdicaoPesquisa *)> DepoisDeEditar;

    QMenu *ppmOpcoesCampo = nullptr;
    QAction *opmNaoPermitirMaisOpcoes = nullptr;
    QAction *opmEditarOpcoes = nullptr;

    // Builds the menu on `combos`. With `novoValor`, a value typed outside a combo's list is
    // refused while its list is closed and otherwise taken, `novoValor` told which combo.
    void Ligar(const QList<TDBEdicaoPesquisa *> &combos, std::function<void(TDBEdicaoPesquisa *)> novoValor = {});

    // The menu opening: finds the combo it is over and shows that combo's state.
    void ppmOpcoesCampoPopup();
    // The two items over that combo; the check follows the list as stored, whatever happens.
    void opmNaoPermitirMaisOpcoesClick();
    void opmEditarOpcoesClick();

    // The same over a control by name; a name that is none of the combos does nothing.
    void Alternar(const QString &controle);
    void Editar(const QString &controle);

private:
    TDBEdicaoPesquisa *Combo(const QString &controle) const;
    bool Permitido(const QString &mensagem) const;

    QWidget *janela_;
    QString classe_;
    QList<QPointer<TDBEdicaoPesquisa>> combos_;
    QPointer<TDBEdicaoPesquisa> alvo_;
    QList<QMetaObject::Connection> ligacoes_;
    bool recusaForaDaLista_ = false;
};
