#pragma once
// The small builders the sales editors lay their pages out with: a page of a tab control with
// its grid, a caption placed in a grid, a bound check box and a grid over a data source.
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"

#include <QGridLayout>
#include <QLabel>
#include <QStringList>
#include <QTabWidget>

namespace sales {

inline QGridLayout *NovaPagina(QTabWidget *abas, QWidget *&pagina, const char *nome, const QString &titulo)
{
    pagina = new QWidget(abas);
    pagina->setObjectName(QString::fromLatin1(nome));
    abas->addTab(pagina, titulo);
    auto *g = new QGridLayout(pagina);
    g->setContentsMargins(8, 8, 8, 8);
    return g;
}

inline QLabel *NovoRotulo(QWidget *dono, QGridLayout *g, const QString &texto, int linha, int coluna)
{
    auto *l = new QLabel(texto, dono);
    g->addWidget(l, linha, coluna);
    return l;
}

inline TDBCaixaMarcacao *NovaCaixa(QWidget *dono, TDBCaixaMarcacao *&c, const char *nome, const QString &texto, db::DataSource *fonte,
                                   const QString &campo, const char *marcado, const char *desmarcado)
{
    c = new TDBCaixaMarcacao(texto, dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->ValorMarcado = QString::fromLatin1(marcado);
    c->ValorDesmarcado = QString::fromLatin1(desmarcado);
    c->Ligar(fonte, campo);
    return c;
}

inline TGradeEdicao *NovaGrade(QWidget *dono, TGradeEdicao *&g, const char *nome, db::DataSource *fonte, const QStringList &colunas)
{
    g = new TGradeEdicao(dono);
    g->setObjectName(QString::fromLatin1(nome));
    g->setUseDatasetFields(false);
    g->setSelected(colunas);
    g->setDataSource(fonte);
    return g;
}

} // namespace sales
