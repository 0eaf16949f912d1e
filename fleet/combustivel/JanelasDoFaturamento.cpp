/*
 * Two windows work on the billing of external fuellings: one lists a supplier's unbilled ones,
 * lets the operator mark rows and turns the marked ones into a payable, the other reverses such a
 * payable. In the first, Pesquisar opens the list and resets marks and totals, Marcar moves a row
 * between marked and unmarked, and Gerar hands the marked numbers to the document editor and then
 * searches again. The marks are kept in marcados_, apart from the read-only list, and the check
 * box column, the totals and Gerar all read them there. The second window looks the payable up as
 * its number is typed and keeps it in pagar_, which Estornar needs to be above zero. The two Abrir
 * functions at the end create the windows and show them.
 */
#include "fleet/combustivel/JanelasDoFaturamento.h"

#include "fleet/combustivel/FaturamentoAbastecimento.h"
#include "fleet/combustivel/RegrasDaLubrificacao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/Presenter.h"

#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <functional>
#include <optional>

namespace {

// The "Marca" column: a check box per row, ticked when the window holds the row's fuelling as
// marked; a click on it marks or unmarks the row (the list itself is never written).
class TCaixaDaMarca : public QStyledItemDelegate {
public:
    // The grid is passed as the Qt parent because setItemDelegateForColumn does not take
    // ownership; the parent is what deletes the delegate. The two functions tie it to the window's
    // marks, so it holds no state of its own about them.
    TCaixaDaMarca(ui::DatasetGrid *grade, std::function<bool(int)> marcado, std::function<void()> alternar)
        : QStyledItemDelegate(grade), grade_(grade), marcado_(std::move(marcado)), alternar_(std::move(alternar))
    {
    }
    // Draws the cell in two passes: the style's ordinary item first, for background, selection and
    // focus, then the check box centred on top.
    void paint(QPainter *pintor, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        QStyleOptionViewItem fundo = opcao;
        initStyleOption(&fundo, indice);
        // The query gives a constant 0 in this column, which would otherwise show as text under
        // the box.
        fundo.text.clear();
        QStyle *estilo = opcao.widget ? opcao.widget->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &fundo, pintor, opcao.widget);
        QStyleOptionButton caixa;
        caixa.state = QStyle::State_Enabled | (Marcado(indice) ? QStyle::State_On : QStyle::State_Off);
        // Only the size of this rectangle is used; the position is worked out from the cell's
        // centre. With the centre at x = 50 and an indicator 16 wide, the box starts at 42.
        const QRect marca = estilo->subElementRect(QStyle::SE_CheckBoxIndicator, &caixa, opcao.widget);
        caixa.rect = QRect(opcao.rect.center() - QPoint(marca.width() / 2, marca.height() / 2), marca.size());
        estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, pintor, opcao.widget);
    }
    // Without an editor the column cannot be typed into; clicks reach the mark through editorEvent
    // alone.
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override { return nullptr; }
    // Acts on the release of the left button and reports the event as handled; any other event
    // returns false and is left to the view. The type is tested before the cast, since not every
    // event that comes here is a mouse event.
    bool editorEvent(QEvent *evento, QAbstractItemModel *, const QStyleOptionViewItem &, const QModelIndex &) override
    {
        // the press has already made the row current
        if (evento->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent *>(evento)->button() != Qt::LeftButton)
            return false;
        // The row is not passed on: the function works on the dataset's current record.
        alternar_();
        return true;
    }
    // Finds the fuelling's internal number in the same row and asks the window whether it is
    // marked. A grid without the Interno column shows every box unticked.
    bool Marcado(const QModelIndex &indice) const
    {
        const int coluna = grade_->datasetModel()->columnOf(QStringLiteral("Interno"));
        return coluna >= 0 && marcado_(indice.siblingAtColumn(coluna).data(ui::DatasetModel::FieldValueRole).toInt());
    }

private:
    ui::DatasetGrid *grade_;
    std::function<bool(int)> marcado_;
    std::function<void()> alternar_;
};

}

namespace janelas_faturamento {

// the order's title and the others'
const QColor kCorDaOrdem(255, 255, 225);
const QColor kCorDosTitulos(255, 251, 240);

// the columns the list may be ordered by, as the grid shows them
const QStringList &ColunasDeOrdem()
{
    // Each name is also a column alias in SqlDaListaDoFaturamento, because Pesquisar puts it
    // between brackets in the ORDER BY. A column left out, such as CodMotorista, falls back to the
    // order by Emissão.
    static const QStringList colunas = {QStringLiteral("Interno"), QStringLiteral("Documento"), QString::fromUtf8("Emissão"),
                                        QStringLiteral("Valor"), QString::fromUtf8("Veículo"), QString::fromUtf8("Descrição"),
                                        QStringLiteral("Placa"), QString::fromUtf8("Odômetro"), QStringLiteral("Nomecad")};
    return colunas;
}

// the supplier's unbilled fuellings of a period, before the typed filter and the order
QString SqlDaListaDoFaturamento()
{
    // Callers wrap this text as "select * from (...) x", which lets the filter and the order use
    // the aliases, and for the same reason it has no ORDER BY of its own. The coalesce calls keep
    // one null part from making the whole Documento null: 'NF', 123 and a null series give 'NF
    // 123' once trimmed. The period is half open, so DATAFIN must be the day after the last one
    // wanted.
    return QString::fromUtf8(
        "select 0 as Marca, d.NUMINT as Interno, cast(ltrim(rtrim(coalesce(d.CODDOC, '') + ' ' + coalesce(cast(d.NUMDOC as varchar(20)), '') "
        "+ ' ' + coalesce(d.SERDOC, ''))) as varchar(40)) as Documento, d.DATAEMI as [Emissão], d.FORNECEDOR as Fornecedor, cast(d.VALORLCTO as numeric(15,2)) as Valor, "
        "cast(f.NOMECAD as varchar(60)) as [Nome do Fornecedor], "
        "d.CodMotorista, cast(m.NOMECAD as varchar(60)) as Nomecad, d.Veículo as [Veículo], cast(v.Descrição as varchar(60)) as [Descrição], "
        "cast(v.Placa as varchar(8)) as Placa, cast(d.Odômetro as numeric(15,1)) as [Odômetro] "
        "from DOCPAG d left join Veículo v on v.Veículo = d.Veículo left join CADASTRO m on m.NUMCAD = d.CodMotorista "
        "left join CADASTRO f on f.NUMCAD = d.FORNECEDOR "
        "where d.Tipo = 'Abastecimento externo' and d.ID_Docpag is null and d.FORNECEDOR = :FORNECEDOR "
        "and d.DATAEMI >= :DATAINI and d.DATAEMI < :DATAFIN");
}

QString Moeda(double v)
{
    return NumeroDaMensagem(v);
}

}

using namespace janelas_faturamento;

// Builds the controls, then connects them and registers what the window remembers. The total
// labels have to exist before AtualizarTotais is called here; with no list open yet, Marcados
// returns nothing and lblMarcados starts blank.
TMontarFaturamentoAbastecimento::TMontarFaturamentoAbastecimento(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("MontarFaturamentoAbastecimento"));
    setWindowTitle(QStringLiteral("Faturamento de Abastecimento Externo"));
    if (ModuloDados)
        qryAbastecimento.setConnection(&ModuloDados->Empresa);
    // the marks live in the window only; the billing writes what they say
    qryAbastecimento.setLockType(db::LockType::ReadOnly);

    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    const auto data = [this](const char *nome) {
        auto *d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(nome));
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // The period starts as today on both ends, by the server's date; the local clock serves
        // only when there is no ModuloDados.
        d->setDate(ModuloDados ? ModuloDados->ObterDataHoraServidor().date() : QDate::currentDate());
        return d;
    };
    edtDe = data("edtDe");
    edtAte = data("edtAte");
    auto *fornecedor = new TEdicao(this);
    fornecedor->setObjectName(QStringLiteral("edtFornecedor"));
    fornecedor->MenuLookup = QStringLiteral("CadastroGeralConsulta");
    fornecedor->LinkField = QStringLiteral("NUMCAD");
    edtFornecedor = fornecedor;
    lblNomeFornecedor = new QLabel(this);
    lblNomeFornecedor->setObjectName(QStringLiteral("lblNomeFornecedor"));
    lblNomeFornecedor->setMinimumWidth(160);
    const auto rotulo = [&](QHBoxLayout *l, const QString &texto, QWidget *w) {
        auto *r = new QLabel(texto, this);
        r->setBuddy(w);
        l->addWidget(r);
        l->addWidget(w);
    };
    auto *periodo = new QGroupBox(QString::fromUtf8("Período"), this);
    periodo->setObjectName(QStringLiteral("gbxPeriodo"));
    auto *lperiodo = new QHBoxLayout(periodo);
    rotulo(lperiodo, QStringLiteral("De:"), edtDe);
    rotulo(lperiodo, QString::fromUtf8("Até:"), edtAte);
    topo->addWidget(periodo);
    rotulo(topo, QStringLiteral("Fornecedor"), edtFornecedor);
    topo->addWidget(lblNomeFornecedor);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(btnPesquisar);
    btnMaisFiltros = new QPushButton(QStringLiteral("Mais filtros..."), this);
    btnMaisFiltros->setObjectName(QStringLiteral("btnMaisFiltros"));
    btnMaisFiltros->setToolTip(QStringLiteral("Acrescentar ou alterar filtros"));
    topo->addWidget(btnMaisFiltros);
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setMaximumHeight(60);
    topo->addWidget(memFiltro, 1);
    layout->addLayout(topo);
    grdAbastecimento = new ui::DatasetGrid(this);
    grdAbastecimento->setObjectName(QStringLiteral("grdAbastecimento"));
    // Each entry is field, width and title separated by tabs, so CodMotorista appears under the
    // title Motorista. Field names must match the aliases of the query.
    grdAbastecimento->setSelected({QStringLiteral("Marca\t5\tMarca"), QStringLiteral("Interno\t8\tInterno"), QStringLiteral("Documento\t20\tDocumento"),
                                   QString::fromUtf8("Emissão\t10\tEmissão"), QStringLiteral("Valor\t12\tValor"),
                                   QString::fromUtf8("Veículo\t8\tVeículo"), QString::fromUtf8("Descrição\t25\tDescrição"),
                                   QStringLiteral("Placa\t8\tPlaca"), QString::fromUtf8("Odômetro\t10\tOdômetro"),
                                   QStringLiteral("CodMotorista\t8\tMotorista"), QStringLiteral("Nomecad\t25\tNome")});
    grdAbastecimento->setDataSource(&dtsAbastecimento);
    // Index 0 stands for Marca, the first entry of the layout above; if that entry moves, this
    // index has to move with it.
    grdAbastecimento->setItemDelegateForColumn(
        0, new TCaixaDaMarca(grdAbastecimento, [this](int interno) { return marcados_.contains(interno); }, [this] {
               // An active list can still be empty, for instance after MaisFiltros opened it for
               // its columns only, so both tests are needed before reading the current record.
               // Protegido returns a callable, and the trailing parentheses run it at once.
               if (qryAbastecimento.isActive() && !qryAbastecimento.isEmpty())
                   Protegido(this, QStringLiteral("TMontarFaturamentoAbastecimento::grdAbastecimentoMarca"),
                             [this] { Marcar(!marcados_.contains(qryAbastecimento.fieldByName(QStringLiteral("Interno")).asInteger())); })();
           }));
    layout->addWidget(grdAbastecimento, 1);
    auto *totais = new QHBoxLayout;
    lblNaoMarcado = new QLabel(this);
    lblMarcado = new QLabel(this);
    lblDiferenca = new QLabel(this);
    lblMarcados = new QLabel(this);
    lblMarcados->setObjectName(QStringLiteral("lblMarcados"));
    for (QLabel *l : {lblNaoMarcado, lblMarcado, lblDiferenca, lblMarcados})
        totais->addWidget(l);
    totais->addStretch();
    btnGerar = new QPushButton(QStringLiteral("Gerar"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnGerar->setEnabled(false);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnListar = new QPushButton(QStringLiteral("Listar..."), this);
    btnListar->setObjectName(QStringLiteral("btnListar"));
    totais->addWidget(btnGerar);
    totais->addWidget(btnListar);
    totais->addWidget(btnFechar);
    layout->addLayout(totais);
    resize(900, 480);
    AtualizarTotais();

    connect(btnPesquisar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarFaturamentoAbastecimento::btnPesquisarClick"), [this] { Pesquisar(ordem_); }));
    // the code typed or picked shows the supplier's name
    connect(edtFornecedor, &QLineEdit::textChanged, this,
            Protegido(this, QStringLiteral("TMontarFaturamentoAbastecimento::edtFornecedorChange"), [this] { MostrarFornecedor(); }));
    Memoria.addText(QStringLiteral("memFiltro.Text"), [this] { return memFiltro->toPlainText(); },
                    [this](const QString &t) { memFiltro->setPlainText(t); });
    // No control shows the order, so the member itself is remembered. Empty means by Emissão, and
    // a stored name that is not in ColunasDeOrdem is treated the same way by Pesquisar.
    Memoria.addText(QStringLiteral("Info.Ordem"), [this] { return ordem_; }, [this](const QString &t) { ordem_ = t; });
    // Putting a different text back fires textChanged, so the supplier's name is looked up for a
    // remembered code as for a typed one.
    Memoria.addText(QStringLiteral("edtFornecedor.Text"), [this] { return edtFornecedor->text(); },
                    [this](const QString &t) { edtFornecedor->setText(t); });
    // The key is built from the object's name, edtDe.Date and edtAte.Date; renaming either control
    // would lose the remembered value.
    for (QDateEdit *d : {edtDe, edtAte})
        Memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); },
                        [d](const QString &t) {
                            // Text that is not an ISO date is ignored and the field keeps the date
                            // it had.
                            if (const QDate x = QDate::fromString(t, Qt::ISODate); x.isValid())
                                d->setDate(x);
                        });
    connect(btnGerar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarFaturamentoAbastecimento::btnGerarClick"), [this] {
                // A result of zero or less means no payable was generated, and then no message
                // appears.
                if (const int pagar = Gerar(); pagar > 0)
                    ui::information(windowTitle(), QStringLiteral("Gerado Conta a Pagar Nº interno: ") + QString::number(pagar));
            }));
    connect(btnMaisFiltros, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarFaturamentoAbastecimento::btnMaisFiltrosClick"), [this] { MaisFiltros(); }));
    connect(btnListar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarFaturamentoAbastecimento::btnListarClick"), [this] { Listar(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    // a double click or the space bar marks the row, or unmarks it
    const auto alternar = [this] {
        // Same toggle as the check box: the new state is the opposite of what marcados_ holds for
        // the current record.
        if (qryAbastecimento.isActive() && !qryAbastecimento.isEmpty())
            Marcar(!marcados_.contains(qryAbastecimento.fieldByName(QStringLiteral("Interno")).asInteger()));
    };
    connect(grdAbastecimento, &QAbstractItemView::doubleClicked, this,
            Protegido(this, QStringLiteral("TMontarFaturamentoAbastecimento::grdAbastecimentoDblClick"), alternar));
    // WidgetShortcut limits the space bar to the moments when the grid itself has the focus; with
    // a wider context it would interfere with typing spaces in memFiltro.
    auto *espaco = new QShortcut(QKeySequence(Qt::Key_Space), grdAbastecimento, nullptr, nullptr, Qt::WidgetShortcut);
    connect(espaco, &QShortcut::activated, this, Protegido(this, QStringLiteral("TMontarFaturamentoAbastecimento::grdAbastecimentoEspaco"), alternar));
}

TMontarFaturamentoAbastecimento::~TMontarFaturamentoAbastecimento()
{
    // Child widgets are deleted by the base class, after this class's members are gone. Closing
    // here ends the list while the grid and its data source both still exist.
    qryAbastecimento.close();
}

// Reads the supplier and the period, checks the typed filter, opens the list and starts marks and
// totals afresh. `coluna` is the title to order by, empty for Emissão; `avisarVazia` turns off the
// warning for an empty list, which Gerar does after a billing.
void TMontarFaturamentoAbastecimento::Pesquisar(const QString &coluna, bool avisarVazia)
{
    bool ok = false;
    const int fornecedor = edtFornecedor->text().trimmed().toInt(&ok);
    // Raised before the query is touched, so a missing supplier leaves the list, the marks and the
    // totals on screen as they were.
    if (!ok || fornecedor == 0)
        throw EErro(QStringLiteral("O fornecedor deve ser definido"));
    TAmpulheta ampulheta;
    const auto porEmissao = [](const QString &linha) { return linha == QString::fromUtf8("ORDER BY [Emissão]"); };
    // The name goes into the SQL text as it is, hence the check against ColunasDeOrdem. "Valor"
    // gives ORDER BY [Valor],[Emissão], with the date settling equal values; an empty or unknown
    // name, or Emissão itself, gives ORDER BY [Emissão] alone.
    const QString ordem = coluna.isEmpty() || coluna == QString::fromUtf8("Emissão") || !ColunasDeOrdem().contains(coluna)
                              ? QString::fromUtf8("ORDER BY [Emissão]")
                              : QString::fromUtf8("ORDER BY [%1],[Emissão]").arg(coluna);
    const QString base = SqlDaListaDoFaturamento();
    // Closes, changes the SQL, fills the parameters and opens, in that order: the parameters
    // belong to the new text and have to be set again each time it changes.
    const auto abrir = [&](const QString &filtro, const QString &linhaOrdem) {
        qryAbastecimento.close();
        qryAbastecimento.setSql(QStringLiteral("select * from (") + base + QStringLiteral(") x\n") + filtro + QStringLiteral("\n") + linhaOrdem);
        qryAbastecimento.paramByName(QStringLiteral("FORNECEDOR")).setValue(fornecedor);
        qryAbastecimento.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(edtDe->date(), QTime(0, 0)));
        // The end is midnight of the following day, compared with "<". A period from day 1 to day
        // 31 therefore takes in a fuelling of day 31 at 18:00.
        qryAbastecimento.paramByName(QStringLiteral("DATAFIN")).setValue(QDateTime(edtAte->date().addDays(1), QTime(0, 0)));
        qryAbastecimento.open();
    };
    // the typed filter is checked against the list's own columns
    QString condicao;
    // MontarFiltroSQL needs an open dataset to know the columns, and "1 = 0" supplies them without
    // fetching rows. A blank filter skips this extra query.
    if (!memFiltro->toPlainText().trimmed().isEmpty()) {
        abrir(QStringLiteral("where 1 = 0"), QString());
        condicao = MontarFiltroSQL(memFiltro->toPlainText(), qryAbastecimento);
    }
    // Gerar bills with this member and not with the edit's text, so the supplier always belongs to
    // the rows being shown even if another code is typed after the search.
    fornecedor_ = fornecedor;
    ordem_ = porEmissao(ordem) ? QString() : coluna;
    abrir(condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao, ordem);
    // the order's title in the info colour, the others in cream
    grdAbastecimento->datasetModel()->setOtherTitlesColor(kCorDosTitulos);
    grdAbastecimento->datasetModel()->setHighlightedTitle(porEmissao(ordem) ? QString::fromUtf8("Emissão") : coluna, kCorDaOrdem);
    marcado_ = 0;
    naoMarcado_ = 0;
    // Marks do not survive a search: a number kept from the previous list might have no row in the
    // new one, and its value would be missing from the totals.
    marcados_.clear();
    // Record numbers count from 1. Every row begins unmarked, so the whole sum goes to
    // naoMarcado_; the loop leaves the last record current, and first() takes the operator back to
    // the top.
    for (int i = 1; i <= qryAbastecimento.recordCount(); ++i) {
        qryAbastecimento.setRecNo(i);
        naoMarcado_ += qryAbastecimento.fieldByName(QStringLiteral("Valor")).asFloat();
    }
    if (!qryAbastecimento.isEmpty())
        qryAbastecimento.first();
    btnGerar->setEnabled(false);
    AtualizarTotais();
    if (qryAbastecimento.isEmpty() && avisarVazia)
        ui::warning(windowTitle(), QStringLiteral("Nenhum abastecimento foi encontrado"));
}

// Runs at each change of the text, so typing 125 looks up 1, 12 and 125 in turn. The label is
// cleared first; a code that is not a positive number, or is not found, leaves it blank instead of
// showing the previous name.
void TMontarFaturamentoAbastecimento::MostrarFornecedor()
{
    lblNomeFornecedor->clear();
    bool ok = false;
    const int fornecedor = edtFornecedor->text().trimmed().toInt(&ok);
    if (!ok || fornecedor <= 0 || !ModuloDados)
        return;
    db::Dataset d(QStringLiteral("qryFornecedor"));
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select NOMECAD from CADASTRO where NUMCAD = :N"));
    d.paramByName(QStringLiteral("N")).setValue(fornecedor);
    d.open();
    if (!d.isEmpty())
        lblNomeFornecedor->setText(d.field(0).asString());
}

// Lets the operator edit the filter in a dialog that takes its columns from the list's dataset.
// Only an accepted dialog changes memFiltro, and the list is not searched again until Pesquisar is
// pressed.
void TMontarFaturamentoAbastecimento::MaisFiltros()
{
    if (!qryAbastecimento.isActive()) {
        // the columns only, for the filter's rows
        qryAbastecimento.setSql(QStringLiteral("select * from (") + SqlDaListaDoFaturamento() + QStringLiteral(") x\nwhere 1 = 0"));
        // No row can match "1 = 0", but the statement still holds the three parameters, so each
        // gets a value; which one does not matter.
        qryAbastecimento.paramByName(QStringLiteral("FORNECEDOR")).setValue(0);
        qryAbastecimento.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(edtDe->date(), QTime(0, 0)));
        qryAbastecimento.paramByName(QStringLiteral("DATAFIN")).setValue(QDateTime(edtAte->date(), QTime(0, 0)));
        qryAbastecimento.open();
    }
    QString filtro = memFiltro->toPlainText();
    TFiltroEdicao dialogo(this, nullptr, filtro, qryAbastecimento);
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return;
    memFiltro->setPlainText(filtro);
}

void TMontarFaturamentoAbastecimento::Listar()
{
    if (!qryAbastecimento.isActive() || qryAbastecimento.isEmpty()) {
        ui::warning(windowTitle(), QStringLiteral("Nenhum abastecimento foi encontrado"));
        return;
    }
    // The open list is printed with its filter and order, whether or not its rows are marked.
    ImprimirLista(QStringLiteral("Faturamento de Abastecimento Externo: Listagem"), qryAbastecimento);
}

// Sets or clears the mark of the current record and keeps the totals in step. The sum of marcado_
// and naoMarcado_ stays equal to the total of the list.
void TMontarFaturamentoAbastecimento::Marcar(bool marcado)
{
    if (!qryAbastecimento.isActive() || qryAbastecimento.isEmpty())
        return;
    const int numint = qryAbastecimento.fieldByName(QStringLiteral("Interno")).asInteger();
    // A row already in the wanted state must stop here, or its value would be moved between the
    // totals a second time.
    if (marcados_.contains(numint) == marcado)
        return;
    if (marcado)
        marcados_.insert(numint);
    else
        marcados_.remove(numint);
    const double valor = qryAbastecimento.fieldByName(QStringLiteral("Valor")).asFloat();
    // With fuellings of 100 and 250, the totals start at 0 and 350; marking the first gives 100
    // and 250, and unmarking it returns to 0 and 350.
    marcado_ += marcado ? valor : -valor;
    naoMarcado_ += marcado ? -valor : valor;
    btnGerar->setEnabled(true);
    AtualizarTotais();
    // The dataset did not change, so nothing else would tell the grid to redraw the check box.
    grdAbastecimento->viewport()->update();
}

// Walks the rows and picks those found in marcados_, so the numbers come out as the operator sees
// them. Without an open list the result is empty.
QList<int> TMontarFaturamentoAbastecimento::Marcados()
{
    // in the list's order
    QList<int> marcados;
    if (!qryAbastecimento.isActive())
        return marcados;
    // The walk moves the current record, and it runs after every mark through AtualizarTotais.
    // Without going back to this position, each click would leave the operator on the last row.
    const int atual = qryAbastecimento.recNo();
    for (int i = 1; i <= qryAbastecimento.recordCount(); ++i) {
        qryAbastecimento.setRecNo(i);
        if (marcados_.contains(qryAbastecimento.fieldByName(QStringLiteral("Interno")).asInteger()))
            marcados << qryAbastecimento.fieldByName(QStringLiteral("Interno")).asInteger();
    }
    if (atual > 0)
        qryAbastecimento.setRecNo(atual);
    return marcados;
}

// Opens the document editor with a payable for the marked fuellings and returns its internal
// number when one was generated. The controls are disabled through an object whose destructor
// restores them, so they also come back when an exception leaves the block.
int TMontarFaturamentoAbastecimento::Gerar()
{
    // Declared outside the inner block because that block must end before the new search.
    // Pesquisar turns btnGerar off, and restoring the controls after it would turn the button on
    // again.
    int pagar = 0;
    {
        // the list stays as it is while the payable is typed; its controls come back in every case
        struct TControlesEmEspera {
            QList<std::pair<QWidget *, bool>> estados;
            ~TControlesEmEspera()
            {
                for (const auto &[w, habilitado] : estados)
                    w->setEnabled(habilitado);
            }
        } espera;
        for (QWidget *w : std::initializer_list<QWidget *>{edtDe, edtAte, edtFornecedor, btnPesquisar, btnMaisFiltros, memFiltro,
                                                           grdAbastecimento, btnGerar, btnListar}) {
            // The state is noted before the control is disabled, so one that was already off does
            // not come back enabled.
            espera.estados.append({w, w->isEnabled()});
            w->setEnabled(false);
        }
        // the hourglass while the payable is prepared, not while the operator types it
        std::optional<TAmpulheta> ampulheta(std::in_place);
        const QDate hoje = ModuloDados ? ModuloDados->ObterDataHoraServidor().date() : QDate::currentDate();
        // The function passed here shows the prepared editor and answers whether the payable was
        // saved. The marked numbers are collected before the call, while the list is still
        // unchanged.
        pagar = GerarFaturamentoNoEditor(fornecedor_, hoje, Marcados(), [&ampulheta](TEdicaoDocFinanceiro &e) {
            // the operator completes number, series, operation and instalments and saves with "OK"
            e.TornarDialogo(0);
            e.setWindowFlag(Qt::WindowMinimizeButtonHint, false);
            if (e.edtNumint)
                e.edtNumint->setEnabled(false);
            if (e.edtDataemi)
                e.edtDataemi->setFocus();
            // The hourglass has to go before runModal, which returns only when the operator closes
            // the editor.
            ampulheta.reset();
            // Both conditions count: the dialog must end with OK and the editor must report that
            // it saved.
            return ui::runModal(&e) == int(ui::ModalResult::Ok) && e.Gravou();
        });
    }
    // When nothing was generated, the list and its marks stay for another attempt. After a billing
    // the search passes an empty column, which also returns the order to Emissão and clears
    // ordem_.
    if (pagar > 0) {
        TAmpulheta ampulheta;
        // the billed fuellings leave the list, and "Gerar" waits for a mark again
        Pesquisar({}, false);
    }
    return pagar;
}

// Writes both sums, their difference and the marked numbers. The difference is marked minus
// unmarked, so with 100 marked and 250 not, it is -150. Because Marcados walks the whole list, the
// cost of each mark grows with the number of rows.
void TMontarFaturamentoAbastecimento::AtualizarTotais()
{
    lblNaoMarcado->setText(QString::fromUtf8("Não marcado: ") + Moeda(naoMarcado_));
    lblMarcado->setText(QStringLiteral("Marcado: ") + Moeda(marcado_));
    lblDiferenca->setText(QString::fromUtf8("Diferença: ") + Moeda(marcado_ - naoMarcado_));
    QStringList numeros;
    for (int n : Marcados())
        numeros << QString::number(n);
    lblMarcados->setText(numeros.isEmpty() ? QString() : QStringLiteral("Marcados: ") + numeros.join(QStringLiteral(", ")));
}

// Builds the form with btnEstornar disabled; MostrarPagar alone enables it, once the typed number
// proves to be a billing of fuellings.
TEstornoFaturamentoAbastecimento::TEstornoFaturamentoAbastecimento(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EstornoFaturamentoAbastecimento"));
    setWindowTitle(QStringLiteral("Estorno do Faturamento de Abastecimento Externo"));
    auto *layout = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QStringLiteral("Fatura de Abastecimento Externo"), this);
    grupo->setObjectName(QStringLiteral("gbxFatura"));
    auto *campos = new QFormLayout(grupo);
    // F2 picks the payable in the payables' lookup
    auto *numint = new TEdicao(this);
    numint->setObjectName(QStringLiteral("edtNumint"));
    numint->MenuLookup = QStringLiteral("CadastroPagarConsulta");
    numint->LinkField = QStringLiteral("NUMINT");
    edtNumint = numint;
    lblDocumento = new QLabel(this);
    lblFornecedor = new QLabel(this);
    lblValor = new QLabel(this);
    auto *numero = new QLabel(QString::fromUtf8("Número interno"), this);
    numero->setBuddy(edtNumint);
    campos->addRow(numero, edtNumint);
    campos->addRow(new QLabel(QStringLiteral("Documento"), this), lblDocumento);
    campos->addRow(new QLabel(QStringLiteral("Fornecedor"), this), lblFornecedor);
    campos->addRow(new QLabel(QStringLiteral("Valor"), this), lblValor);
    layout->addWidget(grupo);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnEstornar = new QPushButton(QStringLiteral("Estornar"), this);
    btnEstornar->setObjectName(QStringLiteral("btnEstornar"));
    btnEstornar->setEnabled(false);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnEstornar);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    resize(460, 200);
    connect(edtNumint, &QLineEdit::textChanged, this,
            Protegido(this, QStringLiteral("TEstornoFaturamentoAbastecimento::edtNumintChange"), [this] { MostrarPagar(); }));
    connect(btnEstornar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEstornoFaturamentoAbastecimento::btnEstornarClick"), [this] { Estornar(); }));
    connect(btnCancelar, &QPushButton::clicked, this, &QWidget::close);
}

// Starts from nothing selected at each change of the text, then fills the labels and pagar_ only
// if the number passes EhFaturamentoDeAbastecimento and its document is found. A half-typed number
// therefore never leaves an earlier payable ready to be reversed.
void TEstornoFaturamentoAbastecimento::MostrarPagar()
{
    pagar_ = 0;
    lblDocumento->clear();
    lblFornecedor->clear();
    lblValor->clear();
    // Empty text, or text that is not a number, converts to 0 and ends up as no selection.
    const int numero = edtNumint->text().trimmed().toInt();
    if (numero > 0 && ModuloDados && EhFaturamentoDeAbastecimento(ModuloDados->Empresa, numero)) {
        db::Dataset d(QStringLiteral("qryDocpag"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select d.CODDOC, d.NUMDOC, d.SERDOC, d.FORNECEDOR, c.NOMECAD, d.VALORLCTO from DOCPAG d "
                                "left join CADASTRO c on c.NUMCAD = d.FORNECEDOR where d.NUMINT = :N"));
        d.paramByName(QStringLiteral("N")).setValue(numero);
        d.open();
        if (!d.isEmpty()) {
            pagar_ = numero;
            // The number is right-justified in 10 characters and followed by 10 blanks before the
            // series: "NF", 1234 and "1" give "NF", a blank, six blanks and 1234, ten blanks and
            // "1". The outer trim drops the trailing blanks when there is no series.
            lblDocumento->setText((d.field(0).asString().trimmed() + u' ' + d.field(1).asString().rightJustified(10, u' ') + QString(10, u' ')
                                   + d.field(2).asString().trimmed())
                                      .trimmed());
            lblFornecedor->setText(d.field(3).asString() + QStringLiteral(" - ") + d.field(4).asString());
            lblValor->setText(NumeroDaMensagem(d.field(5).asFloat()));
        }
    }
    btnEstornar->setEnabled(pagar_ > 0);
}

// Reverses the payable in pagar_, the one whose data the labels show, rather than reading the text
// again.
void TEstornoFaturamentoAbastecimento::Estornar()
{
    if (pagar_ <= 0 || !ModuloDados)
        throw EErro(QString::fromUtf8("Não há documento selecionado"));
    TAmpulheta ampulheta;
    EstornarFaturamento(ModuloDados->Empresa, pagar_);
    // Clearing the text fires MostrarPagar, which resets pagar_, the labels and the button, so the
    // same payable cannot be sent twice. If the reversal throws, this is not reached and the
    // number stays on screen.
    edtNumint->clear();
    edtNumint->setFocus();
}

// The window is created as a child of the main window and takes over the `solicitante`, which the
// caller no longer holds afterwards.
void AbrirMontarFaturamentoAbastecimento(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMontarFaturamentoAbastecimento(ui::mainWindow(), std::move(solicitante)));
}

void AbrirEstornoFaturamentoAbastecimento(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEstornoFaturamentoAbastecimento(ui::mainWindow(), std::move(solicitante)));
}
