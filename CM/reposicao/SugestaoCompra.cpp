/*
 * Finds the products of a branch at or below the replenishment point, splits each shortfall among
 * the branch's places and turns the result into a listing or a quotation map. A search opens the
 * product list, then walks it, opening the places of each product; every opening of the places
 * runs the distribution and writes the suggestions into their temporary table. Products left
 * without a suggestion are removed from the list in memory. The flag lendoLocais_ is shared by all
 * these steps: while it is set, moving through the products does not read their places. Filter,
 * order and branch are kept per operator between uses.
 */
#include "CM/reposicao/SugestaoCompra.h"

#include "CM/mapas/ControlesDoMapa_p.h"
#include "CM/mapas/GeracaoDeMapas.h"
#include "CM/reposicao/SugestaoCompraListagem.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/TabelaTemporaria.h"
#include "Repositorio/forms/grade/ExpansorDeGrade.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/Impressao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSize>
#include <QVBoxLayout>

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace cm {

namespace {

// Quantities up to this size count as zero, so the residue of a floating-point division neither
// asks for a unit nor keeps a product in the list.
constexpr double kToleranciaDaSugestao = 0.0000004;
// Stands for a line break in the saved options, where each value has to fit on one "name=value"
// line.
const QString kQuebraDaSugestao = QStringLiteral("__qdl__");

// Each entry is field name, width and title, separated by tabs. The list serves twice: as the
// grid's columns and as the fields the product list may be ordered by, so a column added here also
// becomes sortable and must exist in the statement.
const QStringList &CamposDoRessuprimento()
{
    static const QStringList campos{QString::fromUtf8("IDENT\t40\tDescrição"), QStringLiteral("NUMREF\t8\tProduto"),
                                    QStringLiteral("TIPREF\t6\tGrupo"),         QString::fromUtf8("Mínimo\t10\tMínimo"),
                                    QStringLiteral("Ressuprimento\t10\tRessuprimento"), QString::fromUtf8("Máximo\t10\tMáximo"),
                                    QStringLiteral("Estoque\t10\tEstoque"),     QString::fromUtf8("EstoqueEmTransito\t10\tEm trânsito"),
                                    QStringLiteral("Defasagem\t10\tDefasagem")};
    return campos;
}

// Compares only the text before the first tab, ignoring case: "estoque" matches
// "Estoque\t10\tEstoque", while FILIAL, which the statement returns but the grid does not show, is
// refused.
bool CampoDoRessuprimento(const QString &campo)
{
    for (const QString &c : CamposDoRessuprimento())
        if (c.section(u'\t', 0, 0).compare(campo, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A half goes to the even neighbour.
double ArredondarAoPar(double v)
{
    // nearbyint follows the thread's current rounding mode, so the mode is fixed for this one call
    // and then put back. 2.5 gives 2 and 3.5 gives 4.
    const int antes = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(antes);
    return r;
}

}

// Shares the branch's net shortfall in proportion to consumption, in whole units, and gives what
// is left to the first place. With a shortfall of 12, orders of 1, quotes of 1 and consumptions of
// 2 and 1, the net is 10, the shares 6.67 and 3.33 become 6 and 3, and the remaining 1 makes the
// first place 7. The places must arrive with Sugestao at 0 and the largest consumer first, which
// is how SqlDosLocaisDaSugestao orders them.
void DistribuirSugestao(double defasagem, std::vector<TLocalDaSugestao> &locais, const std::optional<TLocalDaSugestao> &primeiroDaFilial,
                        const QString &local)
{
    double pedidos = 0, cotacoes = 0, consumo = 0;
    for (const TLocalDaSugestao &l : locais) {
        pedidos += l.Pedidos;
        cotacoes += l.Cotacoes;
        consumo += l.Consumo;
    }
    // Orders and quotes of every place are discounted, even when only one place was asked for,
    // because the shortfall belongs to the whole branch.
    const double falta = defasagem - pedidos - cotacoes;
    double resto = falta;
    // Guards the division below; without consumption no share is computed and the whole shortfall
    // goes on as the remainder.
    if (consumo > kToleranciaDaSugestao) {
        double distribuido = 0;
        for (TLocalDaSugestao &l : locais) {
            const double s = l.Consumo / consumo * falta;
            // A share between zero and one is raised to 1, larger ones are rounded down, and zero
            // or negative ones give 0. For a shortfall of 3 and consumptions of 8, 1 and 1, the
            // shares are 2.4, 0.3 and 0.3: the first two places get 2 and 1.
            l.Sugestao = s > kToleranciaDaSugestao && s < 1 ? 1 : s <= kToleranciaDaSugestao ? 0 : std::floor(s);
            distribuido += l.Sugestao;
            resto = falta - distribuido;
            // Raising small shares to 1 can use up the shortfall early. In the case of 8, 1 and 1
            // the third place is never reached and keeps 0, so the total stays at 3.
            if (resto <= 0)
                break;
        }
    }
    // The remainder may be fractional, hence the rounding of the sum: 7 plus 0.5 becomes 8, 6 plus
    // 0.5 becomes 6. When no place has any movement, the candidate passed in takes it all; without
    // a candidate nothing is suggested.
    if (resto > kToleranciaDaSugestao) {
        if (locais.empty() && primeiroDaFilial) {
            locais.push_back(*primeiroDaFilial);
            locais.back().Sugestao = 0;
        }
        if (!locais.empty())
            locais.front().Sugestao = ArredondarAoPar(locais.front().Sugestao + resto);
    }
    // Comes last on purpose: the filter hides places but does not change the split. Asking for the
    // second place of the 2 and 1 example shows 3, not 10.
    if (!local.trimmed().isEmpty())
        locais.erase(std::remove_if(locais.begin(), locais.end(),
                                    [&](const TLocalDaSugestao &l) { return l.Local.compare(local.trimmed(), Qt::CaseInsensitive) != 0; }),
                     locais.end());
}

// Built from the inside out: the minimum, replenishment and maximum of the branch's places are
// summed per product, stock and transit are added, and the outer level computes Defasagem. A
// maximum of 20 with 5 in stock and 3 in transit gives 12; anything above the maximum gives 0. A
// product exactly at its replenishment point is included. The condition goes on the outermost
// level, so it can use computed columns by name, and it enters the text as it is: the caller does
// the quoting.
QString SqlDoRessuprimento(const QString &condicao, const QString &ordem)
{
    QString sql = QString::fromUtf8(
        "select * from (\n"
        "select b.*, case when b.Estoque + b.EstoqueEmTransito > b.[Máximo] then 0\n"
        "            else b.[Máximo] - (b.Estoque + b.EstoqueEmTransito) end as Defasagem\n"
        "from (\n"
        "select a.*, coalesce(dbo.FBuscarEstoqueInicialNaFilial(a.FILIAL, a.NUMREF, :AMANHA, null, null, null), 0) as Estoque,\n"
        // transfers older than the arrival dates were ever filled in are never in transit
        "  coalesce((select sum(di.QTDE) from DOCRECIT di join DOCREC d on d.NUMINT = di.NUMINT join LOCAL ld on ld.LOCAL = d.DESTINO\n"
        "            where di.NUMREF = a.NUMREF and ld.FILIAL = a.FILIAL and d.Tipo = 'Transferência' and d.DATENTTRF is null\n"
        "            and d.DATSAI >= '2005-03-16' and d.SITPGTO = 'I' and d.TIPMOV = 'T'), 0) as EstoqueEmTransito\n"
        "from (\n"
        "select r.NUMREF as NUMREF /*DD=REF.NUMREF*/, r.IDENT as IDENT /*DD=REF.IDENT*/, r.TIPREF as TIPREF /*DD=REF.TIPREF*/,\n"
        "  l.FILIAL as FILIAL /*DD=LOCAL.FILIAL*/,\n"
        "  sum(coalesce(e.Estmin, 0)) as [Mínimo], sum(coalesce(e.RESSUP, 0)) as Ressuprimento, sum(coalesce(e.ESTMAX, 0)) as [Máximo]\n"
        "from REF r join Estloc e on e.NUMREF = r.NUMREF join LOCAL l on l.LOCAL = e.LOCAL\n"
        "where l.FILIAL = :FILIAL\n"
        "group by r.NUMREF, r.IDENT, r.TIPREF, l.FILIAL) a) b\n"
        "where b.Estoque + b.EstoqueEmTransito <= b.Ressuprimento) t\n");
    if (!condicao.isEmpty())
        sql += QStringLiteral("WHERE ") + condicao + u'\n';
    // the order is a field of the list, quoted; anything else orders by the description
    if (!ordem.isEmpty() && ordem.compare(QStringLiteral("IDENT"), Qt::CaseInsensitive) != 0 && CampoDoRessuprimento(ordem))
        sql += QStringLiteral("ORDER BY [") + QString(ordem).replace(u']', QStringLiteral("]]")) + QStringLiteral("],IDENT");
    else
        sql += QStringLiteral("ORDER BY IDENT");
    return sql;
}

// Consumption, open orders and quotes come from separate branches of a union, each with 0 in the
// columns of the others, and are then summed per place; joining them directly would multiply the
// quantities. A quote that already has an order item is left out, so it is not discounted twice.
// The 0.0 column is the room where LocaisAfterOpen writes the suggestion. The order by consumption
// decides which place receives the remainder.
QString SqlDosLocaisDaSugestao()
{
    return QString::fromUtf8(
        "select x.LOCAL as LOCAL, l.DESCLOC as DESCLOC, sum(x.Consumo) as Consumo, sum(x.Pedidos) as Pedidos, sum(x.Cotacoes) as [Cotações],\n"
        "  0.0 as [Sugestão]\n"
        "from (\n"
        "select d.LOCAL as LOCAL, sum(i.QTDE) as Consumo, 0 as Pedidos, 0 as Cotacoes\n"
        "from DOCRECIT i join DOCREC d on d.NUMINT = i.NUMINT join LOCAL lc on lc.LOCAL = d.LOCAL\n"
        "where d.Tipo = 'Saída' and d.TIPMOV = 'S' and d.DATSAI between :DATAINI and :DATAFIM and i.NUMREF = :NUMREF and lc.FILIAL = :FILIAL\n"
        "group by d.LOCAL\n"
        "union all\n"
        "select p.LOCAL as LOCAL, 0, sum(a.[Qtde a entregar]), 0\n"
        "from PEDIDOATD a join PEDIDO p on p.NUMPED = a.NUMPED join LOCAL lp on lp.LOCAL = p.LOCAL\n"
        "where p.SITPED = 'A' and a.NUMREF = :NUMREF and lp.FILIAL = :FILIAL\n"
        "group by p.LOCAL\n"
        "union all\n"
        "select m.LOCAL as LOCAL, 0, 0, sum(mi.QTDE)\n"
        "from MapcotIt mi join MAPCOT m on m.NUMMAP = mi.NUMMAP join LOCAL lm on lm.LOCAL = m.LOCAL\n"
        "where mi.NUMREF = :NUMREF and lm.FILIAL = :FILIAL and m.DATFECMAP >= :TRESMESES\n"
        "  and not exists (select 1 from Pedidoit pi where pi.NUMMAPIT = mi.NUMMAPIT)\n"
        "group by m.LOCAL) x\n"
        "join LOCAL l on l.LOCAL = x.LOCAL\n"
        "group by x.LOCAL, l.DESCLOC\n"
        "order by sum(x.Consumo) desc, x.LOCAL");
}

}

// Prepares both datasets and their events before building the controls, then links the grids,
// restores the saved choices and opens an empty list.
TMontarSugestaoCompra::TMontarSugestaoCompra(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), ressuprimento_(std::make_unique<db::Dataset>(QStringLiteral("Ressuprimento"))),
      locais_(std::make_unique<db::Dataset>(QStringLiteral("Locais"))),
      fonteRessuprimento_(std::make_unique<db::DataSource>(ressuprimento_.get())),
      fonteLocais_(std::make_unique<db::DataSource>(locais_.get()))
{
    setObjectName(QStringLiteral("MontarSugestaoCompra"));
    setWindowTitle(QString::fromUtf8("Sugestão de compra"));
    for (db::Dataset *d : {ressuprimento_.get(), locais_.get()}) {
        if (ModuloDados)
            d->setConnection(d == ressuprimento_.get() ? &ModuloDados->EmpresaAdm : &ModuloDados->Empresa);
        // rows are changed and removed in memory only
        d->beforeOpen.set([](db::Dataset &ds) {
            if (ModuloDados)
                ModuloDados->DoBeforeOpen(ds);
            CriarTabelaTemporariaBeforeOpen(ds);
        });
        // Pairs with the creation before opening: each opening of either list works on a new
        // temporary table, and the changes made in memory go away with the old one.
        d->afterClose.set([](db::Dataset &ds) { RemoverTabelaTemporaria(ds); });
    }
    // Being tied to the opening itself, the distribution needs no call from whoever opens the
    // places.
    locais_->afterOpen.chain([this](db::Dataset &) { LocaisAfterOpen(); });
    // Keeps the places in step with the current product. The loops that walk the products set
    // lendoLocais_ and open the places themselves, otherwise each step would read them twice. The
    // event does not come from a button, so it gets its own Protegido.
    ressuprimento_->afterScroll.chain([this](db::Dataset &) {
        if (!lendoLocais_)
            Protegido(this, QStringLiteral("TMontarSugestaoCompra::exbLocaisBeforeExpand"), [this] { AbrirLocais(); })();
    });

    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    const auto caixa = [this, topo](const char *nome, const QString &rotulo, int tamanho) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        e->setMaximumWidth(70);
        auto *r = new QLabel(rotulo, this);
        r->setBuddy(e);
        topo->addWidget(r);
        topo->addWidget(e);
        return e;
    };
    edtFilial = caixa("edtFilial", QStringLiteral("Filial:"), 3);
    edtGrupo = caixa("edtGrupo", QStringLiteral("Grupo:"), 6);
    edtLocal = caixa("edtLocal", QStringLiteral("Local:"), 3);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnFiltrar = new QPushButton(QStringLiteral("Mais filtros..."), this);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    btnFiltrar->setToolTip(QStringLiteral("Acrescentar ou alterar filtros"));
    topo->addWidget(btnPesquisar);
    topo->addWidget(btnFiltrar);
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setReadOnly(true);
    memFiltro->setMaximumHeight(50);
    topo->addWidget(memFiltro, 1);
    layout->addLayout(topo);

    grdRessuprimento = new ui::DatasetGrid(this);
    grdRessuprimento->setObjectName(QStringLiteral("grdRessuprimento"));
    grdRessuprimento->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRessuprimento->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRessuprimento->setMultiSelect(true);
    // The columns are the ones listed, not all the fields of the dataset: FILIAL stays out of
    // sight but is read from the row by AbrirLocais and btnGerarClick.
    grdRessuprimento->setUseDatasetFields(false);
    grdRessuprimento->setSelected(cm::CamposDoRessuprimento());
    grdRessuprimento->setDataSource(fonteRessuprimento_.get());
    // the places of the current product
    grdLocais = new ui::DatasetGrid(this);
    grdLocais->setObjectName(QStringLiteral("grdLocais"));
    grdLocais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLocais->setUseDatasetFields(false);
    grdLocais->setSelected({QStringLiteral("LOCAL\t5\tLocal"), QString::fromUtf8("DESCLOC\t30\tDescrição"), QStringLiteral("Consumo\t10\tConsumo"),
                            QStringLiteral("Pedidos\t10\tPedidos"), QString::fromUtf8("Cotações\t10\tCotações"),
                            QString::fromUtf8("Sugestão\t10\tSugestão")});
    grdLocais->setDataSource(fonteLocais_.get());
    layout->addWidget(grdRessuprimento, 1);
    // the places open inside the product list, under the product's row
    exbLocais = new TExpansorDeGrade(grdRessuprimento, grdLocais, QString());
    // One line of 21 for the titles plus one per place, limited to the room left under the
    // product's row and never less than one line. Three places ask for 84; with only 60 free the
    // height is 60.
    exbLocais->Tamanho = [this] {
        const int linhas = grdLocais->datasetModel()->rowCount() + 1;
        const int livre = grdRessuprimento->viewport()->height() - exbLocais->AlturaDaLinha();
        return QSize(width() - 32, std::max(std::min(livre, linhas * 21), 21));
    };
    // Normally the places are already open from the move to this row; they are read here only if
    // something closed them in the meantime.
    exbLocais->AntesDeExpandir = [this] {
        if (!locais_->isActive())
            AbrirLocais();
    };

    auto *inferior = new QHBoxLayout;
    cbxCatalogo = new QCheckBox(QString::fromUtf8("Com catálogo"), this);
    cbxCatalogo->setObjectName(QStringLiteral("cbxCatalogo"));
    // Hidden, yet LerEstado and GravarEstado still carry its value.
    cbxCatalogo->setVisible(false);
    inferior->addWidget(cbxCatalogo);
    lblEditarModelo = new QPushButton(QStringLiteral("Editar modelo"), this);
    lblEditarModelo->setObjectName(QStringLiteral("lblEditarModelo"));
    lblEditarModelo->setFlat(true);
    lblEditarModelo->setCursor(Qt::PointingHandCursor);
    // Depends on the same setting as btnListarClick: where that opens the options window instead
    // of printing directly, this button is not shown.
    lblEditarModelo->setVisible(!PersonalizacaoCliente(12));
    inferior->addWidget(lblEditarModelo);
    inferior->addStretch(1);
    btnGerar = new QPushButton(QStringLiteral("Gerar"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnListar = new QPushButton(QStringLiteral("Listar"), this);
    btnListar->setObjectName(QStringLiteral("btnListar"));
    inferior->addWidget(btnGerar);
    inferior->addWidget(btnListar);
    inferior->addWidget(btnFechar);
    layout->addLayout(inferior);
    resize(900, 540);

    const auto protegido = [this](const char *nome, auto f) {
        return Protegido(this, QStringLiteral("TMontarSugestaoCompra::") + QString::fromLatin1(nome), f);
    };
    connect(btnPesquisar, &QPushButton::clicked, this, protegido("btnPesquisarClick", [this] { btnPesquisarClick(); }));
    connect(btnFiltrar, &QPushButton::clicked, this, protegido("btnFiltrarClick", [this] { btnFiltrarClick(); }));
    connect(btnGerar, &QPushButton::clicked, this, protegido("btnGerarClick", [this] { btnGerarClick(); }));
    connect(btnListar, &QPushButton::clicked, this, protegido("btnListarClick", [this] { btnListarClick(); }));
    // The view exists only while the model is being edited and borrows this window's datasets, so
    // it must not outlive this call.
    connect(lblEditarModelo, &QPushButton::clicked, this, protegido("lblEditarModeloClick", [this] {
                TMontarSugestaoCompraVisualizacao tela(nullptr, *ressuprimento_, *locais_);
                EditarModeloDaListagemDaSugestao(tela);
            }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    // A list found for other values would no longer match the boxes, so typing empties it.
    // textEdited fires only for the user's typing, so the setText in LerEstado does not trigger
    // it.
    for (QLineEdit *e : {edtFilial, edtGrupo, edtLocal})
        connect(e, &QLineEdit::textEdited, this, protegido("edtFilialChange", [this] { EsvaziarLista(); }));
    // The field's name is copied before the call, because the new search closes the dataset the
    // field belongs to.
    connect(grdRessuprimento, &ui::DatasetGrid::titleClicked, this, [this](db::Field *f) {
        if (f)
            Protegido(this, QStringLiteral("TMontarSugestaoCompra::grdRessuprimentoTitleButtonClick"),
                      [this, nome = f->fieldName()] { grdRessuprimentoTitleButtonClick(nome); })();
    });
    // Must come before EsvaziarLista, which already passes the restored branch to the statement.
    LerEstado();
    EsvaziarLista();
    InicializarCustomizacao();
}

// The grids are released first so they do not follow datasets that are closing, and the flag keeps
// the closing from reading places again. Closing here lets the afterClose handlers drop the
// temporary tables while the window's members still exist.
TMontarSugestaoCompra::~TMontarSugestaoCompra()
{
    grdLocais->setDataSource(nullptr);
    grdRessuprimento->setDataSource(nullptr);
    lendoLocais_ = true;
    locais_->close();
    ressuprimento_->close();
}

// Leaves the list open but without rows, instead of closed: the filter dialog and MontarFiltroSQL
// need its fields. The condition can never hold, since the inner statement only lets through rows
// whose FILIAL equals the parameter.
void TMontarSugestaoCompra::EsvaziarLista()
{
    lendoLocais_ = true;
    locais_->close();
    db::Dataset &r = *ressuprimento_;
    r.close();
    r.setSql(cm::SqlDoRessuprimento(QStringLiteral("FILIAL IS NULL"), {}));
    r.paramByName(QStringLiteral("FILIAL")).setType(db::FieldType::String);
    r.paramByName(QStringLiteral("FILIAL")).setValue(edtFilial->text().trimmed());
    r.paramByName(QStringLiteral("AMANHA")).setType(db::FieldType::DateTime);
    r.paramByName(QStringLiteral("AMANHA")).setValue(QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)));
    r.open();
    lendoLocais_ = false;
}

// Reads the places of the current product, with consumption taken from the whole previous month.
// With no current product the places simply stay closed.
void TMontarSugestaoCompra::AbrirLocais()
{
    db::Dataset &l = *locais_;
    l.close();
    db::Dataset &r = *ressuprimento_;
    if (!r.isActive() || r.isEmpty())
        return;
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataHoraServidor().date() : QDate::currentDate();
    // Going to the 1st before stepping back a month makes the result the same for any day: every
    // day of March gives 1 February, and the end below becomes the last day of February, leap year
    // or not.
    const QDate inicio = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
    l.setSql(cm::SqlDosLocaisDaSugestao());
    const auto parametro = [&l](const char *nome, db::FieldType tipo, const QVariant &valor) {
        db::Param &p = l.paramByName(QString::fromLatin1(nome));
        p.setType(tipo);
        p.setValue(valor);
    };
    parametro("DATAINI", db::FieldType::DateTime, QDateTime(inicio, QTime(0, 0)));
    // the whole of the month's last day
    parametro("DATAFIM", db::FieldType::DateTime, QDateTime(inicio.addMonths(1).addDays(-1), QTime(23, 59, 59, 999)));
    // Both come from the product's row, not from the edit box, so the places always belong to the
    // row shown.
    parametro("NUMREF", db::FieldType::Integer, r.fieldByName(QStringLiteral("NUMREF")).asInteger());
    parametro("FILIAL", db::FieldType::String, r.fieldByName(QStringLiteral("FILIAL")).asString());
    parametro("TRESMESES", db::FieldType::DateTime, ModuloDados ? ModuloDados->ObterDataHoraServidor().addMonths(-3) : QDateTime::currentDateTime().addMonths(-3));
    // Opening fires LocaisAfterOpen, so the suggestions are already written when this returns.
    l.open();
}

// Copies the places just read into plain records, distributes the shortfall over them and brings
// the temporary table in line with the outcome.
void TMontarSugestaoCompra::LocaisAfterOpen()
{
    db::Dataset &r = *ressuprimento_;
    db::Dataset &l = *locais_;
    if (!r.isActive() || r.isEmpty())
        return;
    std::vector<cm::TLocalDaSugestao> locais;
    for (l.first(); !l.eof(); l.next())
        locais.push_back({l.fieldByName(QStringLiteral("LOCAL")).asString(), l.fieldByName(QStringLiteral("DESCLOC")).asString(),
                          l.fieldByName(QStringLiteral("Consumo")).asFloat(), l.fieldByName(QStringLiteral("Pedidos")).asFloat(),
                          l.fieldByName(QString::fromUtf8("Cotações")).asFloat(), 0});
    std::optional<cm::TLocalDaSugestao> primeiro;
    // No place has consumption, orders or quotes: the candidate is the lowest LOCAL code of the
    // branch that has a stock record for the product. If there is none, no place is added and the
    // product ends up without a suggestion.
    if (locais.empty()) {
        db::Dataset e;
        e.setConnection(l.connection());
        e.setLockType(db::LockType::ReadOnly);
        e.setSql(QStringLiteral("select top 1 e.LOCAL as LOCAL, l.DESCLOC as DESCLOC from Estloc e join LOCAL l on l.LOCAL = e.LOCAL\n"
                                "where e.NUMREF = :NUMREF and l.FILIAL = :FILIAL order by e.LOCAL"));
        e.paramByName(QStringLiteral("NUMREF")).setValue(r.fieldByName(QStringLiteral("NUMREF")).asInteger());
        e.paramByName(QStringLiteral("FILIAL")).setValue(r.fieldByName(QStringLiteral("FILIAL")).asString());
        e.open();
        if (!e.isEmpty())
            primeiro = cm::TLocalDaSugestao{e.field(0).asString(), e.field(1).asString(), 0, 0, 0, 0};
    }
    // Taken before the distribution, which may add or drop places; it later tells whether the
    // table had any rows to update.
    const size_t lidos = locais.size();
    cm::DistribuirSugestao(r.fieldByName(QStringLiteral("Defasagem")).asFloat(), locais, primeiro, edtLocal->text());
    // The temporary table takes the outcome: suggestions written, a place appended, the
    // other places taken off.
    l.disableControls();
    // Removing a row brings the next one under the cursor, so only the branch that keeps the row
    // calls next(); a next() after the removal would skip a place.
    for (l.first(); !l.eof();) {
        const QString local = l.fieldByName(QStringLiteral("LOCAL")).asString();
        const auto it = std::find_if(locais.begin(), locais.end(), [&](const cm::TLocalDaSugestao &x) { return x.Local == local; });
        if (it == locais.end()) {
            l.remove();
            continue;
        }
        l.edit();
        l.fieldByName(QString::fromUtf8("Sugestão")).setValue(it->Sugestao);
        l.post();
        l.next();
    }
    // Only when nothing was read can the outcome hold a place the table lacks; otherwise the loop
    // above has written every one of them. If the place filter dropped the candidate, nothing is
    // appended.
    if (lidos == 0)
        for (const cm::TLocalDaSugestao &x : locais) {
            l.append();
            l.fieldByName(QStringLiteral("LOCAL")).setValue(x.Local);
            l.fieldByName(QStringLiteral("DESCLOC")).setValue(x.Descricao);
            l.fieldByName(QStringLiteral("Consumo")).setValue(0.0);
            l.fieldByName(QStringLiteral("Pedidos")).setValue(0.0);
            l.fieldByName(QString::fromUtf8("Cotações")).setValue(0.0);
            l.fieldByName(QString::fromUtf8("Sugestão")).setValue(x.Sugestao);
            l.post();
        }
    l.first();
    l.enableControls();
}

// Opens the places of each product in turn and drops the products where no place has a suggestion
// above the tolerance. As the places already respect edtLocal, a product with a suggestion only
// elsewhere is dropped too.
void TMontarSugestaoCompra::RemoverProdutosSemSugestao()
{
    db::Dataset &r = *ressuprimento_;
    db::Dataset &l = *locais_;
    // AbrirLocais is called by hand for each row, so the scroll event must stay quiet.
    lendoLocais_ = true;
    r.disableControls();
    for (r.first(); !r.eof();) {
        AbrirLocais();
        bool temSugestao = false;
        // Stops at the first place with a suggestion; one is enough to keep the product.
        for (l.first(); !l.eof() && !temSugestao; l.next())
            temSugestao = l.fieldByName(QString::fromUtf8("Sugestão")).asFloat() > cm::kToleranciaDaSugestao;
        l.close();
        if (temSugestao)
            r.next();
        else
            r.remove();
    }
    r.first();
    r.enableControls();
    lendoLocais_ = false;
    // The return to the first product happened with the flag set, so its places have to be opened
    // explicitly.
    AbrirLocais();
}

// Joins the free filter and the group into one condition, reopens the list and prunes it. The
// filter has to be translated before the list is closed, as it relies on the open fields.
void TMontarSugestaoCompra::Pesquisar(const QString &ordem)
{
    TAmpulheta ampulheta;
    db::Dataset &r = *ressuprimento_;
    QStringList condicoes;
    // the filter's labels are those of the open list's fields
    if (!memFiltro->toPlainText().trimmed().isEmpty())
        if (const QString c = MontarFiltroSQL(memFiltro->toPlainText(), r); !c.isEmpty())
            condicoes << c;
    // Apostrophes are doubled because the value goes into the text of the statement: A'B becomes
    // 'A''B'.
    if (!edtGrupo->text().trimmed().isEmpty())
        condicoes << QStringLiteral("TIPREF = '") + edtGrupo->text().trimmed().replace(u'\'', QStringLiteral("''")) + u'\'';
    // Set before closing and reopening, so that the first row does not read its places before the
    // pruning starts; RemoverProdutosSemSugestao clears it.
    lendoLocais_ = true;
    locais_->close();
    r.close();
    r.setSql(cm::SqlDoRessuprimento(condicoes.join(QStringLiteral(" AND ")), ordem));
    r.paramByName(QStringLiteral("FILIAL")).setType(db::FieldType::String);
    r.paramByName(QStringLiteral("FILIAL")).setValue(edtFilial->text().trimmed());
    r.paramByName(QStringLiteral("AMANHA")).setType(db::FieldType::DateTime);
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataHoraServidor().date() : QDate::currentDate();
    r.paramByName(QStringLiteral("AMANHA")).setValue(QDateTime(hoje.addDays(1), QTime(0, 0)));
    r.open();
    RemoverProdutosSemSugestao();
    // Stored only after the search went through: if it throws, the previous order and the
    // highlighted title stay as they were.
    Ordem = ordem;
    grdRessuprimento->datasetModel()->setHighlightedTitle(Ordem, cm::controles::CorDoTituloDaOrdem());
    // Checked after the pruning, so the warning also covers products below the point whose
    // shortfall is already met by orders and quotes.
    if (r.isEmpty())
        MensagemAdvertencia(QStringLiteral("Nenhum produto com necessidade de ressuprimento foi encontrado"));
}

// Keeps the last order used, which on the first search is the one restored by LerEstado.
void TMontarSugestaoCompra::btnPesquisarClick()
{
    Pesquisar(Ordem);
}

void TMontarSugestaoCompra::grdRessuprimentoTitleButtonClick(const QString &campo)
{
    Pesquisar(campo);
}

// The dialog works on a copy of the text, which reaches the memo only on acceptance. The list is
// then emptied rather than searched again, leaving the search to the user.
void TMontarSugestaoCompra::btnFiltrarClick()
{
    TAmpulheta ampulheta;
    QString filtro = memFiltro->toPlainText();
    TFiltroEdicao dialogo(this, nullptr, filtro, *ressuprimento_);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    memFiltro->setPlainText(filtro);
    EsvaziarLista();
}

void TMontarSugestaoCompra::btnListarClick()
{
    exbLocais->Recolher();
    if (PersonalizacaoCliente(12)) {
        // the listing's options window over this window's list, which stays open behind it
        MostrarForm(new TMontarSugestaoCompraRelatorio(ui::mainWindow(), *this));
        return;
    }
    db::Dataset &r = *ressuprimento_;
    if (!r.isActive() || r.isEmpty())
        return;
    // The listing moves through this same dataset, so product and branch are noted now to find the
    // row again afterwards.
    const int produto = r.fieldByName(QStringLiteral("NUMREF")).asInteger();
    const QString filial = r.fieldByName(QStringLiteral("FILIAL")).asString();
    TAmpulheta ampulheta;
    {
        // The inner block ends the view before the cursor is repositioned. When Preparar returns
        // false nothing is printed.
        TMontarSugestaoCompraVisualizacao tela(nullptr, r, *locais_);
        if (tela.Preparar())
            ImprimirRelatorioPreparado(tela.Preparado(), QString(), false);
    }
    // back on the product it was on
    for (r.first(); !r.eof(); r.next())
        if (r.fieldByName(QStringLiteral("NUMREF")).asInteger() == produto && r.fieldByName(QStringLiteral("FILIAL")).asString() == filial)
            break;
    // If the product is no longer found, the cursor would be left past the end.
    if (r.eof())
        r.first();
}

// Gathers one line per place with a suggestion, over all listed products and not just the selected
// ones, and hands them to GerarMapaCotacao. A line is place, product, quantity and branch:
// "01,1234,7,2" asks for 7 units of product 1234 for place 01 of branch 2.
void TMontarSugestaoCompra::btnGerarClick()
{
    db::Dataset &r = *ressuprimento_;
    db::Dataset &l = *locais_;
    QStringList linhas;
    {
        TAmpulheta ampulheta;
        exbLocais->Recolher();
        // The places are opened by hand for each product, which distributes afresh, so the
        // quantities come from the data at this moment and not from what was on screen.
        lendoLocais_ = true;
        r.disableControls();
        for (r.first(); !r.eof(); r.next()) {
            AbrirLocais();
            for (l.first(); !l.eof(); l.next())
                if (const double s = l.fieldByName(QString::fromUtf8("Sugestão")).asFloat(); s > cm::kToleranciaDaSugestao)
                    linhas << l.fieldByName(QStringLiteral("LOCAL")).asString() + u',' + r.fieldByName(QStringLiteral("NUMREF")).asString() + u','
                                  + QString::number(qint64(std::llround(s))) + u',' + r.fieldByName(QStringLiteral("FILIAL")).asString();
            l.close();
        }
        r.first();
        r.enableControls();
        lendoLocais_ = false;
    }
    // The place leads each line, so sorting the text brings the lines of one place together.
    linhas.sort();
    // Raised outside the block above, once the controls are enabled again and the flag is cleared;
    // Protegido handles it at the button.
    if (linhas.isEmpty())
        throw EErro(QString::fromUtf8("Não há sugestão de compra, nenhum mapa foi gerado"));
    GerarMapaCotacao(linhas);
    // Only reached when the map was generated without an exception. With the list empty, a second
    // click finds no lines and generates no second map.
    EsvaziarLista();
}

// Reads the operator's options as "name=value" lines; a name that was never saved yields empty
// text, or an unchecked box.
void TMontarSugestaoCompra::LerEstado()
{
    if (!ModuloDados)
        return;
    QStringList linhas;
    ModuloDados->LerOpcoes(ModuloDados->ObterNomeOperador() + QStringLiteral("MontarSugestaoCompra"), linhas);
    QHash<QString, QString> valores;
    // Splits at the first equals sign only and keeps the others in the value, which filter
    // conditions need.
    for (const QString &l : linhas)
        valores.insert(l.section(u'=', 0, 0), l.section(u'=', 1));
    memFiltro->setPlainText(valores.value(QStringLiteral("memFiltro.Lines")).replace(cm::kQuebraDaSugestao, QStringLiteral("\n")));
    // The value has a name of its own inside: "Info.Strings=Ordem=Estoque" is stored as
    // "Ordem=Estoque", and the second cut leaves "Estoque".
    Ordem = valores.value(QStringLiteral("Info.Strings")).replace(cm::kQuebraDaSugestao, QStringLiteral("\n")).section(u'=', 1).trimmed();
    cbxCatalogo->setChecked(valores.value(QStringLiteral("cbxCatalogo.Checked")) == u"S");
    edtFilial->setText(valores.value(QStringLiteral("edtFilial.Text")));
    edtFilial->setFocus();
}

// The names must match the ones LerEstado looks up, and line breaks in the filter are replaced so
// it stays on one line. Group and place are not kept, so they start blank each time.
void TMontarSugestaoCompra::GravarEstado()
{
    if (!ModuloDados)
        return;
    ModuloDados->GravarOpcoes(ModuloDados->ObterNomeOperador() + QStringLiteral("MontarSugestaoCompra"),
                              {QStringLiteral("memFiltro.Lines=") + memFiltro->toPlainText().replace(u'\n', cm::kQuebraDaSugestao),
                               QStringLiteral("Info.Strings=Ordem=") + Ordem, QStringLiteral("edtFilial.Text=") + edtFilial->text(),
                               QStringLiteral("cbxCatalogo.Checked=") + (cbxCatalogo->isChecked() ? u'S' : u'N')});
}

// Saves while the controls still hold the user's choices, then lets the base class go on with the
// closing.
void TMontarSugestaoCompra::FormClose(TAcaoFechamento &acao)
{
    GravarEstado();
    TJanela::FormClose(acao);
}

void AbrirMontarSugestaoCompra(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMontarSugestaoCompra(ui::mainWindow(), std::move(solicitante)));
}
