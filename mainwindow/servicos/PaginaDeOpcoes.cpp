/*
 * Supplies the building blocks for the module pages: a scrolling body, groups with forms, bound
 * option controls and the tests behind the enabling rules. Containers are nested through their
 * form layouts, so a group finds its place by looking at the layout of the widget it is put in.
 * Controls that cannot be used are marked with the kOpcaoIndisponivel property, and HabilitarOpcao
 * respects that mark whenever the rules run again.
 */
#include "mainwindow/servicos/PaginaDeOpcoes.h"

#include "mainwindow/servicos/OpcoesSF.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariant>

// The name is matched without regard to case, so "Parimg" and "PARIMG" give the same source. The
// result belongs to the window, and a caller must be ready for null.
db::DataSource *FonteDasOpcoes(TOpcoesSF &janela, const QString &tabela)
{
    const QString t = tabela.toUpper();
    if (t == u"PEMPRESA")
        return &janela.dtsPEmpresa;
    if (t == u"PARFN")
        return &janela.dtsParFN;
    if (t == u"PARHIS")
        return &janela.dtsParHis;
    if (t == u"PARIMG")
        return &janela.dtsParImg;
    if (t == u"PARFROTA")
        return &janela.dtsParFrota;
    if (t == u"PARTS")
        return &janela.dtsParTS;
    if (t == u"PARAMPI")
        return &janela.dtsParAmpi;
    return nullptr;
}

// Returns the inner widget, not the scroll area; its form layout is what GrupoDeOpcoes looks for
// when adding a row.
QWidget *CorpoRolavel(QWidget *pagina, const QString &nome, const QString &corpo)
{
    auto *rolagem = new QScrollArea(pagina);
    if (!nome.isEmpty())
        rolagem->setObjectName(nome + QStringLiteral("Rolagem"));
    // Lets the body follow the width of the page; without it the body would keep its own size
    // inside the area.
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto *conteudo = new QWidget(rolagem);
    // With nome "pagina" and corpo "Corpo" the names are "paginaRolagem" and "paginaCorpo"; with
    // an empty corpo the body is named just "pagina".
    if (!nome.isEmpty())
        conteudo->setObjectName(nome + corpo);
    new QFormLayout(conteudo);
    rolagem->setWidget(conteudo);
    QLayout *l = pagina->layout();
    if (!l)
        l = new QVBoxLayout(pagina);
    l->addWidget(rolagem);
    return conteudo;
}

// If dentro has no form layout the group is still created as its child, but no layout places it.
QGroupBox *GrupoDeOpcoes(QWidget *dentro, const QString &titulo, const QString &nome)
{
    auto *grupo = new QGroupBox(titulo, dentro);
    if (!nome.isEmpty())
        grupo->setObjectName(nome);
    if (auto *f = qobject_cast<QFormLayout *>(dentro->layout()))
        f->addRow(grupo);
    new QFormLayout(grupo);
    return grupo;
}

std::pair<QFormLayout *, QFormLayout *> GrupoDeDuasColunas(QWidget *dentro, const QString &titulo, const QString &nome,
                                                           const QString &coluna1, const QString &coluna2)
{
    auto *g = new QGroupBox(titulo, dentro);
    g->setObjectName(nome);
    if (auto *f = qobject_cast<QFormLayout *>(dentro->layout()))
        f->addRow(g);
    auto *lado = new QHBoxLayout(g);
    // Columns are added from left to right in the order of the calls, so coluna1 must be built
    // before coluna2.
    auto coluna = [g, lado](const QString &cabecalho) {
        auto *c = new QGroupBox(cabecalho, g);
        c->setFlat(true);
        lado->addWidget(c);
        return new QFormLayout(c);
    };
    QFormLayout *primeira = coluna(coluna1);
    return {primeira, coluna(coluna2)};
}

QHash<QString, QWidget *> MontarOpcoesDaPagina(QFormLayout *layout, db::DataSource *fonte,
                                               std::span<const TCampoDeOpcao> campos)
{
    QHash<QString, QWidget *> feitos = MontarCamposDeOpcoes(layout, fonte, campos);
    // isEnabled is also false when a parent is disabled, so build the options inside an enabled
    // container; otherwise usable controls would be marked unavailable for good.
    for (QWidget *w : std::as_const(feitos))
        if (!w->isEnabled())
            w->setProperty(kOpcaoIndisponivel, true);
    return feitos;
}

// The property is what makes this last: setEnabled alone would be undone by the next enabling
// rule. The control must not be null.
void TornarIndisponivel(QWidget *controle, const QString &dica)
{
    controle->setEnabled(false);
    controle->setProperty(kOpcaoIndisponivel, true);
    controle->setToolTip(dica);
}

// A null control is ignored, so rules may name controls that were not built. An unavailable
// control stays off even when habilitado is true.
void HabilitarOpcao(QWidget *controle, bool habilitado)
{
    if (controle)
        controle->setEnabled(habilitado && !controle->property(kOpcaoIndisponivel).toBool());
}

// Null and widgets of another kind give false, because the cast then yields null.
bool CaixaMarcada(const QWidget *controle)
{
    auto *marca = qobject_cast<const QCheckBox *>(controle);
    return marca && marca->isChecked();
}

// Reads the field's current value, including an edit not yet posted. A closed table or an absent
// column counts as not ticked.
bool OpcaoMarcada(db::DataSource &fonte, const char *coluna)
{
    db::Dataset *tabela = fonte.dataset();
    if (!tabela || !tabela->isActive())
        return false;
    db::Field *f = tabela->findField(QString::fromUtf8(coluna));
    return f && f->asString().trimmed().toUpper() == u"S";
}
