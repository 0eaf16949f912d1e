#pragma once
// "Contabilização": the lines a settlement will post, built by the posting engine from the
// settlement row by the settlement's kind, for the operator to see and change before the
// settlement is saved. The window never writes to the database: its lines stay in the cache of
// `qryLcba2` until the settlement posts them.
#include "Cb/Lancamentos.h"
#include "Cb/motor/Motor.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class TDBEdicaoPesquisa;
class TGradeEdicao;
class TwwDBComboBox;

class TEdicaoContabilizacao : public QDialog {
    Q_OBJECT
public:
    // `tipo`: 0 an ordinary settlement, 1 the receipt of a discounted receivable, 2 its write-off,
    // 3 its charge-back, 4 the charge-back with the discounted receivable's history; any other
    // is an ordinary settlement.
    TEdicaoContabilizacao(QWidget *dono, int tipo);
    ~TEdicaoContabilizacao() override;

    // Set by the settlement window before the lines are generated.
    int TipoContabilizacao = 0;
    db::Dataset *DataSetQuitacao = nullptr; // the row being settled, positioned, with what it settles
    int CodConta = 0;                       // the settlement's bank account
    double ValorTF = 0;                     // kind 0: federal taxes withheld; kind 1: the document's total withheld
    double ValorCSLL = 0, ValorCOFINS = 0, ValorPIS = 0;
    QString CategoriaTF, CategoriaCSLL, CategoriaCOFINS, CategoriaPIS;
    // True once the lines were generated; false after creation and after LimparLancamentos.
    bool LancamentosGerados = false;

    db::Dataset qryLcba2{QStringLiteral("qryLcba2")}; // batch: never applied here
    db::DataSource dtsLcba2{&qryLcba2};
    db::Dataset viewObra{QStringLiteral("viewObra")};
    db::Dataset qryCentroCusto{QStringLiteral("qryCentroCusto")};

    TGradeEdicao *grdLcba2 = nullptr;
    // the grid's cell editors: the side ("Débito"/"Crédito") and the account, cost-centre and
    // works lookups
    TwwDBComboBox *cbxDC = nullptr;
    TDBEdicaoPesquisa *cbxConta = nullptr, *cbxCentroCusto = nullptr, *cbxObra = nullptr;
    QLabel *lblRecalcular = nullptr; // "Recalcular lançamentos"
    QPushButton *btnOk = nullptr;

    // Generates the lines by the kind, merged. Asked by the program (`recalcular` false) it
    // generates only when they were not generated yet, so the operator's changes stay; the link
    // "Recalcular lançamentos" always regenerates. A failure keeps LancamentosGerados as it was.
    // A discount left without an account is told in a warning.
    void RefazerLctos(bool recalcular = false);
    // Empties the lines, so that the next generation starts afresh.
    void LimparLancamentos();
    // For a settlement that does not show the window: the lines built afresh for `linha` (the
    // row as settled) on bank account `conta`, with no withholdings. The row is not kept.
    std::vector<TLinhaContabil> LinhasDaQuitacao(db::Dataset &linha, int conta);
    // The same for a row of kind `tipo` with what its settlement withholds, as the save gives
    // them to the engine. The window keeps its own kind.
    std::vector<TLinhaContabil> LinhasDaQuitacao(int tipo, db::Dataset &linha, int conta, const ctb::TContabilizacao::TValoresDaRevisao &retido);
    // The lines as the grid holds them, for the settlement to post.
    std::vector<TLinhaContabil> Linhas();
    // The settlement's date: the row's DATAPGTO, or DATASIT for a write-off.
    QDate Data() const;
    // OK over lines that balance, with accounts of the plan in force at the settlement's date;
    // the settlement checks them again against its total.
    void btnOkClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *tecla) override;

private:
    void AbrirLinhas();
    // A discount of the row with no line of its own: the operator is told it goes unposted.
    void AvisarDescontoSemConta();
    bool SemJanela_ = false;
};
