/*
 * Lists the active service orders still open to billing in a dialog, lets the operator tick some,
 * and writes the outcome into the document being edited. Preparar queries the orders into Ordens
 * and Mostrar turns that vector into grid rows; on OK, LerMarcas copies the ticks back and
 * btnOKClick checks them before it touches the editor's datasets. Row i of the grid and element i
 * of Ordens must stay the same order throughout. Orders are read straight from the company
 * database, while links and items go through the editor's own datasets. Preparar has to run before
 * the window is shown.
 */
#include "sales/OrdensDeServicoAbertas.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/itens/OrdensDeServicoDoDocumento.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

// Active orders (no state, or "Ativa") that no other document bills; a document without a
// number yet leaves out every order already billed.
const char *const kSqlOrdensAbertas =
    "select os.NumOS, os.Cliente, os.Responsavel, os.DataHoraInicial, os.DataHoraFinal, os.[Observações] as Observacoes,\n"
    "  c.NOMECAD as NomeCliente, r.NOMECAD as NomeResponsavel,\n"
    "  (select min(d.INICIAL) from Agenda a inner join DISPAGE d on d.idDispage = a.idDispage where a.idOS = os.NumOS) as Agendada\n"
    "from OrdemServico os\n"
    "left join CADASTRO c on c.NUMCAD = os.Cliente\n"
    "left join CADASTRO r on r.NUMCAD = os.Responsavel\n"
    "where (os.[Situação] is null or os.[Situação] = '' or os.[Situação] = 'Ativa')\n"
    "  and not exists (select 1 from DOCRECos l where l.idOS = os.NumOS and l.idDOCREC <> :NUMINT)\n"
    "%1"
    "order by os.Data, c.NOMECAD, os.NumOS";

// Hours and value of an order: the sum of the quantities, and of each item's value truncated
// to the cent; null when not above zero.
void SomarItensDaOrdem(TEdicaoDocFinanceirosOSs::Ordem &o)
{
    db::Dataset itens(QStringLiteral("qryItensDaOS"));
    itens.setConnection(&ModuloDados->Empresa);
    itens.setLockType(db::LockType::ReadOnly);
    itens.setSql(QStringLiteral("select Quantidade, Valor from OrdemServicoit where NumOS = :NUMOS"));
    itens.paramByName(QStringLiteral("NUMOS")).setValue(o.NUMOS);
    itens.open();
    double horas = 0, valor = 0;
    for (; !itens.eof(); itens.next()) {
        const double q = itens.field(0).asFloat(), v = itens.field(1).asFloat();
        horas += q;
        // The 1e-7 makes up for binary fractions before the cut: 1 x 0.29 x 100 comes out as
        // 28.999999999999996 and would truncate to 0.28 without it. A real fraction of a cent is
        // still dropped: 1.5 x 33.35 = 50.025 counts as 50.02.
        valor += std::trunc(q * v * 100 + 1e-7) / 100;
    }
    // Null rather than 0, so that Mostrar leaves the cell blank for an order without items.
    o.Horas = horas > 0 ? QVariant(horas) : QVariant();
    o.Valor = valor > 0 ? QVariant(valor) : QVariant();
}

// A null date gives an empty text, which is how an order not yet scheduled or not yet carried out
// shows in the grid.
QString TextoDaDataDaOS(const QVariant &v, const char *formato)
{
    return v.isNull() ? QString() : v.toDateTime().toString(QString::fromLatin1(formato));
}

}

// Posicionamento is built on Memoria, so Memoria must stay declared before it in the class:
// members are constructed in declaration order, whatever the order of this list.
TEdicaoDocFinanceirosOSs::TEdicaoDocFinanceirosOSs(TEdicaoDocFinanceiro &editor)
    : QDialog(&editor), Posicionamento(this, Memoria), editor_(editor)
{
    setObjectName(QStringLiteral("EdicaoDocFinanceirosOSs"));
    Memoria.setFormName(objectName());
    Memoria.setPath(QStringLiteral("%FORM_NAME%\\"));
    registro_ = std::make_shared<settings::RegistryStorage>();
    ConfigurarMemoriaRegistro(Memoria, registro_);
    // The same configuration runs again from this hook, on the same registro_ object, which the
    // window keeps for its whole life.
    Posicionamento.beforeRestore = [this] { ConfigurarMemoriaRegistro(Memoria, registro_); };
    setWindowTitle(QStringLiteral("Ordens de serviço abertas"));
    auto *v = new QVBoxLayout(this);
    grdOSs = new QTableWidget(this);
    grdOSs->setObjectName(QStringLiteral("grdOSs"));
    // Selecting rows has no effect on the result: LerMarcas reads the check boxes of column 0 and
    // nothing else.
    grdOSs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdOSs->setSelectionBehavior(QAbstractItemView::SelectRows);
    // This stops typing in the cells but not the ticking, which depends on the item flags set in
    // Mostrar.
    grdOSs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The titles follow the column order of Mostrar: the tick in column 0, then its eleven texts
    // in columns 1 to 11. A column added or moved here must be added or moved there too.
    const QStringList titulos{QStringLiteral("V"), QStringLiteral("Data"), QStringLiteral("Nome do cliente"),
                              QString::fromUtf8("Nome do responsável"), QStringLiteral("Realizada de"), QString::fromUtf8("até"),
                              QStringLiteral("Horas"), QStringLiteral("Valor"), QString::fromUtf8("Observações"), QStringLiteral("OS"),
                              QStringLiteral("Cliente"), QString::fromUtf8("Responsável")};
    grdOSs->setColumnCount(int(titulos.size()));
    grdOSs->setHorizontalHeaderLabels(titulos);
    v->addWidget(grdOSs, 1);
    // This panel has no layout of its own; resizeEvent places the two buttons in it by hand.
    auto *botoes = new QWidget(this);
    botoes->setFixedHeight(33);
    btnOK = new QPushButton(QStringLiteral("OK"), botoes);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), botoes);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    v->addWidget(botoes);
    connect(btnOK, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoDocFinanceirosOSs::btnOKClick"), [this] { btnOKClick(); }));
    // A double click confirms the whole window just as OK does. It acts on the ticked rows, not on
    // the row under the mouse.
    connect(grdOSs, &QTableWidget::cellDoubleClicked, this,
            Protegido(this, QStringLiteral("TEdicaoDocFinanceirosOSs::grdOSsDblClick"), [this] { btnOKClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { reject(); });
    resize(760, 320);
}

TEdicaoDocFinanceirosOSs::~TEdicaoDocFinanceirosOSs() = default;

void TEdicaoDocFinanceirosOSs::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // the two buttons centred as a pair, 4 pixels apart
    QWidget *painel = btnOK->parentWidget();
    const int largura = btnOK->sizeHint().width();
    // With a panel 738 wide and buttons of 75, x = (738 - 150 - 4) / 2 = 292, and Cancelar starts
    // at 292 + 75 + 4 = 371. Both take the width of OK's size hint.
    const int x = (painel->width() - 2 * largura - 4) / 2;
    btnOK->setGeometry(x, 4, largura, 25);
    btnCancelar->setGeometry(x + largura + 4, 4, largura, 25);
}

void TEdicaoDocFinanceirosOSs::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, such as a return from the minimised state;
    // the window then stays where the operator left it.
    if (e->spontaneous())
        return;
    // a placement kept from before, else centred on the document
    if (!Posicionamento.restore() && parentWidget())
        move(parentWidget()->mapToGlobal(parentWidget()->rect().center()) - rect().center());
}

void TEdicaoDocFinanceirosOSs::done(int resultado)
{
    // accept and reject both end here, so OK and Cancelar alike keep the placement. It is saved
    // before the base call, which hides the window.
    if (isVisible())
        Posicionamento.save();
    QDialog::done(resultado);
}

// Fills Ordens and the grid from the database. It throws when there is nothing to list, before
// Ordens is cleared, so an earlier list would survive the failure.
void TEdicaoDocFinanceirosOSs::Preparar()
{
    db::Dataset &doc = editor_.TabelaEdicao;
    // the code as the customer box shows it, typed or not yet left; 0 when not a number
    int cliente = 0;
    // When the customer box exists its text decides alone, even if blank; the CLIENTE field is
    // read just when there is no box. The Brazilian locale accepts a grouped code, so "1.234"
    // gives 1234. A result of 0 lists the orders of all customers.
    if (QLineEdit *codigo = editor_.edtContraparte)
        cliente = QLocale(QLocale::Portuguese, QLocale::Brazil).toInt(codigo->text().trimmed());
    else if (const db::Field *clienteDoc = doc.findField(QStringLiteral("CLIENTE")); clienteDoc && !clienteDoc->isNull())
        cliente = clienteDoc->asInteger();
    const db::Field &numint = doc.fieldByName(QStringLiteral("NUMINT"));
    db::Dataset q(QStringLiteral("qryOSs"));
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    // The customer condition takes the place of %1. The CLIENTE parameter exists in the text only
    // with that condition, so its value is set below under the same test.
    q.setSql(QString::fromUtf8(kSqlOrdensAbertas).arg(cliente >= 1 ? QStringLiteral("  and os.Cliente = :CLIENTE\n") : QString()));
    q.paramByName(QStringLiteral("NUMINT")).setValue(numint.isNull() ? 0 : numint.asInteger());
    if (cliente >= 1)
        q.paramByName(QStringLiteral("CLIENTE")).setValue(cliente);
    q.open();
    if (q.isEmpty())
        throw EErro(QString::fromUtf8("Nenhuma ordem de serviço ativa foi encontrada"));
    QList<int> ligadas;
    // The links come from the editor's dataset and not from the table, so orders linked earlier in
    // this same editing are ticked as well. The loop leaves that dataset's cursor at the end.
    if (db::Dataset *l = editor_.Conjunto(QStringLiteral("qryDocrecos")); l && l->isActive())
        for (l->first(); !l->eof(); l->next())
            ligadas << l->fieldByName(QStringLiteral("idOS")).asInteger();
    Ordens.clear();
    for (; !q.eof(); q.next()) {
        Ordem o;
        o.NUMOS = q.fieldByName(QStringLiteral("NumOS")).asInteger();
        o.Cliente = q.fieldByName(QStringLiteral("Cliente")).asInteger();
        o.Responsavel = q.fieldByName(QStringLiteral("Responsavel")).asInteger();
        o.DataHoraInicial = q.fieldByName(QStringLiteral("DataHoraInicial")).value();
        o.DataHoraFinal = q.fieldByName(QStringLiteral("DataHoraFinal")).value();
        o.Observacoes = q.fieldByName(QStringLiteral("Observacoes")).asString();
        o.NomeDoCliente = q.fieldByName(QStringLiteral("NomeCliente")).asString();
        o.NomeDoResponsavel = q.fieldByName(QStringLiteral("NomeResponsavel")).asString();
        o.Data = q.fieldByName(QStringLiteral("Agendada")).value();
        o.Marcada = ligadas.contains(o.NUMOS);
        // Runs one further query for each listed order.
        SomarItensDaOrdem(o);
        Ordens.push_back(o);
    }
    Mostrar();
}

void TEdicaoDocFinanceirosOSs::Mostrar()
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    grdOSs->setRowCount(int(Ordens.size()));
    for (int i = 0; i < int(Ordens.size()); ++i) {
        const Ordem &o = Ordens[size_t(i)];
        auto *marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        marca->setCheckState(o.Marcada ? Qt::Checked : Qt::Unchecked);
        grdOSs->setItem(i, 0, marca);
        // The numbers are written the Brazilian way: 2.5 hours shows as "2,5" and a value of
        // 1234.5 as "R$ 1.234,50". Null hours or value leave the cell blank.
        const QStringList textos{TextoDaDataDaOS(o.Data, "dd/MM/yyyy"),
                                 o.NomeDoCliente,
                                 o.NomeDoResponsavel,
                                 TextoDaDataDaOS(o.DataHoraInicial, "dd/MM/yyyy HH:mm"),
                                 TextoDaDataDaOS(o.DataHoraFinal, "HH:mm"),
                                 o.Horas.isNull() ? QString() : br.toString(o.Horas.toDouble(), 'f', 1),
                                 o.Valor.isNull() ? QString() : QStringLiteral("R$ ") + br.toString(o.Valor.toDouble(), 'f', 2),
                                 o.Observacoes,
                                 QString::number(o.NUMOS),
                                 QString::number(o.Cliente),
                                 QString::number(o.Responsavel)};
        // Column 0 belongs to the tick, hence c + 1. The grid owns the items it is given and
        // deletes the ones they replace, so calling Mostrar again leaks nothing.
        for (int c = 0; c < int(textos.size()); ++c)
            grdOSs->setItem(i, c + 1, new QTableWidgetItem(textos[c]));
    }
    if (!Ordens.empty())
        grdOSs->setCurrentCell(0, 0);
}

void TEdicaoDocFinanceirosOSs::LerMarcas()
{
    // Pairs rows with orders by position. That holds because sorting is not enabled on the grid;
    // sorted rows would give the ticks to the wrong orders.
    for (int i = 0; i < int(Ordens.size()) && i < grdOSs->rowCount(); ++i)
        if (QTableWidgetItem *m = grdOSs->item(i, 0))
            Ordens[size_t(i)].Marcada = m->checkState() == Qt::Checked;
}

// Works in three steps: read the ticks, check all the ticked orders, then write the customer, the
// links and the items. A refusal is thrown in the first two steps, so it leaves the document's
// data as it was and the window open.
void TEdicaoDocFinanceirosOSs::btnOKClick()
{
    TAmpulheta ampulheta;
    LerMarcas();
    db::Dataset *ligacoes = editor_.Conjunto(QStringLiteral("qryDocrecos"));
    if (!ligacoes || !ligacoes->isActive())
        throw EErro(QString::fromUtf8("O documento não vincula ordens de serviço."));
    QList<int> ligadas;
    for (ligacoes->first(); !ligacoes->eof(); ligacoes->next())
        ligadas << ligacoes->fieldByName(QStringLiteral("idOS")).asInteger();
    // every check before anything changes
    int cliente = 0;
    // These point into Ordens, so the vector must not grow or shrink until the method ends.
    // marcadas holds every ticked order, novas those of them without a link yet.
    std::vector<const Ordem *> novas, marcadas;
    for (const Ordem &o : Ordens) {
        if (!o.Marcada)
            continue;
        if (o.DataHoraInicial.isNull())
            throw EErro(QString::fromUtf8("OSs não realizadas não podem ser vinculadas a uma nota de serviço"));
        // The first ticked order sets the customer the others must match: ticked orders of
        // customers 7, 7 and 9 are refused at the third.
        if (marcadas.empty())
            cliente = o.Cliente;
        else if (o.Cliente != cliente)
            throw EErro(QString::fromUtf8("Todas as OSs tem que ser do mesmo cliente"));
        marcadas.push_back(&o);
        if (!ligadas.contains(o.NUMOS))
            novas.push_back(&o);
    }
    db::Dataset &doc = editor_.TabelaEdicao;
    if (!doc.isEditing())
        doc.edit();
    // The document takes over the customer of the ticked orders. With nothing ticked it keeps the
    // one it has.
    if (!marcadas.empty() && cliente > 0)
        doc.fieldByName(QStringLiteral("CLIENTE")).setValue(cliente);
    // unticked listed orders lose their links; links of orders not listed stay
    for (const Ordem &o : Ordens)
        if (!o.Marcada && ligacoes->locate(QStringLiteral("idOS"), o.NUMOS))
            ligacoes->remove();
    // Example: the document links 10, 20 and 99, the window lists 10, 20 and 30, and 20 and 30 are
    // ticked. The loop above removed 10, this one appends 30, and 20 and 99 stay untouched.
    for (const Ordem *o : novas) {
        ligacoes->append();
        ligacoes->fieldByName(QStringLiteral("idOS")).setValue(o->NUMOS);
        ligacoes->post();
    }
    db::Dataset *itens = editor_.ItensDoDocumento();
    // Items are copied just into a document that has none, so confirming a second time does not
    // duplicate them. The copy runs over marcadas and not novas: orders linked before also supply
    // their items.
    if (itens && itens->isActive() && itens->isEmpty()) {
        for (const Ordem *o : marcadas) {
            db::Dataset da(QStringLiteral("qryItensDaOSParaODocumento"));
            da.setConnection(&ModuloDados->Empresa);
            da.setLockType(db::LockType::ReadOnly);
            da.setSql(QStringLiteral("select NUMREF, Quantidade, Valor from OrdemServicoit where NumOS = :NUMOS order by ID"));
            da.paramByName(QStringLiteral("NUMOS")).setValue(o->NUMOS);
            da.open();
            for (; !da.eof(); da.next()) {
                itens->append();
                // The editor's two hooks enclose the writes to the row, after append has opened it
                // and before post closes it. Keep this order when adding a field.
                editor_.ExecutarAntesDeAlterarItem();
                itens->fieldByName(QStringLiteral("NUMREF")).setValue(da.field(0).value());
                itens->fieldByName(QStringLiteral("QTDE")).setValue(da.field(1).value());
                itens->fieldByName(QStringLiteral("VALOR")).setValue(da.field(2).value());
                editor_.ExecutarDepoisDeAlterarItem();
                itens->post();
            }
        }
    }
    accept();
}

namespace sales {

void AbrirEdicaoDocFinanceirosOSs(TEdicaoDocFinanceiro &editor)
{
    // Should Preparar throw, runModal is not reached and the unique_ptr frees the window that was
    // never shown.
    auto janela = std::make_unique<TEdicaoDocFinanceirosOSs>(editor);
    janela->Preparar();
    ui::runModal(janela.get());
}

void RegistrarOrdensDeServicoAbertas()
{
    // Leaves the opener with sf as a callback, so it has to be registered before the editor can
    // open this window.
    sf::DefinirAbrirEdicaoDocFinanceirosOSs([](TEdicaoDocFinanceiro &editor) { sales::AbrirEdicaoDocFinanceirosOSs(editor); });
}

}
