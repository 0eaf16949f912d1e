#include "platform/report/Designer.h"

#include "platform/report/DesignerCanvas.h"
#include "platform/report/Designer_p.h"
#include "platform/report/Edicao.h"
#include "platform/report/Error.h"
#include "platform/report/Page.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/ReportXml.h"
#include "platform/ui/InspectorGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Presenter.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>

namespace report {

namespace {

const BandType kDesignerBandTypes[] = {
    BandType::ReportTitle,     BandType::ReportSummary, BandType::PageHeader,   BandType::PageFooter,
    BandType::ColumnHeader,    BandType::ColumnFooter,  BandType::MasterHeader, BandType::MasterData,
    BandType::MasterFooter,    BandType::DetailHeader,  BandType::DetailData,   BandType::DetailFooter,
    BandType::SubdetailHeader, BandType::SubdetailData, BandType::SubdetailFooter, BandType::GroupHeader,
    BandType::GroupFooter,     BandType::Child};

bool designerIsDataBand(BandType t)
{
    return t == BandType::MasterData || t == BandType::DetailData || t == BandType::SubdetailData;
}

// Where a new object goes in its container, a little to the right of the last one added, so
// several inserted in a row don't hide each other.
QRectF designerNewObjectRect(const ReportEditor &editor, const QString &container, const QSizeF &size)
{
    const EditorItem c = editor.find(container);
    const int n = int(editor.objectNames(container).size()) % 10;
    QPointF at(4 + 8.0 * n, 2);
    if (c.isPage()) {
        const QMarginsF m = c.page->effectiveMargins();
        at += QPointF(m.left(), m.top());
    }
    return {at, size};
}

} // namespace

QString designerBandCaption(BandType type)
{
    switch (type) {
    case BandType::ReportTitle: return QStringLiteral("Título do relatório");
    case BandType::ReportSummary: return QStringLiteral("Resumo do relatório");
    case BandType::PageHeader: return QStringLiteral("Cabeçalho da página");
    case BandType::PageFooter: return QStringLiteral("Rodapé da página");
    case BandType::ColumnHeader: return QStringLiteral("Cabeçalho de coluna");
    case BandType::ColumnFooter: return QStringLiteral("Rodapé de coluna");
    case BandType::MasterHeader: return QStringLiteral("Cabeçalho mestre");
    case BandType::MasterData: return QStringLiteral("Dados mestre");
    case BandType::MasterFooter: return QStringLiteral("Rodapé mestre");
    case BandType::DetailHeader: return QStringLiteral("Cabeçalho de detalhe");
    case BandType::DetailData: return QStringLiteral("Dados de detalhe");
    case BandType::DetailFooter: return QStringLiteral("Rodapé de detalhe");
    case BandType::SubdetailHeader: return QStringLiteral("Cabeçalho de subdetalhe");
    case BandType::SubdetailData: return QStringLiteral("Dados de subdetalhe");
    case BandType::SubdetailFooter: return QStringLiteral("Rodapé de subdetalhe");
    case BandType::GroupHeader: return QStringLiteral("Cabeçalho de grupo");
    case BandType::GroupFooter: return QStringLiteral("Rodapé de grupo");
    case BandType::Child: return QStringLiteral("Banda filha");
    }
    return bandTypeName(type);
}

QString Designer::Impl::nameOf(const EditorItem &it)
{
    if (it.object)
        return it.object->name();
    if (it.band)
        return it.band->name();
    return it.page ? it.page->name() : QString();
}

const void *Designer::Impl::identity(const EditorItem &it)
{
    if (it.object)
        return it.object;
    if (it.band)
        return it.band;
    return it.page;
}

Designer::Designer(Report &report, DesignerHooks hooks, QWidget *parent)
    : QDialog(parent), d_(std::make_unique<Impl>(*this, report, std::move(hooks)))
{
    setObjectName(QStringLiteral("Designer"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    d_->editor.nameUnnamed();
    d_->buildWindow();
    d_->buildActions();
    d_->editor.setChangeHandler([this](const QString &name) { d_->changed(name); });
    resize(1180, 760);
    refresh();
}

Designer::~Designer()
{
    // The state goes before the widgets do: nothing they signal while being destroyed may
    // reach it, nor the editor call back into them.
    d_->editor.setChangeHandler(nullptr);
    for (QObject *o : findChildren<QObject *>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

void Designer::design(Report &report, DesignerHooks hooks, QWidget *parent)
{
    try {
        auto designer = std::make_unique<Designer>(report, std::move(hooks), parent);
        ui::runModal(designer.get());
    } catch (const Error &e) {
        ui::exceptionBox(e.message());
    } catch (const std::exception &e) {
        ui::exceptionBox(QString::fromUtf8(e.what()));
    }
}

void Designer::Impl::buildWindow()
{
    auto *layout = new QVBoxLayout(&q);
    layout->setContentsMargins(4, 4, 4, 4);

    auto *outer = new QSplitter(Qt::Horizontal, &q);
    outer->setObjectName(QStringLiteral("divisor"));
    layout->addWidget(outer, 1);

    // Left: the structure over the inspector.
    auto *left = new QSplitter(Qt::Vertical, outer);
    structure = new QTreeWidget(left);
    structure->setObjectName(QStringLiteral("Estrutura"));
    structure->setHeaderLabels({QStringLiteral("Estrutura"), QStringLiteral("Tipo")});
    structure->setColumnCount(2);
    inspector = new ui::InspectorGrid(left);
    inspector->setObjectName(QStringLiteral("Propriedades"));
    left->setStretchFactor(0, 1);
    left->setStretchFactor(1, 1);

    // Centre: the page.
    auto *centre = new QWidget(outer);
    auto *centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    pages = new QComboBox(centre);
    pages->setObjectName(QStringLiteral("paginas"));
    pages->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    zoom = new QComboBox(centre);
    zoom->setObjectName(QStringLiteral("zoom"));
    for (int percent : {50, 75, 100, 125, 150, 200})
        zoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    zoom->setCurrentIndex(2);
    bar->addWidget(new QLabel(QStringLiteral("Página:"), centre));
    bar->addWidget(pages);
    bar->addStretch(1);
    bar->addWidget(new QLabel(QStringLiteral("Zoom:"), centre));
    bar->addWidget(zoom);
    centreLayout->addLayout(bar);
    scroll = new QScrollArea(centre);
    scroll->setBackgroundRole(QPalette::Dark);
    canvas = new DesignerCanvas(editor);
    scroll->setWidget(canvas);
    centreLayout->addWidget(scroll, 1);

    // Right: data, variables and functions.
    auto *tabs = new QTabWidget(outer);
    tabs->setObjectName(QStringLiteral("paineis"));
    data = new QTreeWidget(tabs);
    data->setObjectName(QStringLiteral("Dados"));
    data->setHeaderLabels({QStringLiteral("Dados"), QStringLiteral("Campo")});
    tabs->addTab(data, QStringLiteral("Dados"));
    variables = new QTreeWidget(tabs);
    variables->setObjectName(QStringLiteral("Variaveis"));
    variables->setHeaderLabel(QStringLiteral("Variáveis"));
    tabs->addTab(variables, QStringLiteral("Variáveis"));
    auto *functionPane = new QSplitter(Qt::Vertical, tabs);
    functions = new QTreeWidget(functionPane);
    functions->setObjectName(QStringLiteral("Funcoes"));
    functions->setHeaderLabel(QStringLiteral("Funções"));
    functionText = new QLabel(functionPane);
    functionText->setObjectName(QStringLiteral("descricaoFuncao"));
    functionText->setWordWrap(true);
    functionText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    functionText->setTextFormat(Qt::PlainText);
    functionText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    functionPane->setStretchFactor(0, 3);
    functionPane->setStretchFactor(1, 1);
    tabs->addTab(functionPane, QStringLiteral("Funções"));

    outer->addWidget(left);
    outer->addWidget(centre);
    outer->addWidget(tabs);
    outer->setStretchFactor(0, 0);
    outer->setStretchFactor(1, 1);
    outer->setStretchFactor(2, 0);
    outer->setSizes({320, 620, 240});
    structure->setColumnWidth(0, 200);

    QObject::connect(structure, &QTreeWidget::currentItemChanged, &q, [this](QTreeWidgetItem *item) {
        if (!filling && item)
            q.select(item->data(0, Qt::UserRole).toString());
    });
    QObject::connect(pages, &QComboBox::currentIndexChanged, &q, [this](int index) {
        if (!filling && index >= 0)
            q.select(pages->itemText(index));
    });
    QObject::connect(zoom, &QComboBox::currentIndexChanged, &q, [this](int index) {
        if (index >= 0)
            canvas->setZoom(zoom->itemData(index).toDouble());
    });
    canvas->setSelectHandler([this](const QString &name) { q.select(name); });
    canvas->setErrorHandler([this](const QString &text) { showError(text); });
    QObject::connect(inspector, &ui::InspectorGrid::textChanged, &q, [this](int line) { inspectorEdited(line); });
    QObject::connect(data, &QTreeWidget::itemDoubleClicked, &q, [this](QTreeWidgetItem *item) {
        // A field: its dataset is the parent node.
        if (item && item->parent())
            insertMemo(QStringLiteral("[%1.\"%2\"]").arg(item->parent()->data(0, Qt::UserRole).toString(),
                                                       item->data(0, Qt::UserRole).toString()));
    });
    QObject::connect(variables, &QTreeWidget::itemDoubleClicked, &q, [this](QTreeWidgetItem *item) {
        if (item && item->parent())
            insertMemo(QStringLiteral("[%1]").arg(item->text(0)));
    });
    QObject::connect(functions, &QTreeWidget::currentItemChanged, &q,
                     [this](QTreeWidgetItem *item) { showFunction(item); });
}

void Designer::Impl::buildActions()
{
    auto *menus = new QMenuBar(&q);
    menus->setObjectName(QStringLiteral("menus"));
    auto *tools = new QToolBar(&q);
    tools->setObjectName(QStringLiteral("ferramentas"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *layout = static_cast<QVBoxLayout *>(q.layout());
    layout->setMenuBar(menus);
    layout->insertWidget(0, tools);

    auto action = [this](const char *name, const QString &caption, auto slot) {
        auto *a = new QAction(caption, &q);
        a->setObjectName(QString::fromLatin1(name));
        // What a hook or a file raises is shown here, and the designer goes on.
        QObject::connect(a, &QAction::triggered, &q, [slot] {
            try {
                slot();
            } catch (const Error &e) {
                ui::exceptionBox(e.message());
            } catch (const std::exception &e) {
                ui::exceptionBox(QString::fromUtf8(e.what()));
            }
        });
        q.addAction(a);
        return a;
    };

    QMenu *file = menus->addMenu(QStringLiteral("&Arquivo"));
    QAction *open = action("abrir", QStringLiteral("&Abrir..."), [this] { q.openReport(); });
    open->setShortcut(QKeySequence::Open);
    QAction *save = action("salvar", QStringLiteral("&Salvar"), [this] { q.save(false); });
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction *saveAs = action("salvarComo", QStringLiteral("Salvar &como..."), [this] { q.save(true); });
    QAction *preview = action("visualizar", QStringLiteral("&Visualizar"), [this] { q.preview(); });
    preview->setShortcuts({QKeySequence(Qt::Key_F9), QKeySequence(Qt::CTRL | Qt::Key_P)});
    file->addAction(open);
    file->addAction(save);
    file->addAction(saveAs);
    file->addSeparator();
    file->addAction(preview);
    file->addSeparator();
    // as the close box: unsaved changes are asked about first
    QAction *closeDesigner = action("fechar", QStringLiteral("&Fechar"), [this] { q.close(); });
    file->addAction(closeDesigner);

    QMenu *edit = menus->addMenu(QStringLiteral("&Editar"));
    QAction *remove = action("excluir", QStringLiteral("E&xcluir"), [this] { removeSelected(); });
    remove->setShortcut(QKeySequence(Qt::Key_Delete));
    // Del removes what the page or the structure has selected, not a text in the inspector.
    remove->setShortcutContext(Qt::WidgetShortcut);
    canvas->addAction(remove);
    structure->addAction(remove);
    edit->addAction(remove);

    QMenu *insert = menus->addMenu(QStringLiteral("&Inserir"));
    QAction *page = action("inserirPagina", QStringLiteral("&Página"), [this] { addPage(); });
    insert->addAction(page);
    QMenu *bands = insert->addMenu(QStringLiteral("Inserir &banda"));
    bands->setObjectName(QStringLiteral("menuBandas"));
    for (BandType type : kDesignerBandTypes) {
        const QByteArray name = "banda" + bandTypeName(type).toLatin1();
        bands->addAction(action(name.constData(), designerBandCaption(type), [this, type] { addBand(type); }));
    }
    insert->addSeparator();
    struct ObjectAction {
        const char *name;
        QString caption;
        ObjectKind kind;
    };
    const ObjectAction objects[] = {
        {"inserirTexto", QStringLiteral("&Texto"), ObjectKind::Memo},
        {"inserirLinha", QStringLiteral("&Linha"), ObjectKind::Line},
        {"inserirForma", QStringLiteral("&Forma"), ObjectKind::Shape},
        {"inserirImagem", QStringLiteral("&Imagem"), ObjectKind::Picture},
        {"inserirCodigoBarras", QStringLiteral("&Código de barras"), ObjectKind::BarCode},
        {"inserirGrafico", QStringLiteral("&Gráfico"), ObjectKind::Chart},
    };
    QList<QAction *> objectActions;
    for (const ObjectAction &o : objects) {
        const ObjectKind kind = o.kind;
        objectActions << action(o.name, o.caption, [this, kind] { addObject(kind); });
    }
    insert->addActions(objectActions);

    tools->addAction(open);
    tools->addAction(save);
    tools->addAction(preview);
    tools->addSeparator();
    tools->addAction(page);
    auto *bandButton = bands->menuAction();
    tools->addAction(bandButton);
    tools->addActions(objectActions);
    tools->addSeparator();
    tools->addAction(remove);
}

Report &Designer::report() const { return d_->report; }
ReportEditor &Designer::editor() const { return d_->editor; }
QString Designer::selected() const { return d_->selected; }

void Designer::select(const QString &name)
{
    const EditorItem it = d_->editor.find(name);
    // The name as the model spells it: the trees and the inspector compare it.
    d_->selected = Impl::nameOf(it);
    d_->selectedItem = it ? Impl::identity(it) : nullptr;
    if (it)
        showPage(it.page->name());
    d_->canvas->setSelected(d_->selected);
    d_->selectStructureNode();
    d_->fillInspector();
}

QString Designer::currentPage() const { return d_->page; }

void Designer::showPage(const QString &page)
{
    const Page *p = d_->editor.page(page);
    if (!p)
        return;
    d_->page = p->name();
    d_->canvas->setPage(d_->page);
    d_->fillPages();
}

bool Designer::save(bool saveAs)
{
    bool saved = false;
    if (d_->hooks.save) {
        saved = d_->hooks.save(d_->report, saveAs);
    } else {
        QString path = d_->report.fileName();
        if (saveAs || path.isEmpty()) {
            QFileDialog dialog(this, QString(), path, QStringLiteral("Relatórios (*.xml)"));
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setDefaultSuffix(QStringLiteral("xml"));
            if (ui::runModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return false;
            path = dialog.selectedFiles().constFirst();
        }
        ReportXml::saveFile(d_->report, path);
        d_->report.setFileName(path);
        saved = true;
    }
    if (saved)
        d_->editor.setModified(false);
    setWindowTitle(d_->report.fileName());
    return saved;
}

bool Designer::openReport()
{
    bool opened = false;
    if (d_->hooks.open) {
        opened = d_->hooks.open(d_->report);
    } else {
        QFileDialog dialog(this, QString(), d_->report.fileName(), QStringLiteral("Relatórios (*.xml)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (ui::runModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        ReportXml::loadFile(dialog.selectedFiles().constFirst(), d_->report);
        d_->report.setFileName(dialog.selectedFiles().constFirst());
        opened = true;
    }
    if (opened) {
        d_->editor.nameUnnamed();
        d_->editor.setModified(false);
        refresh();
    }
    return opened;
}

bool Designer::preview()
{
    try {
        d_->report.prepare();
    } catch (const Error &e) {
        ui::exceptionBox(e.message());
        return false;
    } catch (const std::exception &e) {
        ui::exceptionBox(QString::fromUtf8(e.what()));
        return false;
    }
    PreviewWindow window(this);
    window.setWindowFlag(Qt::Window);
    window.setWindowTitle(d_->report.title().isEmpty() ? windowTitle() : d_->report.title());
    window.setReport(d_->report.sharedPrepared());
    window.resize(size());
    ui::runModal(&window);
    return true;
}

QStringList Designer::datasetNames() const
{
    const QStringList hidden = d_->report.hiddenDatasets();
    QStringList out;
    for (const QString &name : d_->report.datasetNames())
        if (!hidden.contains(name, Qt::CaseInsensitive))
            out << name;
    return out;
}

QStringList Designer::fieldNames(const QString &dataset) const
{
    const QStringList offered = datasetNames();
    if (!offered.contains(dataset, Qt::CaseInsensitive))
        return {};
    const ReportDataset *ds = d_->report.findDataset(dataset);
    return ds ? ds->fieldNames() : QStringList();
}

QString Designer::fieldCaption(const QString &dataset, const QString &field) const
{
    const ReportDataset *ds = d_->report.findDataset(dataset);
    const QString caption = ds ? ds->fieldCaption(field) : QString();
    return caption.isEmpty() ? field : caption;
}

QStringList Designer::variableCategories() const
{
    QStringList out = d_->report.variables().categories();
    for (const QString &c : globalVariables().categories())
        if (!out.contains(c, Qt::CaseInsensitive))
            out << c;
    return out;
}

QStringList Designer::variableNames(const QString &category) const
{
    QStringList out;
    for (const QString &c : d_->report.variables().categories())
        if (c.compare(category, Qt::CaseInsensitive) == 0)
            out << d_->report.variables().names(c);
    // A global one of the same name is hidden by the report's own.
    for (const QString &c : globalVariables().categories())
        if (c.compare(category, Qt::CaseInsensitive) == 0)
            for (const QString &n : globalVariables().names(c))
                if (!d_->report.variables().contains(n) && !out.contains(n, Qt::CaseInsensitive))
                    out << n;
    return out;
}

QStringList Designer::functionCategories() const
{
    QStringList out;
    const FunctionTable &table = d_->report.functions();
    for (const QString &name : table.names())
        if (const FunctionInfo *f = table.find(name); f && !out.contains(f->category, Qt::CaseInsensitive))
            out << f->category;
    out.sort(Qt::CaseInsensitive);
    return out;
}

QStringList Designer::functionNames(const QString &category) const
{
    QStringList out;
    const FunctionTable &table = d_->report.functions();
    for (const QString &name : table.names())
        if (const FunctionInfo *f = table.find(name); f && f->category.compare(category, Qt::CaseInsensitive) == 0)
            out << f->name;
    return out;
}

QString Designer::functionDescription(const QString &function) const
{
    const FunctionInfo *f = d_->report.functions().find(function);
    return f ? f->description : QString();
}

void Designer::refresh()
{
    setWindowTitle(d_->report.fileName());
    if (!d_->editor.page(d_->page)) {
        const QStringList pages = d_->editor.pageNames();
        d_->page = pages.isEmpty() ? QString() : pages.constFirst();
    }
    // The model may have been replaced: a name still there may be another item.
    const EditorItem it = d_->editor.find(d_->selected);
    if (!it) {
        d_->selected.clear();
        d_->selectedItem = nullptr;
    } else {
        d_->selectedItem = Impl::identity(it);
    }
    d_->inspected.clear();
    d_->canvas->setPage(d_->page);
    d_->canvas->setSelected(d_->selected);
    d_->fillStructure();
    d_->fillPages();
    d_->fillInspector(true);
    d_->fillData();
    d_->fillVariables();
    d_->fillFunctions();
}

void Designer::Impl::changed(const QString &name)
{
    if (!selected.isEmpty()) {
        const QString before = selected;
        EditorItem it = editor.find(selected);
        // Renamed: the changed name stands for the same item. Otherwise it was removed.
        if (!it || identity(it) != selectedItem)
            it = editor.find(name);
        if (it && identity(it) == selectedItem) {
            selected = nameOf(it);
        } else {
            selected.clear();
            selectedItem = nullptr;
        }
        if (inspected == before)
            inspected = selected;
    }
    if (!editor.page(page)) {
        const QStringList all = editor.pageNames();
        page = all.isEmpty() ? QString() : all.constFirst();
    }
    canvas->setPage(page);
    canvas->setSelected(selected);
    fillStructure();
    fillPages();
    fillInspector();
}

void Designer::Impl::showError(const QString &text) const
{
    ui::error(QStringLiteral("Relatório"), text);
}

QString Designer::Impl::selectedBand() const
{
    const EditorItem it = editor.find(selected);
    if (it.band)
        return it.band->name();
    return {};
}

QString Designer::Impl::targetContainer() const
{
    // The selected band (or the selected object's), else the page's first band, else the page.
    const EditorItem it = editor.find(selected);
    if (it.band)
        return it.band->name();
    if (it.object)
        return it.page->name();
    const QString p = it.page ? it.page->name() : page;
    const QStringList bands = editor.bandNames(p);
    return bands.isEmpty() ? p : bands.constFirst();
}

QString Designer::Impl::askCondition()
{
    QInputDialog dialog(&q);
    dialog.setObjectName(QStringLiteral("condicaoGrupo"));
    dialog.setWindowTitle(designerBandCaption(BandType::GroupHeader));
    dialog.setLabelText(QStringLiteral("Condição do grupo:"));
    dialog.setInputMode(QInputDialog::TextInput);
    if (ui::runModal(&dialog) != QDialog::Accepted)
        return {};
    return dialog.textValue().trimmed();
}

std::optional<QString> Designer::Impl::askDataset()
{
    QInputDialog dialog(&q);
    dialog.setObjectName(QStringLiteral("escolherDados"));
    dialog.setWindowTitle(QStringLiteral("Banda de dados"));
    dialog.setLabelText(QStringLiteral("Dados da banda:"));
    // Editable: a number of records ("1") is a dataset too.
    dialog.setComboBoxEditable(true);
    dialog.setComboBoxItems(q.datasetNames());
    if (ui::runModal(&dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().trimmed();
}

void Designer::Impl::addPage()
{
    try {
        const Page &p = editor.addPage();
        q.select(p.name());
    } catch (const Error &e) {
        showError(e.message());
    }
}

void Designer::Impl::addBand(BandType type)
{
    if (!editor.page(page)) {
        ui::information(QStringLiteral("Inserir banda"), QStringLiteral("O relatório não tem página: insira uma página primeiro."));
        return;
    }
    try {
        QString added;
        if (designerIsDataBand(type)) {
            const std::optional<QString> dataset = askDataset();
            if (!dataset)
                return;
            added = editor.addDataBand(page, type, *dataset).name();
        } else if (type == BandType::GroupHeader) {
            const QString condition = askCondition();
            if (condition.isEmpty())
                return;
            added = editor.addGroupHeader(page, condition).name();
        } else if (type == BandType::Child) {
            const QString parent = selectedBand();
            if (parent.isEmpty()) {
                ui::information(QStringLiteral("Inserir banda"),
                                QStringLiteral("Selecione a banda sob a qual a banda filha é impressa."));
                return;
            }
            added = editor.addChildBand(parent).name();
        } else {
            added = editor.addBand(page, type).name();
        }
        q.select(added);
    } catch (const Error &e) {
        showError(e.message());
    }
}

void Designer::Impl::addObject(ObjectKind kind)
{
    if (!editor.page(page)) {
        ui::information(QStringLiteral("Inserir"), QStringLiteral("O relatório não tem página: insira uma página primeiro."));
        return;
    }
    const QString container = targetContainer();
    try {
        QString added;
        switch (kind) {
        case ObjectKind::Memo:
            added = editor.addMemo(container, designerNewObjectRect(editor, container, {100, 16})).name();
            break;
        case ObjectKind::Line:
            added = editor.addLine(container, designerNewObjectRect(editor, container, {100, 0})).name();
            break;
        case ObjectKind::Shape:
            added = editor.addShape(container, designerNewObjectRect(editor, container, {60, 30})).name();
            break;
        case ObjectKind::Picture:
            added = editor.addPicture(container, designerNewObjectRect(editor, container, {40, 30})).name();
            break;
        case ObjectKind::BarCode:
            added = editor.addBarCode(container, designerNewObjectRect(editor, container, {120, 30})).name();
            break;
        case ObjectKind::Chart:
            added = editor.addObject(ObjectKind::Chart, container, designerNewObjectRect(editor, container, {240, 140})).name();
            break;
        }
        q.select(added);
    } catch (const Error &e) {
        showError(e.message());
    }
}

void Designer::Impl::insertMemo(const QString &text)
{
    if (!editor.page(page)) {
        ui::information(QStringLiteral("Inserir"), QStringLiteral("O relatório não tem página: insira uma página primeiro."));
        return;
    }
    const QString container = targetContainer();
    try {
        q.select(editor.addMemo(container, designerNewObjectRect(editor, container, {100, 16}), text).name());
    } catch (const Error &e) {
        showError(e.message());
    }
}

void Designer::Impl::removeSelected()
{
    const EditorItem it = editor.find(selected);
    if (!it)
        return;
    // A page or a band goes with everything on it: asked first.
    if (!it.object) {
        const QString what = it.isPage() ? QStringLiteral("a página %1 com as suas bandas e objetos").arg(selected)
                                         : QStringLiteral("a banda %1 com os seus objetos").arg(selected);
        const auto answer = ui::question(QStringLiteral("Excluir"), QStringLiteral("Excluir %1?").arg(what),
                                         {{ui::ModalResult::Yes, {}}, {ui::ModalResult::No, {}}}, ui::ModalResult::No);
        if (answer != ui::ModalResult::Yes)
            return;
    }
    const QString container = editor.containerOf(selected);
    try {
        editor.remove(selected);
        q.select(container);
    } catch (const Error &e) {
        showError(e.message());
    }
}

bool Designer::confirmClose()
{
    if (!d_->editor.isModified())
        return true;
    const auto answer = ui::question(
        windowTitle(), QStringLiteral("Salvar as alterações de %1 ?").arg(d_->report.fileName()),
        {{ui::ModalResult::Yes, {}}, {ui::ModalResult::No, {}}, {ui::ModalResult::Cancel, {}}}, ui::ModalResult::Yes);
    if (answer == ui::ModalResult::Yes)
        return save(false);
    return answer == ui::ModalResult::No;
}

void Designer::closeEvent(QCloseEvent *event)
{
    if (confirmClose())
        event->accept();
    else
        event->ignore();
}

void Designer::reject()
{
    if (confirmClose())
        QDialog::reject();
}

}
