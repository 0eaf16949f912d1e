/*
 * Shows stock and average cost of the selected product by branch and, below a branch, by place, at
 * a chosen date. Three datasets form a chain: the product row feeds the branch query and the
 * branch row feeds the place query through their master sources. The stock and cost columns are
 * not in the SQL; they are calculated fields that Perguntar fills by calling a stored procedure
 * with the current product, the place and the date. Since those values depend on the date, a
 * change of date closes the whole chain until ExecutarConsulta opens it again, masters first.
 */
#include "PD/consulta/ConsultaEstoque.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/ExpansorDeGrade.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Field.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace pd {

namespace {

// The product number is selected twice: as numref, which the branch query's parameter and
// Perguntar read by name, and as [Número], the column meant for display.
const char kProdutosDaConsulta[] =
    "select numref, numref as [Número], codref as [Código], ident as [Descrição], tipref as Grupo, Unidade from REF order by codref";
// the branches where the product has stock rows, one row each
const char kFiliaisDoProduto[] =
    "select distinct l.FILIAL as Filial, f.DESCFIL as Descfil, e.NUMREF as Numref from ESTOQUE e\n"
    "  inner join LOCAL l on l.LOCAL = e.LOCAL left outer join FILIAL f on f.FILIAL = l.FILIAL\n"
    "where e.NUMREF = :numref order by 1";
// each stock row of the product in a place of the branch
const char kLocaisDaFilialDoProduto[] =
    "select e.LOCAL as local, l.DESCLOC as descloc, e.NUMREF as Numref from ESTOQUE e inner join LOCAL l on l.LOCAL = e.LOCAL\n"
    "where e.NUMREF = :Numref and l.FILIAL = :Filial order by 1, e.COR";

// Both detail datasets get the same two fields, whose names have to match those that the
// onCalcFields handlers write. With the display format, 1234.5 is shown with four decimals and a
// thousands separator.
void camposCalculados(db::Dataset &d)
{
    db::Field &estoque = d.addField(QStringLiteral("Estoque"), db::FieldType::Float);
    estoque.setKind(db::FieldKind::Calculated);
    estoque.setDisplayFormat(QStringLiteral("#,0.0000"));
    db::Field &custo = d.addField(QStringLiteral("CustoMedio"), db::FieldType::Float);
    custo.setKind(db::FieldKind::Calculated);
    custo.setDisplayLabel(QString::fromUtf8("Custo médio"));
    custo.setDisplayFormat(QStringLiteral("#,0.0000"));
}

}

TConsultaEstoque::TConsultaEstoque(QWidget *dono) : TConsulta(dono)
{
    setObjectName(QStringLiteral("ConsultaEstoque"));
    setWindowTitle(QStringLiteral("Estoque: Consulta"));
    resize(760, 560);
    auto *linha = new QWidget(pnlSuperior);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    edtDataBase = new TCampoDeData(linha);
    edtDataBase->setObjectName(QStringLiteral("edtDataBase"));
    // the earliest date stands for an empty one
    edtDataBase->setMinimumDate(QDate(1899, 12, 30));
    // QDateEdit shows this text in place of its minimum date, which makes the field look blank. An
    // empty text would switch the feature off, hence the single space.
    edtDataBase->setSpecialValueText(QStringLiteral(" "));
    // The server's date is preferred over the workstation's clock, which serves when there is no
    // ModuloDados.
    edtDataBase->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    auto *rotulo = new QLabel(QStringLiteral("Data base"), linha);
    rotulo->setBuddy(edtDataBase);
    h->addWidget(rotulo);
    h->addWidget(edtDataBase);
    h->addStretch(1);
    if (auto *l = qobject_cast<QVBoxLayout *>(pnlSuperior->layout()))
        l->addWidget(linha);

    for (db::Dataset *d : {&qryBase, &qryEstoqueNaFilial, &qryEstoque}) {
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
    }
    qryBase.setSql(QString::fromUtf8(kProdutosDaConsulta));
    qryBase.afterOpen.chain([](db::Dataset &d) {
        // Hides the technical copy of the product number. The exact comparison limits this to a
        // column spelled in lower case, as in the select.
        if (db::Field *f = d.findField(QStringLiteral("numref")); f && f->fieldName() == u"numref")
            f->setVisible(false);
    });
    qryEstoqueNaFilial.setSql(QString::fromUtf8(kFiliaisDoProduto));
    qryEstoque.setSql(QString::fromUtf8(kLocaisDaFilialDoProduto));
    camposCalculados(qryEstoqueNaFilial);
    camposCalculados(qryEstoque);
    // Runs per branch row and costs two procedure calls each time. The product is not passed here,
    // because Perguntar takes it from the current row of qryBase.
    qryEstoqueNaFilial.onCalcFields.set([this](db::Dataset &d) {
        const QVariant filial = d.fieldByName(QStringLiteral("Filial")).value();
        d.fieldByName(QStringLiteral("Estoque")).setValue(Perguntar("BuscarEstoqueNaFilial", "FILIAL", filial, "ESTOQUE"));
        d.fieldByName(QStringLiteral("CustoMedio")).setValue(Perguntar("BuscarCustoMedioNaFilial", "FILIAL", filial, "CUSTOMEDIO"));
    });
    // The same for a place row, with procedures that take LOCAL instead of FILIAL; that name also
    // makes Perguntar send another time of day.
    qryEstoque.onCalcFields.set([this](db::Dataset &d) {
        const QVariant local = d.fieldByName(QStringLiteral("local")).value();
        d.fieldByName(QStringLiteral("Estoque")).setValue(Perguntar("BuscarEstoqueNoLocal", "LOCAL", local, "ESTOQUE"));
        d.fieldByName(QStringLiteral("CustoMedio")).setValue(Perguntar("BuscarCustoMedioNoLocal", "LOCAL", local, "CUSTOMEDIO"));
    });
    // The parameters are fed from the master's columns of the same name. That is why the branch
    // query also selects Numref: the place query needs both :Numref and :Filial, and its master is
    // the branch row, not the product.
    qryEstoqueNaFilial.setMasterSource(&dtsBase);
    qryEstoque.setMasterSource(&dtsEstoqueNaFilial);

    grdEstoqueNaFilial = new ui::DatasetGrid(this);
    grdEstoqueNaFilial->setObjectName(QStringLiteral("grdEstoqueNaFilial"));
    grdEstoqueNaFilial->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEstoqueNaFilial->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEstoqueNaFilial->setDataSource(&dtsEstoqueNaFilial);
    grdEstoque = new ui::DatasetGrid(this);
    grdEstoque->setObjectName(QStringLiteral("grdEstoque"));
    grdEstoque->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEstoque->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEstoque->setDataSource(&dtsEstoque);
    // Inserted at the position of pnlInferior, so the branch grid lands just above that panel. The
    // place grid is not added here, since the expander shows it.
    if (auto *l = qobject_cast<QVBoxLayout *>(layout()))
        l->insertWidget(l->indexOf(pnlInferior), grdEstoqueNaFilial);
    // the places open inside the branch grid, under their branch's row
    exbLocais = new TExpansorDeGrade(grdEstoqueNaFilial, grdEstoque, QStringLiteral("Locais"));
    // Height for the rows plus one more line at 21 pixels, held to the free height of the branch
    // grid and to at least 42. Three places ask for 84; with 60 free they get 60, and no places at
    // all still get 42. The minimum wins even when less than that is free.
    exbLocais->Tamanho = [this] {
        const int linhas = grdEstoque->datasetModel()->rowCount() + 1;
        const int livre = grdEstoqueNaFilial->viewport()->height() - exbLocais->AlturaDaLinha();
        return QSize(grdEstoqueNaFilial->viewport()->width() - 32, std::max(std::min(livre, linhas * 21), 42));
    };
    // Connected after the initial setDate and after exbLocais exists, because the handler uses the
    // expander without a null check.
    connect(edtDataBase, &QDateEdit::dateChanged, this,
            Protegido(this, QStringLiteral("TConsultaEstoque.edtDataBaseChange"), [this] { edtDataBaseChange(); }));
    // Comes last, when the datasets, grids and expander that ExecutarConsulta relies on are in
    // place.
    Iniciar();
}

// The datasets and data sources are members and die before the base class deletes the child
// widgets, so the grids have to let go of them first. Among the members, dtsEstoqueNaFilial is
// destroyed before qryEstoque, which uses it as master, so the master links are cut here too.
TConsultaEstoque::~TConsultaEstoque()
{
    exbLocais->Recolher();
    grdEstoque->setDataSource(nullptr);
    grdEstoqueNaFilial->setDataSource(nullptr);
    qryEstoque.setMasterSource(nullptr);
    qryEstoqueNaFilial.setMasterSource(nullptr);
}

// Calls one procedure for the current product and returns one of its output values. The argument
// lugar is the name of the input parameter, "FILIAL" or "LOCAL", and valorDoLugar its value. A
// result of 0 can mean zero stock or cost, a null output, an output name that was not found, a
// null place or no ModuloDados. It reads numref from qryBase, which therefore has to be open.
double TConsultaEstoque::Perguntar(const char *procedimento, const char *lugar, const QVariant &valorDoLugar, const char *saida)
{
    if (!ModuloDados || valorDoLugar.isNull())
        return 0;
    db::Connection &c = ModuloDados->Empresa;
    QVariantMap in{{QString::fromLatin1(lugar), valorDoLugar}, {QStringLiteral("NUMREF"), qryBase.fieldByName(QStringLiteral("numref")).value()},
                   {QStringLiteral("DATA"), QDateTime(edtDataBase->date(), QTime(0, 0))}}, out;
    // the place's procedures take a moment: the end of the day
    if (qstrcmp(lugar, "LOCAL") == 0)
        in.insert(QStringLiteral("DATA"), QDateTime(edtDataBase->date(), QTime(23, 59, 59, 999)));
    std::vector<db::Rowset> rowsets;
    c.session().call(c, QString::fromLatin1(procedimento), in, out, rowsets);
    // The output is searched by hand because QVariantMap keys are case-sensitive, while the name
    // may come back in another case than the one asked for.
    for (auto it = out.cbegin(); it != out.cend(); ++it)
        if (it.key().compare(QString::fromLatin1(saida), Qt::CaseInsensitive) == 0)
            return it.value().isNull() ? 0.0 : it.value().toDouble();
    return 0;
}

void TConsultaEstoque::ExecutarConsulta(bool primeiraVez)
{
    // A blank date leaves nothing to ask the procedures, so old results are removed as well. The
    // place grid is collapsed first, and the datasets are closed from the innermost detail
    // outwards.
    if (DataVazia(edtDataBase->date())) {
        exbLocais->Recolher();
        for (db::Dataset *d : {&qryEstoque, &qryEstoqueNaFilial, &qryBase})
            d->close();
        return;
    }
    TConsulta::ExecutarConsulta(primeiraVez);
    if (qryBase.isActive()) {
        // Closed and opened again even if the product is the same, so that the calculated columns
        // are asked anew for the present date. The branches come first, as the places take their
        // branch from the current branch row.
        qryEstoqueNaFilial.close();
        qryEstoqueNaFilial.open();
        qryEstoque.close();
        qryEstoque.open();
        // Expanded only when there is a branch row to open under and the places are not already
        // open.
        if (!qryEstoqueNaFilial.isEmpty() && !exbLocais->Expandido())
            exbLocais->Expandir(0);
    }
}

// The figures on screen belong to the former date, so they are taken away at once instead of being
// left beside the new one. No new query starts here, which spares the procedure calls while a date
// is still being typed.
void TConsultaEstoque::edtDataBaseChange()
{
    exbLocais->Recolher();
    for (db::Dataset *d : {&qryEstoque, &qryEstoqueNaFilial, &qryBase})
        d->close();
}

void AbrirConsultaEstoque()
{
    // The form is created on the heap with the main window as parent, since it outlives this
    // function, unlike a dialog run modally.
    MostrarForm(new TConsultaEstoque(ui::mainWindow()));
}

void RegistrarConsultaEstoque()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"), {{itm::immConsultaEstoque, [](const TPedidoDoMenu &) { AbrirConsultaEstoque(); }}});
}

}
