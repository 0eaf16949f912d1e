/*
 * Turns the ticked kinds of corrective order into an SQL condition and a report title, and builds
 * the group of boxes they are read from. A window calls Montar once, then Tipos whenever it needs
 * the current choice; the resulting TTiposCorretivos is a plain value that Condicao and Titulo
 * read without touching the widgets. The dependency between boxes is kept twice, by signals on
 * screen and again in DasCaixas when they are read.
 */
#include "fleet/relatorios/TiposCorretivos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QStringList>

// Each ticked kind adds one parenthesised alternative, and the alternatives are joined by "or"
// inside an outer pair, so the caller can put "and" before it. Compartimento and Subconjunto give
// ((Tipo = 'Compartimento') or (Tipo = 'Subconjunto')).
QString TTiposCorretivos::Condicao(const QString &coluna) const
{
    QStringList alternativas;
    if (Compartimento)
        alternativas << (u'(' + coluna + (Preditivas ? QStringLiteral(" = 'Compartimento' and Subtipo = 'Preditiva')") : QStringLiteral(" = 'Compartimento')")));
    if (Subconjunto)
        alternativas << u'(' + coluna + QStringLiteral(" = 'Subconjunto')");
    if (Normal) {
        QString n = coluna + QStringLiteral(" = 'Normal'");
        if (Impeditivas)
            n += QStringLiteral(" and Impeditivo = 'S'");
        if (Preuso)
            n += QString::fromUtf8(" and Subtipo = 'Pré-uso'");
        alternativas << u'(' + n + u')';
    }
    return alternativas.isEmpty() ? QString() : u'(' + alternativas.join(QStringLiteral(" or ")) + u')';
}

QString TTiposCorretivos::Titulo(FormaDoTitulo forma) const
{
    // With Normal, Preuso and Impeditivas set, Totais gives "OS corretivas regulares de pré-uso
    // impeditivas", while Intervencoes gives "OS corretivas impeditivas".
    const bool intervencoes = forma == FormaDoTitulo::Intervencoes;
    QString q;
    if (Normal)
        q += QStringLiteral(" regulares");
    if (Preuso)
        q += intervencoes && q.isEmpty() ? QString::fromUtf8(" OS de pré-uso") : QString::fromUtf8(" de pré-uso");
    if (Impeditivas)
        q = intervencoes ? QStringLiteral(" impeditivas") : q + QStringLiteral(" impeditivas");
    // Tells whether a kind is already named, so the next one is joined with " e em" and not " em".
    bool antes = Normal;
    if (Compartimento) {
        q += antes ? QStringLiteral(" e em compartimento") : QStringLiteral(" em compartimento");
        antes = true;
    }
    if (Preditivas)
        q += QStringLiteral(" preditivas");
    if (Subconjunto)
        q += antes ? QStringLiteral(" e em subconjunto") : QStringLiteral(" em subconjunto");
    return QStringLiteral("OS corretivas") + q;
}

void TCaixasDosTiposCorretivos::Montar(QWidget *pai)
{
    Grupo = new QGroupBox(QStringLiteral("Tipo de OS"), pai);
    Grupo->setObjectName(QStringLiteral("gbxTipoDeOS"));
    const auto caixa = [&](const char *nome, const QString &texto) {
        auto *c = new QCheckBox(texto, Grupo);
        c->setObjectName(QLatin1String(nome));
        return c;
    };
    cbxNormal = caixa("cbxNormal", QStringLiteral("Normal"));
    cbxPreuso = caixa("cbxPreuso", QString::fromUtf8("OS de Pré-uso"));
    cbxImpeditivas = caixa("cbxImpeditivas", QStringLiteral("OS Impeditivas"));
    cbxCompartimento = caixa("cbxCompartimento", QStringLiteral("Compartimento"));
    cbxPreditivas = caixa("cbxPreditivas", QStringLiteral("OS Preditivas"));
    cbxSubconjunto = caixa("cbxSubconjunto", QStringLiteral("Subconjunto"));
    auto *g = new QGridLayout(Grupo);
    g->addWidget(cbxNormal, 0, 0);
    g->addWidget(cbxPreuso, 0, 1);
    g->addWidget(cbxImpeditivas, 0, 2);
    g->addWidget(cbxCompartimento, 1, 0);
    g->addWidget(cbxPreditivas, 1, 1);
    g->addWidget(cbxSubconjunto, 2, 0);
    const auto pendura = [](QCheckBox *pai, QCheckBox *filho) {
        filho->setEnabled(pai->isChecked() && pai->isEnabled());
        // Unticking the child fires its own toggled signal, so the change runs down the chain:
        // clearing cbxNormal clears cbxPreuso, which clears cbxImpeditivas.
        QObject::connect(pai, &QCheckBox::toggled, filho, [pai, filho](bool marcado) {
            if (!marcado)
                filho->setChecked(false);
            filho->setEnabled(marcado && pai->isEnabled());
        });
    };
    pendura(cbxCompartimento, cbxPreditivas);
    pendura(cbxNormal, cbxPreuso);
    pendura(cbxPreuso, cbxImpeditivas);
}

TTiposCorretivos TTiposCorretivos::DasCaixas(const QCheckBox *normal, const QCheckBox *preuso, const QCheckBox *impeditivas,
                                              const QCheckBox *compartimento, const QCheckBox *preditivas, const QCheckBox *subconjunto)
{
    TTiposCorretivos t;
    t.Normal = normal->isChecked();
    // Each sub-option is tested against the field set just before it, so this order matters:
    // Impeditivas needs Preuso, which needs Normal.
    t.Preuso = t.Normal && preuso->isChecked();
    t.Impeditivas = t.Preuso && impeditivas->isChecked();
    t.Compartimento = compartimento->isChecked();
    t.Preditivas = t.Compartimento && preditivas->isChecked();
    t.Subconjunto = subconjunto->isChecked();
    return t;
}

TTiposCorretivos TCaixasDosTiposCorretivos::Tipos() const
{
    return TTiposCorretivos::DasCaixas(cbxNormal, cbxPreuso, cbxImpeditivas, cbxCompartimento, cbxPreditivas, cbxSubconjunto);
}
