#pragma once
// The small controls and typed values the map windows share: named boxes, read-only grids of
// keyed rows, links, and numbers and dates as an operator types them.
#include "Repositorio/core/Excecoes.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/EditorLetGo.h"

#include <QCheckBox>
#include <QColor>
#include <QDate>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVariant>

namespace cm::controles {

inline const QLocale &Brasil()
{
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil;
}

// The colour of the title of a list's order column.
inline QColor CorDoTituloDaOrdem()
{
    return ui::orderTitleColour();
}

inline QLineEdit *Caixa(QWidget *dono, const char *nome, int largura = 0)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    if (largura)
        e->setMaxLength(largura);
    return e;
}

// A label that gives its field the focus.
inline QLabel *Rotulo(QWidget *dono, const QString &texto, QWidget *campo)
{
    auto *l = new QLabel(texto, dono);
    l->setBuddy(campo);
    return l;
}

// A header field with its label before it, at (linha, coluna) of the header's grid; the field
// spans `colunas` columns.
inline void CampoDoCabecalho(QGridLayout *grade, QWidget *dono, const QString &rotulo, QWidget *campo, int linha, int coluna,
                             int colunas = 1)
{
    grade->addWidget(Rotulo(dono, rotulo, campo), linha, coluna);
    grade->addWidget(campo, linha, coluna + 1, 1, colunas);
}

// The map's "Não parcelar entrega" ('S' ticked).
inline QCheckBox *CaixaNaoParcelar(QWidget *dono)
{
    auto *c = new QCheckBox(QString::fromUtf8("Não parcelar entrega"), dono);
    c->setObjectName(QStringLiteral("chkNaoParcelar"));
    c->setToolTip(QString::fromUtf8("Não permite a entrega de itens separadamente,\nnem a entrega fracionada de um item."));
    return c;
}

inline QPushButton *Ligacao(QWidget *dono, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, Qt::blue);
    b->setPalette(p);
    return b;
}

// Read-only, one row selected at a time, the last column stretched.
inline QTableWidget *Grade(QWidget *dono, const char *nome, const QStringList &titulos, bool linhasInteiras = true)
{
    auto *g = new ui::ViewLettingEditorsGo<QTableWidget>(0, int(titulos.size()), dono);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (linhasInteiras)
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    return g;
}

// A row whose first cell carries its key; only the columns given may be typed into.
inline void Linha(QTableWidget *g, int linha, const QStringList &valores, const QVariant &chave, const QSet<int> &editaveis = {})
{
    for (int c = 0; c < valores.size(); ++c) {
        auto *item = new QTableWidgetItem(valores[c]);
        if (c == 0)
            item->setData(Qt::UserRole, chave);
        if (editaveis.contains(c))
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        else
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        g->setItem(linha, c, item);
    }
}

// A stored value as the grids show it: dates as dd/mm/yyyy, numbers in the Brazilian form.
inline QString Texto(const QVariant &v, int casas = -1)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (casas >= 0)
        return Brasil().toString(v.toDouble(), 'f', casas);
    if (v.typeId() == QMetaType::Double)
        return Brasil().toString(v.toDouble(), 'g', 15);
    return v.toString().trimmed();
}

// A number typed in the Brazilian form (or with a point); empty is none.
inline QVariant Numero(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    double v = Brasil().toDouble(t, &ok);
    if (!ok)
        v = t.toDouble(&ok);
    if (!ok)
        throw EErro(QString::fromUtf8("\"%1\" não é um número válido").arg(t));
    return v;
}

inline QDate Data(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw EErro(QString::fromUtf8("\"%1\" não é uma data válida").arg(t));
    return d;
}

}
