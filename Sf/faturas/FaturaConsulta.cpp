/*
 * Lists the invoices of one side, receivable or payable, and shows for the current one the
 * documents billed into it and the billing documents that came out of it, each on its own tab.
 * Three functions build the SQL for a side; Preparar puts it into the closed queries and
 * Inicializar opens them. The detail queries take FATURA from the list, and changing tabs closes
 * one and opens the other. A derived window narrows the list, adds deletion and puts the list and
 * the visible detail back afterwards.
 */
#include "Sf/faturas/FaturaConsulta.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/faturas/Faturas.h"
#include "platform/db/Field.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace sf::faturas {

// The inner select is wrapped so that its aliases become real columns of the outer one, and "order
// by 1" sorts by FATURA. With somenteComOrigens an invoice stays only if a document of it, or an
// instalment of such a document, is marked 'T'.
QString SqlDasFaturas(bool receber, bool somenteComOrigens)
{
    const TTabelasDaFatura t = TabelasDaFatura(receber);
    // The text starts with a space because it is joined directly to the end of the join condition.
    // Its own table names are filled in here, before it becomes %2 of the outer statement.
    const QString origens = somenteComOrigens ? QStringLiteral(" where f.FATURA in (select d.FATURA from %1 d where d.SITPGTO = 'T' "
                                                                "or exists (select 1 from %2 v where v.NUMINT = d.NUMINT and v.SITPGTO = 'T'))")
                                                    .arg(t.Documento, t.Parcelas)
                                              : QString();
    return QStringLiteral("select * from (select f.FATURA, f.DATAEMI as Data, f.FILIAL as Filial, fi.DESCFIL as [Descrição], "
                          "f.VALOR as Valor, f.DATAVENC as Vencimento from %1 f left outer join FILIAL fi on fi.FILIAL = f.FILIAL%2) t\n"
                          "order by 1")
        .arg(t.Fatura, origens);
}

// Billed value, worked: a document marked 'T' with VALOR 100 and instalments of 50 ('T') and 30
// ('P') gives 150; with its own row not 'T' it gives 50. The outer coalesce turns the null sum of
// a document without billed instalments into 0.
QString SqlDasOrigens(bool receber)
{
    const TTabelasDaFatura t = TabelasDaFatura(receber);
    // what was billed: the own row when it went into the fatura, and the instalments that did
    return QStringLiteral("select d.NUMINT as [Nº Interno], d.CODDOC as [Doc.], doc.DESCDOC as [Descrição], d.NUMDOC as [Número], "
                          "d.SERDOC as [Série], d.VALORLCTO as Valor, "
                          "(case when d.SITPGTO = 'T' then coalesce(d.VALOR, 0) else 0 end "
                          "+ coalesce((select sum(v.VALOR) from %2 v where v.NUMINT = d.NUMINT and v.SITPGTO = 'T'), 0)) as [Valor faturado], "
                          "d.HISTORICO as [Histórico], d.DATAEMI as [Emissão]\n"
                          "from %1 d left outer join DOCUMENT doc on doc.CODDOC = d.CODDOC\n"
                          "where d.FATURA = :FATURA and (d.SITPGTO = 'T' or exists (select 1 from %2 v where v.NUMINT = d.NUMINT and v.SITPGTO = 'T'))\n"
                          "order by d.NUMINT")
        .arg(t.Documento, t.Parcelas);
}

// The complement of SqlDasOrigens: rows of the same FATURA where neither the document nor an
// instalment is 'T'. The coalesce in the filter matters, since a null SITPGTO compared with 'T'
// would make the whole "not" unknown and drop the row. The two conditions must change together.
QString SqlDosDestinos(bool receber)
{
    const TTabelasDaFatura t = TabelasDaFatura(receber);
    QStringList nomes;
    // Each pair becomes one "when" branch, placed in the SQL as quoted text, so a name must not
    // contain an apostrophe. A letter without a pair is shown as it is, and a null status counts
    // as 'P'.
    for (const TNomeDaSituacao &n : NomesDasSituacoes)
        nomes << QStringLiteral("when '%1' then '%2'").arg(QChar(n.Letra)).arg(QString::fromUtf8(n.Nome));
    return QStringLiteral("select d.NUMINT as [Nº Interno], d.CODDOC as [Doc.], doc.DESCDOC as [Descrição], d.NUMDOC as [Número], "
                          "d.SERDOC as [Série], d.VALOR as Valor, d.HISTORICO as [Histórico], d.DATAEMI as [Emissão], "
                          "d.DATAVENC as Vencimento, case coalesce(d.SITPGTO, 'P') %3 else d.SITPGTO end as [Situação], "
                          "d.DATAPGTO as Pagamento, d.DESCONTO as Descontos, d.ACRESCIMO as Acrescimos, d.OUTROS as Outros, "
                          "d.VALORPAGO as [Valor pago]\n"
                          "from %1 d left outer join DOCUMENT doc on doc.CODDOC = d.CODDOC\n"
                          "where d.FATURA = :FATURA and not (coalesce(d.SITPGTO, '') = 'T' "
                          "or exists (select 1 from %2 v where v.NUMINT = d.NUMINT and v.SITPGTO = 'T'))\n"
                          "order by d.NUMINT")
        .arg(t.Documento, t.Parcelas, nomes.join(u' '));
}

} // namespace sf::faturas

using namespace sf::faturas;

// Type 1 is payable; any other value is taken as 0, receivable.
TFaturaConsulta::TFaturaConsulta(QWidget *dono, int tipo) : TConsultaTabela(dono, false), tipo_(tipo == 1 ? 1 : 0)
{
    setObjectName(QStringLiteral("FaturaConsulta"));
    resize(760, 560);
    for (db::Dataset *d : {&qryOrigem, &qryDestino}) {
        if (ModuloDados) {
            d->setConnection(&ModuloDados->Empresa);
            ModuloDados->LigarDataSet(*d);
        }
        d->setLockType(db::LockType::ReadOnly);
        d->setMasterSource(&dtsBase);
        // One handler serves both queries: findField gives null for a column the query lacks, such
        // as "Valor pago" among the origins. It also calls MostrarGrades, so neither query may be
        // opened before the grids and labels below exist.
        d->afterOpen.chain([this](db::Dataset &ds) {
            for (const char *c : {"Valor", "Valor faturado", "Valor pago", "Descontos", "Acrescimos", "Outros"})
                if (db::Field *f = ds.findField(QString::fromUtf8(c)))
                    f->setDisplayFormat(QStringLiteral("#,0.00"));
            MostrarGrades();
        });
    }
    // the details follow the list by its FATURA, shown as "Número"
    tblBase.afterOpen.chain([](db::Dataset &d) {
        if (db::Field *f = d.findField(QStringLiteral("FATURA")))
            f->setDisplayLabel(QStringLiteral("Número"));
        if (db::Field *f = d.findField(QStringLiteral("Valor")))
            f->setDisplayFormat(QStringLiteral("#,0.00"));
    });
    dtsOrigem.setDataset(&qryOrigem);
    dtsDestino.setDataset(&qryDestino);

    auto *detalhes = new QWidget(this);
    detalhes->setObjectName(QStringLiteral("pnlDocs"));
    ui::setAlign(detalhes, ui::Align::Bottom);
    ui::setHeight(detalhes, 260);
    ui::setTop(detalhes, ui::bounds(pnlInferior).top() - 260);
    auto *v = new QVBoxLayout(detalhes);
    v->setContentsMargins(0, 0, 0, 0);
    // The two radio buttons stay hidden; Preparar checks the one for the current side.
    rdbPagar = new QRadioButton(QStringLiteral("Contas a Pagar"), detalhes);
    rdbReceber = new QRadioButton(QStringLiteral("Contas a Receber"), detalhes);
    rdbPagar->hide();
    rdbReceber->hide();
    pgcDocs = new QTabWidget(detalhes);
    pgcDocs->setObjectName(QStringLiteral("pgcDocs"));
    // Builds a page whose stacked layout holds the grid and the "nothing found" label, and returns
    // both through the reference parameters. MostrarGrades relies on the grid's parent having
    // exactly this kind of layout.
    const auto aba = [this](const QString &titulo, db::DataSource &fonte, ui::DatasetGrid *&grade, QLabel *&vazio, const QString &texto) {
        auto *pagina = new QWidget(pgcDocs);
        auto *pilha = new QStackedLayout(pagina);
        grade = new ui::DatasetGrid(pagina);
        grade->setDataSource(&fonte);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        vazio = new QLabel(texto, pagina);
        vazio->setAlignment(Qt::AlignCenter);
        pilha->addWidget(grade);
        pilha->addWidget(vazio);
        pgcDocs->addTab(pagina, titulo);
    };
    // The order of these two calls fixes the tab indexes: 0 is the origins and 1 the billing, as
    // tested wherever currentIndex is compared.
    aba(QStringLiteral("Documentos faturados"), dtsOrigem, grdOrigem, lblSemOrigem, QStringLiteral("Nenhum documento faturado foi encontrado"));
    aba(QStringLiteral("Cobrança"), dtsDestino, grdDestino, lblSemDestino, QStringLiteral("Nenhum documento de cobrança foi encontrado"));
    v->addWidget(pgcDocs);
    // Connected after the pages are added, because QTabWidget already emits currentChanged for its
    // first page, when the queries have no SQL yet.
    connect(pgcDocs, &QTabWidget::currentChanged, this, [this](int) {
        TAmpulheta ampulheta;
        db::Dataset &mostrada = pgcDocs->currentIndex() == 0 ? qryOrigem : qryDestino;
        db::Dataset &outra = pgcDocs->currentIndex() == 0 ? qryDestino : qryOrigem;
        outra.close();
        if (!mostrada.isActive())
            mostrada.open();
        // Needed even without an opening, since a query that was already active does not run its
        // afterOpen handler.
        MostrarGrades();
    });
    Preparar();
    Inicializar();
}

// The grids are child widgets, deleted by the QWidget destructor after this class's own members
// are gone, so the links between grids, sources and queries are cut here first.
TFaturaConsulta::~TFaturaConsulta()
{
    grdOrigem->setDataSource(nullptr);
    grdDestino->setDataSource(nullptr);
    qryOrigem.setMasterSource(nullptr);
    qryDestino.setMasterSource(nullptr);
}

void TFaturaConsulta::Preparar()
{
    const bool receber = tipo_ == 0;
    setWindowTitle(receber ? QStringLiteral("Faturas a Receber") : QStringLiteral("Faturas a Pagar"));
    (receber ? rdbReceber : rdbPagar)->setChecked(true);
    tblBase.setSql(SqlDasFaturas(receber, somenteComOrigens_));
    qryOrigem.setSql(SqlDasOrigens(receber));
    qryDestino.setSql(SqlDosDestinos(receber));
}

void TFaturaConsulta::Inicializar()
{
    // Coming from tab 1, this fires the tab handler, which already opens qryOrigem; on tab 0 no
    // signal comes and the explicit open below does it. Hence the isActive test.
    pgcDocs->setCurrentIndex(0);
    ptrPesquisa = &tblBase;
    TConsultaTabela::Inicializar();
    if (!qryOrigem.isActive())
        qryOrigem.open();
    MostrarGrades();
}

// All three datasets are closed before Preparar replaces their SQL.
void TFaturaConsulta::DefinirTipo(int tipo)
{
    tblBase.close();
    qryOrigem.close();
    qryDestino.close();
    tipo_ = tipo == 1 ? 1 : 0;
    // Read before Preparar overwrites the title. "Faturas a Receber: X" gives " X", later joined
    // again as "Faturas a Pagar: X"; a title without a colon gives an empty suffix.
    const QString sufixo = windowTitle().section(u':', 1);
    Preparar();
    Inicializar();
    // the base names the window once: the side's name goes before what it added
    if (!sufixo.isEmpty())
        setWindowTitle((tipo_ == 0 ? QStringLiteral("Faturas a Receber") : QStringLiteral("Faturas a Pagar")) + u':' + sufixo);
}

// A closed query counts as empty, so its page shows the label instead of a blank grid.
void TFaturaConsulta::MostrarGrades()
{
    const auto mostrar = [](db::Dataset &d, ui::DatasetGrid *grade, QLabel *vazio) {
        auto *pilha = static_cast<QStackedLayout *>(grade->parentWidget()->layout());
        pilha->setCurrentWidget(d.isActive() && !d.isEmpty() ? static_cast<QWidget *>(grade) : vazio);
    };
    mostrar(qryOrigem, grdOrigem, lblSemOrigem);
    mostrar(qryDestino, grdDestino, lblSemDestino);
}

// The base constructor has already opened the list without the restriction, so the flag is set and
// DefinirTipo rebuilds and reopens everything. The title comes after it because Preparar sets its
// own.
TExclusaoFaturas::TExclusaoFaturas(QWidget *dono, int tipo) : TFaturaConsulta(dono, tipo)
{
    setObjectName(QStringLiteral("ExclusaoFaturas"));
    somenteComOrigens_ = true;
    DefinirTipo(tipo);
    setWindowTitle(QStringLiteral("Faturas: Exclusão"));
    btnIncluir->hide();
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), pnlInferior);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    // Inserts before the last item of the button row: with 4 items, the button goes in at index 3.
    if (auto *botoes = qobject_cast<QHBoxLayout *>(pnlInferior->layout()))
        botoes->insertWidget(botoes->count() - 1, btnExcluir);
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    const auto atualizar = [this] { btnExcluir->setEnabled(tblBase.isActive() && !tblBase.isEmpty()); };
    tblBase.afterOpen.chain([atualizar](db::Dataset &) { atualizar(); });
    tblBase.afterClose.chain([atualizar](db::Dataset &) { atualizar(); });
    // The list is already open when the handlers are chained, so the first state of the button has
    // to be set by hand.
    atualizar();
}

void TExclusaoFaturas::btnExcluirClick()
{
    TAmpulheta ampulheta;
    if (!tblBase.isActive() || tblBase.isEmpty())
        return;
    const int fatura = tblBase.fieldByName(QStringLiteral("FATURA")).asInteger();
    {
        // a settled billing document is told before the question
        const sf::faturas::TTabelasDaFatura t = sf::faturas::TabelasDaFatura(Tipo() == 0);
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        // Counts the invoice's documents with status 'Q' or 'C', leaving out those registered in
        // the origins table. A single one is enough to stop the deletion.
        d.setSql(QStringLiteral("select count(*) as N from %1 where FATURA = :FATURA and SITPGTO in ('Q', 'C') and NUMINT not in (select NUMINT from %2)")
                     .arg(t.Documento, t.Origens));
        d.params()[0].setValue(fatura);
        d.open();
        if (d.field(0).asInteger() > 0) {
            MensagemErro(QString::fromUtf8(sf::faturas::FaturaQuitada));
            return;
        }
    }
    if (MensagemPergunta(QStringLiteral("Você confirma a exclusão da fatura número %1").arg(fatura), 4 | 0x100) != int(ui::ModalResult::Yes))
        return;
    try {
        qryOrigem.close();
        qryDestino.close();
        // the one that followed, to stand on after the list is read again
        tblBase.next();
        // With invoices 10, 11 and 12, deleting 11 lands on 12. Deleting 12 reaches the end, so 0
        // stands for "none" and the cursor goes to the last row, 11.
        const int seguinte = tblBase.eof() ? 0 : tblBase.fieldByName(QStringLiteral("FATURA")).asInteger();
        sf::faturas::ExcluirFatura(ModuloDados->Empresa, Tipo() == 0, fatura);
        tblBase.close();
        tblBase.open();
        if (seguinte == 0 || !tblBase.locate(QStringLiteral("FATURA"), seguinte))
            tblBase.last();
    } catch (const std::exception &e) {
        MensagemErro(MensagemDaExcecao(e));
        // The cursor had already moved on to the next invoice, so a failure brings it back to the
        // one chosen. The list may be closed if the error came while reopening it.
        if (tblBase.isActive())
            tblBase.locate(QStringLiteral("FATURA"), fatura);
    }
    // Runs after success and failure alike, as both details were closed above. Only the visible
    // one is reopened; the tab handler opens the other when it is needed.
    if (pgcDocs->currentIndex() == 0)
        qryOrigem.open();
    else
        qryDestino.open();
}
