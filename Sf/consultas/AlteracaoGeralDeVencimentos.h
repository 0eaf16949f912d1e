#pragma once
// "Alteração de vencimentos de documentos a receber / a pagar": the pending documents and
// instalments of one side due in a period, marked by the operator, moved at once by a number
// of days or to one date, all in one transaction. Each row is taken again in the transaction
// only while still pending, so a row settled meanwhile at another workstation refuses the
// whole apply instead of having its settled date moved.
#include "Repositorio/forms/janela/Janela.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Connection;
class Dataset;
class DataSource;
}
namespace ui {
class DatasetGrid;
}

namespace sf {

// One listed row: 'DOC' the document's own due date, 'VC' an instalment's.
struct LinhaDeVencimento {
    QString Tabela;
    int Id = 0;
    QDate Vencimento;
};

// The dialog's rule: both given or neither is refused with the dialog's message.
void ConferirDadosDaAlteracao(const QString &dias, const QDate &data);
// The new due date: the days added in calendar days (text that is no whole number adds 0), or
// the date, or the row's own when neither.
QDate NovoVencimento(const QDate &atual, const QString &dias, const QDate &data);
// Every row in one transaction of `conexao`; a row no longer pending refuses all of them.
void AlterarVencimentos(db::Connection &conexao, bool receber, const std::vector<LinhaDeVencimento> &linhas, const QString &dias,
                        const QDate &data);
// The list's statement of a side, with the filter's condition (may be empty).
QString SqlDaAlteracaoGeral(bool receber, const QString &condicao);

}

class TMontarAlteracaoGeral : public TJanela {
    Q_OBJECT
public:
    TMontarAlteracaoGeral(QWidget *dono, bool receber, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarAlteracaoGeral() override;

    QDateEdit *edtDe = nullptr;
    QDateEdit *edtAte = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnFiltrar = nullptr;
    QPushButton *lblMarcarTodos = nullptr;
    QPlainTextEdit *memFiltro = nullptr;
    QLineEdit *edtNaoMarcado = nullptr;
    QLineEdit *edtMarcado = nullptr;
    QLineEdit *edtDiferenca = nullptr;
    ui::DatasetGrid *grdDocumento = nullptr;
    QPushButton *btnAplicar = nullptr;
    QPushButton *btnFechar = nullptr;
    db::Dataset &qryDocumento() const { return *documentos_; }

    void Pesquisar();
    void AtualizarTotais();
    // The marked rows moved by the days or to the date; the dialog's answers as arguments.
    void Aplicar(const QString &dias, const QDate &data);
    void btnAplicarClick();

private:
    bool receber_;
    std::unique_ptr<db::Dataset> documentos_;
    std::unique_ptr<db::DataSource> fonte_;
};

void AbrirMontarAlteracaoGeral(bool receber, std::unique_ptr<TSolicitante> solicitante = {});
