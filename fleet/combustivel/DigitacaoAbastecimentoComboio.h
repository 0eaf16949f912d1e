#pragma once
#include <QColor>
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "Repositorio/forms/janela/Janela.h"
#include "fleet/combustivel/ImportacaoComboio.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
namespace ui {
class DatasetGrid;
}

// "Abastecimento de comboio": what a tank truck put into each compartment of each equipment at
// one place on one day, typed from its sheet over the rows of `AbastecimentoComboio`, with each
// equipment's reading. The typing is kept in its typing file until "Lançar" posts it.
class TDigitacaoAbastecimentoComboio : public TJanela {
    Q_OBJECT
public:
    explicit TDigitacaoAbastecimentoComboio(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TDigitacaoAbastecimentoComboio() override;

    db::Dataset qryReposicao{QStringLiteral("qryReposicao")};
    db::DataSource dtsReposicao{&qryReposicao};

    QLineEdit *edtLocal = nullptr;
    QDateEdit *edtData = nullptr;
    ui::DatasetGrid *grdReposicao = nullptr;
    // The reading inspector: the "Equipamento" cell's editor, the equipment's reading captioned
    // "Marcação em <unit> de <prefix>".
    QWidget *dtiEquipamento = nullptr;
    QLabel *lblMarcacao = nullptr;
    QLineEdit *edtMarcacao = nullptr;
    QPushButton *btnLancar = nullptr, *btnNovo = nullptr, *btnFechar = nullptr;

    // The header's place and day: the grid of the place, then its typing file.
    void IniciarDigitacao();
    void SalvarDigitacao();
    QStringList MontarLinhas();
    QString ArquivoDaDigitacao() const;
    // Returns the import's result; the typing is cleared only when every line was posted. With
    // a progress window the run shows in it and leaves it open with its result.
    TResultadoDaImportacao Lancar(class TImportacaoAbastecimentoComboio *evolucao = nullptr);
    void Novo();
    QDate DataDigitada() const;
    // The background of a cell of the grid's row, by its column's field.
    QColor CorDaCelula(int linha, const QString &coluna) const;

protected:
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void AplicarRascunho(const QStringList &linhas);
    void PropagarLeitura();
    // Enter on the "Equipamento" column: the inspector while the equipment has no reading, else
    // the row's "Quantidade".
    void EnterNoEquipamento();
    QString localLembrado_;
    QDate dataLembrada_;
    bool propagando_ = false;
};

// "Importação de lubrificação": the import's progress while it runs (the equipment being
// prepared, the bar, cancel), then its outcome: the phase, the refused lines, one row per note.
class TImportacaoAbastecimentoComboio : public TEvolucao {
    Q_OBJECT
public:
    explicit TImportacaoAbastecimentoComboio(QWidget *dono = nullptr);
    // Runs the import behind the window and leaves it open with the result and "OK".
    TResultadoDaImportacao Executar(db::Connection &c, QStringList &linhas, const QDateTime &agora);
    void MostrarResultado(const TResultadoDaImportacao &resultado);
    QTreeWidget *lstLctos = nullptr;
    // prints the result list; shown only when it has rows
    QPushButton *lblImprimir = nullptr;
};

void AbrirDigitacaoAbastecimentoComboio(std::unique_ptr<TSolicitante> solicitante = {});
