#include "platform/ui/ClassName.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QVariant>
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
    return nome[0] == 'T' && nome[1] >= 'A' && nome[1] <= 'Z' && !std::strchr(nome, ':');
}
}

QString vclClassName(const QObject *component)
{
    if (!component)
        return {};
    const QVariant proprio = component->property(Propriedade);
    if (proprio.isValid())
        return proprio.toString();
    const QMetaObject *meta = component->metaObject();
    const auto &t = tabela();
    if (auto it = t.find(meta->className()); it != t.end())
        return *it;
    if (nomeDoSistema(meta->className()))
        return QString::fromLatin1(meta->className());
    for (const QMetaObject *base = meta->superClass(); base; base = base->superClass())
        if (auto it = t.find(base->className()); it != t.end())
            return *it;
    return QString::fromLatin1(meta->className());
}

bool isVclClass(const QObject *component, const QString &vclName)
{
    return vclClassName(component).compare(vclName, Qt::CaseInsensitive) == 0;
}

bool inheritsVclClass(const QObject *component, const QString &vclName)
{
    if (!component)
        return false;
    if (isVclClass(component, vclName))
        return true;
    const auto &t = tabela();
    for (const QMetaObject *meta = component->metaObject(); meta; meta = meta->superClass()) {
        // Qt's own bases below the first registered class are no VCL kinds (a grid is a QFrame).
        if (const auto it = t.find(meta->className()); it != t.end())
            return it->compare(vclName, Qt::CaseInsensitive) == 0;
        if (QString::fromLatin1(meta->className()).compare(vclName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void setVclClassName(const char *qtClassName, const QString &vclName)
{
    if (vclName.isEmpty())
        tabela().remove(qtClassName);
    else
        tabela().insert(qtClassName, vclName);
}

void setVclClassName(QObject *component, const QString &vclName)
{
    component->setProperty(Propriedade, vclName.isEmpty() ? QVariant() : QVariant(vclName));
}

}
