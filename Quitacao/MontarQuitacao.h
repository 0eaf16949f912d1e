#pragma once
// "Contas para quitação: Seleção": finds the open payables or receivables, documents and
// instalments alike, lists them (at most 1000) and settles the marked rows one by one in the
// settlement window, automatically, under one bank entry, or one row in part.
#include "Quitacao/Quitacao.h"
#include "Repositorio/forms/janela/Janela.h"
#include "mainwindow/servicos/MDConsultas.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class TMontarQuitacao : public TJanela {
    Q_OBJECT
public:
    TMontarQuitacao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante);

    QRadioButton *rdbContasPagar = nullptr;
    QRadioButton *rdbContasReceber = nullptr;
    QRadioButton *rdbHoje = nullptr;
    QRadioButton *rdbEscolherData = nullptr;
    QLineEdit *edtEscolherData = nullptr;
    QRadioButton *rdgPeriodo = nullptr;
    QLineEdit *edtDataini = nullptr;
    QLineEdit *edtDatafim = nullptr;
    QLineEdit *edtNumero = nullptr; // the supplier's or customer's number
    // The party's name and CGC/CPF, kept in step with the number: what is typed in one finds the
    // party and fills the other two, or clears them when none is found.
    QLineEdit *edtNome = nullptr;
    QLineEdit *edtCGCCPF = nullptr;
    QComboBox *cbxCoddoc = nullptr; // the document kinds, choosing one fills the code
    QLineEdit *edtNumint = nullptr;
    QLineEdit *edtCoddoc = nullptr;
    QLineEdit *edtNumdoc = nullptr;
    QLineEdit *edtSerdoc = nullptr;
    QLineEdit *edtFilial = nullptr; // "001, 002": the branches listed
    QLineEdit *edtLocal = nullptr;  // the places listed
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnQuitar = nullptr;
    QPushButton *btnQuitarParcialmente = nullptr;
    QCheckBox *chkQAutomatica = nullptr;
    QCheckBox *chkLancarBcoUnico = nullptr;
    QTreeWidget *lstDocs = nullptr;
    QLabel *lblSituacao = nullptr;
    QLabel *lblTotal = nullptr;

    // The search of the payables, line by line; the lines of the filters left empty are blanked
    // before each search and the receivables' text is this one with its names replaced.
    static const QStringList &ModeloDaPesquisa();
    // The statement of the search as the filters stand.
    QString MontarPesquisa() const;
    // The operator's permitted places over the rows' LOCAL, its codes as parameters.
    TRestricaoSQL RestricaoDosLocais() const;
    void Pesquisar();
    // The marked rows, in the list's order: the keys the operator chose, never flags in the rows.
    std::vector<TChaveQuitacao> Marcados() const;
    void InformarSituacao(const QString &texto = {});

    void btnQuitarClick();
    void QuitarUmAUm();
    void QuitarAutomaticamente();
    void QuitarComLancamentoUnico();
    void QuitarParcialmente();

private:
    bool Receber() const;
};

void AbrirMontarQuitacao(std::unique_ptr<TSolicitante> solicitante);
