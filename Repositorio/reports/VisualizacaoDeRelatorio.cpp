/*
 * Shows a prepared report in a window with search, zoom, print and save, and manages the datasets
 * the report reads. Preparation links the datasets to the data dictionary, runs the layout and
 * leaves the outcome in paginas_, the source that preview and export read, and preparado_, the
 * whole report in memory. Long reports go to a spool instead, and preparado_ is then filled only
 * when asked for. A preparation therefore has to come before showing, printing or saving.
 */
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/reports/Exportacao.h"
#include "Repositorio/reports/Impressao.h"
#include "Repositorio/reports/RelatorioBase.h"
#include "platform/report/Error.h"
#include "platform/report/PageSpool.h"
#include "platform/report/PreviewView.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/Units.h"

#include <QComboBox>
#include <QInputDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// One function shared by every window of this class; while it is empty, the search button asks
// with the standard input dialog.
TVisualizacaoDeRelatorio::TPergunta &perguntaDoTexto()
{
    static TVisualizacaoDeRelatorio::TPergunta p;
    return p;
}
QToolButton *botaoDaBarra(QWidget *pai, const char *nome, const QString &texto, const QString &dica)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return b;
}
}

TVisualizacaoDeRelatorio::TVisualizacaoDeRelatorio(QWidget *dono) : QWidget(dono, Qt::Window)
{
    setObjectName(QStringLiteral("VisualizacaoDeRelatorio"));
    setWindowTitle(QStringLiteral("VisualizacaoDeRelatorio"));
    // Closing the window also destroys it, so whoever keeps a pointer to it across a close needs
    // one that notices, such as a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(702, 335);
    setMinimumSize(406, 114);

    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    auto *barra = new QHBoxLayout(painel);
    btnSalvar = botaoDaBarra(painel, "btnSalvar", QStringLiteral("Salvar..."), QStringLiteral("Salvar relatório emitido"));
    btnImprimir = botaoDaBarra(painel, "btnImprimir", QStringLiteral("Imprimir..."), QStringLiteral("Imprimir este relatório"));
    btnProcurar = botaoDaBarra(painel, "btnProcurar", QStringLiteral("Procurar..."),
                               QStringLiteral("Procurar texto no relatório <Ctrl F>"));
    btnProcurarProxima = botaoDaBarra(painel, "btnProcurarProxima", QStringLiteral("Próxima..."),
                                      QStringLiteral("Procurar próxima ocorrência do texto no relatório <F3>"));
    btnEditar = botaoDaBarra(painel, "btnEditar", QStringLiteral("Editar"), QStringLiteral("Editar o relatório emitido"));
    btnEditar->hide();
    cbxZoom = new QComboBox(painel);
    cbxZoom->setObjectName(QStringLiteral("cbxZoom"));
    cbxZoom->addItems(report::PreviewView::zoomItems());
    // Chosen before the signal is connected further down, so it doesn't call AplicarZoom while
    // Preview doesn't exist yet.
    cbxZoom->setCurrentIndex(5);
    for (QWidget *w : {static_cast<QWidget *>(btnSalvar), static_cast<QWidget *>(btnImprimir),
                       static_cast<QWidget *>(btnProcurar), static_cast<QWidget *>(btnProcurarProxima),
                       static_cast<QWidget *>(btnEditar)})
        barra->addWidget(w);
    barra->addWidget(new QLabel(QStringLiteral("Zoom:"), painel));
    barra->addWidget(cbxZoom);
    barra->addStretch();

    Preview = new report::PreviewView(this);
    Preview->setObjectName(QStringLiteral("Preview"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(painel);
    layout->addWidget(Preview, 1);

    connect(cbxZoom, &QComboBox::currentIndexChanged, this, [this](int i) { AplicarZoom(i); });
    connect(btnProcurarProxima, &QToolButton::clicked, this, [this] { Preview->findNext(); });
    connect(btnProcurar, &QToolButton::clicked, this, [this] {
        // Cancelling the input dialog returns an empty text, which starts no search.
        const QString texto = perguntaDoTexto() ? perguntaDoTexto()(this)
                                                : QInputDialog::getText(this, QStringLiteral("Procurar"),
                                                                        QStringLiteral("Texto:"));
        if (!texto.isEmpty())
            Preview->find(texto);
    });
    connect(btnImprimir, &QToolButton::clicked, this, [this] {
        // Errors are shown here because an exception must not travel out of a slot into Qt's event
        // loop.
        try {
            const QString impressora = Relatorio.printToDefault() ? QString() : Relatorio.printerName();
            // The copy keeps these pages alive for the printing callback, even if a new
            // preparation replaces paginas_ meanwhile.
            const std::shared_ptr<const report::PageSource> paginas = paginas_;
            // Held pages are printed from the report in memory. Spooled ones are replayed into the
            // printer's sink, which avoids loading the whole report.
            if (dynamic_cast<const report::HeldPages *>(paginas.get()))
                ImprimirRelatorioPreparado(*preparado_, impressora, true);
            else // a spool goes to the printer page by page
                ImprimirRelatorioEmFluxo([paginas](report::PageSink &s) { return paginas->replay(s); },
                                         paginas->title(), impressora, true);
        } catch (const std::exception &e) {
            MostrarExcecaoPadrao(e);
        }
    });
    connect(btnSalvar, &QToolButton::clicked, this, [this] {
        try {
            // In the operator's documents, named after the report as the options window names
            // its exports (no colon in a file name), as the type chosen in the dialog when the
            // name has no extension of its own.
            const auto escolha = EscolherArquivoDeExportacao(
                this, QStringLiteral("Salvar relatório emitido"), ChaveDoTitulo(Relatorio.title()).trimmed(),
                {TTipoExportacao::PDF, TTipoExportacao::Texto, TTipoExportacao::HTML, TTipoExportacao::RTF,
                 TTipoExportacao::ExcelCSV, TTipoExportacao::ExcelXML, TTipoExportacao::XLSX, TTipoExportacao::JPEG},
                TTipoExportacao::PDF);
            // A cancelled dialog gives no choice, and nothing is written.
            if (escolha)
                ExportarPaginas(*paginas_, escolha->Arquivo, escolha->Tipo, PdfA);
        } catch (const std::exception &e) {
            MostrarExcecaoPadrao(e);
        }
    });

    // The window can be built without the data module; Campos then has no connection.
    Campos.setConnection(ModuloDados ? &ModuloDados->Empresa : nullptr);
    Campos.setCommandTimeout(0);
    if (ModuloDados)
        ModuloDados->LigarDataSet(Campos);
    // QueryPrincipal finds the main dataset again by this name, so the two have to stay equal.
    Relatorio.addDataset(QStringLiteral("frpCampos"), Campos);
}

TVisualizacaoDeRelatorio::~TVisualizacaoDeRelatorio() = default;

QList<db::Dataset *> TVisualizacaoDeRelatorio::DataSets()
{
    QList<db::Dataset *> r;
    // Leaves out datasets tagged -1 and those with no statement text.
    for (db::Dataset *d : QList<db::Dataset *>{&Campos} + Consultas)
        if (d->tag() != -1 && !d->sqlText().trimmed().isEmpty())
            r << d;
    return r;
}

db::Dataset *TVisualizacaoDeRelatorio::QueryPrincipal() const
{
    // Asks the report rather than returning Campos, so it follows whatever dataset is registered
    // under the name. The result is null when there is none or when it isn't backed by a database
    // dataset.
    report::ReportDataset *d = Relatorio.findDataset(QStringLiteral("frpCampos"));
    return d ? d->dbDataset() : nullptr;
}

QList<TMetodosDoScript::TMetodo> TVisualizacaoDeRelatorio::MetodosDoScript()
{
    // The lookup happens when a script calls the method, not when this table is built, so a
    // missing master raises only on use.
    auto mestre = [this]() -> db::Dataset & {
        db::Dataset *d = QueryPrincipal();
        if (!d)
            throw EErro(QStringLiteral("DataSet master não encontrado em '") + objectName() + u'\'');
        return *d;
    };
    return {
        {QStringLiteral("ObterDataSetMaster"), QString(),
         [mestre](const QVariantList &) { return QVariant::fromValue(&mestre()); }},
        {QStringLiteral("RenomearDataSetMaster"), QStringLiteral("String"),
         [this](const QVariantList &a) {
             RenomearDataSetMaster(a.value(0).toString());
             return QVariant();
         }},
        {QStringLiteral("CriarDataSetFilho"), QStringLiteral("TDataSet,String,String[opc],..."),
         [this](const QVariantList &a) {
             QStringList parametros;
             // The first three arguments are master, name and statement; each one from index 3 on
             // declares a parameter of the statement.
             for (qsizetype i = 3; i < a.size(); ++i)
                 parametros << a[i].toString();
             db::Dataset &d = CriarDataSetFilho(a.value(0).value<db::Dataset *>(), a.value(1).toString(),
                                                a.size() > 2 ? a[2].toString() : QString(), parametros);
             return QVariant::fromValue(&d);
         }},
    };
}

void TVisualizacaoDeRelatorio::RenomearDataSetMaster(const QString &)
{
    throw EErro(QStringLiteral("Este método não é válido para este tipo de visualização"));
}

db::Dataset &TVisualizacaoDeRelatorio::CriarDataSetFilho(db::Dataset *mestre, const QString &nome, const QString &sql,
                                                         const QStringList &parametros)
{
    // Unique among the form's datasets, as a component name would be.
    const QString base = CriarIdentificadorValido(nullptr, nome);
    // Names are compared without regard to case, and a number is added until one is free: with
    // "Itens" and "itens1" taken, the result is "Itens2".
    QString unico = base;
    auto usado = [&](const QString &n) {
        for (db::Dataset *d : QList<db::Dataset *>{&Campos} + Consultas)
            if (d->name().compare(n, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    for (int i = 1; usado(unico); ++i)
        unico = base + QString::number(i);
    auto filho = std::make_unique<db::Dataset>(unico);
    filho->setConnection(ModuloDados ? &ModuloDados->Empresa : nullptr);
    if (mestre) {
        // The child refers to its source by plain pointer, so the window owns the source. Holding
        // it by unique_ptr keeps its address when the vector grows.
        fontesDosFilhos_.push_back(std::make_unique<db::DataSource>());
        fontesDosFilhos_.back()->setDataset(mestre);
        filho->setMasterSource(fontesDosFilhos_.back().get());
    }
    // Without a statement the child is still created and registered, but gets no parameters and no
    // read-only lock.
    if (!sql.isEmpty()) {
        filho->setSql(sql);
        for (const QString &declaracao : parametros) {
            // A declaration is a name, "=" and a type letter, split at the first "=": " codigo =
            // i" gives the name "codigo" and the letter "I".
            const QString nomeDoParametro = declaracao.section(u'=', 0, 0).trimmed();
            const QString letra = declaracao.section(u'=', 1).trimmed().toUpper();
            db::Param &p = filho->paramByName(nomeDoParametro);
            p.setType(ObterTipoDeCampoPorLetra(letra, 15, 2));
            p.setDirection(db::ParamDirection::Input);
        }
        filho->setLockType(db::LockType::ReadOnly);
    }
    // The reference is taken before the pointer is moved and stays valid, since the move transfers
    // ownership and not the object. filhos_ owns the dataset, while Consultas and the report only
    // refer to it.
    db::Dataset &d = *filho;
    Relatorio.addDataset(NomeDoDataSetFilho(nome), d);
    filhos_.push_back(std::move(filho));
    Consultas << &d;
    return d;
}

void TVisualizacaoDeRelatorio::LigarConsultasAoDicionario()
{
    if (!ModuloDados)
        return;
    // Starts from Consultas and adds the datasets known only to the report, without duplicates.
    QList<db::Dataset *> publicadas = Consultas;
    for (const QString &nome : Relatorio.datasetNames())
        if (report::ReportDataset *r = Relatorio.findDataset(nome); r && r->dbDataset() && !publicadas.contains(r->dbDataset()))
            publicadas << r->dbDataset();
    for (db::Dataset *d : publicadas) {
        // Campos was already linked to the data module by the constructor. The list of linked
        // datasets keeps a second preparation from chaining the same handler again.
        if (d == &Campos || ligadasAoDicionario_.contains(d))
            continue;
        ligadasAoDicionario_ << d;
        d->afterOpen.chain([](db::Dataset &aberta) {
            // Tested again because this runs at a later opening, when the data module may be gone.
            if (ModuloDados)
                ModuloDados->AplicarMascarasDoDicionario(aberta);
        });
        // A dataset that is already open has passed its afterOpen event, so its masks are applied
        // at once.
        if (d->isActive())
            ModuloDados->AplicarMascarasDoDicionario(*d);
    }
}

bool TVisualizacaoDeRelatorio::Preparar()
{
    LigarConsultasAoDicionario();
    try {
        // Pages collect in memory up to kPaginasNaMemoria; a longer report goes to the spool.
        report::HeldOrSpooledPages paginas(Relatorio.title(), kPaginasNaMemoria);
        const bool pronto = PrepararPaginas(paginas);
        if (paginas.spooled()) {
            // For a spooled report this is only an empty placeholder, which Preparado recognises
            // and replaces on demand.
            preparado_ = std::make_shared<const report::PreparedReport>();
            paginas_ = paginas.spool();
        } else {
            // The held pages are handed to the report first, then shared back, so that Relatorio,
            // preparado_ and paginas_ refer to the same prepared report.
            Relatorio.setPrepared(paginas.takeHeld());
            preparado_ = Relatorio.sharedPrepared();
            paginas_ = std::make_shared<report::HeldPages>(preparado_);
        }
        // The pages are stored even when the result is false, so the caller has to look at the
        // result before showing them.
        return pronto;
    } catch (const report::Error &e) {
        // Engine errors become EErro, the type that callers handle.
        throw EErro(e.message());
    }
}

void TVisualizacaoDeRelatorio::LerParaFrente()
{
    QList<db::Dataset *> lidas = Consultas;
    lidas.prepend(&Campos);
    for (const QString &nome : Relatorio.datasetNames())
        if (report::ReportDataset *r = Relatorio.findDataset(nome); r && r->dbDataset() && !lidas.contains(r->dbDataset()))
            lidas << r->dbDataset();
    // Forward-only reading can't go back, so it is limited to closed, non-local text statements
    // with no master, parent or sort order. It has to be set before the opening; a dataset that is
    // already open keeps its mode.
    for (db::Dataset *d : lidas)
        if (!d->isActive() && !d->isLocal() && d->commandKind() == db::CommandKind::Text && !d->masterSource()
            && !d->parentDataset() && d->sort().isEmpty())
            d->setForwardOnly(true);
}

bool TVisualizacaoDeRelatorio::PrepararPara(report::PageSink &destino)
{
    LigarConsultasAoDicionario();
    try {
        // The pages go straight to the caller's sink and never into a spool of this window; the
        // state below comes from what the report itself holds afterwards.
        const bool pronto = PrepararPaginas(destino);
        preparado_ = Relatorio.sharedPrepared();
        paginas_ = std::make_shared<report::HeldPages>(preparado_);
        return pronto;
    } catch (const report::Error &e) {
        throw EErro(e.message());
    }
}

const report::PreparedReport &TVisualizacaoDeRelatorio::Preparado() const
{
    // Loads a spooled report whole at the first request and keeps it, so later calls don't read it
    // again. The reference returned lasts until the next preparation replaces preparado_.
    if (!dynamic_cast<const report::HeldPages *>(paginas_.get()) && preparado_->pages.empty()
        && paginas_->pageCount() > 0)
        preparado_ = paginas_->wholeReport();
    return *preparado_;
}

void TVisualizacaoDeRelatorio::MostrarPreparado()
{
    Preview->setPages(paginas_);
}

void TVisualizacaoDeRelatorio::AplicarZoom(int item)
{
    const QStringList itens = report::PreviewView::zoomItems();
    // The index is checked because a combo box reports -1 when nothing is selected.
    if (item >= 0 && item < itens.size())
        Preview->setZoomItem(itens[item]);
}

TVisualizacaoDeRelatorio::TPergunta TVisualizacaoDeRelatorio::DefinirPerguntaDoTexto(TPergunta pergunta)
{
    // Returns the function that was set before, so a caller can put it back afterwards; an empty
    // one brings back the input dialog.
    return std::exchange(perguntaDoTexto(), std::move(pergunta));
}

// The search keys click the buttons, so keyboard and mouse run the same code. What neither they
// nor the preview handle goes on to the base class.
void TVisualizacaoDeRelatorio::keyPressEvent(QKeyEvent *evento)
{
    // Every key goes to the preview: paging, zoom, Ctrl+F and F3.
    if (evento->key() == Qt::Key_F3 && evento->modifiers() == Qt::NoModifier)
        btnProcurarProxima->click();
    else if (evento->key() == Qt::Key_F && evento->modifiers() == Qt::ControlModifier)
        btnProcurar->click();
    else if (!Preview->handleKey(evento))
        QWidget::keyPressEvent(evento);
}

void TVisualizacaoDeRelatorio::showEvent(QShowEvent *evento)
{
    const QString titulo = Relatorio.title();
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Visualização de relatório")
                                    : QStringLiteral("Visualização de \"%1\"").arg(titulo));
    cbxZoom->setCurrentIndex(5);
    // Set directly as well, because selecting item 5 when it is already current emits no signal
    // and would leave the zoom untouched.
    Preview->setZoomPercent(100);
    QWidget::showEvent(evento);
}

