// Building the financial document editor of every kind, beside opening the plain record editor
// of the country table on the same connection, and beside a plain-Qt replica of each kind's
// widget tree, with a probe that gives each of the replica's table views a model.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "masterdata/locais/EdicaoPais.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>


namespace {

using namespace bench_documento;

// The kinds the figure opens: the entry with automatic transfer needs a place per item, which a
// new company lacks; a tiny run takes the first three.
std::vector<sf::TipoDeDocumento> tiposDoEditor()
{
    std::vector<sf::TipoDeDocumento> tipos;
    for (const sf::TipoDeDocumento &t : sf::TiposDeDocumento())
        if (t.Tipo != 9)
            tipos.push_back(t);
    tipos.resize(std::min(tipos.size(), std::size_t(TamanhoDaBancada(int(tipos.size()), 3))));
    return tipos;
}

void medidaDoEditorDeCadaTipo(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    const std::vector<sf::TipoDeDocumento> tipos = tiposDoEditor();
    for (auto _ : estado) {
        for (const sf::TipoDeDocumento &t : tipos) {
            TEdicaoDocFinanceiro editor(nullptr, t.Tipo, 2, sf::TabelaDoLado(t.LadoDoTipo));
            benchmark::DoNotOptimize(editor.NaoInicializado());
        }
    }
}

// The country editor as many times as there are kinds.
void pisoDoEditorDePais(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    const auto vezes = tiposDoEditor().size();
    for (auto _ : estado)
        for (std::size_t i = 0; i < vezes; ++i) {
            TEdicaoPais editor;
            benchmark::DoNotOptimize(editor.NaoInicializado());
        }
}


// A widget of the editor as a plain-Qt program would make it: the nearest Qt class, its name,
// geometry, visibility and texts (a combo box's items, a tab's caption), and the widgets it holds
// (a tab widget's pages, a scroll area's contents; the insides a Qt class builds itself are left
// to it).
struct TNoDaReplica {
    int classe = 0;
    QString nome, texto;
    QRect geometria;
    bool oculto = false;
    QStringList itens;
    std::vector<TNoDaReplica> filhos;
};

struct TClasseDaReplica {
    const char *nome;
    bool folha;  // its insides are its own
    std::function<QWidget *(QWidget *)> criar;
};

const std::vector<TClasseDaReplica> &ClassesDaReplica()
{
    // the most derived first: the first a widget inherits is its nearest
    static const std::vector<TClasseDaReplica> classes{
        {"QTabWidget", false, [](QWidget *p) { return new QTabWidget(p); }},
        {"QScrollArea", false, [](QWidget *p) { return new QScrollArea(p); }},
        {"QTableView", true, [](QWidget *p) { return new QTableView(p); }},
        {"QTreeView", true, [](QWidget *p) { return new QTreeView(p); }},
        {"QListView", true, [](QWidget *p) { return new QListView(p); }},
        {"QPlainTextEdit", true, [](QWidget *p) { return new QPlainTextEdit(p); }},
        {"QTextEdit", true, [](QWidget *p) { return new QTextEdit(p); }},
        {"QDateEdit", true, [](QWidget *p) { return new QDateEdit(p); }},
        {"QDateTimeEdit", true, [](QWidget *p) { return new QDateTimeEdit(p); }},
        {"QDoubleSpinBox", true, [](QWidget *p) { return new QDoubleSpinBox(p); }},
        {"QSpinBox", true, [](QWidget *p) { return new QSpinBox(p); }},
        {"QComboBox", true, [](QWidget *p) { return new QComboBox(p); }},
        {"QLineEdit", true, [](QWidget *p) { return new QLineEdit(p); }},
        {"QCheckBox", true, [](QWidget *p) { return new QCheckBox(p); }},
        {"QRadioButton", true, [](QWidget *p) { return new QRadioButton(p); }},
        {"QToolButton", true, [](QWidget *p) { return new QToolButton(p); }},
        {"QPushButton", true, [](QWidget *p) { return new QPushButton(p); }},
        {"QTabBar", true, [](QWidget *p) { return new QTabBar(p); }},
        {"QGroupBox", false, [](QWidget *p) { return new QGroupBox(p); }},
        {"QLabel", false, [](QWidget *p) { return new QLabel(p); }},
        {"QSplitter", false, [](QWidget *p) { return new QSplitter(p); }},
        {"QStackedWidget", false, [](QWidget *p) { return new QStackedWidget(p); }},
        {"QFrame", false, [](QWidget *p) { return new QFrame(p); }},
        {"QWidget", false, [](QWidget *p) { return new QWidget(p); }},
    };
    return classes;
}

TNoDaReplica CopiarArvore(QWidget *w)
{
    TNoDaReplica n;
    const auto &classes = ClassesDaReplica();
    while (n.classe + 1 < int(classes.size()) && !w->inherits(classes[size_t(n.classe)].nome))
        ++n.classe;
    n.nome = w->objectName();
    n.geometria = w->geometry();
    n.oculto = w->isHidden();
    if (auto *l = qobject_cast<QLabel *>(w))
        n.texto = l->text();
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        n.texto = b->text();
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        n.texto = g->title();
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        n.texto = e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        for (int i = 0; i < c->count(); ++i)
            n.itens << c->itemText(i);
    if (classes[size_t(n.classe)].folha)
        return n;
    if (auto *t = qobject_cast<QTabWidget *>(w)) {
        for (int i = 0; i < t->count(); ++i) {
            n.itens << t->tabText(i);
            n.filhos.push_back(CopiarArvore(t->widget(i)));
        }
        return n;
    }
    if (auto *a = qobject_cast<QScrollArea *>(w)) {
        if (a->widget())
            n.filhos.push_back(CopiarArvore(a->widget()));
        return n;
    }
    for (QObject *o : w->children())
        if (o->isWidgetType() && !static_cast<QWidget *>(o)->isWindow())
            n.filhos.push_back(CopiarArvore(static_cast<QWidget *>(o)));
    return n;
}

QWidget *MontarReplica(const TNoDaReplica &n, QWidget *pai)
{
    QWidget *w = ClassesDaReplica()[size_t(n.classe)].criar(pai);
    w->setObjectName(n.nome);
    w->setGeometry(n.geometria);
    if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(n.texto);
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->setText(n.texto);
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        g->setTitle(n.texto);
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(n.texto);
    if (auto *c = qobject_cast<QComboBox *>(w))
        c->addItems(n.itens);
    if (auto *t = qobject_cast<QTabWidget *>(w)) {
        for (size_t i = 0; i < n.filhos.size(); ++i)
            t->addTab(MontarReplica(n.filhos[i], nullptr), n.itens.value(qsizetype(i)));
    } else if (auto *a = qobject_cast<QScrollArea *>(w)) {
        if (!n.filhos.empty())
            a->setWidget(MontarReplica(n.filhos.front(), nullptr));
    } else {
        for (const TNoDaReplica &f : n.filhos)
            MontarReplica(f, w);
    }
    if (n.oculto)
        w->setVisible(false);
    return w;
}

int ContarWidgets(const QWidget *w)
{
    return 1 + int(w->findChildren<QWidget *>().size());
}

// Each kind's widget tree copied once from its editor, then built again by plain Qt as many
// times as the figure builds the editors; a tiny run checks that the replica holds as many
// widgets of its own as the editor builds, give or take the insides Qt makes differently.
void pisoDaReplica(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    std::vector<TNoDaReplica> arvores;
    std::vector<int> contagens;
    for (const sf::TipoDeDocumento &t : tiposDoEditor()) {
        TEdicaoDocFinanceiro editor(nullptr, t.Tipo, 2, sf::TabelaDoLado(t.LadoDoTipo));
        arvores.push_back(CopiarArvore(&editor));
        contagens.push_back(ContarWidgets(&editor));
    }
    for (auto _ : estado)
        for (const TNoDaReplica &a : arvores) {
            std::unique_ptr<QWidget> r(MontarReplica(a, nullptr));
            benchmark::DoNotOptimize(r.get());
        }
    std::unique_ptr<QWidget> r(MontarReplica(arvores.front(), nullptr));
    estado.counters["widgets_editor"] = contagens.front();
    estado.counters["widgets_replica"] = ContarWidgets(r.get());
    if (ContarWidgets(r.get()) * 2 < contagens.front())
        estado.SkipWithError("the replica holds less than half the editor's widgets");
}

// The probe: the same replicas, each table view given a model of its own with as many columns
// as its grid in the editor shows (found by name), as the least a grid that shows a data set
// needs; the data sets themselves are left out.
void sondaDaReplica(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    std::vector<TNoDaReplica> arvores;
    std::vector<QHash<QString, int>> colunas;
    for (const sf::TipoDeDocumento &t : tiposDoEditor()) {
        TEdicaoDocFinanceiro editor(nullptr, t.Tipo, 2, sf::TabelaDoLado(t.LadoDoTipo));
        arvores.push_back(CopiarArvore(&editor));
        QHash<QString, int> c;
        for (QTableView *v : editor.findChildren<QTableView *>()) {
            if (v->objectName().isEmpty())
                continue;
            // a grid not shown has not given its view the model yet
            if (auto *g = qobject_cast<ui::DatasetGrid *>(v))
                c.insert(v->objectName(), g->datasetModel()->columnCount());
            else if (v->model())
                c.insert(v->objectName(), v->model()->columnCount());
        }
        colunas.push_back(c);
    }
    for (auto _ : estado)
        for (size_t i = 0; i < arvores.size(); ++i) {
            std::unique_ptr<QWidget> r(MontarReplica(arvores[i], nullptr));
            for (QTableView *v : r->findChildren<QTableView *>())
                v->setModel(new QStandardItemModel(0, colunas[i].value(v->objectName()), v));
            benchmark::DoNotOptimize(r.get());
        }
}

} // namespace

void RegistrarBenchmarksDoDocumento()
{
    RegistrarComPiso("Documento/EditorDeCadaTipo", medidaDoEditorDeCadaTipo, pisoDoEditorDePais);
    RegistrarComPiso("Documento/EditorDeCadaTipoAnteSuaReplica", medidaDoEditorDeCadaTipo, pisoDaReplica);
    RegistrarSondaDoPiso("Documento/EditorDeCadaTipoAnteSuaReplica", sondaDaReplica);
}
