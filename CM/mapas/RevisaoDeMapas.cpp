/*
 * Runs a search window over quotation maps, with a four-level drill-down from map to items, bids
 * and instalments and a comparison against the last purchase of the current product. Pesquisar
 * reads the list with a temporary query and copies the rows into the local dataset mapas_. The
 * item, bid, instalment and last-purchase datasets are chained to it through master sources, so
 * they follow the current row and can only open after the list has. Moving in the list, the items
 * or the bids redraws the comparison panel. The filter, order, dates and state are saved for each
 * operator when the window closes and are read back by LerEstado.
 */
#include "CM/mapas/RevisaoDeMapas.h"

#include "CM/mapas/ControlesDoMapa_p.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/grade/ExpansorDeGrade.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetModel.h"

#include <algorithm>

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSize>
#include <QVBoxLayout>

namespace cm {

// Turns a clicked column into an ORDER BY clause. The name goes into the SQL text, so only a name
// found in colunasDaLista is used, in the list's own spelling; blank, MAPA or an unknown name
// falls back to the map number. "valor total" gives ORDER BY [Valor total],[Mapa], where the map
// number settles ties.
QString OrdemDaRevisao(const QString &coluna, const QStringList &colunasDaLista)
{
    const QString c = coluna.trimmed();
    if (c.isEmpty() || c.compare(QLatin1String("MAPA"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ORDER BY [Mapa]");
    // A closing bracket inside a name must be doubled or it would end the quoted identifier early:
    // a]b becomes [a]]b].
    for (const QString &nome : colunasDaLista)
        if (nome.compare(c, Qt::CaseInsensitive) == 0)
            return QStringLiteral("ORDER BY [") + QString(nome).replace(u']', QStringLiteral("]]")) + QStringLiteral("],[Mapa]");
    return QStringLiteral("ORDER BY [Mapa]");
}

// Items of the map in :Mapa, one row each. Winning bids and order lines are summed per item before
// the join, so several of either don't multiply rows: two winners paying 100 and 50 with three
// order lines still give one row with Valor 150. The inner join on the winners drops items without
// a winning bid, while the left join keeps those not yet ordered, with a null ordered quantity.
// The column aliases are used as field names by the grids, the formats and the detail parameters,
// so renaming one means changing those too.
QString SqlDosItensDaRevisao()
{
    return QString::fromUtf8(
        "select i.NUMMAPIT as Item, i.NUMREF as Produto, r.Ident as [Identificação do produto], i.COMPLEMENT as Complemento,\n"
        "  i.QTDE as [Qtde cotada], i.GRUPO as Grupo, p.Qtde as [Qtde já pedida], v.Valor, i.SITAUT\n"
        "from MapcotIt i\n"
        "join REF r on r.Numref = i.NUMREF\n"
        "join (select s.NUMMAPIT, sum(coalesce(s.PAGAR, 0)) as Valor from MapcotSI s where s.VENCEDOR = 'S' group by s.NUMMAPIT) v\n"
        "  on v.NUMMAPIT = i.NUMMAPIT\n"
        "left join (select NUMMAPIT, sum(QTDE) as Qtde from Pedidoit where NUMMAPIT is not null group by NUMMAPIT) p on p.NUMMAPIT = i.NUMMAPIT\n"
        "where i.NUMMAP = :Mapa and i.NUMREF is not null\n"
        "order by i.NUMREF");
}

// Bids for the current item. When the item belongs to a group, the bids of the other items with
// the same GRUPO are listed as well. Winners come first, then the rest by rising present value; a
// null, zero or negative value is sorted as a huge number so that it doesn't pass for the
// cheapest. With a winner at 95 and others at 0, 80 and 70 the order is 95, 70, 80, 0.
QString SqlDasPropostasDaRevisao()
{
    return QString::fromUtf8(
        "select s.NUMMAPSI, s.FORNECEDOR as Fornecedor, c.NOMECAD as Nome, s.COMPLEMENT as [Observações], s.VENCEDOR as Vencedor,\n"
        "  s.VALPRESENT as [Valor presente], s.VALORUNI as [Valor unitário], s.IPI as [IPI unitário], s.[Qtde disponível],\n"
        "  s.VALOR as Valor, s.FRETE as Frete, s.OUTROS as Outros, s.DESCONTO as Desconto, s.PAGAR as [Valor total],\n"
        "  s.OPERACAO as [Operação], o.DESCOPE as [Condições], s.ENTREGA as Entrega\n"
        "from MapcotSI s\n"
        "join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT\n"
        "join CADASTRO c on c.NUMCAD = s.FORNECEDOR\n"
        "left join OPERACAO o on o.OPERACAO = s.OPERACAO\n"
        "where s.NUMMAPIT = :Item or (i.GRUPO is not null and i.GRUPO = :Grupo)\n"
        "order by case when s.VENCEDOR = 'S' then 0 else 1 end,\n"
        "  case when coalesce(s.VALPRESENT, 0) <= 0 then 1.79E+308 else s.VALPRESENT end");
}

}

namespace {

QDateEdit *DataDaRevisao(QWidget *pai, const char *nome)
{
    auto *e = new QDateEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return e;
}

QLineEdit *MostradorDaRevisao(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setMaximumWidth(110);
    return e;
}

// Takes the place of line breaks in saved values, because the options are stored as one key=value
// per line. GravarEstado puts it in and LerEstado turns it back.
const QString kQuebra = QStringLiteral("__qdl__");

}

// Builds the datasets first, then the widgets, then the events that join them. Nothing is queried
// for the list here; the detail datasets stay closed until the first Pesquisar. The nome argument
// is both the object name and part of the key under which the state is saved, so changing it loses
// the operators' saved settings.
TRevisaoDeMapas::TRevisaoDeMapas(QWidget *dono, const QString &nome, const QString &titulo, const QString &legendaDosEstados,
                                 std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), mapas_(std::make_unique<db::Dataset>(QStringLiteral("qryMapcot"))),
      itens_(std::make_unique<db::Dataset>(QStringLiteral("qryMapcotIt"))),
      propostas_(std::make_unique<db::Dataset>(QStringLiteral("qryMapcotSI"))),
      parcelas_(std::make_unique<db::Dataset>(QStringLiteral("qryMapcotSIVC"))),
      ultima_(std::make_unique<db::Dataset>(QStringLiteral("qryUltimaCompra"))),
      fonteMapas_(std::make_unique<db::DataSource>(mapas_.get())), fonteItens_(std::make_unique<db::DataSource>(itens_.get())),
      fontePropostas_(std::make_unique<db::DataSource>(propostas_.get())),
      fonteParcelas_(std::make_unique<db::DataSource>(parcelas_.get())), nome_(nome)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    // The list is local: it has no SQL of its own and holds the rows Pesquisar copies into it.
    mapas_->setLocal(true);
    // Sets up a read-only detail query on the company database. Its parameters carry the names of
    // fields in the master's current row, such as :Mapa from the list or :Item and :Grupo from the
    // items, which is why those aliases must match.
    const auto leitura = [](db::Dataset &d, const QString &sql, db::DataSource *mestre) {
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.setMasterSource(mestre);
    };
    leitura(*itens_, cm::SqlDosItensDaRevisao(), fonteMapas_.get());
    leitura(*propostas_, cm::SqlDasPropostasDaRevisao(), fonteItens_.get());
    leitura(*parcelas_, QStringLiteral("select * from MapcotSIVC where NUMMAPSI = :NUMMAPSI order by Data"), fontePropostas_.get());
    // Hangs from the items and not from the bids, since the last purchase depends on the product
    // alone.
    leitura(*ultima_, QStringLiteral("select qtde, valor, dataemi from UltimaCompra where NUMREF = :Produto"), fonteItens_.get());

    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *periodo = new QGroupBox(QString::fromUtf8("Período"), this);
    auto *lp = new QHBoxLayout(periodo);
    edtDe = DataDaRevisao(periodo, "edtDe");
    edtAte = DataDaRevisao(periodo, "edtAte");
    lp->addWidget(new QLabel(QStringLiteral("De:"), periodo));
    lp->addWidget(edtDe);
    lp->addWidget(new QLabel(QString::fromUtf8("Até:"), periodo));
    lp->addWidget(edtAte);
    topo->addWidget(periodo);
    rdgAutorizados = new QGroupBox(legendaDosEstados, this);
    rdgAutorizados->setObjectName(QStringLiteral("rdgAutorizados"));
    auto *lr = new QHBoxLayout(rdgAutorizados);
    rdgSim = new QRadioButton(QStringLiteral("Sim"), rdgAutorizados);
    rdgNao = new QRadioButton(QString::fromUtf8("Não"), rdgAutorizados);
    rdgTodos = new QRadioButton(QStringLiteral("Todos"), rdgAutorizados);
    for (QRadioButton *r : {rdgSim, rdgNao, rdgTodos})
        lr->addWidget(r);
    // Checked from the start so that Estado has a definite answer before any saved state is read.
    rdgSim->setChecked(true);
    topo->addWidget(rdgAutorizados);
    btnFiltrar = new QPushButton(QStringLiteral("Mais filtros..."), this);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    btnFiltrar->setToolTip(QStringLiteral("Acrescentar ou alterar filtros"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    topo->addWidget(btnFiltrar);
    topo->addWidget(btnPesquisar);
    topo->addWidget(btnFechar);
    topo->addStretch(1);
    layout->addLayout(topo);
    auto *meio = new QHBoxLayout;
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setReadOnly(true);
    memFiltro->setMaximumHeight(48);
    meio->addWidget(memFiltro, 1);
    pnlUltimaCompra = new QGroupBox(QString::fromUtf8("Última compra"), this);
    pnlUltimaCompra->setObjectName(QStringLiteral("pnlUltimaCompra"));
    auto *lu = new QGridLayout(pnlUltimaCompra);
    edtUltimaData = MostradorDaRevisao(pnlUltimaCompra, "edtUltimaData");
    edtUltimaQtde = MostradorDaRevisao(pnlUltimaCompra, "edtUltimaQtde");
    edtUltimoValor = MostradorDaRevisao(pnlUltimaCompra, "edtUltimoValor");
    edtEstaQtde = MostradorDaRevisao(pnlUltimaCompra, "edtEstaQtde");
    edtValorUnitario = MostradorDaRevisao(pnlUltimaCompra, "edtValorUnitario");
    lu->addWidget(new QLabel(QStringLiteral("Data:"), pnlUltimaCompra), 0, 0);
    lu->addWidget(edtUltimaData, 0, 1);
    lu->addWidget(new QLabel(QStringLiteral("Qtde:"), pnlUltimaCompra), 0, 2);
    lu->addWidget(edtUltimaQtde, 0, 3);
    lu->addWidget(new QLabel(QStringLiteral("Valor:"), pnlUltimaCompra), 0, 4);
    lu->addWidget(edtUltimoValor, 0, 5);
    lu->addWidget(new QLabel(QStringLiteral("Esta compra"), pnlUltimaCompra), 1, 0);
    lu->addWidget(edtEstaQtde, 1, 3);
    lu->addWidget(edtValorUnitario, 1, 5);
    cbxNaoMostrarUltimaCompra = new QCheckBox(QString::fromUtf8("Não mostrar última compra"), pnlUltimaCompra);
    cbxNaoMostrarUltimaCompra->setObjectName(QStringLiteral("cbxNaoMostrarUltimaCompra"));
    lu->addWidget(cbxNaoMostrarUltimaCompra, 2, 0, 1, 6);
    meio->addWidget(pnlUltimaCompra);
    layout->addLayout(meio);

    // Creates a grid and stores it in the member passed by reference. Each column text is split by
    // tabs, with the dataset's field name first and the title shown third. Only the list's grid is
    // added to the layout; the other three are handed to the expanders below.
    auto grade = [this](TGradeEdicao *&g, const char *nome, db::DataSource *fonte, const QStringList &colunas) {
        g = new TGradeEdicao(this);
        g->setObjectName(QString::fromLatin1(nome));
        g->setUseDatasetFields(false);
        g->setSelected(colunas);
        g->setDataSource(fonte);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return g;
    };
    layout->addWidget(grade(grdMapcot, "grdMapcot", fonteMapas_.get(), {}), 1);
    // each map opens its items inside the list, each item its bids, each bid its instalments
    grade(grdMapcotIt, "grdMapcotIt", fonteItens_.get(),
                             {QStringLiteral("Valor\t12\tValor\tT"), QStringLiteral("Qtde cotada\t10\tCotada\tT"),
                              QString::fromUtf8("Qtde já pedida\t10\tPedida\tT"), QString::fromUtf8("Produto\t8\tNúmero\tT"),
                              QString::fromUtf8("Identificação do produto\t40\tIdentificação do produto\tT"),
                              QStringLiteral("Complemento\t30\tComplemento\tT")});
    grade(grdMapcotSI, "grdMapcotSI", fontePropostas_.get(),
                             {QStringLiteral("Nome\t30\tFornecedor\tT"), QStringLiteral("Valor total\t12\tValor total\tT"),
                              QString::fromUtf8("Condições\t25\tCondições\tT"), QStringLiteral("Vencedor\t4\tVencedor\tT"),
                              QStringLiteral("Entrega\t10\tEntrega\tT"), QStringLiteral("Valor presente\t12\tValor presente\tT"),
                              QString::fromUtf8("Valor unitário\t12\tValor unitário\tT"), QString::fromUtf8("IPI unitário\t10\tIPI unitário\tT"),
                              QString::fromUtf8("Qtde disponível\t10\tQtde disponível\tT"), QStringLiteral("Valor\t12\tValor\tT"),
                              QStringLiteral("Frete\t10\tFrete\tT"), QStringLiteral("Outros\t10\tOutros\tT"),
                              QStringLiteral("Desconto\t10\tDesconto\tT"), QString::fromUtf8("Observações\t30\tObservações\tT"),
                              QString::fromUtf8("Operação\t4\tOperação\tT"), QString::fromUtf8("Fornecedor\t8\tNº fornecedor\tT")});
    grade(grdMapcotSIVC, "grdMapcotSIVC", fonteParcelas_.get(), {QStringLiteral("Data\t10\tData\tT"), QStringLiteral("Valor\t12\tValor\tT")});
    exbMapcot = new TExpansorDeGrade(grdMapcot, grdMapcotIt, QStringLiteral("Itens"));
    exbMapcotIt = new TExpansorDeGrade(grdMapcotIt, grdMapcotSI, QStringLiteral("Fornecedores"));
    exbMapcotSI = new TExpansorDeGrade(grdMapcotSI, grdMapcotSIVC, QStringLiteral("Vencimentos"));
    // Height left under the top of the list, less a margin, with a floor of 60 so that a small
    // window still shows something. In a window 640 high with the list starting at 150, the items
    // get 640 - 150 - 100 = 390 and the bids 300. It is worked out when called, so it follows
    // resizing.
    const auto altura = [this](int menos) { return std::max(height() - grdMapcot->geometry().top() - menos, 60); };
    exbMapcot->Tamanho = [this, altura] { return QSize(width() - 32, altura(100)); };
    exbMapcotIt->Tamanho = [this, altura] { return QSize(width() - 60, altura(190)); };
    exbMapcotSI->Tamanho = [] { return QSize(260, 120); };
    // The last-purchase panel describes an item, so it is on view only while a map is expanded; it
    // starts hidden further down.
    exbMapcot->AposExpandir = [this] { pnlUltimaCompra->setVisible(true); };
    exbMapcot->AposRecolher = [this] { pnlUltimaCompra->setVisible(false); };
    // a bid being typed is saved first; the instalments are checked before they close
    exbMapcotIt->AntesDeRecolher = [this] {
        if (propostas_->isActive() && (propostas_->state() == db::DatasetState::Edit || propostas_->state() == db::DatasetState::Insert))
            propostas_->post();
    };
    exbMapcotSI->AntesDeRecolher = [this] { AntesDeRecolherParcelas(); };
    pnlUltimaCompra->setVisible(false);
    resize(1000, 640);

    // Formats are applied after each opening, when the fields exist. A name that isn't found is
    // passed over, and names are read as UTF-8 because several carry accents.
    const auto formato = [](db::Dataset &d, const char *campo, const char *mascara) {
        if (db::Field *f = d.findField(QString::fromUtf8(campo)))
            f->setDisplayFormat(QString::fromLatin1(mascara));
    };
    itens_->afterOpen.chain([formato](db::Dataset &d) {
        formato(d, "Qtde cotada", "#,#0.0000");
        formato(d, "Qtde já pedida", "#,#0.0000");
        formato(d, "Valor", "#,#0.00");
    });
    propostas_->afterOpen.chain([formato](db::Dataset &d) {
        for (const char *c : {"Valor presente", "IPI unitário", "Valor", "Frete", "Outros", "Desconto", "Valor total"})
            formato(d, c, "#,#0.00");
        formato(d, "Valor unitário", "#,#0.0000");
    });
    parcelas_->afterOpen.chain([formato](db::Dataset &d) { formato(d, "Valor", "#,#0.00"); });
    // A move at any of the three levels can change the product, the quantity or the bid being
    // compared. The last purchase redraws on its own opening too, as its values come from a
    // separate query.
    for (db::Dataset *d : {mapas_.get(), itens_.get(), propostas_.get()})
        d->afterScroll.chain([this](db::Dataset &) { CompararComUltimaCompra(); });
    ultima_->afterOpen.chain([this](db::Dataset &) { CompararComUltimaCompra(); });

    // Wraps a handler so that it runs under Protegido with the method's name. The title click
    // below can't use it because it has to pass the clicked field on, so it builds the wrapper and
    // calls it at once.
    const auto protegido = [this](const char *metodo, auto f) {
        return Protegido(this, QStringLiteral("TRevisaoDeMapas::") + QString::fromLatin1(metodo), f);
    };
    connect(btnPesquisar, &QPushButton::clicked, this, protegido("btnPesquisarClick", [this] { btnPesquisarClick(); }));
    connect(btnFiltrar, &QPushButton::clicked, this, protegido("btnFiltrarClick", [this] { btnFiltrarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    connect(grdMapcot, &ui::DatasetGrid::titleClicked, this, [this](db::Field *f) {
        Protegido(this, QStringLiteral("TRevisaoDeMapas::grdMapcotTitleButtonClick"), [this, f] {
            if (f)
                Pesquisar(f->fieldName());
        })();
    });
    // Ticking the box closes the query, which blanks the last-purchase boxes and turns the red
    // warning off. Unticking reopens it only if the items are open, since its :Produto comes from
    // them; otherwise the next search opens it.
    connect(cbxNaoMostrarUltimaCompra, &QCheckBox::toggled, this, protegido("cbxNaoMostrarUltimaCompraClick", [this] {
                if (cbxNaoMostrarUltimaCompra->isChecked())
                    ultima_->close();
                else if (itens_->isActive())
                    ultima_->open();
                CompararComUltimaCompra();
            }));

    // Both dates start at the database server's day, not the workstation's, and stay there unless
    // LerEstado finds saved ones.
    const QDate hoje = ModuloDados->ObterDataServidor();
    edtDe->setDate(hoje);
    edtAte->setDate(hoje);
}

// The grids are child widgets, deleted by the base class after this class's members are gone. They
// are detached here, innermost first, so that none is left pointing at a destroyed data source.
TRevisaoDeMapas::~TRevisaoDeMapas()
{
    for (TGradeEdicao *g : {grdMapcotSIVC, grdMapcotSI, grdMapcotIt, grdMapcot})
        g->setDataSource(nullptr);
}

int TRevisaoDeMapas::Estado() const
{
    return rdgNao->isChecked() ? 1 : rdgTodos->isChecked() ? 2 : 0;
}

// The dialog works on a copy of the filter text, and the memo changes only on acceptance. The new
// filter takes effect at the next search.
void TRevisaoDeMapas::btnFiltrarClick()
{
    TAmpulheta ampulheta;
    QString filtro = memFiltro->toPlainText();
    TFiltroEdicao dialogo(this, nullptr, filtro, *mapas_);
    if (dialogo.exec() == QDialog::Accepted)
        memFiltro->setPlainText(filtro);
}

// Runs the list query for the filter, state and period, and refills mapas_ in the order of the
// given column. The query is opened before the list is touched, so a failing statement leaves the
// previous rows on screen.
void TRevisaoDeMapas::Pesquisar(const QString &coluna)
{
    TAmpulheta ampulheta;
    const QString filtro = memFiltro->toPlainText().trimmed();
    const QString condicao = filtro.isEmpty() ? QString() : QStringLiteral("WHERE ") + MontarFiltroSQL(filtro, *mapas_);
    const QString ordem = cm::OrdemDaRevisao(coluna, ColunasDaLista());
    db::Dataset q(QStringLiteral("qryMapcotLista"));
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(SqlDaLista(LinhaDoEstado(Estado()), condicao, ordem));
    // Looked up with findParam because not every list statement has to name the operator.
    if (db::Param *usuario = q.findParam(QStringLiteral("USUARIO")))
        usuario->setValue(ModuloDados->ObterNomeOperador());
    q.paramByName(QStringLiteral("DATAINI")).setValue(edtDe->date().startOfDay());
    // The upper limit is midnight after the chosen last day. For a search from 10/03 to 10/03 the
    // limits are 10/03 00:00 and 11/03 00:00, which spans the whole day.
    q.paramByName(QStringLiteral("DATAFIN")).setValue(edtAte->date().addDays(1).startOfDay());
    DefinirParametros(q);
    q.open();
    db::Dataset &d = *mapas_;
    // Controls are disabled during the refill so that the grid doesn't follow every appended row.
    // Both this and lendo_ have to be undone on the error path as well, hence the catch that
    // restores them and rethrows.
    lendo_ = true;
    d.disableControls();
    try {
        d.close();
        // Fields are created from the first result and kept for later searches. Memo columns
        // become plain strings, and a column that reports no size gets 250.
        const bool criar = d.fieldCount() == 0;
        if (criar)
            for (int i = 0; i < q.fieldCount(); ++i) {
                const db::Field &f = q.field(i);
                db::Field &novo = d.addField(f.fieldName(), f.dataType() == db::FieldType::Memo ? db::FieldType::String : f.dataType(),
                                             f.size() > 0 ? f.size() : 250);
                if (novo.fieldName() == u"Valor total")
                    novo.setDisplayFormat(QStringLiteral("#,#0.00"));
            }
        // Has to run before the dataset opens, while its set of fields can still be completed.
        if (criar)
            AposCriarCampos();
        d.open();
        for (; !q.eof(); q.next()) {
            d.append();
            // Values are matched by name, not position, so a field of the list without a
            // counterpart in the query is simply left unset.
            for (int i = 0; i < d.fieldCount(); ++i)
                if (db::Field *f = q.findField(d.field(i).fieldName()))
                    d.field(i).setValue(f->value());
            d.post();
        }
        d.first();
    } catch (...) {
        d.enableControls();
        lendo_ = false;
        throw;
    }
    d.enableControls();
    lendo_ = false;
    // the drill-down follows the list from its first search on
    for (db::Dataset *detalhe : {itens_.get(), propostas_.get(), parcelas_.get()})
        if (!detalhe->isActive())
            detalhe->open();
    // Respects the check box: with it ticked the last purchase is never queried by a search.
    if (!ultima_->isActive() && !cbxNaoMostrarUltimaCompra->isChecked())
        ultima_->open();
    CompararComUltimaCompra();
    // Remembers the order for GravarEstado and marks its title in the grid; a blank column counts
    // as MAPA.
    Ordem = coluna.trimmed().isEmpty() ? QStringLiteral("MAPA") : coluna;
    grdMapcot->datasetModel()->setHighlightedTitle(Ordem, cm::controles::CorDoTituloDaOrdem());
    AposPesquisar();
    if (d.isEmpty())
        MensagemAdvertencia(QStringLiteral("Nenhum mapa com coleta e vencedor foi encontrado"));
}

// Tells whether the current bid costs more per unit than the last purchase. A product with no last
// purchase, or one with a null value, counts as above, so it is flagged too. Against a last value
// of 10.00, a bid of 10.00 gives false and 10.01 gives true. With no bid, or with the last
// purchase switched off, the answer is false.
bool TRevisaoDeMapas::ValorAcimaDaUltimaCompra() const
{
    if (!ultima_->isActive() || !propostas_->isActive() || propostas_->isEmpty())
        return false;
    const db::Field *valor = ultima_->isEmpty() ? nullptr : ultima_->findField(QStringLiteral("valor"));
    const double unitario = propostas_->fieldByName(QString::fromUtf8("Valor unitário")).asFloat();
    return !valor || valor->isNull() || unitario > valor->asFloat();
}

// Refills the whole panel from whatever is open at the moment. It is called from scrolls and
// openings at every stage, so each dataset is tested for being open and not empty before its
// fields are read, and the boxes without data are blanked.
void TRevisaoDeMapas::CompararComUltimaCompra()
{
    const bool aberta = ultima_->isActive() && !ultima_->isEmpty();
    edtUltimaData->setText(aberta ? ultima_->fieldByName(QStringLiteral("dataemi")).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) : QString());
    edtUltimaQtde->setText(aberta ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(ultima_->fieldByName(QStringLiteral("qtde")).asFloat(), 'f', 4) : QString());
    edtUltimoValor->setText(aberta ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(ultima_->fieldByName(QStringLiteral("valor")).asFloat(), 'f', 4) : QString());
    const bool comItem = itens_->isActive() && !itens_->isEmpty();
    edtEstaQtde->setText(comItem ? itens_->fieldByName(QStringLiteral("Qtde cotada")).displayText() : QString());
    const bool comProposta = propostas_->isActive() && !propostas_->isEmpty();
    edtValorUnitario->setText(comProposta ? propostas_->fieldByName(QString::fromUtf8("Valor unitário")).displayText() : QString());
    QPalette p = edtValorUnitario->palette();
    // The normal colour is taken from the window's palette and not from the box's own, which may
    // still be red from the previous bid.
    p.setColor(QPalette::Base, ValorAcimaDaUltimaCompra() ? QColor(Qt::red) : palette().color(QPalette::Base));
    edtValorUnitario->setPalette(p);
}

// Restores what GravarEstado saved for this operator and window. A missing key reads as an empty
// string, so a first use gives no filter, Sim checked and the last purchase shown.
void TRevisaoDeMapas::LerEstado()
{
    QStringList linhas;
    ModuloDados->LerOpcoes(ModuloDados->ObterNomeOperador() + nome_, linhas);
    // Each line is split at its first equals sign only, so a filter that contains others survives
    // whole.
    QHash<QString, QString> valores;
    for (const QString &l : linhas)
        valores.insert(l.section(u'=', 0, 0), l.section(u'=', 1));
    memFiltro->setPlainText(valores.value(QStringLiteral("memFiltro.Lines")).replace(kQuebra, QStringLiteral("\n")));
    // The saved line has two levels: Info.Strings=Ordem=Valor total is stored as Ordem=Valor
    // total, and the part after the next equals sign gives the column.
    Ordem = valores.value(QStringLiteral("Info.Strings")).replace(kQuebra, QStringLiteral("\n")).section(u'=', 1).trimmed();
    bool ok = false;
    const int estado = valores.value(QStringLiteral("rdgAutorizados.ItemIndex")).toInt(&ok);
    (ok && estado == 1 ? rdgNao : ok && estado == 2 ? rdgTodos : rdgSim)->setChecked(true);
    // Records whether a saved state was actually read, as opposed to Sim being checked by default.
    estadoLido_ = ok;
    cbxNaoMostrarUltimaCompra->setChecked(valores.value(QStringLiteral("cbxNaoMostrarUltimaCompra.Checked")) == u"S");
    // the dates as far as they read; the rest keep the server's date
    for (const auto &[chave, caixa] : {std::pair{QStringLiteral("edtDe.Date"), edtDe}, std::pair{QStringLiteral("edtAte.Date"), edtAte}}) {
        const QDate d = QDate::fromString(valores.value(chave), QStringLiteral("dd/MM/yyyy"));
        // An unreadable start date ends the loop, so the end date isn't restored alone.
        if (!d.isValid())
            break;
        caixa->setDate(d);
    }
}

// Writes the lines LerEstado expects; keys, date format and the S or N flag must stay the same in
// both. Without the data module there is nowhere to save, so it returns quietly.
void TRevisaoDeMapas::GravarEstado()
{
    if (!ModuloDados)
        return;
    const QStringList linhas{
        QStringLiteral("memFiltro.Lines=") + memFiltro->toPlainText().replace(u'\n', kQuebra),
        QStringLiteral("Info.Strings=Ordem=") + Ordem,
        QStringLiteral("edtDe.Date=") + edtDe->date().toString(QStringLiteral("dd/MM/yyyy")),
        QStringLiteral("edtAte.Date=") + edtAte->date().toString(QStringLiteral("dd/MM/yyyy")),
        QStringLiteral("rdgAutorizados.ItemIndex=") + QString::number(Estado()),
        QStringLiteral("cbxNaoMostrarUltimaCompra.Checked=") + (cbxNaoMostrarUltimaCompra->isChecked() ? u'S' : u'N'),
    };
    ModuloDados->GravarOpcoes(ModuloDados->ObterNomeOperador() + nome_, linhas);
}

// Saves before the base class handles the closing, while the widgets still hold their values.
void TRevisaoDeMapas::FormClose(TAcaoFechamento &acao)
{
    GravarEstado();
    TJanela::FormClose(acao);
}
