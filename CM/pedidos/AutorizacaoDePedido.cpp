/*
 * Builds a window that searches purchase orders into a local list, lets the flag of each be ticked
 * there, and sends the whole list back to PEDIDO. The search and the write share one condition,
 * that no entry item points at the order, so the write tests again what the search saw. The
 * constructor checks the company parameter and the operator's right before it builds anything, and
 * leaves the list open but empty. A search replaces the list, dropping ticks not yet applied;
 * applying writes the flags and then searches again, so the rows shown come from the database.
 */
#include "CM/pedidos/AutorizacaoDePedido.h"
#include "mainwindow/servicos/PedeAutorizador.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// An empty date box shows nothing: its minimum stands for "no date".
const QDate kSemData(1900, 1, 1);

// Qt shows the special text while the date equals the minimum, so a box at kSemData looks blank.
// The text is a space because an empty one would switch the feature off and show 01/01/1900.
QDateEdit *CaixaDeData(QWidget *dono, const char *nome)
{
    auto *d = new QDateEdit(dono);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setMinimumDate(kSemData);
    d->setSpecialValueText(QStringLiteral(" "));
    d->setCalendarPopup(true);
    d->setDate(kSemData);
    return d;
}

// Turns the blank position back into a null date, whose isValid() is false; the search then leaves
// that limit out.
QDate DataDe(const QDateEdit *d) { return d->date() == kSemData ? QDate() : d->date(); }

// An entry item pointing at one of the order's items serves the order.
const char *const kSemEntrada = "not exists (select 1 from Pedidoit i join DOCPAGIT e on e.Id_ItemPedidoIt = i.ID_ITEM "
                                "where i.NUMPED = pedido.NUMPED)";

}

namespace cm {

// Each true argument adds one condition and one parameter, so the caller must set exactly the
// parameters of the flags it passed. The entry condition is always present, which lets every
// optional line begin with "and".
QString SqlDaAutorizacaoDePedidos(bool de, bool ate, bool filial, bool local, bool autorizados)
{
    QString sql = QString::fromUtf8(
                      "select distinct pedido.Autorizado, pedido.NUMPED as Pedido, pedido.DATAEMI as [Emissão], pedido.LOCAL as Local, "
                      "pedido.FORNECEDOR as Fornecedor, cadastro.NOMECAD as Nome, pedido.OBS as [Histórico], pedido.VALOR as Valor, "
                      "operacao.DESCOPE as [Operação]\n"
                      "from pedido join cadastro on cadastro.NUMCAD = pedido.FORNECEDOR\n"
                      "join operacao on operacao.OPERACAO = pedido.OPERACAO\n"
                      "join local on local.LOCAL = pedido.LOCAL\n"
                      "where ")
                  + QLatin1String(kSemEntrada) + u'\n';
    // datediff counts days from the emission to the limit, so the limit day itself is included:
    // with a start on the 8th, an order of the 10th gives -2 and stays, one of the 7th gives 1 and
    // goes.
    if (de)
        sql += QStringLiteral("and datediff(day,DATAEMI,:DataIni)<=0\n");
    // Whole days are compared, so an order emitted at 17:00 on the final day gives 0 and stays
    // although the parameter is midnight.
    if (ate)
        sql += QStringLiteral("and datediff(day,DATAEMI,:DataFim)>=0\n");
    if (filial)
        sql += QStringLiteral("and local.FILIAL=:Filial\n");
    if (local)
        sql += QStringLiteral("and pedido.LOCAL=:Local\n");
    // Here the parameter Autorizador carries the flag sought, 'S' or 'N', not an operator's name.
    // A null flag counts as 'N'.
    if (autorizados)
        sql += QStringLiteral("and coalesce(Autorizado,'N')=:Autorizador\n");
    return sql;
}

// Tries a conditional update for each order and, when it touches no row, asks a second query why.
// Orders already holding the wanted flag are neither rewritten nor counted, so the caller can pass
// the whole list.
int AplicarAutorizacoes(const std::vector<TAutorizacaoDoPedido> &pedidos, const QString &autorizador)
{
    db::Connection &conexao = ModuloDados->Empresa;
    db::Dataset upd(QStringLiteral("updPedido"));
    upd.setConnection(&conexao);
    // The conditions sit in the update itself, so an entry made since the search blocks the write
    // without a separate check beforehand. The operator's name is stored for 'N' as well as for
    // 'S'. Novo repeats the new flag for the comparison.
    upd.setSql(QStringLiteral("update PEDIDO set Autorizado=:Autorizado, Autorizador=:Autorizador\n"
                              "where NUMPED=:NUMPED and coalesce(Autorizado,'N')<>:Novo and ")
                   .append(QString::fromLatin1(kSemEntrada).replace(QStringLiteral("pedido.NUMPED"), QStringLiteral("PEDIDO.NUMPED"))));
    db::Dataset servido;
    servido.setConnection(&conexao);
    servido.setLockType(db::LockType::ReadOnly);
    servido.setSql(QStringLiteral("select count(*) from PEDIDO where NUMPED=:NUMPED and coalesce(Autorizado,'N')<>:Novo"));
    int pulados = 0;
    // One transaction spans the list, and the commit comes after the last order; an exception
    // midway leaves the loop before anything is committed.
    db::TransactionGuard transacao(conexao);
    for (const TAutorizacaoDoPedido &p : pedidos) {
        // The flag is normalised before it is compared and stored: blank becomes "N" and " s "
        // becomes "S".
        const QString novo = p.Autorizado.trimmed().isEmpty() ? QStringLiteral("N") : p.Autorizado.trimmed().toUpper();
        upd.paramByName(QStringLiteral("Autorizado")).setValue(novo);
        upd.paramByName(QStringLiteral("Novo")).setValue(novo);
        upd.paramByName(QStringLiteral("Autorizador")).setValue(autorizador);
        upd.paramByName(QStringLiteral("NUMPED")).setValue(p.Pedido);
        upd.execSQL();
        if (upd.rowsAffected() > 0)
            continue;
        // nothing written: either the flag was already that, or an entry now serves the order
        servido.close();
        servido.paramByName(QStringLiteral("NUMPED")).setValue(p.Pedido);
        servido.paramByName(QStringLiteral("Novo")).setValue(novo);
        servido.open();
        // A flag that still differs means the entry condition stopped the update. Stored 'N',
        // wanted 'S', with an entry: the count is 1 and the order is skipped. Stored 'S', wanted
        // 'S': the count is 0 and nothing is reported. An order that no longer exists also gives
        // 0.
        if (servido.field(0).asInteger() > 0)
            ++pulados;
    }
    transacao.commit();
    return pulados;
}

}

// The data source is built from pedidos_, so pedidos_ must stay declared before fonte_ in the
// class. Both refusals throw before the grid exists; the destructor, which uses the grid, does not
// run for an object whose constructor threw.
TMontarAutorizacaoDePedidoDeCompra::TMontarAutorizacaoDePedidoDeCompra(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), pedidos_(std::make_unique<db::Dataset>(QStringLiteral("Pedidos"))),
      fonte_(std::make_unique<db::DataSource>(pedidos_.get()))
{
    setObjectName(QStringLiteral("MontarAutorizacaoDePedidoDeCompra"));
    setWindowTitle(QString::fromUtf8("Autorização de pedidos de compra"));
    // findField is tried first so that a parameter set without this column counts as not
    // configured; fieldByName is reached only when the column exists.
    if (!ModuloDados || ModuloDados->ParametrosEmpresa.findField(QStringLiteral("UsarAutorizacaoPedidoDeCompra")) == nullptr
        || ModuloDados->ParametrosEmpresa.fieldByName(QStringLiteral("UsarAutorizacaoPedidoDeCompra")).asString().trimmed().toUpper() != u"S")
        throw EErro(QString::fromUtf8("O Tessela não está configurado para usar autorização de pedidos de compra."));
    {
        // A missing operator row, a null right or any value other than "S" refuses. The braces end
        // the lookup dataset before the window is built.
        db::Dataset direito;
        direito.setConnection(&ModuloDados->Empresa);
        direito.setLockType(db::LockType::ReadOnly);
        direito.setSql(QStringLiteral("select PodeAutorizarPedidosDeCompra from OPERADOR where NOME=:NOME"));
        direito.paramByName(QStringLiteral("NOME")).setValue(ModuloDados->ObterNomeOperador());
        direito.open();
        if (direito.isEmpty() || direito.field(0).asString().trimmed().toUpper() != u"S")
            throw EErro(QString::fromUtf8("Você não tem permisão para autorizar pedidos de compra.")
                        + u'\n' + OndeSeConcedeODireito(QStringLiteral("PodeAutorizarPedidosDeCompra")));
    }

    // The list lives in the window (only the flag is editable): ticks reach the database only through "Aplicar".
    db::Dataset &d = *pedidos_;
    d.setLocal(true);
    // The names must match the column aliases of the select, since the search copies values by
    // name. The flag must stay first, because the search reads it as field 0.
    d.addField(QStringLiteral("Autorizado"), db::FieldType::String, 1);
    d.addField(QStringLiteral("Pedido"), db::FieldType::Integer);
    d.addField(QString::fromUtf8("Emissão"), db::FieldType::DateTime);
    d.addField(QStringLiteral("Local"), db::FieldType::String, 3);
    d.addField(QStringLiteral("Fornecedor"), db::FieldType::Integer);
    d.addField(QStringLiteral("Nome"), db::FieldType::String, 60);
    d.addField(QString::fromUtf8("Histórico"), db::FieldType::String, 250);
    db::Field &valor = d.addField(QStringLiteral("Valor"), db::FieldType::Float);
    valor;
    valor.setDisplayFormat(QStringLiteral("#,##0.00"));
    d.addField(QString::fromUtf8("Operação"), db::FieldType::String, 45);

    auto *layout = new QVBoxLayout(this);
    auto *filtro = new QHBoxLayout;
    auto *emissao = new QGroupBox(QString::fromUtf8("Emissão"), this);
    auto *le = new QHBoxLayout(emissao);
    edtDe = CaixaDeData(emissao, "edtDe");
    edtAte = CaixaDeData(emissao, "edtAte");
    le->addWidget(new QLabel(QStringLiteral("De:"), emissao));
    le->addWidget(edtDe);
    le->addWidget(new QLabel(QString::fromUtf8("Até:"), emissao));
    le->addWidget(edtAte);
    filtro->addWidget(emissao);
    edtFilial = new QLineEdit(this);
    edtFilial->setObjectName(QStringLiteral("edtFilial"));
    edtFilial->setMaxLength(3);
    edtLocal = new QLineEdit(this);
    edtLocal->setObjectName(QStringLiteral("edtLocal"));
    edtLocal->setMaxLength(3);
    filtro->addWidget(new QLabel(QStringLiteral("Filial"), this));
    filtro->addWidget(edtFilial);
    filtro->addWidget(new QLabel(QStringLiteral("Local"), this));
    filtro->addWidget(edtLocal);
    auto *rdgAutorizados = new QGroupBox(QStringLiteral("Autorizados"), this);
    rdgAutorizados->setObjectName(QStringLiteral("rdgAutorizados"));
    auto *lr = new QHBoxLayout(rdgAutorizados);
    rdgSim = new QRadioButton(QStringLiteral("Sim"), rdgAutorizados);
    rdgNao = new QRadioButton(QString::fromUtf8("Não"), rdgAutorizados);
    rdgTodos = new QRadioButton(QStringLiteral("Todos"), rdgAutorizados);
    // Radio buttons with the same parent exclude one another, so the group box is what keeps a
    // single choice.
    for (QRadioButton *r : {rdgSim, rdgNao, rdgTodos})
        lr->addWidget(r);
    rdgNao->setChecked(true);
    filtro->addWidget(rdgAutorizados);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    filtro->addWidget(btnPesquisar);
    layout->addLayout(filtro);

    grdPedidos = new TGradeEdicao(this);
    grdPedidos->setObjectName(QStringLiteral("grdPedidos"));
    // The check box stores "S" or "N", the same values the search filter and the update use.
    grdPedidos->setControlType({QStringLiteral("Autorizado;CheckBox;S;N")});
    grdPedidos->setUseDatasetFields(false);
    grdPedidos->setSelected({QStringLiteral("Autorizado\t3\tAutorizado"), QStringLiteral("Pedido\t8\tPedido\tT"),
                             QString::fromUtf8("Emissão\t10\tEmissão\tT"), QStringLiteral("Local\t4\tLocal\tT"),
                             QStringLiteral("Fornecedor\t8\tFornecedor\tT"), QStringLiteral("Nome\t35\tNome\tT"),
                             QString::fromUtf8("Histórico\t35\tHistórico\tT"), QStringLiteral("Valor\t12\tVALOR\tT"),
                             QString::fromUtf8("Operação\t25\tOperação\tT")});
    grdPedidos->setDataSource(fonte_.get());
    // With this policy Qt builds the context menu from the actions added to the grid, so no menu
    // object is needed.
    grdPedidos->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *marcar = new QAction(QStringLiteral("Marcar todos..."), grdPedidos);
    marcar->setObjectName(QStringLiteral("impMarcar"));
    auto *desmarcar = new QAction(QStringLiteral("Desmarcar todos..."), grdPedidos);
    desmarcar->setObjectName(QStringLiteral("ipmDesmarcar"));
    grdPedidos->addAction(marcar);
    grdPedidos->addAction(desmarcar);
    layout->addWidget(grdPedidos, 1);

    auto *inferior = new QHBoxLayout;
    inferior->addStretch(1);
    Autorizar = new QPushButton(QStringLiteral("Aplicar"), this);
    Autorizar->setObjectName(QStringLiteral("Autorizar"));
    Fechar = new QPushButton(QStringLiteral("Fechar"), this);
    Fechar->setObjectName(QStringLiteral("Fechar"));
    inferior->addWidget(Autorizar);
    inferior->addWidget(Fechar);
    layout->addLayout(inferior);
    resize(860, 480);

    const auto protegido = [this](const char *nome, auto f) { return Protegido(this, QString::fromLatin1(nome), f); };
    connect(btnPesquisar, &QPushButton::clicked, this,
            protegido("TMontarAutorizacaoDePedidoDeCompra::btnPesquisarClick", [this] { btnPesquisarClick(); }));
    connect(Autorizar, &QPushButton::clicked, this, protegido("TMontarAutorizacaoDePedidoDeCompra::AutorizarClick", [this] { AutorizarClick(); }));
    connect(Fechar, &QPushButton::clicked, this, [this] { close(); });
    connect(marcar, &QAction::triggered, this, protegido("TMontarAutorizacaoDePedidoDeCompra::impMarcarClick", [this] { impMarcarClick(); }));
    connect(desmarcar, &QAction::triggered, this,
            protegido("TMontarAutorizacaoDePedidoDeCompra::ipmDesmarcarClick", [this] { ipmDesmarcarClick(); }));
    // Opened empty, so marking or applying before the first search works on a list with no rows.
    d.open();
    InicializarCustomizacao();
}

// The grid is a child widget, deleted by the base class after this class's members are gone.
// Detaching it first keeps it from holding a data source already destroyed.
TMontarAutorizacaoDePedidoDeCompra::~TMontarAutorizacaoDePedidoDeCompra() { grdPedidos->setDataSource(nullptr); }

// Reads the filter, runs the query and copies its rows into the local list. It also runs after
// each apply, with the filter as it then stands.
void TMontarAutorizacaoDePedidoDeCompra::btnPesquisarClick()
{
    TAmpulheta ampulheta;
    const QDate de = DataDe(edtDe), ate = DataDe(edtAte);
    const QString filial = edtFilial->text().trimmed(), local = edtLocal->text().trimmed();
    const bool autorizados = !rdgTodos->isChecked();
    db::Dataset q(QStringLiteral("qryPedidos"));
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    // These tests must stay paired with the ones that set the parameters below: a condition
    // without its value, or a value without its condition, breaks the search.
    q.setSql(cm::SqlDaAutorizacaoDePedidos(de.isValid(), ate.isValid(), !filial.isEmpty(), !local.isEmpty(), autorizados));
    if (de.isValid())
        q.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(de, QTime(0, 0)));
    if (ate.isValid())
        q.paramByName(QStringLiteral("DataFim")).setValue(QDateTime(ate, QTime(0, 0)));
    if (!filial.isEmpty())
        q.paramByName(QStringLiteral("Filial")).setValue(filial);
    if (!local.isEmpty())
        q.paramByName(QStringLiteral("Local")).setValue(local);
    if (autorizados)
        q.paramByName(QStringLiteral("Autorizador")).setValue(rdgSim->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    // The query opens before the local list is cleared, so a failing search leaves the previous
    // rows and ticks in place.
    q.open();
    db::Dataset &d = *pedidos_;
    d.disableControls();
    try {
        d.close();
        d.open();
        for (q.first(); !q.eof(); q.next()) {
            d.append();
            // Fields are matched by name rather than position; one the query does not return is
            // left unset.
            for (int i = 0; i < d.fieldCount(); ++i)
                if (db::Field *f = q.findField(d.field(i).fieldName()))
                    d.field(i).setValue(f->value());
            // an empty stored flag reads as not authorised
            if (d.field(0).asString().trimmed().isEmpty())
                d.field(0).setValue(QStringLiteral("N"));
            d.post();
        }
        d.first();
    } catch (...) {
        // Controls are enabled again on the failure path too, or the grid would stay cut off from
        // the list.
        d.enableControls();
        throw;
    }
    d.enableControls();
}

// Changes the local rows only; nothing reaches PEDIDO until the list is applied.
void TMontarAutorizacaoDePedidoDeCompra::MarcarTodos(const QString &valor)
{
    TAmpulheta ampulheta;
    db::Dataset &d = *pedidos_;
    if (d.isEmpty())
        return;
    // The loop ends past the last row, so the position is kept to put the operator back on the
    // same order.
    const int atual = d.recNo();
    d.disableControls();
    try {
        for (d.first(); !d.eof(); d.next()) {
            d.edit();
            d.fieldByName(QStringLiteral("Autorizado")).setValue(valor);
            d.post();
        }
        d.setRecNo(atual);
    } catch (...) {
        d.enableControls();
        throw;
    }
    d.enableControls();
}

// Passes every listed order, ticked or not, because an unticked row may be an authorisation to
// withdraw. If the write throws, the search below is not reached and the ticks remain in the list.
void TMontarAutorizacaoDePedidoDeCompra::AutorizarClick()
{
    db::Dataset &d = *pedidos_;
    // A tick still being edited is posted first, so that the loop reads it as part of the row.
    if (d.isEditing())
        d.post();
    std::vector<cm::TAutorizacaoDoPedido> pedidos;
    for (d.first(); !d.eof(); d.next())
        pedidos.push_back({d.fieldByName(QStringLiteral("Pedido")).asInteger(), d.fieldByName(QStringLiteral("Autorizado")).asString()});
    int pulados = 0;
    {
        // The braces end the hourglass with the write; the search makes its own, and the warning
        // appears after both.
        TAmpulheta ampulheta;
        pulados = cm::AplicarAutorizacoes(pedidos, ModuloDados->ObterNomeOperador());
    }
    // Under the "Não" filter, orders just authorised leave the list here, as do those an entry now
    // serves.
    btnPesquisarClick();
    if (pulados > 0)
        MensagemAdvertencia(QString::fromUtf8("%1 pedido(s) recebeu(ram) entrada depois da pesquisa e não foi(ram) alterado(s).").arg(pulados));
}

// The constructor throws when authorisation is off or the operator lacks the right, so in those
// cases MostrarForm is never called.
void AbrirMontarAutorizacaoDePedidoDeCompra(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMontarAutorizacaoDePedidoDeCompra(ui::mainWindow(), std::move(solicitante)));
}
