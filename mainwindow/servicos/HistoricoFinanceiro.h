#pragma once
#include <QDialog>
#include <QList>

#include <memory>
#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;
class TDBEdicao;
class TOpcoesSF;

namespace db {
class Field;
}

// The company's history templates for posting, edited on the options window's own parameter
// rows: nothing is saved here, the options window's apply posts them.
class THistoricoFinanceiro : public QDialog {
    Q_OBJECT
public:
    explicit THistoricoFinanceiro(TOpcoesSF &opcoes);
    ~THistoricoFinanceiro() override;

    QTreeWidget *lstVariaveis = nullptr;
    QLabel *lblPadrao = nullptr;
    QPushButton *btnOK = nullptr;
    // The template edits, in the window's order.
    QList<TDBEdicao *> Edicoes() const { return edicoes_; }

    // Refuses a template that does not evaluate to a text with every variable bound to a sample.
    static void PEmpresaHistoricoValidate(db::Field &campo);
    // Puts the column's default template into the focused edit's field.
    void lblPadraoClick();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct TValidacaoLigada {
        db::Field *campo;
        std::shared_ptr<const std::function<void(db::Field &)>> nossa, anterior;
    };
    TOpcoesSF &opcoes_;
    QList<TDBEdicao *> edicoes_;
    QList<TValidacaoLigada> validacoes_;
};
