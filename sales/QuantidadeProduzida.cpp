/*
 * Lets the operator add, change or delete produced quantities of order items, or close and reopen
 * the items, in one window with three modes. A search builds the statement for the mode, opens it
 * in a batch dataset and fills the running total. Grid edits are checked as they are typed and
 * stay in memory until they are applied. Applying turns the rows into a list of changes, writes
 * them in one transaction that checks each item's total again, and then repeats the search. The
 * handlers share propagando_, which tells the window's own writes from the operator's.
 */
#include "sales/QuantidadeProduzida.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace sales {

namespace {

// A produced quantity below this counts as zero: it is refused when adding an entry and means
// deletion when changing one.
constexpr double kQuaseZero = 0.0000004;
// Stands for a line break inside a saved option, because each option must fit on one "key=value"
// line.
const QString kQuebra = QStringLiteral("__qdl__");

// The ordered quantity in kilos: an item in KG counts as it is, another is multiplied by its
// weight, or by 1 when it has none. 10 units of weight 25 give 250. The search and the check made
// on saving both use it, so they compare the same measure; a statement that includes it must have
// the aliases i, r and e.
const char *const kQuantidadeEmKg = "case when upper(r.Unidade) = 'KG' then i.QTDE else i.QTDE * coalesce(e.Peso, 1) end";

} // namespace

// Prazo is the default order and also breaks ties after another column. When it is the column
// asked for it must stand alone, since SQL Server refuses the same column twice in one ORDER BY.
QString OrdemDoCQP(const QString &coluna)
{
    if (coluna.trimmed().isEmpty() || coluna.compare(QStringLiteral("Prazo"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ORDER BY [Prazo]");
    // the stored column is quoted as a name, never pasted as text
    return QStringLiteral("ORDER BY %1,[Prazo]").arg(QuotarIdentificador(coluna));
}

// Wraps the joined rows in an outer select, so that the filter and the order can use the displayed
// column names, which a WHERE at the inner level could not see. The condition is pasted as it
// comes and must already be quoted by the caller. The statement expects DATAINI and DATAFIN in
// every mode, and NUMREF only when adding or changing entries.
QString SqlDoCQP(TipoCQP tipo, bool estornar, const QString &condicao, const QString &ordem)
{
    const QString kg = QString::fromLatin1(kQuantidadeEmKg);
    // Each number takes eight characters with three decimals, and a null one becomes empty text.
    // Only the spaces at the start are removed, so the padding before the second number stays.
    const QString dimensoes = QStringLiteral("ltrim(coalesce(str(e.Largura, 8, 3), '') + ' X ' + coalesce(str(e.Espessura, 8, 3), ''))");
    QStringList l;
    if (tipo == TipoCQP::Conclusao) {
        l << QStringLiteral("select * from (select i.Id_item as Id_Item, i.[Concluído] as [Concluído], i.NUMPED as Pedido,")
          << QStringLiteral("c.NOMECAD as Cliente, i.NUMREF as Produto, r.Codref as [Código], r.Ident as [Identificação],")
          << kg + QStringLiteral(" as Qtde, ") + dimensoes + QStringLiteral(" as [Dimensões],")
          << QStringLiteral("i.ENTREGA as Prazo, i.COMPLEMENT as Entrega");
    } else {
        const QString fabricado = QStringLiteral("coalesce(f.Fabricado, 0)");
        // Pendente is what is left to produce: 250 ordered with 100 produced gives 150. Acumulado
        // is only a float column of zeros here, which RecalcularAcumulado fills after the open,
        // because it depends on the order of the rows.
        l << QStringLiteral("select * from (select i.Id_item as Id_Item, x.Id_CQP as Id_CQP, i.NUMPED as Pedido, c.NOMECAD as Cliente,")
          << kg + QStringLiteral(" as Quantidade, ") + dimensoes + QStringLiteral(" as [Dimensões],")
          << QStringLiteral("coalesce(e.Peso, 0) as KGBobina, i.ENTREGA as Prazo, i.COMPLEMENT as Entrega,")
          << QStringLiteral("x.Data as [Extrusão], x.Quantidade as Pronto, ") + fabricado + QStringLiteral(" as Fabricado,")
          << kg + QStringLiteral(" - ") + fabricado + QStringLiteral(" as Pendente, cast(0 as float) as Acumulado");
    }
    l << QStringLiteral("from PEDVENDAIT i join PEDVENDA p on p.NUMPED = i.NUMPED")
      << QStringLiteral("join TabelasQVR..CADASTRO c on c.NUMCAD = p.CLIENTE")
      << QStringLiteral("join REF r on r.NUMREF = i.NUMREF")
      << QStringLiteral("left join REFESP e on e.NUMESP = i.NUMESP");
    // The entries are summed per item before the join. Joining them directly and summing later
    // would repeat the item's row for each entry.
    const QString somas =
        QStringLiteral("(select Id_PedVendait, sum(Quantidade) as Fabricado from PedVendaitCQP group by Id_PedVendait) f on f.Id_PedVendait = i.Id_item");
    // Adding uses a left join to the totals, so an item with no entry yet is still listed.
    // Changing uses an inner join, which leaves such items out, and then brings one row per entry.
    if (tipo == TipoCQP::Inclusao)
        // the new entry's cells start empty, typed as the entries' columns
        l << QStringLiteral("left join ") + somas << QStringLiteral("left join PedVendaitCQP x on x.Id_CQP = -1");
    else if (tipo == TipoCQP::Alteracao)
        l << QStringLiteral("join ") + somas << QStringLiteral("left join PedVendaitCQP x on x.Id_PedVendait = i.Id_item");
    // The end of the period is exclusive, so the caller passes the midnight after the last day and
    // deliveries at any hour of that day are included.
    l << QStringLiteral("where i.ENTREGA >= :DATAINI and i.ENTREGA < :DATAFIN and p.SITPED <> 'B'");
    // Adding lists only items that still have something left to produce; changing has no such
    // limit, so a fully produced item can still be corrected.
    if (tipo == TipoCQP::Inclusao)
        l << QStringLiteral("and i.NUMREF = :NUMREF and i.[Concluído] <> 'S' and ") + kg + QStringLiteral(" - coalesce(f.Fabricado, 0) > 0");
    else if (tipo == TipoCQP::Alteracao)
        l << QStringLiteral("and i.NUMREF = :NUMREF");
    else
        l << (estornar ? QStringLiteral("and (i.[Concluído] = 'S')") : QStringLiteral("and (i.[Concluído] = 'N')"));
    l << QStringLiteral(") t");
    l << (condicao.trimmed().isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao);
    l << OrdemDoCQP(ordem);
    return l.join(u'\n');
}

// Gives one running total per row, adding an item's pending quantity once for a run of
// neighbouring rows of that item. Rows (7, 100), (7, 100), (9, 50) give 100, 100, 150. The
// comparison is with the previous row only, so the result depends on the order received.
std::vector<double> AcumuladoDoCQP(const std::vector<std::pair<int, double>> &itensEPendentes)
{
    std::vector<double> r;
    r.reserve(itensEPendentes.size());
    double total = 0;
    // Without this flag a first item numbered 0 would equal the initial value of ultimo and its
    // quantity would not be added.
    bool primeiro = true;
    int ultimo = 0;
    for (const auto &[item, pendente] : itensEPendentes) {
        if (primeiro || item != ultimo)
            total += pendente;
        primeiro = false;
        ultimo = item;
        r.push_back(total);
    }
    return r;
}

// Writes the changes in the order received, then checks the total of each item touched, all in a
// single transaction. An item over its ordered quantity raises EErro before the commit, so the
// valid changes of the other items are not committed either. It doesn't rely on the checks made in
// the grid, which may have been based on totals that another desk has changed since.
void GravarQuantidadesProduzidas(db::Connection &conexao, const std::vector<MudancaCQP> &mudancas)
{
    const auto comando = [&conexao](const QString &sql) {
        auto d = std::make_unique<db::Dataset>(QStringLiteral("cmdCQP"));
        d->setConnection(&conexao);
        d->setSql(sql);
        return d;
    };
    // Setting the column to itself changes no data, but it takes the row's write lock, which the
    // database holds until the transaction ends.
    auto travar = comando(QStringLiteral("update PEDVENDAIT set Id_item = Id_item where Id_item = :ID"));
    auto incluir = comando(QStringLiteral("insert into PedVendaitCQP (Id_PedVendait, Data, Quantidade) values (:ITEM, :DATA, :QTDE)"));
    // Entry and item must both match, so an entry is changed or deleted only under the item that
    // was locked for it.
    auto alterar = comando(QStringLiteral("update PedVendaitCQP set Data = :DATA, Quantidade = :QTDE where Id_CQP = :ID and Id_PedVendait = :ITEM"));
    auto excluir = comando(QStringLiteral("delete from PedVendaitCQP where Id_CQP = :ID and Id_PedVendait = :ITEM"));
    auto concluir = comando(QStringLiteral("update PEDVENDAIT set [Concluído] = :C where Id_item = :ITEM"));
    auto leitura = std::make_unique<db::Dataset>(QStringLiteral("qryTotalCQP"));
    leitura->setConnection(&conexao);
    leitura->setLockType(db::LockType::ReadOnly);
    // The sum is null when the item has no entries left, for example after its last one is
    // deleted; the check below takes that as zero. The reading shares the connection with the
    // writes, so it sees them before the commit.
    leitura->setSql(QStringLiteral("select ") + QString::fromLatin1(kQuantidadeEmKg)
                    + QStringLiteral(" as Quantidade, (select sum(Quantidade) from PedVendaitCQP where Id_PedVendait = i.Id_item) as Fabricado\n"
                                     "from PEDVENDAIT i join REF r on r.NUMREF = i.NUMREF left join REFESP e on e.NUMESP = i.NUMESP\n"
                                     "where i.Id_item = :ITEM"));

    db::TransactionGuard transacao(conexao);
    QList<int> itens;
    for (const MudancaCQP &m : mudancas) {
        // Each item is locked once, before its first change, however many entries it has. The same
        // list then tells the final check which items to read.
        if (!itens.contains(m.item)) {
            // another desk applying to the same item waits here, then reads what it wrote
            travar->paramByName(QStringLiteral("ID")).setValue(m.item);
            travar->execSQL();
            itens << m.item;
        }
        switch (m.acao) {
        case MudancaCQP::Incluir:
            incluir->paramByName(QStringLiteral("ITEM")).setValue(m.item);
            incluir->paramByName(QStringLiteral("DATA")).setValue(m.data);
            incluir->paramByName(QStringLiteral("QTDE")).setValue(m.quantidade);
            incluir->execSQL();
            break;
        case MudancaCQP::Alterar:
            alterar->paramByName(QStringLiteral("ITEM")).setValue(m.item);
            alterar->paramByName(QStringLiteral("ID")).setValue(m.entrada);
            alterar->paramByName(QStringLiteral("DATA")).setValue(m.data);
            alterar->paramByName(QStringLiteral("QTDE")).setValue(m.quantidade);
            alterar->execSQL();
            break;
        case MudancaCQP::Excluir:
            excluir->paramByName(QStringLiteral("ITEM")).setValue(m.item);
            excluir->paramByName(QStringLiteral("ID")).setValue(m.entrada);
            excluir->execSQL();
            break;
        // Closing and reopening share one statement that differs only in the flag; the item's
        // entries are not touched.
        case MudancaCQP::Concluir:
        case MudancaCQP::Estornar:
            concluir->paramByName(QStringLiteral("ITEM")).setValue(m.item);
            concluir->paramByName(QStringLiteral("C")).setValue(m.acao == MudancaCQP::Concluir ? QStringLiteral("S") : QStringLiteral("N"));
            concluir->execSQL();
            break;
        }
    }
    // The check waits until all the changes are written, so only the final total matters. For an
    // item of 100 with entries of 60 and 40, changing them to 70 and 30 passes through 110 and is
    // still accepted.
    for (int item : itens) {
        leitura->close();
        leitura->paramByName(QStringLiteral("ITEM")).setValue(item);
        leitura->open();
        // An item the reading no longer returns has no ordered quantity to compare with.
        if (leitura->isEmpty())
            continue;
        // The margin grows with the order: 2.5e-7 for 250 ordered, and never less than 1e-9.
        const double pedida = leitura->field(0).asFloat();
        const double feita = leitura->field(1).isNull() ? 0 : leitura->field(1).asFloat();
        // equal is accepted; the margin only absorbs the sum's rounding
        if (feita > pedida + 1e-9 * std::max(1.0, std::abs(pedida)))
            throw EErro(QStringLiteral("Quantidade produzida não pode exceder a quantidade pedida"));
    }
    transacao.commit();
}

} // namespace sales

using namespace sales;

// Builds the controls of the mode, opens an empty result so the grid has its columns, connects the
// handlers and only then restores the saved values. The product edit exists only when adding or
// changing, and the two radio buttons only when concluding; later code tests those pointers to
// tell which it has. fonte_ is built from itens_, so itens_ must be declared first in the class.
TMontarCQP::TMontarCQP(QWidget *dono, TipoCQP tipo, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), tipo_(tipo), itens_(std::make_unique<db::Dataset>(QStringLiteral("qryItens"))),
      fonte_(std::make_unique<db::DataSource>(itens_.get()))
{
    const bool conclusao = tipo == TipoCQP::Conclusao;
    // The object name is also the key of the saved options, so each mode keeps its own filter and
    // order. Renaming one makes its saved options unreachable.
    setObjectName(tipo == TipoCQP::Inclusao    ? QStringLiteral("MontarCQPInclusao")
                  : tipo == TipoCQP::Alteracao ? QStringLiteral("MontarCQPAlteracao")
                                               : QStringLiteral("MontarCQPConclusao"));
    setWindowTitle(tipo == TipoCQP::Inclusao    ? QStringLiteral("Controle de quantidade produzida - Inclusão")
                   : tipo == TipoCQP::Alteracao ? QStringLiteral("Controle de quantidade produzida - Alteração")
                                                : QStringLiteral("Controle de quantidade produzida - Conclusão"));
    // the grid's edits stay here until "Aplicar" writes them
    itens_->setLockType(db::LockType::BatchOptimistic);
    itens_->setConnection(&ModuloDados->Empresa);
    itens_->beforeOpen.set([](db::Dataset &x) { ModuloDados->DoBeforeOpen(x); });

    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *periodo = new QGroupBox(QStringLiteral("Período"), this);
    auto *lp = new QHBoxLayout(periodo);
    const auto data = [periodo](QDateEdit *&e, const char *nome) {
        e = new QDateEdit(periodo);
        e->setObjectName(QString::fromLatin1(nome));
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return e;
    };
    const auto rotulo = [](const QString &texto, QWidget *pai, QWidget *campo) {
        auto *l = new QLabel(texto, pai);
        l->setBuddy(campo);
        return l;
    };
    data(edtDe, "edtDe");
    data(edtAte, "edtAte");
    lp->addWidget(rotulo(QStringLiteral("De:"), periodo, edtDe));
    lp->addWidget(edtDe);
    lp->addWidget(rotulo(QStringLiteral("Até:"), periodo, edtAte));
    lp->addWidget(edtAte);
    topo->addWidget(periodo);
    if (conclusao) {
        auto *grupo = new QGroupBox(this);
        grupo->setObjectName(QStringLiteral("rdgConcluir"));
        auto *lr = new QHBoxLayout(grupo);
        rdbConcluir = new QRadioButton(QStringLiteral("Concluir"), grupo);
        rdbConcluir->setObjectName(QStringLiteral("rdbConcluir"));
        rdbEstornar = new QRadioButton(QStringLiteral("Estornar conclusão"), grupo);
        rdbEstornar->setObjectName(QStringLiteral("rdbEstornar"));
        grupoConcluir_ = new QButtonGroup(this);
        grupoConcluir_->addButton(rdbConcluir, 0);
        grupoConcluir_->addButton(rdbEstornar, 1);
        // The initial choice makes the search list the items not yet concluded; "Estornar
        // conclusão" lists the concluded ones.
        rdbConcluir->setChecked(true);
        lr->addWidget(rdbConcluir);
        lr->addWidget(rdbEstornar);
        topo->addWidget(grupo);
    } else {
        edtProduto = new QLineEdit(this);
        topo->addWidget(rotulo(QStringLiteral("Produto:"), this, edtProduto));
        edtProduto->setObjectName(QStringLiteral("edtProduto"));
        // Nine digits at most fit in a 32-bit int, so the conversion in Pesquisar doesn't
        // overflow. The edit can still be left empty, which Pesquisar refuses.
        edtProduto->setValidator(new QIntValidator(0, 999999999, edtProduto));
        edtProduto->setProperty("MenuConsulta", QStringLiteral("imcProdutoConsulta"));
        edtProduto->setMaximumWidth(110);
        topo->addWidget(edtProduto);
    }
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setReadOnly(true);
    memFiltro->setMaximumHeight(60);
    topo->addWidget(memFiltro, 1);
    btnMaisFiltros = new QPushButton(QStringLiteral("Mais filtros..."), this);
    btnMaisFiltros->setObjectName(QStringLiteral("btnMaisFiltros"));
    btnMaisFiltros->setToolTip(QStringLiteral("Acrescentar ou alterar filtros"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    auto *botoesTopo = new QVBoxLayout;
    botoesTopo->addWidget(btnMaisFiltros);
    botoesTopo->addWidget(btnPesquisar);
    topo->addLayout(botoesTopo);
    layout->addLayout(topo);

    grdItens = new TGradeEdicao(this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setUseDatasetFields(false);
    // The first part of each entry must be a column name of the statement built by SqlDoCQP. The
    // columns without a final T are the ones whose changes enable "Aplicar": Concluído in this
    // mode, Extrusão and Pronto in the others.
    if (conclusao) {
        grdItens->setSelected({QStringLiteral("Concluído\t9\tConcluído"), QStringLiteral("Pedido\t8\tPedido\tT"),
                               QStringLiteral("Cliente\t30\tCliente\tT"), QStringLiteral("Produto\t8\tProduto\tT"),
                               QStringLiteral("Código\t12\tCódigo\tT"), QStringLiteral("Identificação\t30\tIdentificação\tT"),
                               QStringLiteral("Qtde\t12\tQtde\tT"), QStringLiteral("Dimensões\t18\tDimensões (L X E)\tT"),
                               QStringLiteral("Prazo\t11\tPrazo\tT"), QStringLiteral("Entrega\t20\tEntrega\tT")});
        grdItens->setControlType({QStringLiteral("Concluído;CheckBox;S;N")});
    } else {
        grdItens->setSelected({QStringLiteral("Pedido\t8\tPedido\tT"), QStringLiteral("Cliente\t30\tCliente\tT"),
                               QStringLiteral("Quantidade\t12\tQuantidade\tT"), QStringLiteral("Dimensões\t18\tDimensões\tT"),
                               QStringLiteral("KGBobina\t9\tKG/Bobina\tT"), QStringLiteral("Prazo\t11\tPrazo\tT"),
                               QStringLiteral("Entrega\t20\tEntrega\tT"), QStringLiteral("Extrusão\t11\tExtrusão"),
                               QStringLiteral("Pronto\t12\tPronto"), QStringLiteral("Fabricado\t12\tFabricado\tT"),
                               QStringLiteral("Pendente\t12\tA fabricar\tT"), QStringLiteral("Acumulado\t12\tAcumulado\tT")});
    }
    grdItens->setDataSource(fonte_.get());
    grdItens->setTitleButtons(true);
    layout->addWidget(grdItens, 1);

    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    btnAplicar = new QPushButton(QStringLiteral("Aplicar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnListar = new QPushButton(QStringLiteral("Listar..."), this);
    btnListar->setObjectName(QStringLiteral("btnListar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnAplicar, btnListar, btnFechar})
        baixo->addWidget(b);
    layout->addLayout(baixo);
    // The enabled state of this button is also the mark of unsaved changes: the field handlers
    // turn it on, a search turns it off and FormCloseQuery reads it.
    btnAplicar->setEnabled(false);
    resize(980, 560);

    // nothing is listed until the first search
    const QDate hoje = ModuloDados->ObterDataServidor();
    edtDe->setDate(hoje);
    edtAte->setDate(hoje);
    // The impossible item number gives a result with all the columns and no rows. The same
    // midnight at both ends of the period is an empty range as well.
    itens_->setSql(SqlDoCQP(tipo_, false, QStringLiteral("Id_Item = -1"), QString()));
    itens_->paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(hoje, QTime()));
    itens_->paramByName(QStringLiteral("DATAFIN")).setValue(QDateTime(hoje, QTime()));
    // The parameter exists only in the statements for adding and changing entries.
    if (!conclusao)
        itens_->paramByName(QStringLiteral("NUMREF")).setValue(-1);
    itens_->open();
    PrepararCampos();
    // Keeps the Pronto of the row the operator arrives at, which ValidarPronto later takes out of
    // the item's total. The window's own walks through the rows are ignored, or the value would
    // belong to another row.
    itens_->afterScroll.chain([this](db::Dataset &d) {
        if (tipo_ != TipoCQP::Conclusao && !propagando_ && d.isActive() && !d.isEmpty())
            prontoAnterior_ = d.fieldByName(QStringLiteral("Pronto")).asFloat();
    });
    itens_->afterPost.chain([this](db::Dataset &) { DepoisDeGravarLinha(); });

    const auto protegido = [this](const char *nome, auto f) { return Protegido(this, QString::fromLatin1(nome), f); };
    connect(btnPesquisar, &QPushButton::clicked, this, protegido("TMontarCQP::btnPesquisarClick", [this] { Pesquisar(Ordem); }));
    connect(btnMaisFiltros, &QPushButton::clicked, this, protegido("TMontarCQP::btnMaisFiltrosClick", [this] { btnMaisFiltrosClick(); }));
    connect(btnAplicar, &QPushButton::clicked, this, protegido("TMontarCQP::btnAplicarClick", [this] { btnAplicarClick(); }));
    connect(btnListar, &QPushButton::clicked, this, protegido("TMontarCQP::btnListarClick", [this] { btnListarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    // A click on a title searches again with that column as the order, so the sorting is done by
    // the database and the running total follows the new sequence.
    connect(grdItens, &ui::DatasetGrid::titleClicked, this, [this](db::Field *f) {
        Protegido(this, QStringLiteral("TMontarCQP::grdItensTitleClick"), [this, f] {
            if (f)
                Pesquisar(f->fieldName());
        })();
    });

    // The date is kept in ISO form, independent of the display format. A text that isn't a valid
    // date leaves the edit with today's date.
    Memoria.addText(QStringLiteral("edtDe.Date"), [this] { return edtDe->date().toString(Qt::ISODate); },
                    [this](const QString &s) {
                        if (const QDate d = QDate::fromString(s, Qt::ISODate); d.isValid())
                            edtDe->setDate(d);
                    });
    Memoria.addText(QStringLiteral("edtAte.Date"), [this] { return edtAte->date().toString(Qt::ISODate); },
                    [this](const QString &s) {
                        if (const QDate d = QDate::fromString(s, Qt::ISODate); d.isValid())
                            edtAte->setDate(d);
                    });
    if (edtProduto)
        Memoria.addText(QStringLiteral("edtProduto.Text"), [this] { return edtProduto->text(); },
                        [this](const QString &s) { edtProduto->setText(s); });
    // The saved filter and order are read here but no search is run; the first click on
    // "Pesquisar" uses both.
    LerOpcoesDaJanela();
    InicializarCustomizacao();
    RestaurarMemorias();
    if (edtProduto)
        edtProduto->setFocus();
    else
        edtDe->setFocus();
}

// The grid is a child widget, destroyed by the QWidget base after the members are gone. Detaching
// it here keeps it from pointing to a data source that no longer exists.
TMontarCQP::~TMontarCQP() { grdItens->setDataSource(nullptr); }

// Sets the formats and handlers on the fields of the open dataset, so it is called after each
// open. The columns differ by mode, and a name that isn't found is skipped.
void TMontarCQP::PrepararCampos()
{
    const auto formato = [this](const char *campo, const char *f) {
        if (db::Field *x = itens_->findField(QString::fromUtf8(campo)))
            x->setDisplayFormat(QString::fromLatin1(f));
    };
    for (const char *c : {"Quantidade", "Pronto", "Fabricado", "Pendente", "Acumulado", "Qtde"})
        formato(c, "#,#0.000");
    formato("KGBobina", "#,#0.00");
    if (tipo_ == TipoCQP::Conclusao) {
        if (db::Field *c = itens_->findField(QStringLiteral("Concluído")))
            c->onChange.set([this](db::Field &) { btnAplicar->setEnabled(true); });
        return;
    }
    // Pronto is validated before it is accepted, so an exception refuses the typed value. The date
    // column below has no check of its own and only marks the window as changed.
    if (db::Field *p = itens_->findField(QStringLiteral("Pronto"))) {
        p->onValidate.set([this](db::Field &f) { ValidarPronto(f); });
        p->onChange.set([this](db::Field &) { btnAplicar->setEnabled(true); });
    }
    if (db::Field *x = itens_->findField(QStringLiteral("Extrusão")))
        x->onChange.set([this](db::Field &) { btnAplicar->setEnabled(true); });
}

// Recalculates the item's produced total from the typed quantity: the row's earlier value goes out
// and the new one comes in. With 100 produced, 30 before in this row and 45 typed, the total is
// 115; of 120 ordered, 5 remain. A refusal is thrown before any other field or the kept values
// change.
void TMontarCQP::ValidarPronto(db::Field &f)
{
    if (propagando_)
        return;
    const double p = f.isNull() ? 0 : f.asFloat();
    // When adding, a typed zero or negative is refused. When changing, it is only announced,
    // because Mudancas will turn the row into a deletion. An emptied cell counts as zero without a
    // message.
    if (!f.isNull() && p < kQuaseZero) {
        if (tipo_ == TipoCQP::Inclusao)
            throw EErro(QStringLiteral("Quantidade produzida deve ser maior que zero"));
        MensagemAdvertencia(QStringLiteral("Registros sem quantidade produzida serão excluidos"));
    }
    db::Dataset &d = *itens_;
    const double fabricado = d.fieldByName(QStringLiteral("Fabricado")).asFloat();
    const double total = fabricado - prontoAnterior_ + p;
    const double pedida = d.fieldByName(QStringLiteral("Quantidade")).asFloat();
    // Uses the same relative margin as the check on saving, so both accept a total equal to the
    // order.
    if (pedida < total - 1e-9 * std::max(1.0, std::abs(pedida)))
        throw EErro(QStringLiteral("Quantidade produzida não pode exceder a quantidade pedida"));
    // Only the current row gets the new total now. The item's other rows wait for the post, when
    // DepoisDeGravarLinha copies it from the two values kept below.
    propagando_ = true;
    d.fieldByName(QStringLiteral("Fabricado")).setValue(total);
    d.fieldByName(QStringLiteral("Pendente")).setValue(pedida - total);
    propagando_ = false;
    // Needed when the same row is corrected again before leaving it: going from 30 to 45 and then
    // to 50 must take out 45 the second time, giving 120 and not 135.
    prontoAnterior_ = p;
    itemAlterado_ = d.fieldByName(QStringLiteral("Id_Item")).value();
    fabricadoAlterado_ = total;
}

// After a row is posted, copies the item's new total to its other rows, which matters when an item
// has several entries listed. itemAlterado_ is set only by an accepted Pronto, so a post that
// changed just the date ends here.
void TMontarCQP::DepoisDeGravarLinha()
{
    if (propagando_ || tipo_ == TipoCQP::Conclusao || !itemAlterado_.isValid())
        return;
    // The pending item is taken and cleared first, so the same total is not spread again at a
    // later post.
    const QVariant item = itemAlterado_;
    itemAlterado_ = QVariant();
    db::Dataset &d = *itens_;
    propagando_ = true;
    // The walk moves the dataset's cursor; the bookmark brings the operator back to the same row,
    // and the disabled controls keep the grid from following.
    const db::Bookmark aqui = d.bookmark();
    d.disableControls();
    try {
        // every row of the item shows the new produced total
        for (d.first(); !d.eof(); d.next()) {
            // Rows that already show the total are left alone, among them the one just posted,
            // which ValidarPronto has updated.
            if (d.fieldByName(QStringLiteral("Id_Item")).value() != item
                || d.fieldByName(QStringLiteral("Fabricado")).asFloat() == fabricadoAlterado_)
                continue;
            d.edit();
            d.fieldByName(QStringLiteral("Fabricado")).setValue(fabricadoAlterado_);
            d.fieldByName(QStringLiteral("Pendente")).setValue(d.fieldByName(QStringLiteral("Quantidade")).asFloat() - fabricadoAlterado_);
            d.post();
        }
    } catch (...) {
        // Without this, an error in the walk would leave the grid frozen and the checks on typed
        // quantities switched off.
        d.enableControls();
        propagando_ = false;
        throw;
    }
    if (d.bookmarkValid(aqui))
        d.gotoBookmark(aqui);
    d.enableControls();
    propagando_ = false;
    // The pending quantities have changed, so the running totals after this item are out of date.
    RecalcularAcumulado();
}

// Rebuilds the running total in two walks: the first collects item and pending quantity in the
// current order, the second writes the results by position. The rows must therefore keep their
// number and order between the two.
void TMontarCQP::RecalcularAcumulado()
{
    if (tipo_ == TipoCQP::Conclusao)
        return;
    db::Dataset &d = *itens_;
    if (!d.isActive() || d.isEmpty())
        return;
    // The earlier state is restored at the end instead of plain false, so a call made during
    // another propagation doesn't end it.
    const bool ja = propagando_;
    propagando_ = true;
    const db::Bookmark aqui = d.bookmark();
    d.disableControls();
    try {
        std::vector<std::pair<int, double>> linhas;
        for (d.first(); !d.eof(); d.next())
            linhas.emplace_back(d.fieldByName(QStringLiteral("Id_Item")).asInteger(), d.fieldByName(QStringLiteral("Pendente")).asFloat());
        const std::vector<double> acumulado = AcumuladoDoCQP(linhas);
        size_t i = 0;
        for (d.first(); !d.eof(); d.next(), ++i) {
            // Rows whose total hasn't changed are not edited, which avoids needless posts; a null
            // cell is always written.
            if (d.fieldByName(QStringLiteral("Acumulado")).asFloat() == acumulado[i] && !d.fieldByName(QStringLiteral("Acumulado")).isNull())
                continue;
            d.edit();
            d.fieldByName(QStringLiteral("Acumulado")).setValue(acumulado[i]);
            d.post();
        }
    } catch (const std::exception &e) {
        // the grid stays usable without the totals
        if (d.isEditing())
            d.cancel();
        MostrarExcecaoPadrao(e);
    }
    if (d.bookmarkValid(aqui))
        d.gotoBookmark(aqui);
    d.enableControls();
    propagando_ = ja;
    // The scroll handler was ignored during the walks, so the value of the row now current is read
    // again here.
    if (!d.isEmpty())
        prontoAnterior_ = d.fieldByName(QStringLiteral("Pronto")).asFloat();
}

// Checks the required fields, rebuilds the statement and reopens the dataset, replacing what the
// grid held. It serves the search button, the title clicks and the refresh after applying; an
// exception from the checks or the filter leaves the current result in place.
void TMontarCQP::Pesquisar(const QString &ordem)
{
    if (edtDe->text().trimmed().isEmpty() || edtAte->text().trimmed().isEmpty())
        throw EErro(QStringLiteral("As datas devem ser informadas"));
    if (edtProduto && edtProduto->text().trimmed().isEmpty())
        throw EErro(QStringLiteral("O produto deve ser informado"));
    TAmpulheta ampulheta;
    // The filter is turned into SQL before the close below, while the dataset it is given is still
    // open.
    const QString filtro = memFiltro->toPlainText();
    // the operator's filter reaches the statement only through the filter builder's quoting
    const QString condicao = filtro.trimmed().isEmpty() ? QString() : MontarFiltroSQL(filtro, *itens_);
    const QString sql = SqlDoCQP(tipo_, rdbEstornar && rdbEstornar->isChecked(), condicao, ordem);
    itens_->close();
    itens_->setSql(sql);
    // Qt takes an empty time with a valid date as midnight, so a search from 1 to 31 March asks
    // for deliveries from 1 March up to, but not including, 1 April.
    itens_->paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(edtDe->date(), QTime()));
    // whole days: the last one to its end
    itens_->paramByName(QStringLiteral("DATAFIN")).setValue(QDateTime(edtAte->date().addDays(1), QTime()));
    if (edtProduto)
        itens_->paramByName(QStringLiteral("NUMREF")).setValue(edtProduto->text().trimmed().toInt());
    // A change still waiting from the previous result must not be spread over the new rows.
    itemAlterado_ = QVariant();
    itens_->open();
    PrepararCampos();
    // The order is kept only after the open has succeeded, so a column that makes the statement
    // fail is not reused or saved with the options.
    Ordem = ordem;
    RecalcularAcumulado();
    itens_->first();
    btnAplicar->setEnabled(false);
    if (itens_->isEmpty())
        MensagemAdvertencia(QStringLiteral("Nenhum pedido foi encontrado"));
}

void TMontarCQP::btnMaisFiltrosClick()
{
    TAmpulheta ampulheta;
    QString filtro = memFiltro->toPlainText();
    // The dialog edits the local text; the box changes only when it is accepted, and the grid only
    // at the next search.
    TFiltroEdicao dialogo(this, nullptr, filtro, *itens_);
    if (dialogo.exec() == QDialog::Accepted)
        memFiltro->setPlainText(filtro);
}

// Turns the rows of the grid into the changes to be written, without touching the database. The
// mode decides how a row is read, and rows that ask for nothing are left out. A closed or empty
// dataset gives an empty list.
std::vector<MudancaCQP> TMontarCQP::Mudancas()
{
    std::vector<MudancaCQP> r;
    db::Dataset &d = *itens_;
    if (!d.isActive() || d.isEmpty())
        return r;
    // Posts the row still being edited, so the last quantity typed is included and its total
    // reaches the item's other rows first.
    if (d.isEditing())
        d.post();
    const db::Bookmark aqui = d.bookmark();
    d.disableControls();
    for (d.first(); !d.eof(); d.next()) {
        MudancaCQP m;
        m.item = d.fieldByName(QStringLiteral("Id_Item")).asInteger();
        // Here every listed row becomes a change, whether or not its box was touched: a checked
        // one is concluded and an unchecked one reopened.
        if (tipo_ == TipoCQP::Conclusao) {
            m.acao = d.fieldByName(QStringLiteral("Concluído")).asString().toUpper() == u"S" ? MudancaCQP::Concluir : MudancaCQP::Estornar;
            r.push_back(m);
            continue;
        }
        const db::Field &data = d.fieldByName(QStringLiteral("Extrusão"));
        const db::Field &pronto = d.fieldByName(QStringLiteral("Pronto"));
        const bool comData = !data.isNull() && !data.asString().trimmed().isEmpty();
        const bool comPronto = !pronto.isNull() && !pronto.asString().trimmed().isEmpty();
        m.data = data.asDateTime();
        m.quantidade = comPronto ? pronto.asFloat() : 0;
        if (tipo_ == TipoCQP::Inclusao) {
            // the cells start empty, so every filled pair is a new entry
            if (!comData || !comPronto)
                continue;
            m.acao = MudancaCQP::Incluir;
        } else {
            const db::Field &entrada = d.fieldByName(QStringLiteral("Id_CQP"));
            // Without the number of an existing entry there is nothing to update or delete.
            if (entrada.isNull())
                continue;
            m.entrada = entrada.value().toLongLong();
            // A date with 12.5 updates the entry, even if neither was edited. A quantity of zero
            // or an empty one deletes it, with or without a date. A quantity of 12.5 without a
            // date matches neither case and the row is skipped.
            if (comData && m.quantidade > kQuaseZero)
                m.acao = MudancaCQP::Alterar;
            else if (m.quantidade < kQuaseZero)
                m.acao = MudancaCQP::Excluir;
            else
                continue;
        }
        r.push_back(m);
    }
    if (d.bookmarkValid(aqui))
        d.gotoBookmark(aqui);
    d.enableControls();
    return r;
}

// Saves and then searches again whether or not the save worked, so the grid shows what the
// database holds. An error is shown to the operator instead of leaving this method, and the result
// tells the caller if the changes were written.
bool TMontarCQP::btnAplicarClick()
{
    bool gravou = false;
    {
        // The inner block ends the hourglass before the success message waits for an answer.
        TAmpulheta ampulheta;
        try {
            GravarQuantidadesProduzidas(ModuloDados->Empresa, Mudancas());
            gravou = true;
        } catch (const std::exception &e) {
            MostrarExcecaoPadrao(e);
        }
    }
    if (gravou)
        MensagemInformacao(QStringLiteral("Alterações efetuadas com sucesso"));
    Pesquisar(Ordem);
    return gravou;
}

void TMontarCQP::btnListarClick()
{
    ImprimirLista(tipo_ == TipoCQP::Conclusao ? QStringLiteral("Controle de quantidade produzida - Conclusão")
                                              : QStringLiteral("Controle de quantidade produzida"),
                  *itens_);
}

// Each option is cut at its first '=' only, so the value may contain others.
// "Info.Strings=Ordem=Cliente" gives the value "Ordem=Cliente", which is cut again below to find
// the order Cliente.
void TMontarCQP::LerOpcoesDaJanela()
{
    QStringList linhas;
    ModuloDados->LerOpcoes(objectName(), linhas);
    QHash<QString, QString> valores;
    for (const QString &l : linhas)
        valores.insert(l.section(u'=', 0, 0), l.section(u'=', 1));
    memFiltro->setPlainText(valores.value(QStringLiteral("memFiltro.Lines")).replace(kQuebra, QStringLiteral("\n")));
    for (const QString &l : valores.value(QStringLiteral("Info.Strings")).replace(kQuebra, QStringLiteral("\n")).split(u'\n'))
        if (l.section(u'=', 0, 0) == u"Ordem")
            Ordem = l.section(u'=', 1).trimmed();
}

// Must write the same keys and the same line break mark that LerOpcoesDaJanela reads. Without the
// data module there is nowhere to save, so nothing is done.
void TMontarCQP::GravarOpcoesDaJanela()
{
    if (!ModuloDados)
        return;
    ModuloDados->GravarOpcoes(objectName(), {QStringLiteral("memFiltro.Lines=") + memFiltro->toPlainText().replace(u'\n', kQuebra),
                                             QStringLiteral("Info.Strings=Ordem=") + Ordem});
}

// Asks only when there are changes not applied. An answer other than Sim keeps the window open and
// returns before the base class is consulted.
void TMontarCQP::FormCloseQuery(bool &podeFechar)
{
    if (itens_->isActive() && btnAplicar->isEnabled()) {
        constexpr int Sim = 6;
        if (MensagemPergunta(QStringLiteral("Fechando esta janela as alterações feitas por você serão perdidas.\n\nVocê deseja fechar e perder "
                                            "as alterações ?"),
                             4 | 0x100)
            != Sim) {
            podeFechar = false;
            return;
        }
    }
    TJanela::FormCloseQuery(podeFechar);
}

void TMontarCQP::FormClose(TAcaoFechamento &acao)
{
    // Saved while the filter box still exists and only once the window is really closing, so a
    // refused close writes nothing.
    GravarOpcoesDaJanela();
    TJanela::FormClose(acao);
}

namespace sales {

// These three open a window without a requester; the menu actions below hand over the one that
// comes with the request.
void AbrirMontarCQPInclusao() { MostrarForm(new TMontarCQPInclusao(ui::mainWindow())); }
void AbrirMontarCQPAlteracao() { MostrarForm(new TMontarCQPAlteracao(ui::mainWindow())); }
void AbrirMontarCQPConclusao() { MostrarForm(new TMontarCQPConclusao(ui::mainWindow())); }

// Ties each menu item to a function that builds its window. Nothing is created at registration,
// and each use of an item makes a new window.
void RegistrarQuantidadeProduzida()
{
    RegistrarAcoesDoModulo(QStringLiteral("sales"),
                           {{itm::immCQPInclusao, [](const TPedidoDoMenu &p) { MostrarForm(new TMontarCQPInclusao(ui::mainWindow(), p.Solicitante())); }},
                            {itm::immCQPAlteracao, [](const TPedidoDoMenu &p) { MostrarForm(new TMontarCQPAlteracao(ui::mainWindow(), p.Solicitante())); }},
                            {itm::immCQPConclusao, [](const TPedidoDoMenu &p) { MostrarForm(new TMontarCQPConclusao(ui::mainWindow(), p.Solicitante())); }}});
}

} // namespace sales
