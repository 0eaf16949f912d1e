#pragma once
// What the customer and supplier lookups share: the tables that later issues add are joined
// only when the database has them, and the tabs' read-only boxes.
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "platform/db/Catalog.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Geometry.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>

namespace consultas {

// The name a statement gives a table or view that has all of `colunas`: as it stands in the
// company database, with the shared catalogue's prefix in the general one, or empty when
// neither has it so.
inline QString TabelaDisponivel(const QString &tabela, const QStringList &colunas = {})
{
    if (!ModuloDados)
        return {};
    auto temAsColunas = [&](const db::TableInfo &info) {
        for (const QString &c : colunas) {
            bool achou = false;
            for (const db::ColumnInfo &i : info.columns)
                achou = achou || i.name.compare(c, Qt::CaseInsensitive) == 0;
            if (!achou)
                return false;
        }
        return true;
    };
    try {
        if (const auto info = db::Catalog(ModuloDados->Empresa).table(tabela))
            return temAsColunas(*info) ? tabela : QString();
        if (ModuloDados->Geral.isConnected())
            if (const auto info = db::Catalog(ModuloDados->Geral).table(tabela))
                return temAsColunas(*info) ? QStringLiteral("TabelasQVR..") + tabela : QString();
    } catch (const std::exception &) {
    }
    return {};
}

// A detail query of a lookup on the company connection, following `mestre` (none: none).
inline void Ligar(db::Dataset &d, const QString &sql, db::DataSource *mestre)
{
    if (ModuloDados) {
        d.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(d);
    }
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    d.setMasterSource(mestre);
}

// The lookup's page control of details, under the grid and above the buttons.
inline QTabWidget *PaginasDeDetalhe(QWidget *janela, QWidget *botoes)
{
    auto *pgc = new QTabWidget(janela);
    pgc->setObjectName(QStringLiteral("pgcComplemento"));
    ui::setAlign(pgc, ui::Align::Bottom);
    ui::setHeight(pgc, 300);
    // Bottom-aligned controls stack by where they stand: placed above the buttons, it stays there.
    ui::setTop(pgc, ui::bounds(botoes).top() - 300);
    return pgc;
}

// A tab of the lookup's page control.
inline QWidget *Pagina(QTabWidget *pgc, const QString &nome, const QString &legenda)
{
    auto *p = new QWidget(pgc);
    p->setObjectName(nome);
    pgc->addTab(p, legenda);
    return p;
}

// A read-only box bound to a field, in a form layout under its caption.
inline TDBEdicao *Caixa(QWidget *dono, QFormLayout *form, const QString &nome, const QString &legenda,
                        db::DataSource *fonte, const QString &campo)
{
    auto *e = new TDBEdicao(dono, nome, fonte, campo);
    e->DefinirSomenteLeitura(true);
    e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 14);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(legenda, e);
    return e;
}

// A read-only memo bound to a field.
// The financial position tab: one line per caption, with the read-only boxes of the view's
// date or count column and of its value column (an empty name: no box).
inline void MontarPosicaoFinanceira(QWidget *pagina, db::DataSource *fonte, const QList<QStringList> &linhas)
{
    auto *grade = new QGridLayout(pagina);
    int linha = 0;
    for (const QStringList &l : linhas) {
        grade->addWidget(new QLabel(l[0], pagina), linha, 0);
        for (int c = 1; c < 3; ++c) {
            if (l[c].isEmpty())
                continue;
            auto *e = new TDBEdicao(pagina, QStringLiteral("edtPosicao%1_%2").arg(linha).arg(c), fonte, l[c]);
            e->DefinirSomenteLeitura(true);
            grade->addWidget(e, linha, c);
        }
        ++linha;
    }
}

inline QPlainTextEdit *Memo(QWidget *dono, const QString &nome, db::DataSource *fonte, const QString &campo)
{
    auto *m = new QPlainTextEdit(dono);
    m->setObjectName(nome);
    m->setReadOnly(true);
    auto *ligacao = new ui::FieldLink(m);
    ligacao->setAccess({[m] { return m->toPlainText(); },
                        [m](const QString &t) {
                            const QSignalBlocker b(m);
                            m->setPlainText(t);
                        }});
    ligacao->setDataSource(fonte);
    ligacao->setFieldName(campo);
    ligacao->setReadOnly(true);
    return m;
}

}
