#pragma once
// The services of one order as a list: due points, what remains to them, what was done and
// which results are missing, by columns computed from the meter service and by colours. The
// list is never edited in place: its actions open the item window or change rows in one
// transaction.
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QColor>
#include <QFrame>
#include <QHash>
#include <QList>
#include <optional>
#include <vector>

class QCheckBox;
class QMenu;
class QToolButton;
namespace db {
class Connection;
}
namespace ui {
class DatasetGrid;
}

// A column of the list: its field, caption and the group above it.
struct TColunaDosItens {
    const char *campo;
    const char *titulo;
    const char *grupo;
};
// The 28 columns in their order.
const QList<TColunaDosItens> &ColunasDosItensDaOS();

// What a cell shows of its row, for its colour.
struct TCelulaDoItem {
    QString coluna;          // the field, in upper case
    QString tipoDoServico;   // "Medição", "Análise de óleo", "Reforma", "Troca de óleo", or another
    bool realizado = false;  // "R" with date and accumulated value
    bool comResultado = false;
    bool vazia = false;
    QString resultado;
    int classeDaMedicao = -1;  // ClassificarMedicao of the cell's measurement; -1 without one
    double delta = 0;
};
// The background (stored form) and text colour of a cell; -1 for the grid's own.
struct TCorDaCelula {
    int fundo = -1;
    bool textoVermelho = false;
};
TCorDaCelula CorDaCelulaDoItem(const TCelulaDoItem &celula);

// Deletes the items of the order in one transaction of their own. Refused, naming the item, when
// one was done, left subassembly history or was copied into another order; a predictive service
// the order took goes back to waiting; the checks go with the item and the items joined to it are
// joined to none. `manutencao`: the editor was opened for maintenance, which may delete a
// preventive item. A line of the operations log tells what went.
void ExcluirItensDaOS(db::Connection &conexao, int numos, const QList<int> &ids, bool manutencao);
// Marks the items to be printed ("S") or not ("N") in one statement.
void MarcarImpressaoDosItens(db::Connection &conexao, int numos, const QList<int> &ids, bool imprimir);

class TItensDaOS : public QFrame {
    Q_OBJECT
public:
    explicit TItensDaOS(QWidget *dono = nullptr);

    int tipoDeOS = 1;
    // Set by the editor opened for maintenance of existing orders.
    bool manutencao = false;

    void Abrir(int numos, const QString &equipamento);
    int NumOS() const { return numos_; }

    // "Não há serviço do tipo ..." when none of the kind is among the items chosen.
    void EditarItens(bool registroDeExecucao);
    void RegistrarPorTipo(const QString &tipo);
    void NovoItem();
    void ExcluirItens();
    void MarcarImpressao(bool imprimir);
    void SelecionarTodos();
    void SelecionarSemMarcacao();
    void SelecionarPorTipo(const QString &tipo);
    void LimparSelecao();
    void AtivarModoSelecao(bool ativo);
    // The kind of the row's service: its Tipo, "Troca de óleo" for an oil change, empty when
    // the service is inactive or missing.
    QString TipoDoServico();

    db::Dataset qryItOSInternaSM{QStringLiteral("qryItOSInternaSM")};
    db::DataSource dtsItOSInternaSM{&qryItOSInternaSM};
    db::Dataset qryIntMan{QStringLiteral("qryIntMan")};
    db::Dataset qryCompartMod{QStringLiteral("qryCompartMod")};
    db::Dataset qrySubconjSM{QStringLiteral("qrySubconjSM")};

    // The items grid, built when the frame is first shown or asked for (28 columns: most
    // openings of the editor never show it).
    ui::DatasetGrid *Grade();
    ui::DatasetGrid *grdItensOS = nullptr;
    QToolButton *btnEditar = nullptr;
    QCheckBox *chbModoSelecao = nullptr;
    QMenu *ppmOpcoes = nullptr, *ppmModelo = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void qryItOSInternaSMCalcFields(db::Dataset &d);
    void grdItensOSCalcCellColors(db::Field *campo, QColor &texto, QBrush &fundo);
    void ppmOpcoesPopup();
    void ppmModeloPopup();
    // The keys of the chosen rows: the selected ones in multiple-selection mode (the current one
    // when none is), none outside it; the current row is kept.
    QList<int> ItensEscolhidos(bool todosForaDoModo);
    QList<int> SelecionarOnde(const std::function<bool()> &escolher);
    QWidget *Dono() const;

    // What every row's calculation asks, read once per opening of the rows: the order's checks,
    // the readings of accumulated values and the model its ranges are read for (the service,
    // the range's limit and the joined item's number come with each row).
    void CarregarDaOrdem();
    double MedidorDoAcumulado(double acumulado);
    void SelecionarEquipamentoDaOrdem();
    double AcumuladoAtual();

    int numos_ = 0;
    QString equipamento_;
    QHash<int, QString> verificacoes_;
    QHash<qint64, double> medidores_;
    std::optional<double> acumuladoAtual_;
    // read once an opening: the rows' descriptions from the lists, the previous measurement of
    // a compartment at a date
    QHash<QString, QVariant> compartimentos_, tiposDeItem_;
    QHash<int, QPair<QVariant, QVariant>> subconjuntos_;
    QHash<QString, QVariant> ultimasMedicoes_;
    // the fields the rows' calculation reads and sets, found once an opening (a name is looked up
    // without case or accents)
    std::vector<db::Field *> camposDoCalculo_;
};
