#pragma once
// "Estorno do Agrupamento": the chosen groupings under one cheque are undone, each entry an
// entry of its own again (only `DIARIO.NUMCHQ` changes), one grouping at a time behind a
// progress window.
#include "Repositorio/forms/evolucao/EvolucoesFinanceiras.h"
#include "Repositorio/forms/janela/Janela.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

class TExecutaEstornoAgrupamento : public QObject {
    Q_OBJECT
public:
    explicit TExecutaEstornoAgrupamento(QObject *dono = nullptr);

    // Reverses the groupings in order, each committed on its own; true when the run ended,
    // cancelled or not. `estornados` receives the numbers actually reversed, also when a
    // failure stopped the run.
    bool Executar(const QStringList &numeros, QStringList *estornados = nullptr);

    // For tests: called once the progress window is up (it may ask for the cancel there).
    std::function<void(TEvolucaoEstornoAgrupamento &)> AoIniciar;
    // The run's progress window: it stays open after a finished run until its "OK".
    QPointer<TEvolucaoEstornoAgrupamento> Evolucao;
};

class TEstornoAgrupamento : public TJanela {
    Q_OBJECT
public:
    explicit TEstornoAgrupamento(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QLineEdit *EdtCodConta = nullptr;
    QLineEdit *EdtNomebanco = nullptr;
    QLineEdit *EdtCodDoc = nullptr;
    QLineEdit *EdtDescDoc = nullptr;
    QLineEdit *edtAgrupamento = nullptr;
    QPushButton *BtnPesquisar = nullptr;
    QPushButton *BtnEstornar = nullptr;
    QWidget *pnlLstDocs = nullptr;
    QTreeWidget *LstDocs = nullptr;
    QLabel *Painel0 = nullptr;
    QLabel *Painel1 = nullptr;

    void AtualizarControles() override;
    void BtnPesquisarClick();
    void BtnEstornarClick();
    void Detalhar();
    void SelecionarTudo();

    // For tests: handed each run's executor before it runs.
    std::function<void(TExecutaEstornoAgrupamento &)> AoEstornar;

private:
    void ListarAgrupamentos(int numero);
    void Estornar();
    void LimparLista();
    void ContaMudou();
    void DocumentoMudou();
    bool pesquisado_ = false;
    bool invalida_ = true;
};

// The most groupings the reversal lists.
constexpr int LimiteDoEstornoAgrupamento = 100;

void AbrirEstornoAgrupamento(std::unique_ptr<TSolicitante> solicitante = {});
