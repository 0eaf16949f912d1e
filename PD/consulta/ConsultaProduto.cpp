/*
 * Searches the products in REF and shows the selected one's details in tabs below the grid. The
 * constructor links a read-only query for each kind of detail to the product row, MontarAbas
 * builds the tabs, and Inicializar hides those that the database or the parameters do not support.
 * From then on two events drive the form: a change of tab closes the datasets of the other tabs
 * and opens those of the current one, and a move to another product adjusts the panels, the Bem
 * tab and the characteristics. The table in pd::AbasDaConsultaProduto ties tab captions to dataset
 * names, and the captions serve as keys throughout.
 */
#include "PD/consulta/ConsultaProduto.h"

#include "PD/produto/CaracteristicasDoGrupo.h"
#include "PD/produto/TabelasDasAbas.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/edicao/AgregarCampos.h"
#include "Repositorio/forms/edicao/InspetorDeDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Catalog.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Reads one column of the company's parameters as trimmed text. Closed parameters and a missing
// column both give an empty string, so a comparison with "S" simply fails and the option counts as
// off.
QString ParametroDaConsulta(const char *coluna)
{
    if (!ModuloDados || !ModuloDados->ParametrosEmpresa.isActive())
        return {};
    const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QString::fromUtf8(coluna));
    return f ? f->asString().trimmed() : QString();
}

// The first, last entry and exit and the last purchase of the product, in that order.
const char *const kHistorico = R"sql(select 1 as Ordem, 'Primeira entrada' as Movimento, h.CODDOC as Documento, h.NUMDOC as [Número], h.SERDOC as [Série], h.NUMINT as Interno, h.Valor, h.DATENT as Data, h.[Custo médio], h.LOCAL as Local, l.FILIAL as Filial, h.Qtde as Quantidade, h.NUMCAD as Cadastro, c.NOMECAD from PrimeiraEntrada h join LOCAL l on l.LOCAL = h.LOCAL left join CADASTRO c on c.NUMCAD = h.NUMCAD where h.NUMREF = :NUMREF
union all select 2, 'Última entrada', h.CODDOC, h.NUMDOC, h.SERDOC, h.NUMINT, h.Valor, h.DATENT, h.[Custo médio], h.LOCAL, l.FILIAL, h.Qtde, h.NUMCAD, c.NOMECAD from UltimaEntrada h join LOCAL l on l.LOCAL = h.LOCAL left join CADASTRO c on c.NUMCAD = h.NUMCAD where h.NUMREF = :NUMREF
union all select 3, 'Última saída', h.CODDOC, h.NUMDOC, h.SERDOC, h.NUMINT, h.Valor, h.DATSAI, h.[Custo médio], h.LOCAL, l.FILIAL, h.Qtde, h.NUMCAD, c.NOMECAD from UltimaSaida h join LOCAL l on l.LOCAL = h.LOCAL left join CADASTRO c on c.NUMCAD = h.NUMCAD where h.NUMREF = :NUMREF
union all select 4, 'Última compra', h.CODDOC, h.NUMDOC, h.SERDOC, h.NUMPED, h.Valor, h.DATAEMI, null, h.LOCAL, l.FILIAL, h.Qtde, h.NUMCAD, c.NOMECAD from UltimaCompra h join LOCAL l on l.LOCAL = h.LOCAL left join CADASTRO c on c.NUMCAD = h.NUMCAD where h.NUMREF = :NUMREF
order by 1)sql";

}

// The solicitante is moved into the base class and is empty here afterwards.
TConsultaProduto::TConsultaProduto(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TConsultaTabela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ConsultaProduto"));
    setWindowTitle(QStringLiteral("Produto"));
    // Checked before the queries are linked, since ligar dereferences ModuloDados. A throw from
    // the constructor means the destructor body does not run, and at this point there are no tabs
    // or links for it to undo.
    if (!ModuloDados)
        throw EErro(QString::fromUtf8("Não há conexão com o banco de dados"));
    resize(820, 620);
    tblBase.setSql(QStringLiteral("select * from REF order by 1"));
    // The select brings all columns of REF because the boxes of the Principal tab read many of
    // them from the same row; the grid gets just these four. The two lists run in parallel: the
    // position of a name in grade picks its caption in legendas, so a change to one needs the same
    // change in the other.
    tblBase.afterOpen.chain([](db::Dataset &d) {
        const QStringList grade{QStringLiteral("NUMREF"), QStringLiteral("CODREF"), QStringLiteral("IDENT"), QStringLiteral("UNIDADE")};
        const QStringList legendas{QString::fromUtf8("Número"), QString::fromUtf8("Código"), QString::fromUtf8("Identificação"),
                                   QStringLiteral("Unidade")};
        for (int i = 0; i < d.fieldCount(); ++i) {
            db::Field &f = d.field(i);
            const auto k = grade.indexOf(f.fieldName().toUpper());
            f.setVisible(k >= 0);
            if (k >= 0)
                f.setDisplayLabel(legendas[k]);
        }
    });
    tblBase.afterScroll.chain([this](db::Dataset &) {
        ExecutarProtegido(this, QStringLiteral("TConsultaProduto::tblBaseAfterScroll"), [this] { tblBaseAfterScroll(); });
    });

    // Common set-up of the detail queries. The master source supplies the parameters from its
    // columns of the same name: :NUMREF from the product, :FILIAL from the branch row, :NUMBEM
    // from the asset row.
    const auto ligar = [this](db::Dataset &d, const QString &sql, db::DataSource *mestre) {
        d.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(d);
        d.setLockType(db::LockType::ReadOnly);
        d.setCommandTimeout(0);
        d.setSql(sql);
        d.setMasterSource(mestre);
        // Opening a detail while the Caracteristicas tab is in front applies the group filter
        // again. The checks on caracteristicas_ and pgcComplemento matter because this handler is
        // attached before the tabs exist.
        d.afterOpen.chain([this](db::Dataset &) {
            if (caracteristicas_ && pgcComplemento && pgcComplemento->currentWidget() == Aba(QStringLiteral("Caracteristicas")))
                FiltrarCaracteristicasPorGrupo(GrupoAtual());
        });
    };
    ligar(qryHistorico, QString::fromUtf8(kHistorico), &dtsBase);
    // NUMREF is selected and grouped although it is constant, because the query of places below
    // takes its :NUMREF from this row and not from the product.
    ligar(qryEstoquePorFilial,
          QStringLiteral("select e.NUMREF, l.FILIAL, f.DESCFIL, sum(e.ESTINST) as Estoque, '' as Locais from ESTOQUE e "
                         "join LOCAL l on l.LOCAL = e.LOCAL join FILIAL f on f.FILIAL = l.FILIAL where e.NUMREF = :NUMREF "
                         "group by e.NUMREF, l.FILIAL, f.DESCFIL order by l.FILIAL"),
          &dtsBase);
    // fontes_ owns the data source. The reference is to the object behind the pointer, so it stays
    // valid when the vector grows with later sources.
    auto &porFilial = *fontes_.emplace_back(std::make_unique<db::DataSource>(&qryEstoquePorFilial));
    // Inicializar replaces this text with one without colours when the database has none, so a
    // change to the columns or the filter belongs in both places.
    ligar(qryEstoque,
          QString::fromUtf8("select e.LOCAL, l.DESCLOC, e.ESTINST, case when c.[Código] is null then null else c.[Descrição] + ' (' + "
                            "c.[Código] + ')' end as Cor from ESTOQUE e join LOCAL l on l.LOCAL = e.LOCAL "
                            "left join COR c on c.[Código] = e.COR where e.NUMREF = :NUMREF and l.FILIAL = :FILIAL order by e.LOCAL"),
          &porFilial);
    ligar(qrySomaEstoque, QStringLiteral("select sum(ESTINST) as Total from ESTOQUE where NUMREF = :NUMREF"), &dtsBase);
    ligar(qryFornecedores,
          QString::fromUtf8("select r.FORNECEDOR as [Número], c.NOMECAD as Nome, case when r.SITUACAO = 'A' then 'Ativo' else "
                            "'Inativo' end as [Situação] from REFFOR r left join CADASTRO c on c.NUMCAD = r.FORNECEDOR "
                            "where r.NUMREF = :NUMREF"),
          &dtsBase);
    ligar(qryEstloc,
          QString::fromUtf8("select e.LOCAL as Local, l.DESCLOC as [Descrição], e.ESTMIN as [Mínimo], e.RESSUP as Ressuprimento, "
                            "e.ESTMAX as [Máximo] from ESTLOC e left join LOCAL l on l.LOCAL = e.LOCAL where e.NUMREF = :NUMREF"),
          &dtsBase);
    ligar(qryBens, QStringLiteral("select * from BENS where NUMREF = :NUMREF"), &dtsBase);
    auto &bens = *fontes_.emplace_back(std::make_unique<db::DataSource>(&qryBens));
    // A detail of a detail: the rates follow the current row of qryBens, not the product directly.
    ligar(qryTxDepBem, QStringLiteral("select * from TXDEPBEM where NUMBEM = :NUMBEM"), &bens);
    ligar(qryComposicao,
          QString::fromUtf8("select c.PRODUTO as Componente, r.IDENT as [Identificação], c.FATOR as Fator from Composto c "
                            "left join REF r on r.NUMREF = c.PRODUTO where c.NUMREF = :NUMREF"),
          &dtsBase);
    ligar(qryPedidos,
          QString::fromUtf8("select a.NUMPED as Pedido, a.[Qtde pedida] as [Qtde Pedida], a.[Qtde entregue] as [Qtde Entregue], "
                            "a.ENTREGA as Entrega, a.[Valor unitário] as [Valor Unitário], a.COMPLEMENT as Complemento "
                            "from PEDIDOATD a where a.NUMREF = :NUMREF order by a.NUMPED"),
          &dtsBase);
    ligar(qryRefx, QStringLiteral("select * from REFX where NUMREFX = :NUMREF"), &dtsBase);
    ligar(qryCorprod,
          QString::fromUtf8("select p.COR as [Código], c.[Descrição] from CORPROD p left join COR c on c.[Código] = p.COR "
                            "where p.NUMREF = :NUMREF"),
          &dtsBase);
    // Has no master source, as the definitions are the same list for every product; which of them
    // apply to a group is settled later by the filter.
    qryCaracteristicas.setConnection(&ModuloDados->Empresa);
    qryCaracteristicas.setLockType(db::LockType::ReadOnly);
    qryCaracteristicas.setSql(QString::fromUtf8("select * from [Características] where idTabela = 'Produto' order by ordem"));

    MontarAbas();
    // Connected after MontarAbas, because adding the first tab to a QTabWidget already emits
    // currentChanged and the handler would run on half-built tabs.
    connect(pgcComplemento, &QTabWidget::currentChanged, this,
            Protegido(this, QStringLiteral("TConsultaProduto::pgcComplementoChange"), [this] { pgcComplementoChange(); }));
    Inicializar();
    {
        // The signal is held back so that the call below is the one that loads the tab. That call
        // is needed in any case: if Principal were already current, no signal would come.
        const QSignalBlocker b(pgcComplemento);
        pgcComplemento->setCurrentWidget(Aba(QStringLiteral("Principal")));
    }
    pgcComplementoChange();
    // Called once by hand so that the panels match the first row even if no scroll event has
    // reached them since the tabs were built.
    tblBaseAfterScroll();
}

// The detail datasets and the sources in fontes_ are members and are gone before the base class
// deletes the child widgets, so grids and inspector are detached first. grdBase is skipped because
// it is not one of the grids made in MontarAbas. The master links are cut as well, since datasets
// and sources would otherwise point at each other while they are being destroyed.
TConsultaProduto::~TConsultaProduto()
{
    for (ui::DatasetGrid *g : findChildren<ui::DatasetGrid *>())
        if (g != grdBase)
            g->setDataSource(nullptr);
    for (db::Dataset *d : {&qryTxDepBem, &qryEstoque, &qryHistorico, &qryEstoquePorFilial, &qrySomaEstoque, &qryFornecedores,
                           &qryEstloc, &qryBens, &qryComposicao, &qryPedidos, &qryRefx, &qryCorprod})
        d->setMasterSource(nullptr);
    if (dtiRefx)
        dtiRefx->DefinirDataSource(nullptr);
}

// Finds a detail dataset by its object name, ignoring case, or returns null. pgcComplementoChange
// uses the result without a check, so a dataset named in AbasDaConsultaProduto has to be in this
// list too. qryCaracteristicas is left out, as it is opened once and not per tab.
db::Dataset *TConsultaProduto::Complemento(const QString &nome)
{
    for (db::Dataset *d : {&qryHistorico, &qryEstoquePorFilial, &qrySomaEstoque, &qryEstoque, &qryFornecedores, &qryEstloc,
                           &qryBens, &qryTxDepBem, &qryComposicao, &qryPedidos, &qryRefx, &qryCorprod})
        if (d->name().compare(nome, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

// Creates the pages from the shared table first and then fills them by caption. A caption used
// below has to exist in that table with the same spelling, or Aba has no page to give.
void TConsultaProduto::MontarAbas()
{
    pgcComplemento = new QTabWidget(this);
    pgcComplemento->setObjectName(QStringLiteral("pgcComplemento"));
    ui::setAlign(pgcComplemento, ui::Align::Bottom);
    ui::setHeight(pgcComplemento, 300);
    // The top is set 300 above pnlInferior, the same as the height, which places the tabs directly
    // over that panel.
    ui::setTop(pgcComplemento, ui::bounds(pnlInferior).top() - 300);
    // Each grid gets its own data source, kept by fontes_ and not by the grid, which is why the
    // destructor has to detach the grids.
    const auto grade = [this](QWidget *pai, const QString &nome, db::Dataset &d) {
        auto *g = new ui::DatasetGrid(pai);
        g->setObjectName(nome);
        g->setDataSource(fontes_.emplace_back(std::make_unique<db::DataSource>(&d)).get());
        return g;
    };
    // Builds one labelled box bound to a field. The boxes are read-only, as this form is for
    // looking things up.
    const auto caixa = [](QWidget *pai, QFormLayout *f, const QString &nome, const QString &legenda, db::DataSource *fonte,
                          const QString &campo) {
        auto *e = new TDBEdicao(pai, nome, fonte, campo);
        e->DefinirSomenteLeitura(true);
        f->addRow(legenda, e);
        return e;
    };
    for (const pd::TAbaDaConsulta &a : pd::AbasDaConsultaProduto()) {
        auto *p = new QWidget(pgcComplemento);
        const QString legenda = QString::fromUtf8(a.aba);
        // Spaces are dropped from the object name, but accents stay: "Cores disponíveis" becomes
        // tbsCoresdisponíveis.
        p->setObjectName(QStringLiteral("tbs") + QString(legenda).remove(u' '));
        pgcComplemento->addTab(p, legenda);
        abas_.insert(legenda, p);
    }
    // Principal
    {
        QWidget *p = Aba(QStringLiteral("Principal"));
        auto *g = new QGridLayout(p);
        auto *f = new QFormLayout;
        const std::pair<const char *, const char *> campos[] = {
            {"DESCRICAO", "Descrição"}, {"TIPREF", "Grupo"}, {"UNIDADE", "Unidade"}, {"Tipo", "Tipo"},
            {"CONTAEV", "Categoria de receita"}, {"CategoriaDeCusto", "Categoria de custo"}, {"OBSERVACAO", "Observação"},
            {"FORNECEDOR", "Fabricante"}, {"Aplicação", "Aplicação"}};
        // The counter makes the object names edtPrincipal1, edtPrincipal2 and so on, in the order
        // of the list. Inserting an entry in the middle renames the boxes after it.
        int n = 0;
        for (const auto &[campo, legenda] : campos)
            caixa(p, f, QStringLiteral("edtPrincipal%1").arg(++n), QString::fromUtf8(legenda), &dtsBase, QString::fromUtf8(campo));
        g->addLayout(f, 0, 0);
        // pnlServico and pnlGeral are both built for any product; tblBaseAfterScroll shows one and
        // hides the other by the product's Tipo.
        pnlServico = new QWidget(p);
        pnlServico->setObjectName(QStringLiteral("pnlServico"));
        auto *fs = new QFormLayout(pnlServico);
        caixa(pnlServico, fs, QStringLiteral("edtISS"), QStringLiteral("Alíquota ISS"), &dtsBase, QStringLiteral("ISS"));
        caixa(pnlServico, fs, QStringLiteral("edtIRRF"), QStringLiteral("Alíquota IRRF"), &dtsBase, QStringLiteral("IRRF"));
        pnlGeral = new QWidget(p);
        pnlGeral->setObjectName(QStringLiteral("pnlGeral"));
        auto *fg = new QFormLayout(pnlGeral);
        const std::pair<const char *, const char *> gerais[] = {
            {"BASEFISCAL", "Base fiscal para cálculo do custo médio"}, {"VALTABEXT", "Custo de reposição"},
            {"PESOLIQ", "Peso líquido"}, {"PESOBRT", "Peso bruto"}, {"VOLUME", "Volume"}, {"VALORSERV", "Preço de venda"},
            {"ORIGEM", "Origem"}, {"CODICMS", "Código de tributação"}, {"ICMS", "Próprio estado:"},
            {"ICMS2", "Regiões sul e sudeste:"}, {"ICMS3", "Espirito Santo, Norte, Nordeste e Centro Oeste:"},
            {"IPI", "Alíquota"}, {"CODIPI", "Classificação fiscal"}};
        // Starts again at 1, since these names have their own prefix, edtGeral.
        n = 0;
        for (const auto &[campo, legenda] : gerais)
            caixa(pnlGeral, fg, QStringLiteral("edtGeral%1").arg(++n), QString::fromUtf8(legenda), &dtsBase, QString::fromUtf8(campo));
        g->addWidget(pnlServico, 0, 1);
        g->addWidget(pnlGeral, 0, 2);
    }
    // For the tabs that hold a single grid and nothing else. It captures grade by reference, so it
    // is usable within this method only.
    const auto soGrade = [&](const char *aba, const char *nome, db::Dataset &d) {
        auto *l = new QVBoxLayout(Aba(QString::fromUtf8(aba)));
        l->addWidget(grade(Aba(QString::fromUtf8(aba)), QString::fromLatin1(nome), d));
    };
    soGrade("Histórico", "grdHistorico", qryHistorico);
    {
        QWidget *p = Aba(QStringLiteral("Estoque"));
        auto *l = new QVBoxLayout(p);
        l->addWidget(grade(p, QStringLiteral("grdEstoque"), qryEstoquePorFilial), 1);
        l->addWidget(grade(p, QStringLiteral("grdEstoqueLocais"), qryEstoque), 1);
        lblTotalEstoque = new QLabel(p);
        lblTotalEstoque->setObjectName(QStringLiteral("lblTotalEstoque"));
        l->addWidget(lblTotalEstoque);
        // The total hangs on the opening of the branch query, so it is renewed whenever the
        // branches are read again. Closing first makes the sum run for the present product. In
        // Brazilian format 1234.5 appears as 1.234,5000.
        qryEstoquePorFilial.afterOpen.chain([this](db::Dataset &) {
            // the footer of the stock column: the product's whole stock
            qrySomaEstoque.close();
            qrySomaEstoque.open();
            const double total = qrySomaEstoque.isEmpty() ? 0 : qrySomaEstoque.field(0).asFloat();
            lblTotalEstoque->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total, 'f', 4));
        });
    }
    soGrade("Fornecedores", "grdFornecedores", qryFornecedores);
    soGrade("Ressuprimento", "grdEstloc", qryEstloc);
    {
        QWidget *p = Aba(QStringLiteral("Bem"));
        auto *l = new QVBoxLayout(p);
        l->addWidget(grade(p, QStringLiteral("grdBens"), qryBens), 1);
        l->addWidget(grade(p, QStringLiteral("grdTxDepBem"), qryTxDepBem), 1);
    }
    soGrade("Composição", "grdComposicao", qryComposicao);
    soGrade("Pedidos", "grdPedidos", qryPedidos);
    soGrade("Cores disponíveis", "grdCorprod", qryCorprod);
    {
        QWidget *p = Aba(QStringLiteral("Caracteristicas"));
        auto *l = new QVBoxLayout(p);
        dtiRefx = new TInspetorDeDados(p);
        dtiRefx->setObjectName(QStringLiteral("dtiRefx"));
        dtiRefx->DefinirDataSource(fontes_.emplace_back(std::make_unique<db::DataSource>(&qryRefx)).get());
        l->addWidget(dtiRefx, 1);
        // Hidden at first; FiltrarCaracteristicasPorGrupo shows it when the product's group leaves
        // no line in the inspector.
        lblSemCaracteristicas = new QLabel(QString::fromUtf8("Este produto não tem características definidas"), p);
        lblSemCaracteristicas->setObjectName(QStringLiteral("lblSemCaracteristicas"));
        lblSemCaracteristicas->hide();
        l->addWidget(lblSemCaracteristicas);
    }
}

// Settles once, for the life of the form, what this database offers. It needs the tabs from
// MontarAbas and ends with the base class's own Inicializar, so the hidden tabs and the adjusted
// SQL are in place by then.
void TConsultaProduto::Inicializar()
{
    // the optional complements: a table or view this database lacks loses its tab
    const std::pair<db::Dataset *, const char *> opcionais[] = {
        {&qryEstloc, "Ressuprimento"}, {&qryBens, "Bem"}, {&qryPedidos, "Pedidos"}, {&qryEstoquePorFilial, "Estoque"},
        {&qryHistorico, "Histórico"}};
    for (const auto &[d, aba] : opcionais) {
        // The trial open is the test itself: a failure is caught here and costs the tab, not the
        // form. The dataset is closed again because pgcComplementoChange opens it when its tab is
        // shown.
        try {
            d->open();
            d->close();
        } catch (const std::exception &) {
            MostrarAba(QString::fromUtf8(aba), false);
            // Hiding the tab is not enough for Bem, because tblBaseAfterScroll shows it again for
            // products of type A; the flag stops that.
            if (d == &qryBens)
                bemSondado_ = false;
        }
    }
    bool composicao = false;
    try {
        qryComposicao.open();
        composicao = !qryComposicao.isEmpty();
        qryComposicao.close();
    } catch (const std::exception &) {
    }
    MostrarAba(QString::fromUtf8("Composição"), composicao);

    // Without the parameter set to "S" the tab is hidden, caracteristicas_ is not set here and no
    // definitions are read.
    camposExtras_ = ParametroDaConsulta("UsarCamposExtrasProduto") == u"S";
    if (!camposExtras_) {
        MostrarAba(QStringLiteral("Caracteristicas"), false);
    } else {
        qryCaracteristicas.open();
        caracteristicas_ = !qryCaracteristicas.isEmpty();
        // With no definitions at hand the inspector falls back on the columns of REFX, using the
        // column names as captions.
        if (!caracteristicas_) {
            qryRefx.open();
            // The first column gets no line, so a table with fewer than two columns has nothing to
            // show. With four columns the inspector gets three lines.
            if (qryRefx.fieldCount() < 2) {
                qryRefx.close();
                dtiRefx->hide();
            } else {
                for (int i = 1; i < qryRefx.fieldCount(); ++i)
                    dtiRefx->AdicionarLinha(qryRefx.field(i).fieldName(), qryRefx.field(i).fieldName());
                dtiRefx->MostrarValores();
            }
        } else {
            // The lines come from the definitions here, and they are prepared before qryRefx is
            // opened to supply the values.
            TAgregarCampos::AgregarCaracteristicasNoInspector(qryCaracteristicas, qryRefx, *dtiRefx);
            qryRefx.open();
            dtiRefx->MostrarValores();
        }
    }
    // no colours: no colour column nor tab
    db::Dataset cores;
    cores.setConnection(&ModuloDados->Empresa);
    cores.setLockType(db::LockType::ReadOnly);
    cores.setSql(QStringLiteral("select count(*) from COR"));
    // A database without a COR table counts as one without colours: the failed query leaves the
    // flag false.
    bool temCores = false;
    try {
        cores.open();
        temCores = cores.field(0).asInteger() > 0;
    } catch (const std::exception &) {
    }
    bool estoquePorCor = false;
    try {
        // The colour per stock row is a separate question from the colour table: COR may exist
        // while ESTOQUE has no such column. The name is compared without regard to case.
        for (const db::ColumnInfo &c : db::Catalog(ModuloDados->Empresa).columns(QStringLiteral("ESTOQUE")))
            estoquePorCor = estoquePorCor || c.name.compare(u"COR", Qt::CaseInsensitive) == 0;
    } catch (const std::exception &) {
    }
    // Either lack would make the original query fail, as it joins COR through e.COR. The
    // replacement keeps the same parameters, so the link to the branch row still holds.
    if (!temCores || !estoquePorCor)
        qryEstoque.setSql(QStringLiteral("select e.LOCAL, l.DESCLOC, e.ESTINST from ESTOQUE e join LOCAL l on l.LOCAL = e.LOCAL "
                                         "where e.NUMREF = :NUMREF and l.FILIAL = :FILIAL order by e.LOCAL"));
    // This tab depends on temCores alone, because its query reads CORPROD and COR and does not
    // touch ESTOQUE.
    if (!temCores)
        MostrarAba(QString::fromUtf8("Cores disponíveis"), false);
    ptrPesquisa = &tblBase;
    TConsultaTabela::Inicializar();
}

// An unknown caption counts as not visible. Visible means that the tab is offered, not that it is
// the one in front.
bool TConsultaProduto::AbaVisivel(const QString &legenda) const
{
    QWidget *p = Aba(legenda);
    return p && pgcComplemento->isTabVisible(pgcComplemento->indexOf(p));
}

// The page is hidden and not removed, so it keeps its position and contents and can be shown
// again. A caption without a page is ignored.
void TConsultaProduto::MostrarAba(const QString &legenda, bool visivel)
{
    if (QWidget *p = Aba(legenda))
        pgcComplemento->setTabVisible(pgcComplemento->indexOf(p), visivel);
}

// Gives an empty string for a closed or empty table or a missing column. Trimming lets a padded
// value compare equal to the same group without padding.
QString TConsultaProduto::GrupoAtual() const
{
    const db::Field *f = tblBase.isActive() && !tblBase.isEmpty() ? tblBase.findField(QStringLiteral("TIPREF")) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

// Finds the current tab by its text, so the captions have to stay equal to those in
// AbasDaConsultaProduto. Datasets are opened in the order listed for the tab and closed in
// reverse, which means a master has to be listed before its detail. A hidden tab opens nothing, as
// its table may not exist.
void TConsultaProduto::pgcComplementoChange()
{
    TAmpulheta ampulheta;
    const QString atual = pgcComplemento->tabText(pgcComplemento->currentIndex());
    // close first, so a tab's details never read for a tab that is not shown
    for (const pd::TAbaDaConsulta &a : pd::AbasDaConsultaProduto())
        if (QString::fromUtf8(a.aba) != atual)
            for (auto it = a.datasets.rbegin(); it != a.datasets.rend(); ++it)
                Complemento(QString::fromUtf8(*it))->close();
    for (const pd::TAbaDaConsulta &a : pd::AbasDaConsultaProduto())
        if (QString::fromUtf8(a.aba) == atual && AbaVisivel(atual))
            for (const char *d : a.datasets)
                Complemento(QString::fromUtf8(d))->open();
    // Applied here as well as after a dataset opens, since the tab comes to the front without a
    // change of product and tblBaseAfterScroll does not run then.
    if (atual == u"Caracteristicas" && caracteristicas_)
        FiltrarCaracteristicasPorGrupo(GrupoAtual());
}

// Adjusts the parts of the form that depend on the product row. It can be called before the tabs
// are built or while the table is closed, and then does nothing.
void TConsultaProduto::tblBaseAfterScroll()
{
    if (!pgcComplemento || !tblBase.isActive())
        return;
    // An empty table gives an empty type, which falls under "not S" and shows the general panel.
    const db::Field *tipo = tblBase.isEmpty() ? nullptr : tblBase.findField(QStringLiteral("Tipo"));
    const QString t = tipo ? tipo->asString().trimmed() : QString();
    // a walk over many products of one type and group changes nothing on screen
    if (!tipoMostrado_ || *tipoMostrado_ != t) {
        pnlServico->setVisible(t == u"S");
        pnlGeral->setVisible(t != u"S");
        // Both conditions count: the product is of type A and the trial open of qryBens did not
        // fail.
        MostrarAba(QStringLiteral("Bem"), t == u"A" && bemSondado_);
        tipoMostrado_ = t;
    }
    if (caracteristicas_) {
        const QString grupo = GrupoAtual();
        // Remembered apart from the type, because two products of the same type may belong to
        // different groups. The other callers of the filter go past this check on purpose of a
        // fresh opening and leave grupoMostrado_ as it is.
        if (!grupoMostrado_ || *grupoMostrado_ != grupo) {
            FiltrarCaracteristicasPorGrupo(grupo);
            grupoMostrado_ = grupo;
        }
    }
}

// The helper hides and shows the inspector's lines for the group and returns how many are shown;
// at zero the label takes over to say so.
void TConsultaProduto::FiltrarCaracteristicasPorGrupo(const QString &grupo)
{
    if (!dtiRefx)
        return;
    const int mostrados = pd::MostrarCaracteristicasDoGrupo(*dtiRefx, ModuloDados->Empresa, grupo);
    lblSemCaracteristicas->setVisible(mostrados == 0);
}

namespace pd {

void AbrirConsultaProduto(std::unique_ptr<TSolicitante> solicitante)
{
    // Lives until the function returns, and so covers the form's construction, where the trial
    // queries of Inicializar run.
    TAmpulheta ampulheta;
    MostrarForm(new TConsultaProduto(ui::mainWindow(), std::move(solicitante)));
}

}
