/*
 * Shows which DIARIO entries share a grouping number, in two ways. The small window runs one query
 * for a given number and copies the rows to a tree, keeping the raw date and amount beside the
 * formatted text so that sorting works on values. The browse puts a summarising query in the base
 * class's dataset and ties a second query to its current row, so moving in the upper grid changes
 * the entries below. Both queries of entries return them in NUMLAN order.
 */
#include "banking/cheques/ConsultaAgrupamento.h"

#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Splitter.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Dates, account codes and amounts sort as such; the rest as text, ignoring case.
class ItemDoMembro : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The tree calls this for each pair of rows it sorts. The column numbers follow the header
    // labels and the text order in Listar, so a column moved there must be moved here too.
    bool operator<(const QTreeWidgetItem &outro) const override
    {
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        switch (c) {
        case 1: {
            // The date is compared from the value Listar stores under UserRole. As text,
            // 02/01/2024 would come before 15/12/2023.
            const QDate a = data(1, Qt::UserRole).toDate(), b = outro.data(1, Qt::UserRole).toDate();
            // Rows without a valid date come first, and two such rows count as equal, which keeps
            // the ordering consistent for the sort.
            if (!a.isValid() || !b.isValid())
                return !a.isValid() && b.isValid();
            return a < b;
        }
        case 3:
            // Compared as numbers, so account 9 comes before 10; as text it would come after.
            return text(3).toLongLong() < outro.text(3).toLongLong();
        case 4:
            // The stored number is used because the shown text has separators: as text, 1.000,00
            // would sort before 200,00.
            return data(4, Qt::UserRole).toDouble() < outro.data(4, Qt::UserRole).toDouble();
        default:
            return QString::localeAwareCompare(text(c).toLower(), outro.text(c).toLower()) < 0;
        }
    }
};

// The grouping's lowest values and its total, one line per grouping number.
const QString kAgrupamentos = QStringLiteral(
    "select * from (select d.NUMCHQ as Numero, min(d.CODCONTA) as Conta, min(c.NOMEBANCO) as Descricao, min(d.DATALAN) as Data,\n"
    "  min(d.CODDOC) as Documento, min(d.NUMDOC) as Numdoc, sum(d.VALOR) as Valor, min(d.TICADO) as Ticado,\n"
    "  min(d.FAVORECIDO) as Favorecido\n"
    "from DIARIO d join CONTA c on c.CODCONTA = d.CODCONTA\n"
    "where d.NUMCHQ > 0\n"
    "group by d.NUMCHQ) t\n"
    "/*WHERE*/\n"
    "order by 1");

} // namespace

// The tree has no automatic sorting, so rows stay in the order Listar adds them until a header is
// clicked. The labels set here fix the column numbers used by the sort and by Listar.
TMostrarAgrupamento::TMostrarAgrupamento(QWidget *dono) : TJanela(dono, false)
{
    setObjectName(QStringLiteral("MostrarAgrupamento"));
    auto *layout = new QVBoxLayout(this);
    LstDetalhar = new QTreeWidget(this);
    LstDetalhar->setObjectName(QStringLiteral("LstDetalhar"));
    LstDetalhar->setRootIsDecorated(false);
    LstDetalhar->setSelectionBehavior(QAbstractItemView::SelectRows);
    LstDetalhar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LstDetalhar->setHeaderLabels({QString::fromUtf8("Histórico"), QString::fromUtf8("Data do Lançamento"), QStringLiteral("Documento"),
                                  QStringLiteral("Conta"), QStringLiteral("Valor"), QStringLiteral("Favorecido"), QString::fromUtf8("Número")});
    LstDetalhar->header()->setSectionsClickable(true);
    layout->addWidget(LstDetalhar, 1);
    auto *status = new QHBoxLayout;
    Painel0 = new QLabel(this);
    Painel0->setObjectName(QStringLiteral("Painel0"));
    Painel1 = new QLabel(this);
    Painel1->setObjectName(QStringLiteral("Painel1"));
    status->addWidget(Painel0, 1);
    status->addWidget(Painel1, 1);
    layout->addLayout(status);
    resize(720, 320);
    connect(LstDetalhar->header(), &QHeaderView::sectionClicked, this, [this](int coluna) { LstDetalharColumnClick(coluna); });
    InicializarCustomizacao();
}

// The number is stored before Listar, which takes it from the field. If the search fails the
// exception passes through here and the caption is not changed.
void TMostrarAgrupamento::Mostrar(int numero)
{
    numero_ = numero;
    Listar();
    setWindowTitle(QString::fromUtf8("Lançamentos que compõem o agrupamento número %1").arg(numero));
}

// Each click sorts upwards; a second click on the same column does not reverse the order. The
// column passed here is the one the rows' comparison then reads through sortColumn.
void TMostrarAgrupamento::LstDetalharColumnClick(int coluna) { LstDetalhar->sortItems(coluna, Qt::AscendingOrder); }

void TMostrarAgrupamento::Listar()
{
    db::Dataset q(QStringLiteral("qryDiario"));
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    // The loop below reads the columns by position, so their order in this select must be kept.
    q.setSql(QStringLiteral("select NUMLAN, DATALAN, CODCONTA, CODDOC, NUMDOC, VALOR, FAVORECIDO, HISTORICO, NUMCHQ from DIARIO\n"
                            "where NUMCHQ = :NUMCHQ order by NUMLAN"));
    q.paramByName(QStringLiteral("NUMCHQ")).setValue(numero_);
    // A fixed Brazilian locale gives 1234.5 as 1.234,50 whatever the machine's regional settings
    // are.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    int contagem = 0;
    bool cortado = false;
    // Painting is held back while the rows are added and has to be turned on again on both ways
    // out, the normal one and the exception.
    LstDetalhar->setUpdatesEnabled(false);
    try {
        q.open();
        for (; !q.eof(); q.next()) {
            // The limit is tested on reaching a further row, not after adding one. A grouping of
            // exactly 100 entries is therefore listed whole with no warning, while the 101st row
            // sets the mark and ends the loop.
            if (contagem == LimiteDoMostrarAgrupamento) {
                cortado = true;
                break;
            }
            const QDate data = q.field(1).asDateTime().date();
            const double valor = q.field(5).asFloat();
            // Passing the tree as parent both adds the row and gives the tree its ownership. The
            // texts follow the header: history, date, document, account, amount, payee, number. An
            // invalid date is shown as blank.
            auto *i = new ItemDoMembro(LstDetalhar, QStringList{q.field(7).asString().trimmed(), data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                                                              q.field(3).asString().trimmed(), QString::number(q.field(2).asInteger()),
                                                              br.toString(valor, 'f', 2), q.field(6).asString().trimmed(),
                                                              QString::number(q.field(0).asInteger())});
            // The comparison in ItemDoMembro reads these raw values for columns 1 and 4; without
            // them dates and amounts would not sort.
            i->setData(1, Qt::UserRole, data);
            i->setData(4, Qt::UserRole, valor);
            i->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
            i->setTextAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
            ++contagem;
        }
    } catch (...) {
        // The tree would stay frozen if the exception left with updates off. The status line
        // records the failure and the exception goes on to the caller.
        LstDetalhar->setUpdatesEnabled(true);
        Painel0->setText(QString::fromUtf8("Ocorreu erro na última pesquisa"));
        throw;
    }
    LstDetalhar->setUpdatesEnabled(true);
    if (cortado) {
        MensagemAdvertencia(QStringLiteral("Apenas os primeiros %1 documentos serão listados").arg(LimiteDoMostrarAgrupamento));
        // One arg call fills both places marked %1.
        Painel0->setText(QString::fromUtf8("Mais de %1 documentos foram encontrados, apenas %1 estão listados").arg(LimiteDoMostrarAgrupamento));
    } else {
        Painel0->setText(QStringLiteral("%1 documentos foram encontrados").arg(contagem));
    }
}

// qryAgrupamento is another name for the base class's tblBase, not a dataset of its own. The
// query, its field formats and the lower grid are all set up before Inicializar, and the detail
// query is opened only if the main one came out of it open.
TAgrupamentoConsulta::TAgrupamentoConsulta(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TConsultaTabela(dono, false, std::move(solicitante)), qryAgrupamento(tblBase), dtsDetalhe(&qryDetalhe)
{
    setObjectName(QStringLiteral("AgrupamentoConsulta"));
    setWindowTitle(QStringLiteral("Agrupamento"));
    setMinimumSize(608, 226);
    resize(720, 480);
    // Each row takes the minimum of every column separately, so its date, payee and document may
    // come from different entries of the grouping; only the amount is a sum. The WHERE marker sits
    // outside the inner select, so a condition put there applies to finished groupings and can use
    // names such as Conta or Valor.
    qryAgrupamento.setSql(kAgrupamentos);
    // Titles, widths and formats are given after opening, when the fields can be found. A column
    // missing from the result is passed over.
    qryAgrupamento.afterOpen.chain([](db::Dataset &d) {
        const struct {
            const char *campo, *titulo;
            int largura;
        } colunas[] = {{"Numero", "Número", 8},  {"Conta", "Conta", 5},          {"Descricao", "Descrição", 35}, {"Data", "Data", 10},
                       {"Documento", "Doc.", 3}, {"Numdoc", "Cheque", 7},        {"Valor", "Valor", 14},         {"Ticado", "T", 1},
                       {"Favorecido", "Favorecido", 45}};
        for (const auto &c : colunas)
            if (db::Field *f = d.findField(QString::fromLatin1(c.campo))) {
                f->setDisplayLabel(QString::fromUtf8(c.titulo));
                f->setDisplayWidth(c.largura);
            }
        if (db::Field *f = d.findField(QStringLiteral("Valor")))
            f->setDisplayFormat(QStringLiteral("#,##0.00"));
        if (db::Field *f = d.findField(QStringLiteral("Data")))
            f->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    });

    if (ModuloDados) {
        qryDetalhe.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(qryDetalhe);
    }
    qryDetalhe.setLockType(db::LockType::ReadOnly);
    // The parameter has the name of the main query's Numero column, and that is how the master
    // source set next supplies the current grouping. Renaming one of them alone breaks the link.
    qryDetalhe.setSql(QStringLiteral("select NUMLAN as Numlan, HISTORICO as Historico, VALOR as Valor from DIARIO where NUMCHQ = :Numero order by NUMLAN"));
    qryDetalhe.setMasterSource(&dtsBase);
    qryDetalhe.afterOpen.chain([](db::Dataset &d) {
        if (db::Field *f = d.findField(QStringLiteral("Valor")))
            f->setDisplayFormat(QStringLiteral("#,##0.00"));
    });
    grdDetalhe = new ui::DatasetGrid(this);
    grdDetalhe->setObjectName(QStringLiteral("grdDetalhe"));
    grdDetalhe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDetalhe->setUseDatasetFields(false);
    // Each entry gives field name, width and title, parted by tabs. The field names are the
    // aliases of the detail query.
    grdDetalhe->setSelected({QString::fromUtf8("Numlan\t10\tLançamento"), QString::fromUtf8("Historico\t100\tHistórico"), QStringLiteral("Valor\t14\tValor")});
    grdDetalhe->setDataSource(&dtsDetalhe);
    // the entries below the base grid, above the buttons, parted by a bar
    ui::setAlign(grdDetalhe, ui::Align::Bottom);
    ui::setHeight(grdDetalhe, 140);
    // The grid is placed just above the button panel and the bar just above the grid. With the
    // panel's top at 440, the grid starts at 300 and the bar at 296.
    ui::setTop(grdDetalhe, ui::bounds(pnlInferior).top() - 140);
    auto *divisor = new ui::Splitter(this);
    divisor->setObjectName(QStringLiteral("splDetalhe"));
    ui::setAlign(divisor, ui::Align::Bottom);
    ui::setHeight(divisor, 4);
    ui::setTop(divisor, ui::bounds(grdDetalhe).top() - 4);
    btnIncluir->hide();
    btnConfigurar->hide();
    // Set before Inicializar, so that the base class already has this query when it starts.
    ptrPesquisa = &qryAgrupamento;
    Inicializar();
    // the entries follow the current grouping from here on
    if (qryAgrupamento.isActive())
        qryDetalhe.open();
}

// The data source and the detail query are members and die before the grid, which is a child
// widget deleted by the base destructor. Detaching them first keeps the grid from holding a
// pointer to a destroyed source, and cuts the link to the main query while both ends still exist.
TAgrupamentoConsulta::~TAgrupamentoConsulta()
{
    grdDetalhe->setDataSource(nullptr);
    qryDetalhe.setMasterSource(nullptr);
}

void AbrirAgrupamentoConsulta(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TAgrupamentoConsulta(ui::mainWindow(), std::move(solicitante)));
}
