/*
 * Gives Qt objects the VCL class names that callers compare. A name comes from the object's own
 * dynamic property if it has one, else from its class through the table, and the class's answer is
 * kept in a cache per thread. Registering a name for a class raises a shared generation number,
 * and a thread that finds its number out of date empties its cache at its next lookup. Comparisons
 * ignore case, while the table is searched by the exact meta-object name.
 */
#include "platform/ui/ClassName.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QVariant>
#include <atomic>
#include <cstring>

namespace ui {

namespace {
constexpr const char *Propriedade = "_ui_vclClassName";

QHash<QByteArray, QString> &tabela()
{
    static QHash<QByteArray, QString> t{
        {"QFrame", QStringLiteral("TPanel")},
        {"QScrollArea", QStringLiteral("TScrollBox")},  {"QTabWidget", QStringLiteral("TPageControl")},
        {"QGroupBox", QStringLiteral("TGroupBox")},     {"QSplitter", QStringLiteral("TSplitter")},
        {"QLabel", QStringLiteral("TLabel")},           {"QLineEdit", QStringLiteral("TEdit")},
        {"QPushButton", QStringLiteral("TButton")},     {"QToolButton", QStringLiteral("TSpeedButton")},
        {"QCheckBox", QStringLiteral("TCheckBox")},     {"QRadioButton", QStringLiteral("TRadioButton")},
        {"QComboBox", QStringLiteral("TComboBox")},     {"QPlainTextEdit", QStringLiteral("TMemo")},
        {"QTextEdit", QStringLiteral("TMemo")},         {"QSpinBox", QStringLiteral("TSpinEdit")},
        {"QDateEdit", QStringLiteral("TDateTimePicker")}, {"QDateTimeEdit", QStringLiteral("TDateTimePicker")},
        {"QListWidget", QStringLiteral("TListBox")},    {"QTreeWidget", QStringLiteral("TTreeView")},
        {"QTableView", QStringLiteral("TDBGrid")},      {"QProgressBar", QStringLiteral("TProgressBar")},
        {"QMenu", QStringLiteral("TPopupMenu")},        {"QAction", QStringLiteral("TMenuItem")},
        {"QMainWindow", QStringLiteral("TForm")},       {"QDialog", QStringLiteral("TForm")},
        {"QTimer", QStringLiteral("TTimer")},
        {"ui::DatasetGrid", QStringLiteral("TwwDBGrid")}, {"ui::Splitter", QStringLiteral("TSplitter")},
        {"ui::TabSheet", QStringLiteral("TTabSheet")},  {"ui::ScrollBox", QStringLiteral("TScrollBox")},
        {"QStatusBar", QStringLiteral("TStatusBar")},
    };
    return t;
}

// "TConsultaTabela", not "ui::Panel" nor "QFrame".
bool nomeDoSistema(const char *nome)
{
    // The second letter must be a capital, so "TConsultaTabela" passes and "Tabela" does not; for
    // the name "T" alone nome[1] is the terminator, which fails the range.
    return nome[0] == 'T' && nome[1] >= 'A' && nome[1] <= 'Z' && !std::strchr(nome, ':');
}

// What a class goes by, worked out once per class and per registration of the table: the
// editors ask it of every view they hold at each new record.
struct PorClasse {
    QString nome;                       // the class's own name, the object's aside
    QHash<QString, bool> herda;         // the folded name asked of inheritsVclClass
};

std::atomic<quint64> &geracaoDaTabela()
{
    static std::atomic<quint64> g{0};
    return g;
}

// The reference points into this thread's hash, so it holds only until the next call here, which
// may insert or clear.
PorClasse &daClasse(const QMetaObject *meta)
{
    thread_local QHash<const QMetaObject *, PorClasse> classes;
    thread_local quint64 geracao = 0;
    if (const quint64 agora = geracaoDaTabela().load(); geracao != agora) {
        classes.clear();
        geracao = agora;
    }
    auto it = classes.find(meta);
    if (it != classes.end())
        return *it;
    PorClasse c;
    const auto &t = tabela();
    if (auto r = t.find(meta->className()); r != t.end())
        c.nome = *r;
    else if (nomeDoSistema(meta->className()))
        c.nome = QString::fromLatin1(meta->className());
    else {
        // The nearest registered base wins: an unregistered class derived from QLabel gets
        // "TLabel", as the walk meets QLabel before QFrame.
        for (const QMetaObject *base = meta->superClass(); base && c.nome.isEmpty(); base = base->superClass())
            if (auto r = t.find(base->className()); r != t.end())
                c.nome = *r;
        if (c.nome.isEmpty())
            c.nome = QString::fromLatin1(meta->className());
    }
    return *classes.insert(meta, std::move(c));
}

// The name set on the object itself, if any: most objects carry no dynamic property at all.
QVariant nomeProprio(const QObject *component)
{
    const QList<QByteArray> nomes = component->dynamicPropertyNames();
    // The list is checked first so that an object without the property costs no property lookup;
    // fromRawData wraps the constant without copying it.
    if (nomes.isEmpty() || !nomes.contains(QByteArray::fromRawData(Propriedade, qsizetype(std::strlen(Propriedade)))))
        return {};
    return component->property(Propriedade);
}
}

QString vclClassName(const QObject *component)
{
    if (!component)
        return {};
    const QVariant proprio = nomeProprio(component);
    if (proprio.isValid())
        return proprio.toString();
    return daClasse(component->metaObject()).nome;
}

// A null component has the empty name, so it matches only an empty vclName.
bool isVclClass(const QObject *component, const QString &vclName)
{
    return vclClassName(component).compare(vclName, Qt::CaseInsensitive) == 0;
}

bool inheritsVclClass(const QObject *component, const QString &vclName)
{
    if (!component)
        return false;
    // The object's own name can only add a match: when it differs, the class is still asked. It
    // stays out of the cache, which is shared by all objects of the class.
    if (const QVariant proprio = nomeProprio(component); proprio.isValid() && proprio.toString().compare(vclName, Qt::CaseInsensitive) == 0)
        return true;
    PorClasse &c = daClasse(component->metaObject());
    // Folding the case lets "TPanel" and "TPANEL" share one cache entry.
    const QString chave = vclName.toCaseFolded();
    if (auto it = c.herda.constFind(chave); it != c.herda.cend())
        return *it;
    bool herda = c.nome.compare(vclName, Qt::CaseInsensitive) == 0;
    if (!herda) {
        const auto &t = tabela();
        // For a TConsultaTabela derived from ui::DatasetGrid, "TwwDBGrid" fails on the class's own
        // name, then matches at the base's table entry. The first registered class decides either
        // way: a QTableView asked for "TPanel" stops at "TDBGrid" and never reaches QFrame.
        for (const QMetaObject *meta = component->metaObject(); meta; meta = meta->superClass()) {
            // Qt's own bases below the first registered class are no VCL kinds (a grid is a QFrame).
            if (const auto it = t.find(meta->className()); it != t.end()) {
                herda = it->compare(vclName, Qt::CaseInsensitive) == 0;
                break;
            }
            if (QString::fromLatin1(meta->className()).compare(vclName, Qt::CaseInsensitive) == 0) {
                herda = true;
                break;
            }
        }
    }
    // The reference is still good, as nothing since daClasse touched the class cache. Refusals are
    // kept too, so a repeated "no" does not walk the bases again.
    c.herda.insert(chave, herda);
    return herda;
}

void setVclClassName(const char *qtClassName, const QString &vclName)
{
    // Names and answers already cached may rest on the old entry, also those of derived classes,
    // so whole caches are dropped rather than one class.
    ++geracaoDaTabela();
    if (vclName.isEmpty())
        tabela().remove(qtClassName);
    else
        tabela().insert(qtClassName, vclName);
}

// An empty name stores an invalid QVariant, which makes Qt remove the dynamic property; the object
// then goes by its class again.
void setVclClassName(QObject *component, const QString &vclName)
{
    component->setProperty(Propriedade, vclName.isEmpty() ? QVariant() : QVariant(vclName));
}

}
