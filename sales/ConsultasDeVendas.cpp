/*
 * Builds the read-only lookups of sales orders and quotes on one common window: a list of
 * documents above and tabs with the current document's details below. The derived constructors add
 * tabs through the Montar helpers and NovaGrade, which store each detail closed in Detalhes.
 * Preparar must follow the constructor and come before the window is shown; it settles the item
 * columns and, through Inicializar, the list's statement. From then on MostrarAba keeps open just
 * the details of the shown tab, tied to the list by the key column. The quote's billing tab runs
 * beside this scheme and loads its own data.
 */
#include "sales/ConsultasDeVendas.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/edicao/AgregarCampos.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "sales/LeiauteDosItens.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The joins sit inside the derived table x so that a filter can name a column such as NUMPED
// without a table alias. The marker is a plain SQL comment: left as it is, the whole list is read,
// and Inicializar replaces it to filter one document. The outer joins keep an order whose
// customer, carrier, place or operation has no row. The order by takes the first column of p.*.
const QString kPedidosDeVenda = QStringLiteral(
    "select * from (select p.*, c.NOMECAD as Nomecliente, l.DESCLOC as DESCLOC, o.DESCOPE as DESCOPE, t.NOMECAD as NomeTransportadora\n"
    "from PEDVENDA p\n"
    "left outer join TabelasQVR..CADASTRO c on c.NUMCAD = p.CLIENTE\n"
    "left outer join TabelasQVR..CADASTRO t on t.NUMCAD = p.Transportadora\n"
    "left outer join LOCAL l on l.LOCAL = p.LOCAL\n"
    "left outer join OPERACAO o on o.OPERACAO = p.OPERACAO) x\n"
    "/*WHERE*/\n"
    "order by 1");

// Has the same shape and the same marker as the orders' statement. CADASTRO is joined four times,
// for the customer, the seller, the carrier and the person responsible, and each name gets its own
// alias because the boxes and grid columns look them up by it.
const QString kOrcamentos = QString::fromUtf8(
    "select * from (select q.*, c.NOMECAD as Nomecliente, v.NOMECAD as Nomevendedor, l.DESCLOC as DESCLOC, o.DESCOPE as Descope,\n"
    "t.NOMECAD as NomeTransportadora, r.NOMECAD as NomeResponsavel from \"Orçamento\" q\n"
    "left outer join TabelasQVR..CADASTRO c on c.NUMCAD = q.CLIENTE\n"
    "left outer join TabelasQVR..CADASTRO v on v.NUMCAD = q.VENDEDOR\n"
    "left outer join TabelasQVR..CADASTRO t on t.NUMCAD = q.Transportadora\n"
    "left outer join TabelasQVR..CADASTRO r on r.NUMCAD = q.RESPONSAVEL\n"
    "left outer join LOCAL l on l.LOCAL = q.LOCAL\n"
    "left outer join OPERACAO o on o.OPERACAO = q.OPERACAO) x\n"
    "/*WHERE*/\n"
    "order by 1");

// Shows either the grid or the label, never both. A closed dataset counts as empty. junto is a
// widget that shares the grid's fate and may be null.
void MostrarOuEsconder(db::Dataset &d, ui::DatasetGrid *grade, QLabel *vazio, QWidget *junto)
{
    const bool vazia = !d.isActive() || d.isEmpty();
    grade->setVisible(!vazia);
    if (junto)
        junto->setVisible(!vazia);
    vazio->setVisible(vazia);
}

}

// chave is the key column of the document, and the same name serves as the parameter of the detail
// statements. sqlBase is kept whole, marker included, for Inicializar to start from. The derived
// constructors run after this one and can count on tbsPrincipal being there.
TConsultaDeVenda::TConsultaDeVenda(QWidget *dono, const QString &nome, const QString &titulo, const QString &chave, const QString &sqlBase,
                                   const QStringList &colunas)
    : TConsultaTabela(dono, false), chave_(chave), sqlBase_(sqlBase), titulo_(titulo)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    resize(820, 620);
    tblBase.setSql(sqlBase_);
    btnConfigurar->hide();
    grdBase->setUseDatasetFields(false);
    grdBase->setSelected(colunas);

    auto *detalhes = new QWidget(this);
    detalhes->setObjectName(QStringLiteral("pnlDocumentos"));
    ui::setAlign(detalhes, ui::Align::Bottom);
    ui::setHeight(detalhes, 290);
    // The panel is placed by hand, its top 290 pixels above the lower panel, which matches the
    // height set just before. The two numbers must change together.
    ui::setTop(detalhes, ui::bounds(pnlInferior).top() - 290);
    auto *v = new QVBoxLayout(detalhes);
    v->setContentsMargins(0, 0, 0, 0);
    pgcDocumentos = new QTabWidget(detalhes);
    pgcDocumentos->setObjectName(QStringLiteral("pgcDocumentos"));
    v->addWidget(pgcDocumentos);
    tbsPrincipal = NovaPagina("tbsPrincipal", QStringLiteral("Principal"));
    // Connected only after the first page is in. Adding the first tab makes it current and emits
    // currentChanged, which would run MostrarAba in the middle of the construction. Tabs added
    // later leave the current one as it is, so they do not trigger it.
    connect(pgcDocumentos, &QTabWidget::currentChanged, this,
            Protegido(this, QStringLiteral("TConsultaDeVenda::pgcDocumentosChange"), [this] { MostrarAba(); }));
}

TConsultaDeVenda::~TConsultaDeVenda()
{
    // The grids are child widgets and outlive the Detalhes member, so they must let go of the data
    // sources before these are destroyed. The datasets let go of dtsBase, their master, for the
    // same reason.
    for (Detalhe &d : Detalhes) {
        d.Grade->setDataSource(nullptr);
        d.Dados->setMasterSource(nullptr);
    }
}

QWidget *TConsultaDeVenda::NovaPagina(const char *nome, const QString &titulo)
{
    auto *p = new QWidget(pgcDocumentos);
    p->setObjectName(QString::fromLatin1(nome));
    pgcDocumentos->addTab(p, titulo);
    return p;
}

// Builds one detail from its parts: dataset, data source, grid and, when vazio has text, a label
// for the empty case. It is stored closed. With segueODocumento it takes its parameters from the
// current document and MostrarAba opens and closes it; without it, the caller sets the parameters
// and opens it. Code that needs the parts later copies the pointers, as MontarItens does, or finds
// the detail again through DetalheDe.
TConsultaDeVenda::Detalhe &TConsultaDeVenda::NovaGrade(QWidget *pagina, QLayout *layout, const char *nome, const QString &sql,
                                                       const QStringList &colunas, const QString &vazio, bool segueODocumento)
{
    Detalhe d;
    d.Dados = std::make_unique<db::Dataset>(QString::fromLatin1(nome));
    if (ModuloDados) {
        d.Dados->setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(*d.Dados);
    }
    d.Dados->setLockType(db::LockType::ReadOnly);
    d.Dados->setSql(sql);
    if (segueODocumento) {
        d.Dados->setMasterSource(&dtsBase);
        // The page is recorded only for a detail that follows the document, and it is by this page
        // that MostrarAba picks what to open and close.
        d.Pagina = pagina;
    }
    d.Fonte = std::make_unique<db::DataSource>(d.Dados.get());
    d.Grade = new ui::DatasetGrid(pagina);
    // The object names come from the dataset's: qryItens gives grdItens for the grid and
    // lblItensVazio for the label. A name without the qry prefix would leave the grid with the
    // dataset's own name.
    d.Grade->setObjectName(QString::fromLatin1(nome).replace(QLatin1String("qry"), QLatin1String("grd")));
    d.Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d.Grade->setUseDatasetFields(false);
    d.Grade->setSelected(colunas);
    d.Grade->setDataSource(d.Fonte.get());
    layout->addWidget(d.Grade);
    if (!vazio.isEmpty()) {
        d.Vazio = new QLabel(vazio, pagina);
        d.Vazio->setObjectName(QString::fromLatin1(nome).replace(QLatin1String("qry"), QLatin1String("lbl")) + QStringLiteral("Vazio"));
        d.Vazio->setAlignment(Qt::AlignCenter);
        d.Vazio->hide();
        layout->addWidget(d.Vazio);
        // an empty detail hides its grid behind the label; a move of the document reads the
        // rows again without an open of their own
        QLabel *texto = d.Vazio;
        // The handlers keep copies of the widget pointers and not a reference to d, which is a
        // local and is moved away at the end.
        ui::DatasetGrid *grade = d.Grade;
        d.Dados->afterOpen.chain([grade, texto](db::Dataset &x) { MostrarOuEsconder(x, grade, texto, nullptr); });
        d.Dados->afterScroll.chain([grade, texto](db::Dataset &x) { MostrarOuEsconder(x, grade, texto, nullptr); });
    }
    // Dataset and data source are held by unique_ptr, so moving the struct leaves both at their
    // addresses and the pointers held by the grid and the data source stay good.
    Detalhes.push_back(std::move(d));
    return Detalhes.back();
}

// Adds a read-only box bound to one field; a null fonte means the document list. The names run in
// order of creation, edtValor1, edtValor2 and so on, so a box inserted in the middle renumbers
// those after it. campo is read as UTF-8, since some column names carry accents.
TDBEdicao *TConsultaDeVenda::Valor(QWidget *pagina, QFormLayout *form, const QString &legenda, const char *campo, db::DataSource *fonte)
{
    auto *e = new TDBEdicao(pagina, QStringLiteral("edtValor%1").arg(++valores_), fonte ? fonte : &dtsBase, QString::fromUtf8(campo));
    e->DefinirSomenteLeitura(true);
    form->addRow(legenda, e);
    return e;
}

// BASEVENC is stored as text: "2" shows the box checked and "1" unchecked. The caller places the
// box in a layout.
TDBCaixaMarcacao *TConsultaDeVenda::BaseDosVencimentos(QWidget *pagina, const QString &legenda)
{
    auto *basevenc = new TDBCaixaMarcacao(legenda, pagina);
    basevenc->setObjectName(QStringLiteral("chkBasevenc"));
    basevenc->ValorMarcado = QStringLiteral("2");
    basevenc->ValorDesmarcado = QStringLiteral("1");
    basevenc->Ligar(&dtsBase, QStringLiteral("BASEVENC"));
    basevenc->DefinirReadOnly(true);
    return basevenc;
}

// Finds a detail by its dataset's name, whatever the case, or returns null. AbaMostrada,
// CarregarCobranca and MostrarLeiaute use the result without a test, so the names they ask for
// must match those given to NovaGrade.
TConsultaDeVenda::Detalhe *TConsultaDeVenda::DetalheDe(const QString &nome)
{
    for (Detalhe &d : Detalhes)
        if (d.Dados->name().compare(nome, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

// Runs at each change of tab. Going from the items to the order's delivery tab, for instance,
// closes qryItens and opens nothing, as that tab has only boxes on the document row.
void TConsultaDeVenda::MostrarAba()
{
    TAmpulheta ampulheta;
    // only the shown tab's data is open, following the document under the cursor
    QWidget *atual = pgcDocumentos->currentWidget();
    // The details of hidden tabs are closed first, so that a move in the list does not read them
    // again. Those without a page are left alone.
    for (Detalhe &d : Detalhes)
        if (d.Pagina && d.Pagina != atual && d.Dados->isActive())
            d.Dados->close();
    // A detail already open is not opened again: its master link keeps it on the current document.
    for (Detalhe &d : Detalhes)
        if (d.Pagina == atual && !d.Dados->isActive())
            d.Dados->open();
    // The hook for a derived window comes last, when the details of the shown tab are already
    // open.
    AbaMostrada(atual);
}

// The second half of the construction, to be called once the derived constructor has built its
// tabs. A positive numero narrows the list to that document; 0 leaves the full list. The item
// columns are settled here, before the list is initialised, because adding characteristics changes
// both the statement and the grid of the items.
void TConsultaDeVenda::Preparar(int numero)
{
    numero_ = numero;
    if (ModuloDados)
        if (Detalhe *itens = DetalheDe(QStringLiteral("qryItens"))) {
            // the characteristics the document shows, as columns right after the quantity, shown only
            db::Dataset caracteristicas(QStringLiteral("qryCaracteristicas"));
            caracteristicas.setConnection(&ModuloDados->Empresa);
            ModuloDados->LigarDataSet(caracteristicas);
            caracteristicas.setLockType(db::LockType::ReadOnly);
            caracteristicas.setSql(QString::fromUtf8("select * from [Características] order by Ordem"));
            caracteristicas.open();
            // The columns are added only while the items are closed, since the statement is about
            // to be replaced. Without characteristics the short statement stays in use.
            if (!caracteristicas.isEmpty() && !itens->Dados->isActive()) {
                // The short statement names its columns one by one and would leave the
                // characteristics out; this one selects i.*.
                itens->Dados->setSql(itensComTodas_);
                // The position is the one right after QTDE: in the list set by MontarItens, QTDE
                // has index 4, so posicao becomes 5. If the column is missing, it stays 1.
                int posicao = 1;
                const QStringList colunas = itens->Grade->selected();
                for (int i = 0; i < colunas.size(); ++i)
                    if (colunas[i].section(u'\t', 0, 0) == u"QTDE")
                        posicao = i + 1;
                TAgregarCampos::AgregarCaracteristicasNoGrid(caracteristicas, *itens->Dados, *itens->Grade, posicao, documentoDasCaracteristicas_);
                TAgregarCampos::RetirarCaracteristicasSemColuna(*itens->Dados, *itens->Grade);
            }
            // without colours the items show none of their columns
            db::Dataset cores;
            cores.setConnection(&ModuloDados->Empresa);
            ModuloDados->LigarDataSet(cores);
            cores.setSql(QStringLiteral("select count(*) from COR"));
            cores.open();
            // count(*) yields one row even for an empty table, so field 0 can be read without a
            // test. Only the grid columns are removed; the statement goes on joining COR.
            if (cores.field(0).asInteger() == 0) {
                RemoverCampoSelecionadoGrade(*itens->Grade, QStringLiteral("COR"));
                RemoverCampoSelecionadoGrade(*itens->Grade, QStringLiteral("DESCRICAO"));
            }
        }
    // Comes after the item columns are settled and numero_ is set, as Inicializar reads numero_ to
    // choose the statement.
    Inicializar();
    pgcDocumentos->setCurrentIndex(0);
}

// Chooses between the full list and a single document. It starts from sqlBase_ and not from the
// dataset's current statement, so the marker is there to be replaced however often this runs.
void TConsultaDeVenda::Inicializar()
{
    if (numero_ > 0) {
        // the number is bound, never written into the statement
        QString sql = sqlBase_;
        // With the key NUMPED the marker becomes WHERE (NUMPED=:NUMERO). The key goes into the
        // text because a column name cannot be a parameter; it comes from the literals in the
        // derived constructors.
        sql.replace(QStringLiteral("/*WHERE*/"), QStringLiteral(" WHERE (%1=:NUMERO) ").arg(chave_));
        tblBase.setSql(sql);
        tblBase.paramByName(QStringLiteral("NUMERO")).setValue(numero_);
        // The upper panel goes away for a single document, and the focus is put on the grid
        // instead.
        pnlSuperior->hide();
        grdBase->setFocus();
    }
    // The search target is set before the base's initialisation is called, as in the customer
    // lookup.
    ptrPesquisa = &tblBase;
    TConsultaTabela::Inicializar();
    // the base names a lookup after its table; these keep their own captions
    setWindowTitle(titulo_);
    setMinimumSize(604, 365);
}

// Builds the items tab for both documents, whose tables name two columns differently: the order
// has ENTREGA and COMPLEMENT, the quote PRAZOENTREGA and COMPLEMENTO. One template yields two
// statements: the short one the grid starts with and the full one kept in itensComTodas_ for
// Preparar. The dataset must be called qryItens, the name Preparar and MostrarLeiaute look for.
void TConsultaDeVenda::MontarItens(QWidget *pagina, const QString &tabela, const QString &entrega, const QString &tituloDaEntrega,
                                   const QString &complemento)
{
    tabelaDosItens_ = tabela;
    auto *v = new QVBoxLayout(pagina);
    // every column of the items once characteristics add theirs
    const auto sql = [&](const QString &colunas) {
        // The key fills both the column and the parameter: NUMPED gives i.NUMPED = :NUMPED, which
        // takes its value from the list's column of that name. The table name is quoted because
        // the quote's has an accent. The texts are put in by a single arg call, so a percent sign
        // in one of them is not taken for a place mark.
        return QString::fromUtf8("select %1, r.Ident, c.[Descrição] as DESCRICAO from %2 i left outer join REF r on r.NUMREF = i.NUMREF "
                                 "left outer join COR c on c.[Código] = i.COR where i.%3 = :%3 order by i.Id_item")
            .arg(colunas, QuotarIdentificador(tabela), chave_);
    };
    itensComTodas_ = sql(QStringLiteral("i.*"));
    // The short statement leaves out the Leiaute column, which MostrarLeiaute reads for one item
    // at a time.
    Detalhe &d = NovaGrade(pagina, v, "qryItens",
                           sql(QStringLiteral("i.Id_item, i.NUMREF, i.COR, i.QTDE, i.VALORCUSTO, i.VALORVENDA, i.IPI, i.%1, i.%2")
                                   .arg(QuotarIdentificador(entrega), QuotarIdentificador(complemento))),
                           {QStringLiteral("NUMREF\t8\tProduto"), QString::fromUtf8("Ident\t30\tIdentificação"), QStringLiteral("COR\t4\tCor"),
                            QString::fromUtf8("DESCRICAO\t20\tDescrição"), QStringLiteral("QTDE\t10\tQtde"),
                            QStringLiteral("VALORCUSTO\t12\tCusto unitário"), QStringLiteral("VALORVENDA\t12\tValor unitário"),
                            QStringLiteral("IPI\t8\tIPI"), entrega + QStringLiteral("\t10\t") + tituloDaEntrega,
                            complemento + QStringLiteral("\t30\tComplemento")},
                           QString::fromUtf8("Não há itens para este documento"));
    // the total goes with the grid: an empty document shows the label alone
    auto *total = new QWidget(pagina);
    total->setObjectName(QStringLiteral("pnlTotalDosItens"));
    auto *h = new QHBoxLayout(total);
    h->setContentsMargins(0, 0, 0, 0);
    auto *f = new QFormLayout;
    // This is the document's own TOTITENS field, not a sum over the grid's rows, so added columns
    // or sorting do not touch it.
    Valor(total, f, QStringLiteral("Valor total dos itens:"), "TOTITENS");
    h->addLayout(f);
    h->addStretch();
    // the items' layout pictures belong to one installation's documents
    if (PersonalizacaoCliente(14)) {
        lblLeiaute = new QLabel(QStringLiteral("<a href=\"#\">Visualizar leiaute do item selecionado</a>"), total);
        lblLeiaute->setObjectName(QStringLiteral("lblLeiaute"));
        connect(lblLeiaute, &QLabel::linkActivated, this,
                Protegido(this, QStringLiteral("TConsultaDeVenda::lblLeiauteClick"), [this] { MostrarLeiaute(); }));
        h->addWidget(lblLeiaute);
    }
    v->addWidget(total);
    ui::DatasetGrid *grade = d.Grade;
    QLabel *vazio = d.Vazio;
    // NovaGrade has already chained handlers that switch the grid and the label. This second pair
    // repeats that and takes the total along, which did not exist when the first pair was made.
    d.Dados->afterOpen.chain([grade, vazio, total](db::Dataset &x) { MostrarOuEsconder(x, grade, vazio, total); });
    d.Dados->afterScroll.chain([grade, vazio, total](db::Dataset &x) { MostrarOuEsconder(x, grade, vazio, total); });
}

// Shows the picture of the current item in a modal viewer. It relies on MontarItens having built
// qryItens and set tabelaDosItens_; the link that leads here is created there too. With no item it
// does nothing.
void TConsultaDeVenda::MostrarLeiaute()
{
    TAmpulheta ampulheta;
    db::Dataset &itens = *DetalheDe(QStringLiteral("qryItens"))->Dados;
    if (!itens.isActive() || itens.isEmpty())
        return;
    // the picture of the item under the cursor alone, read when asked for
    db::Dataset leiaute(QStringLiteral("qryItensLeiaute"));
    leiaute.setConnection(&ModuloDados->Empresa);
    ModuloDados->LigarDataSet(leiaute);
    leiaute.setLockType(db::LockType::ReadOnly);
    leiaute.setSql(QStringLiteral("select Id_item, Leiaute from %1 where Id_item = :ID").arg(QuotarIdentificador(tabelaDosItens_)));
    leiaute.paramByName(QStringLiteral("ID")).setValue(itens.fieldByName(QStringLiteral("Id_item")).value());
    leiaute.open();
    // Dataset, data source and viewer are all locals. The modal call returns only when the viewer
    // is done, and the viewer is destroyed before the source and the dataset it reads from.
    db::DataSource fonte(&leiaute);
    // The key column tells the two documents apart: NUMPED means an order, and another key is
    // handled as a quote.
    if (chave_ == u"NUMPED") {
        TConsultaLeiautePedVenda viewer(this, &fonte);
        ui::runModal(&viewer);
    } else {
        TConsultaLeiauteOrcamento viewer(this, &fonte);
        ui::runModal(&viewer);
    }
}

// The layout comes from the caller because the place differs: the order gives the sellers a tab of
// their own, while the quote puts them under the boxes of its first page. No text for the empty
// case is passed, so the grid stays in view even without rows.
void TConsultaDeVenda::MontarVendedores(QWidget *pagina, QBoxLayout *layout, const QString &tabela)
{
    NovaGrade(pagina, layout, "qryVendedores",
              QString::fromUtf8("select v.Vendedor, c.NOMECAD as Nomecad, v.\"Participação\", v.\"Observação\" from %1 v "
                                "left outer join TabelasQVR..CADASTRO c on c.NUMCAD = v.Vendedor where v.%2 = :%2")
                  .arg(QuotarIdentificador(tabela), chave_),
              {QStringLiteral("Vendedor\t9\tVendedor"), QStringLiteral("Nomecad\t30\tNome"), QString::fromUtf8("Participação\t10\tParticipação"),
               QString::fromUtf8("Observação\t30\tObservação")});
}

// The first instalment is read from the document row itself, the rest from the table given, by
// date. sufixo is added to the captions: a colon for the order, nothing for the quote.
void TConsultaDeVenda::MontarVencimentos(QWidget *pagina, const QString &tabela, const QString &sufixo)
{
    auto *h = new QHBoxLayout(pagina);
    auto *parcela = new QGroupBox(QString::fromUtf8("1ª parcela"), pagina);
    parcela->setObjectName(QStringLiteral("gbxPrimeiraParcela"));
    auto *f = new QFormLayout(parcela);
    Valor(parcela, f, QStringLiteral("Vencimento") + sufixo, "DATAVENC");
    Valor(parcela, f, QStringLiteral("Valor") + sufixo, "VALOR");
    auto *condicao = new TwwDBComboBox(parcela);
    condicao->setObjectName(QStringLiteral("cbxSITPGTO"));
    // Each entry pairs the text shown with the value stored: a SITPGTO of P shows as Normal, Q as
    // A vista.
    condicao->DefinirItens({QStringLiteral("Normal\tP"), QStringLiteral("A vista\tQ")});
    condicao->DefinirDataSource(&dtsBase);
    condicao->DefinirDataField(QStringLiteral("SITPGTO"));
    condicao->DefinirSomenteLeitura(true);
    f->addRow(QString::fromUtf8("Condição") + sufixo, condicao);
    h->addWidget(parcela);
    NovaGrade(pagina, h, "qryVencimentos",
              QStringLiteral("select DATAVENC, VALOR from %1 where %2 = :%2 order by DATAVENC").arg(QuotarIdentificador(tabela), chave_),
              {QStringLiteral("DATAVENC\t10\tData"), QStringLiteral("VALOR\t12\tValor")});
}

namespace {

// Two columns of read-only boxes on a page.
std::pair<QFormLayout *, QFormLayout *> DuasColunas(QWidget *pagina, QBoxLayout *&resto)
{
    auto *v = new QVBoxLayout(pagina);
    auto *h = new QHBoxLayout;
    auto *esquerda = new QFormLayout, *direita = new QFormLayout;
    h->addLayout(esquerda);
    h->addLayout(direita);
    v->addLayout(h);
    // Hands back the outer vertical layout, so the caller can put more widgets below the two
    // columns.
    resto = v;
    return {esquerda, direita};
}

QGroupBox *Caixa(QWidget *pagina, const QString &titulo, const char *nome)
{
    auto *g = new QGroupBox(titulo, pagina);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}

}

// Adds the order's tabs to the common window. The details are left closed here; MostrarAba opens
// them when their tab is shown. The grids select by :NUMPED, the key passed to the base, so a
// change of key has to reach their statements as well.
TPedVendaConsulta::TPedVendaConsulta(QWidget *dono)
    : TConsultaDeVenda(dono, QStringLiteral("PedVendaConsulta"), QStringLiteral("Pedido de venda"), QStringLiteral("NUMPED"), kPedidosDeVenda,
                       {QStringLiteral("NUMPED\t9\tNúmero"), QStringLiteral("CLIENTE\t9\tCliente"), QStringLiteral("Nomecliente\t30\tNome do cliente"),
                        QString::fromUtf8("DATAEMI\t10\tData de emissão"), QString::fromUtf8("PEDCLI\t12\tNº do pedido dado pelo cliente"),
                        QStringLiteral("Data baixa\t10\tData da baixa")})
{
    QBoxLayout *resto = nullptr;
    {
        auto [e, d] = DuasColunas(tbsPrincipal, resto);
        Valor(tbsPrincipal, e, QString::fromUtf8("Observações:"), "OBSERVACAO");
        Valor(tbsPrincipal, e, QStringLiteral("Local"), "LOCAL");
        // A box with no caption holds the description of the code above it, here the place's name
        // under its number. The order of the calls is therefore the order on the screen.
        Valor(tbsPrincipal, e, QString(), "DESCLOC");
        Valor(tbsPrincipal, e, QString::fromUtf8("Operação"), "OPERACAO");
        Valor(tbsPrincipal, e, QString(), "DESCOPE");
        Valor(tbsPrincipal, e, QString::fromUtf8("Situação"), "SITPED");
        Valor(tbsPrincipal, e, QStringLiteral("Data de entrega"), "ENTREGA");
        Valor(tbsPrincipal, d, QStringLiteral("Frete:"), "FRETE");
        Valor(tbsPrincipal, d, QStringLiteral("Seguro:"), "SEGURO");
        Valor(tbsPrincipal, d, QStringLiteral("Outros:"), "DESPESAS");
        Valor(tbsPrincipal, d, QStringLiteral("Descontos:"), "DESCONTO");
        Valor(tbsPrincipal, d, QStringLiteral("Valor dos itens:"), "TOTITENS");
        Valor(tbsPrincipal, d, QStringLiteral("Valor total:"), "VALORLCTO");
        resto->addWidget(BaseDosVencimentos(tbsPrincipal, QStringLiteral("Entrega como base dos vencimentos")));
        resto->addStretch();
    }

    tbsVendedores = NovaPagina("tbsVendedores", QStringLiteral("Vendedores"));
    MontarVendedores(tbsVendedores, new QVBoxLayout(tbsVendedores), QStringLiteral("PedVendaVnd"));

    tbsVencimentos = NovaPagina("tbsVencimentos", QStringLiteral("Vencimentos"));
    MontarVencimentos(tbsVencimentos, QStringLiteral("PEDVENDAVC"), QStringLiteral(":"));

    tbsClassificacao = NovaPagina("tbsClassificacao", QString::fromUtf8("Classificação"));
    {
        auto *v = new QVBoxLayout(tbsClassificacao);
        // This page holds two grids, cost centres and categories. MostrarAba works by page, so
        // both open and close together, but each has its own label and can be empty while the
        // other shows rows.
        NovaGrade(tbsClassificacao, v, "qryCentroDeCustos",
                  QStringLiteral("select c.CONTACC, s.A09_DESCST, c.VALOR, c.CONTAEV, e.DESCEVENTO from PEDVENDACC c "
                                 "left outer join LCBA9 s on s.CONTACC = c.CONTACC left outer join EVENTO e on e.CONTAEV = c.CONTAEV "
                                 "where c.NUMPED = :NUMPED order by c.id_cc"),
                  {QStringLiteral("CONTACC\t13\tCentro de Custo"), QString::fromUtf8("A09_DESCST\t40\tDescrição"), QStringLiteral("VALOR\t12\tValor"),
                   QStringLiteral("CONTAEV\t10\tCategoria"), QString::fromUtf8("DESCEVENTO\t40\tDescrição da categoria")},
                  QString::fromUtf8("Este documento não possui Centros de Custos"));
        NovaGrade(tbsClassificacao, v, "qryCategorias",
                  QStringLiteral("select c.CONTAEV, e.DESCEVENTO, c.VALOR from PEDVENDAEV c left outer join EVENTO e on e.CONTAEV = c.CONTAEV "
                                 "where c.NUMPED = :NUMPED order by c.id_ev"),
                  {QStringLiteral("CONTAEV\t13\tCategoria"), QString::fromUtf8("DESCEVENTO\t40\tDescrição"), QStringLiteral("VALOR\t12\tValor")},
                  QStringLiteral("Este documento não possui Categorias"));
    }

    tbsEntrega = NovaPagina("tbsEntrega", QStringLiteral("Entrega"));
    {
        auto [e, d] = DuasColunas(tbsEntrega, resto);
        Valor(tbsEntrega, e, QStringLiteral("Transportadora"), "Transportadora");
        Valor(tbsEntrega, e, QString(), "NomeTransportadora");
        Valor(tbsEntrega, e, QString::fromUtf8("Endereço"), "ENDENT");
        Valor(tbsEntrega, e, QString::fromUtf8("Número"), "NUMENT");
        Valor(tbsEntrega, e, QStringLiteral("Complemento"), "COMPENT");
        Valor(tbsEntrega, d, QStringLiteral("Bairro"), "BAIRROENT");
        Valor(tbsEntrega, d, QStringLiteral("Cidade"), "CIDADEENT");
        Valor(tbsEntrega, d, QStringLiteral("Estado"), "ESTADOENT");
        Valor(tbsEntrega, d, QStringLiteral("CEP"), "CEPENT");
        Valor(tbsEntrega, d, QStringLiteral("Telefone"), "FONEENT");
        // the sticker and the printing plate belong to one installation's orders
        if (PersonalizacaoCliente(14)) {
            // Each tuple gives the object name, the caption and the field. Caption and field are
            // read as UTF-8 because one pair has an accent; the object names are plain ASCII.
            for (const auto &[nome, legenda, campo] : {std::tuple{"chkAdesivo", "Adesivo", "Adesivo"}, std::tuple{"chkCliche", "Clichê", "Clichê"}}) {
                auto *c = new TDBCaixaMarcacao(QString::fromUtf8(legenda), tbsEntrega);
                c->setObjectName(QString::fromLatin1(nome));
                c->Ligar(&dtsBase, QString::fromUtf8(campo));
                c->DefinirReadOnly(true);
                resto->addWidget(c);
            }
        }
        resto->addStretch();
    }

    tbsItens = NovaPagina("tbsItens", QStringLiteral("Itens"));
    // Preparar passes this name on when it adds the characteristic columns, so it must be set by
    // the time the constructor ends.
    documentoDasCaracteristicas_ = QStringLiteral("Pedido de venda");
    MontarItens(tbsItens, QStringLiteral("PEDVENDAIT"), QStringLiteral("ENTREGA"), QStringLiteral("Entrega"), QStringLiteral("COMPLEMENT"));

    tbsAtendimento = NovaPagina("tbsAtendimento", QStringLiteral("Atendimento"));
    {
        // The percentage is worked out in the statement: 10 ordered and 4 delivered give 4 * 100 /
        // 10 = 40. An ordered quantity of zero, or one not above the tiny threshold, gives null,
        // which also keeps the division away from zero.
        Detalhe &a = NovaGrade(tbsAtendimento, new QVBoxLayout(tbsAtendimento), "qryPedVendaAtd",
                               QString::fromUtf8("select a.NUMREF, r.Ident, a.[Qtde pedida], a.[Qtde entregue], "
                                                 "case when a.[Qtde pedida] > 0.0000004 then a.[Qtde entregue] * 100 / a.[Qtde pedida] end as [%], "
                                                 "a.[Qtde a entregar], a.[Qtde faturada], a.[Qtde a faturar], a.[Valor unitário], a.[IPI unitário] "
                                                 "from PedVendaAtd a left outer join REF r on r.NUMREF = a.NUMREF where a.NUMPED = :NUMPED "
                                                 "order by a.NUMREF"),
                               {QStringLiteral("NUMREF\t8\tProduto"), QString::fromUtf8("Ident\t25\tIdentificação"),
                                QStringLiteral("Qtde pedida\t10\tQtde pedida"), QStringLiteral("Qtde entregue\t10\tQtde entregue"),
                                QStringLiteral("%\t6\t%"), QStringLiteral("Qtde a entregar\t10\tQtde a entregar"),
                                QStringLiteral("Qtde faturada\t10\tQtde faturada"), QStringLiteral("Qtde a faturar\t10\tQtde a faturar"),
                                QString::fromUtf8("Valor unitário\t10\tValor unitário"), QString::fromUtf8("IPI unitário\t10\tIPI unitário")});
        // The handler looks the computed column up by its alias, the percent sign, after each open
        // and shows it with one decimal, such as 40.0.
        a.Dados->afterOpen.chain([](db::Dataset &d) {
            if (db::Field *f = d.findField(QStringLiteral("%")))
                f->setDisplayFormat(QStringLiteral("#0.0"));
        });
    }

    tbsNotas = NovaPagina("tbsNotas", QString::fromUtf8("Notas de saída"));
    // An invoice item belongs to the order in one of two ways: it carries the number in its own
    // PEDIDO, or it points through PedVendaIt to an item of the order. The outer join to
    // PEDVENDAIT keeps the items that have only the first link; an inner join would lose them.
    NovaGrade(tbsNotas, new QVBoxLayout(tbsNotas), "qryNotas",
              QStringLiteral("select i.NUMREF, r.Ident, d.NUMINT, d.CODDOC, d.NUMDOC, d.SERDOC, d.DATAEMI, d.TIPO from DOCRECIT i "
                             "inner join DOCREC d on d.NUMINT = i.NUMINT left outer join REF r on r.NUMREF = i.NUMREF "
                             "left outer join PEDVENDAIT pv on pv.Id_item = i.PedVendaIt "
                             "where :NUMPED in (i.PEDIDO, pv.NUMPED) order by i.NUMREF"),
              {QStringLiteral("NUMREF\t8\tProduto"), QString::fromUtf8("Ident\t30\tIdentificação"), QStringLiteral("NUMINT\t9\tInterno"),
               QStringLiteral("CODDOC\t6\tDocumento"), QStringLiteral("NUMDOC\t9\tNúmero"), QString::fromUtf8("SERDOC\t4\tSérie"),
               QString::fromUtf8("DATAEMI\t10\tEmissão"), QStringLiteral("TIPO\t10\tTipo")},
              QString::fromUtf8("Este pedido de venda não possui nota de saída relacionada."));
}

// Adds the quote's tabs, plus two things that follow the list outside the Detalhes scheme: the
// computed delivery date and the billing tab. Both hang on events of tblBase chained here, so they
// are in place before Preparar has the list initialised.
TOrcamentoConsulta::TOrcamentoConsulta(QWidget *dono)
    : TConsultaDeVenda(dono, QStringLiteral("OrcamentoConsulta"), QString::fromUtf8("Orçamento"), QStringLiteral("NUMORC"), kOrcamentos,
                       {QStringLiteral("NUMORC\t9\tNúmero"), QStringLiteral("CLIENTE\t9\tCliente"), QStringLiteral("Nomecliente\t30\tNome do cliente"),
                        QString::fromUtf8("DATAEMI\t10\tData de emissão"), QStringLiteral("PRAZOENTREGA\t8\tPrazo de entrega"),
                        QStringLiteral("VALIDADE\t10\tValidade")})
{
    QBoxLayout *resto = nullptr;
    {
        auto [e, d] = DuasColunas(tbsPrincipal, resto);
        Valor(tbsPrincipal, e, QString::fromUtf8("Observações"), "OBSERVACAO");
        Valor(tbsPrincipal, e, QStringLiteral("Local"), "LOCAL");
        Valor(tbsPrincipal, e, QString::fromUtf8("Operação"), "OPERACAO");
        Valor(tbsPrincipal, e, QString::fromUtf8("Situação"), "SITORC");
        Valor(tbsPrincipal, e, QStringLiteral("Prazo de entrega"), "PRAZOENTREGA");
        // the delivery date: the issue plus the term in calendar days, for every quote shown
        edtDataEntrega = new QLineEdit(tbsPrincipal);
        edtDataEntrega->setObjectName(QStringLiteral("edtDataEntrega"));
        edtDataEntrega->setReadOnly(true);
        e->addRow(QStringLiteral("Data:"), edtDataEntrega);
        // An empty list or a null issue date leaves the box blank. Otherwise the term is added in
        // calendar days: an issue on the 28th of a 30-day month with a term of 5 gives the 3rd of
        // the next month.
        const auto entrega = [this](db::Dataset &d) {
            const db::Field &emissao = d.fieldByName(QStringLiteral("DATAEMI"));
            edtDataEntrega->setText(d.isEmpty() || emissao.isNull()
                                        ? QString()
                                        : emissao.asDateTime().date().addDays(d.fieldByName(QStringLiteral("PRAZOENTREGA")).asInteger())
                                              .toString(QStringLiteral("dd/MM/yyyy")));
        };
        // The same handler serves both events: the opening sets the date for the first row or
        // blanks it for an empty list, and each move sets it again.
        tblBase.afterOpen.chain(entrega);
        tblBase.afterScroll.chain(entrega);
        Valor(tbsPrincipal, d, QStringLiteral("Desconto"), "DESCONTO");
        Valor(tbsPrincipal, d, QStringLiteral("Seguro"), "SEGURO");
        Valor(tbsPrincipal, d, QStringLiteral("Frete"), "FRETE");
        Valor(tbsPrincipal, d, QStringLiteral("Outros"), "DESPESAS");
        Valor(tbsPrincipal, d, QStringLiteral("Valor dos itens"), "TOTITENS");
        Valor(tbsPrincipal, d, QStringLiteral("Valor total"), "VALORLCTO");
        d->addRow(BaseDosVencimentos(tbsPrincipal, QStringLiteral("&Base dos vencimentos")));
        MontarVendedores(tbsPrincipal, resto, QString::fromUtf8("OrçamentoVnd"));
    }

    tbsVencimentos = NovaPagina("tbsVencimentos", QStringLiteral("Vencimentos"));
    MontarVencimentos(tbsVencimentos, QString::fromUtf8("OrçamentoVC"), QString());

    tbsItens = NovaPagina("tbsItens", QStringLiteral("Itens"));
    documentoDasCaracteristicas_ = QString::fromUtf8("Orçamento");
    // The quote's items have a term in PRAZOENTREGA where the order's have ENTREGA, and their
    // complement column is spelt COMPLEMENTO.
    MontarItens(tbsItens, QString::fromUtf8("Orçamentoit"), QStringLiteral("PRAZOENTREGA"), QStringLiteral("Prazo de entrega"),
                QStringLiteral("COMPLEMENTO"));

    tbsEntrega = NovaPagina("tbsEntrega", QStringLiteral("Entrega"));
    {
        auto *v = new QVBoxLayout(tbsEntrega);
        auto *transporte = new QFormLayout;
        Valor(tbsEntrega, transporte, QStringLiteral("Transportadora"), "Transportadora");
        Valor(tbsEntrega, transporte, QString(), "NomeTransportadora");
        v->addLayout(transporte);
        auto *endereco = Caixa(tbsEntrega, QString::fromUtf8("Endereço de entrega"), "gbxEnderecoEntrega");
        auto *h = new QHBoxLayout(endereco);
        auto *e = new QFormLayout, *d = new QFormLayout;
        h->addLayout(e);
        h->addLayout(d);
        Valor(endereco, e, QString::fromUtf8("Endereço"), "ENDENT");
        Valor(endereco, e, QString::fromUtf8("Número"), "NUMENT");
        Valor(endereco, e, QStringLiteral("Complemento"), "COMPENT");
        Valor(endereco, e, QStringLiteral("Bairro"), "BAIRROENT");
        Valor(endereco, e, QString::fromUtf8("Ônibus"), "ONIBUSENT");
        Valor(endereco, d, QStringLiteral("Cidade"), "CIDADEENT");
        Valor(endereco, d, QStringLiteral("Estado"), "ESTADOENT");
        Valor(endereco, d, QStringLiteral("CEP"), "CEPENT");
        Valor(endereco, d, QStringLiteral("Telefone"), "FONEENT");
        v->addWidget(endereco);
        v->addStretch();
    }

    tbsCobranca = NovaPagina("tbsCobranca", QString::fromUtf8("Cobrança"));
    {
        auto *grade = new QGridLayout(tbsCobranca);
        auto *responsavel = new QFormLayout;
        Valor(tbsCobranca, responsavel, QString::fromUtf8("Responsável para cobrança"), "RESPONSAVEL");
        Valor(tbsCobranca, responsavel, QString(), "NomeResponsavel");
        // This box is not bound to a field. CarregarCobranca writes the figure and AbaMostrada
        // clears it when another tab is shown.
        edtLimiteCredito = new QLineEdit(tbsCobranca);
        edtLimiteCredito->setObjectName(QStringLiteral("edtLimiteCredito"));
        edtLimiteCredito->setReadOnly(true);
        responsavel->addRow(QString::fromUtf8("Limite de Crédito"), edtLimiteCredito);
        grade->addLayout(responsavel, 0, 0);
        auto *endereco = Caixa(tbsCobranca, QString::fromUtf8("Endereço de cobrança"), "gbxEnderecoCobranca");
        auto *f = new QFormLayout(endereco);
        // Each pair is a caption and its field in the quote row, so these boxes follow the list by
        // themselves and need no part in CarregarCobranca.
        for (const auto &[legenda, campo] : {std::pair{"Endereço", "ENDCOB"}, std::pair{"Número", "NUMCOB"}, std::pair{"Complemento", "COMPCOB"},
                                             std::pair{"Bairro", "BAIRROCOB"}, std::pair{"Cidade", "CIDADECOB"}, std::pair{"Estado", "ESTADOCOB"},
                                             std::pair{"CEP", "CEPCOB"}, std::pair{"Telefone", "FONECOB"}, std::pair{"Contato", "CONTATOCOB"},
                                             std::pair{"Dia", "DIACOB"}, std::pair{"Documento", "DOCCOB"}})
            Valor(endereco, f, QString::fromUtf8(legenda), campo);
        grade->addWidget(endereco, 1, 0);

        // the customer's financial position: a view of the company database, one row per customer
        if (ModuloDados) {
            // This dataset is not in Detalhes, so MostrarAba does not touch it; CarregarCobranca
            // opens it and AbaMostrada closes it. It has no master either: its parameter is the
            // person who pays, who need not be the quote's customer.
            PosicaoFinanceira.setConnection(&ModuloDados->Empresa);
            ModuloDados->LigarDataSet(PosicaoFinanceira);
        }
        PosicaoFinanceira.setLockType(db::LockType::ReadOnly);
        PosicaoFinanceira.setSql(QStringLiteral("SELECT * FROM POSICAOFINANCEIRACliente WHERE Cliente=:Cliente"));
        dtsPosicaoFinanceira.setDataset(&PosicaoFinanceira);
        auto *posicao = Caixa(tbsCobranca, QString::fromUtf8("Posição financeira"), "gbxPosicaoFinanceira");
        auto *p = new QFormLayout(posicao);
        // Each text is both the caption and the column name, so accents, capitals and spaces have
        // to follow the view's columns.
        for (const char *campo : {"Primeira Venda", "Valor Primeira Venda", "Última Venda", "Valor última Venda", "Data maior Venda", "Maior Venda",
                                  "Vendas a vista", "Valor Vendas a vista", "Vendas a prazo", "Valor Vendas a prazo", "Atrasos", "Data maior atraso",
                                  "Maior atraso", "Dias do maior atraso"})
            Valor(posicao, p, QString::fromUtf8(campo), campo, &dtsPosicaoFinanceira);
        grade->addWidget(posicao, 0, 1, 3, 1);
        auto *atraso = Caixa(tbsCobranca, QStringLiteral("Documentos em atraso"), "gbxDocumentosEmAtraso");
        // The last argument is false: the grid does not follow the document row, because :CLIENTE
        // has to receive the billing person and not the row's CLIENTE. The empty text before it
        // means no label, so the grid stays in view without rows.
        NovaGrade(atraso, new QVBoxLayout(atraso), "qryValoresPendentes", QStringLiteral("SELECT * FROM dbo.ValoresPendentesCliente( :CLIENTE )"),
                  {QString::fromUtf8("NUMINT\t9\tN° Interno"), QStringLiteral("CODDOC\t6\tDocumento"), QString::fromUtf8("NUMDOC\t9\tNúmero"),
                   QString::fromUtf8("SERDOC\t4\tSérie"), QStringLiteral("VALOR\t12\tValor")},
                  QString(), false);
        grade->addWidget(atraso, 2, 0);
    }
    // the billing tab follows every move of the list while it is shown
    tblBase.afterScroll.chain([this](db::Dataset &) {
        // Without this test each move in the list would run the three billing queries even with
        // another tab in view. A change of tab is covered by AbaMostrada.
        if (pgcDocumentos->currentWidget() == tbsCobranca)
            CarregarCobranca();
    });
}

// Tells whose debts and limit are shown: the person responsible when the quote names one, or else
// the customer. With CLIENTE 120 and RESPONSAVEL 45 the result is 45; with a null RESPONSAVEL it
// is 120. A closed or empty list gives a null value, which the callers have to expect.
QVariant TOrcamentoConsulta::PessoaDaCobranca() const
{
    if (!tblBase.isActive() || tblBase.isEmpty())
        return {};
    const db::Field &r = tblBase.fieldByName(QStringLiteral("RESPONSAVEL"));
    return r.isNull() ? tblBase.fieldByName(QStringLiteral("CLIENTE")).value() : r.value();
}

// Called at the end of MostrarAba. Loading on entry and closing on exit means that the billing
// data is read afresh each time the tab comes up, and that nothing of the last person stays in the
// limit box.
void TOrcamentoConsulta::AbaMostrada(QWidget *pagina)
{
    if (pagina == tbsCobranca) {
        CarregarCobranca();
    } else {
        PosicaoFinanceira.close();
        DetalheDe(QStringLiteral("qryValoresPendentes"))->Dados->close();
        edtLimiteCredito->clear();
    }
}

// Loads overdue documents, financial position and credit limit, all for the same person, worked
// out once at the top. It runs when the billing tab is shown and at each move of the list while it
// stays in view.
void TOrcamentoConsulta::CarregarCobranca()
{
    TAmpulheta ampulheta;
    const QVariant pessoa = PessoaDaCobranca();
    // each part stands alone: one that fails is told and the others still show
    ExecutarProtegido(this, QStringLiteral("TOrcamentoConsulta::ValoresPendentes"), [this, &pessoa] {
        db::Dataset &pendentes = *DetalheDe(QStringLiteral("qryValoresPendentes"))->Dados;
        // With no master to refresh it, the dataset is closed, given the new person and opened
        // again.
        pendentes.close();
        pendentes.paramByName(QStringLiteral("CLIENTE")).setValue(pessoa);
        pendentes.open();
    });
    // a database without the position's view tells it once, not at every move
    if (!posicaoIndisponivel_) {
        // Closed outside the protected block, so that a failed opening leaves the boxes without
        // the previous person's figures.
        PosicaoFinanceira.close();
        const bool aberta = ExecutarProtegido(this, QStringLiteral("TOrcamentoConsulta::PosicaoFinanceira"), [this, &pessoa] {
            PosicaoFinanceira.paramByName(QStringLiteral("Cliente")).setValue(pessoa);
            PosicaoFinanceira.open();
        });
        // The result tells whether the block ran to its end. One failure sets the flag, and
        // nothing clears it, so this part stays off for the rest of the window's life while the
        // other two go on.
        posicaoIndisponivel_ = !aberta;
    }
    // Cleared before the query, so a failure, a null person or a null result leaves the box blank
    // instead of showing the last person's limit.
    edtLimiteCredito->clear();
    ExecutarProtegido(this, QStringLiteral("TOrcamentoConsulta::LimiteDeCredito"), [this, &pessoa] {
        if (pessoa.isNull())
            return;
        db::Dataset q(QStringLiteral("qryBuscaInfoDoCliente"));
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        // The function's value is the only column of the result, hence the reading by position
        // below.
        q.setSql(QStringLiteral("select dbo.CalcularSaldoLimiteCredito( :CLIENTE ) as SaldoLimite"));
        q.paramByName(QStringLiteral("CLIENTE")).setValue(pessoa);
        q.open();
        // in reais, as the financial position beside it
        if (!q.isEmpty() && !q.field(0).isNull())
            edtLimiteCredito->setText(db::formatFloat(QStringLiteral("#,##0.00;-#,##0.00"), q.field(0).asFloat()));
        q.close();
    });
}

namespace sales {

// Creates a new window at each call, unlike the customer lookup, so several can be open side by
// side. Preparar(0) asks for the full list with the upper panel in view.
void AbrirPedVendaConsulta()
{
    TAmpulheta ampulheta;
    auto *janela = new TPedVendaConsulta(ui::mainWindow());
    janela->Preparar(0);
    MostrarForm(janela);
}

// Follows the same three steps as the order's opening: create, prepare with 0, show. To open one
// quote directly, the customer lookup passes its number to Preparar instead.
void AbrirOrcamentoConsulta()
{
    TAmpulheta ampulheta;
    auto *janela = new TOrcamentoConsulta(ui::mainWindow());
    janela->Preparar(0);
    MostrarForm(janela);
}

// Ties the two menu items to their opening functions. Both go under the module name sales, as the
// customer lookup's item does in a call of its own.
void RegistrarConsultasDeVendas()
{
    RegistrarAcoesDoModulo(QStringLiteral("sales"), {{itm::imcPedVendaConsulta, [](const TPedidoDoMenu &) { AbrirPedVendaConsulta(); }},
                                                     {itm::imcOrcamentoConsulta, [](const TPedidoDoMenu &) { AbrirOrcamentoConsulta(); }}});
}

}
