#pragma once
// "Contas para faturamento: Seleção": the documents of one side that can still be grouped into a
// fatura (pending rows, no fatura, a faturable document code), filtered by branch, party and
// document code; "Faturar..." opens the fatura editor over the selected ones and generates it.
#include "Repositorio/forms/janela/Janela.h"

#include <QList>
#include <QStringList>

#include <memory>

class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDBEdicaoPesquisa;
namespace db {
class Dataset;
}

namespace sf::faturas {
// The five document types a fatura groups.
inline const QStringList TiposFaturaveis{QStringLiteral("Conta a pagar/receber"), QStringLiteral("Nota de serviço"),
                                         QStringLiteral("RPA"), QStringLiteral("Despesa"), QStringLiteral("Nota de estoque")};
// The statement of the groupable documents of a side; the filters that are given become
// parameters (:PARTE, :CODDOC, :FILIAL).
QString SqlDaSelecao(bool receber, bool parte, bool codigo, bool filial);
// Ascending by the column: text, internal number, the hidden totals, the first due date.
bool CompararDocumentos(const QTreeWidgetItem &a, const QTreeWidgetItem &b, int coluna);
}

class TMontarFaturamento : public TJanela {
    Q_OBJECT
public:
    explicit TMontarFaturamento(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarFaturamento() override;

    QRadioButton *rdbPagar = nullptr, *rdbReceber = nullptr;
    QRadioButton *rdbConformeDocumento = nullptr, *rdbFixarData = nullptr;
    QDateEdit *edtDataFixa = nullptr;
    QLineEdit *edtFilial = nullptr, *edtParte = nullptr, *edtDocumento = nullptr;
    // the names beside the codes: branches, registrations and the faturable document codes
    TDBEdicaoPesquisa *cbxFilial = nullptr, *cbxParte = nullptr, *cbxDocumento = nullptr;
    QLabel *lblParte = nullptr;
    QTreeWidget *lstDocumentos = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnFaturar = nullptr;
    // the list's pop-up
    QAction *ppmFaturar = nullptr, *ppmSelecionarTudo = nullptr;
    QLabel *pnlResultado = nullptr, *pnlTotal = nullptr;

    void Pesquisar();
    void Faturar();
    void AtualizarControles();
    void InvalidarPesquisa();
    bool Receber() const;
    // The rows listed (not the placeholder).
    int Documentos() const;

private:
    void ListarDocumentos();
    void LimparLista();
    std::unique_ptr<db::Dataset> qryFiliais_, qryPartes_, qryDocumentos_;
    bool pesquisado_ = false;
    bool comResultado_ = false;
};

void AbrirMontarFaturamento(std::unique_ptr<TSolicitante> solicitante = {});
