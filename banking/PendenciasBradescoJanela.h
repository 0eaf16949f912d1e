#pragma once
// "Pagamento escritural: Pendências" of Bradesco: the payments sent and not confirmed, whose
// movement type the operator changes before they are sent again.
#include "banking/PendenciasPagamentoBradesco.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTreeWidget;

class TPgtoEscrituralBRPendencias : public QWidget {
    Q_OBJECT
public:
    explicit TPgtoEscrituralBRPendencias(QWidget *dono);

    // The rows sent up to the typed date; unapplied changes are dropped after a question.
    void Pesquisar();
    // The changed rows written, all or none.
    void Aplicar();
    // Every row takes the current row's type.
    void AlterarTodas();
    void DefinirTipoDaLinha(int linha, const QString &tipo);

    QLineEdit *edtAte = nullptr;
    QTreeWidget *grdDocumentos = nullptr;
    QPushButton *btnAplicar = nullptr;
    std::vector<TPendenciaDePagamento> Pendencias;

protected:
    void closeEvent(QCloseEvent *evento) override;
    // The rows a search lists: every Bradesco-enabled account's.
    virtual std::vector<TPendenciaDePagamento> LerPendencias(const QDate &ate);

private:
    void Preencher();
};

void AbrirPgtoEscrituralBRPendencias();
