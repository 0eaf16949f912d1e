#pragma once
// "Estorno da quitação: Seleção": finds the settled payables or receivables, documents and
// instalments alike, by settlement date, party and document, within the operator's permitted
// places, and reverses each marked row after its own
// confirmation ("&Sim", "&Não", "&Cancelar"; Cancel stops the run).
#include "Quitacao/Quitacao.h"
#include "Repositorio/forms/janela/Janela.h"
#include "mainwindow/servicos/MDConsultas.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class TMontarEstornoQuitacao : public TJanela {
    Q_OBJECT
public:
    TMontarEstornoQuitacao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante);

    QRadioButton *rdbContasPagar = nullptr;
    QRadioButton *rdbContasReceber = nullptr;
    QRadioButton *rdbHoje = nullptr;
    QRadioButton *rdbEscolherData = nullptr;
    QLineEdit *edtEscolherData = nullptr;
    QRadioButton *rdgPeriodo = nullptr;
    QLineEdit *edtDataini = nullptr;
    QLineEdit *edtDatafim = nullptr;
    QLineEdit *edtNumero = nullptr, *edtNome = nullptr, *edtCGCCPF = nullptr; // the party, kept in step
    QLineEdit *edtNumint = nullptr;
    QLineEdit *edtCoddoc = nullptr, *edtNumdoc = nullptr, *edtSerdoc = nullptr;
    QComboBox *cbxCoddoc = nullptr;
    QPushButton *btnEstornar = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QTreeWidget *lstDocs = nullptr;
    QLabel *lblSituacao = nullptr;

    QString MontarPesquisa() const;
    // The operator's permitted places over the rows' LOCAL, its codes as parameters.
    TRestricaoSQL RestricaoDosLocais() const;
    void Pesquisar();
    std::vector<TChaveEstornoQuitacao> Marcados() const;
    void btnEstornarClick();

private:
    bool Receber() const;
};

// "Confirmação de estorno da quitação": the question about one settled row and its answer.
class TConfirmaEstornoQuitacao : public QDialog {
    Q_OBJECT
public:
    enum Resposta { Sim = 6, Nao = 7, Cancelar = 2 };
    TConfirmaEstornoQuitacao(QWidget *dono, const TChaveEstornoQuitacao &chave, bool maisDocumentos);

    bool NaoEncontrado = false;
    TChaveEstornoQuitacao Chave;
    QDate DataPgto;
    QLabel *lblPergunta = nullptr;
    QPushButton *btnSim = nullptr;
    QPushButton *btnNao = nullptr;
    QPushButton *btnCancel = nullptr;

    // The reversal of the row in one transaction; an error is shown and nothing stays.
    bool EstornarQuitacao();
};

void AbrirMontarEstornoQuitacao(std::unique_ptr<TSolicitante> solicitante);
