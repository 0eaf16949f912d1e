/*
 * Turns the layout of a container's children into redesign text, applies such text back, checks
 * it, renumbers the tab order and keeps the text in the FormAgr table. Writing walks the children
 * and emits a header and property lines for each; reading goes the other way, with the last header
 * choosing the control that the following lines change. Property writes, those of the tab
 * numbering included, pass through AplicarPropriedades, which drops what a control's class does
 * not take. Positions in the text count from the container's unscrolled origin, so both directions
 * have to allow for scrolling.
 */
#include "Repositorio/forms/janela/DesenharPainel.h"

#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Texto.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Properties.h"

#include <QHash>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// Part of the key by which a stored row is found again: with another value, the rows already saved
// would no longer be read.
const QString NomeDoRedesenho = QStringLiteral("Redesenho de painel");

// A component of the screen, not one of the parts a Qt widget is made of.
bool ControleNomeado(const QWidget *controle)
{
    // Qt names its inner parts this way, such as the viewport of a scroll area. The design surface
    // gives its overlay the same prefix, which keeps it out of the text.
    const QString nome = controle->objectName();
    return !nome.isEmpty() && !nome.startsWith(u"qt_");
}

// These names must stay in step with the classes CopiarControle can create. A class listed only
// here would pass the panel check, yet its controls would get no copy on the surface.
const QStringList &ClassesDoDesenho()
{
    static const QStringList classes{
        QStringLiteral("TDBEdicao"), QStringLiteral("TDBDataHora"),   QStringLiteral("TDBEdicaoPesquisa"),
        QStringLiteral("TwwDBComboBox"), QStringLiteral("TDBCheckBox"), QStringLiteral("TLabel"),
        QStringLiteral("TDBMemo"),   QStringLiteral("TDBImage"),      QStringLiteral("TCheckBox"),
        QStringLiteral("TEdicao"),   QStringLiteral("TPanel"),        QStringLiteral("TDBChave"),
        QStringLiteral("TScrollBox"), QStringLiteral("TwwDBSpinEdit"), QStringLiteral("TJvCalcEdit")};
    return classes;
}

// What each class takes beyond position, size and visibility.
const QHash<QString, QSet<QString>> &PropriedadesDasClasses()
{
    static const QHash<QString, QSet<QString>> tabela = [] {
        const QSet<QString> ancorasELimites{
            QStringLiteral("Anchors.akLeft"),        QStringLiteral("Anchors.akTop"),
            QStringLiteral("Anchors.akRight"),       QStringLiteral("Anchors.akBottom"),
            QStringLiteral("Constraints.MaxHeight"), QStringLiteral("Constraints.MaxWidth"),
            QStringLiteral("Constraints.MinHeight"), QStringLiteral("Constraints.MinWidth")};
        // Each call starts from a fresh copy of the anchors and limits and adds the names given,
        // so the sets do not affect one another.
        auto com = [&](std::initializer_list<const char *> nomes) {
            QSet<QString> s = ancorasELimites;
            for (const char *n : nomes)
                s.insert(QString::fromLatin1(n));
            return s;
        };
        const QSet<QString> edicao = com({"Hint", "TabOrder", "ReadOnly"});
        // Without anchors or limits; for TPanel and TScrollBox, PropriedadeAceita can still let
        // those in through the inspector's list.
        const QSet<QString> conteiner{QStringLiteral("TabOrder")};
        QHash<QString, QSet<QString>> t;
        t.insert(QStringLiteral("TLabel"), com({"Caption"}));
        for (const char *c : {"TDBEdicao", "TEdicao", "TDBChave", "TDBDataHora", "TwwDBSpinEdit", "TJvCalcEdit", "TDBMemo"})
            t.insert(QString::fromLatin1(c), edicao);
        t.insert(QStringLiteral("TDBEdicaoPesquisa"), com({"Hint", "TabOrder", "AutoDropDown", "ReadOnly"}));
        t.insert(QStringLiteral("TDBCheckBox"),
                 com({"Caption", "Hint", "TabOrder", "ValueChecked", "ValueUnchecked", "ReadOnly"}));
        t.insert(QStringLiteral("TwwDBComboBox"), com({"Hint", "TabOrder", "ShowMatchText", "AutoDropDown", "ReadOnly"}));
        t.insert(QStringLiteral("TDBImage"), com({"Hint", "TabOrder", "Stretch", "ReadOnly"}));
        t.insert(QStringLiteral("TCheckBox"), com({"Caption", "Hint", "TabOrder"}));
        for (const char *c : {"TScrollBox", "TPanel", "TGroupBox"})
            t.insert(QString::fromLatin1(c), conteiner);
        t.insert(QStringLiteral("TwwDBGrid"), {QStringLiteral("TabOrder"), QStringLiteral("ReadOnly")});
        return t;
    }();
    return tabela;
}

// Place, size and visibility pass for any class. A class missing from the table takes only
// TabOrder, and only when it is a windowed control. A class in the table takes its listed names,
// and those the inspector shows if the designer also handles it: TGroupBox is in the table but not
// among the designer's classes, so a Hint for it is refused.
bool PropriedadeAceita(const QWidget *controle, const QString &propriedade)
{
    static const QSet<QString> todas{QStringLiteral("Top"), QStringLiteral("Left"), QStringLiteral("Height"),
                                     QStringLiteral("Width"), QStringLiteral("Visible")};
    if (todas.contains(propriedade))
        return true;
    const QString classe = ui::vclClassName(controle);
    const auto &tabela = PropriedadesDasClasses();
    if (const auto it = tabela.constFind(classe); it != tabela.constEnd()) {
        if (it->contains(propriedade))
            return true;
    } else {
        return propriedade == u"TabOrder" && ui::isWindowedControl(controle);
    }
    // What the designer shows of a control it handles is also taken back, or a hint of a
    // label or the anchors of a sub-panel edited there would be lost.
    return ClassesDoDesenho().contains(classe) && ui::inspectorProperties(controle).contains(propriedade);
}

// Looks at the container's own controls only, not at those nested deeper. The comparison is case
// sensitive, and of two with the same name the first is taken.
QWidget *FilhoDeNome(const QWidget *conteiner, const QString &nome)
{
    for (QWidget *filho : ui::controls(conteiner))
        if (filho->objectName() == nome)
            return filho;
    return nullptr;
}

// Anything but a scroll area counts as unscrolled, at (0, 0).
QPoint Rolagem(const QWidget *conteiner)
{
    if (auto *caixa = qobject_cast<const QScrollArea *>(conteiner))
        return {caixa->horizontalScrollBar()->value(), caixa->verticalScrollBar()->value()};
    return {};
}

// The header and the inspector's lines of one control; Left and Top counted from the origin
// of the area, however far it is scrolled.
void AcrescentarControle(QStringList &entradas, const QWidget *controle, QPoint rolagem)
{
    entradas.append(u'[' + controle->objectName() + u']');
    const QRect r = ui::bounds(controle);
    for (const QString &nome : ui::inspectorProperties(controle)) {
        QString valor;
        // Scrolling shifts the child's real position, so the offset is added back: a child now at
        // x = -30 in an area scrolled by 50 is written as Left=20.
        if (nome == u"Left")
            valor = QString::number(r.x() + rolagem.x());
        else if (nome == u"Top")
            valor = QString::number(r.y() + rolagem.y());
        else if (const QVariant noDesenho = controle->property("_desenho_visivel"); nome == u"Visible" && noDesenho.isValid())
            valor = noDesenho.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        else
            valor = ui::readProperty(controle, nome).value_or(QString());
        // A property that cannot be read still gets its line, with nothing after the equals sign.
        entradas.append(nome + u'=' + valor);
    }
}

}

void TDesenharPainel::AplicarPropriedades(QWidget *controle, const QString &propriedade, const QString &valor)
{
    if (controle && PropriedadeAceita(controle, propriedade))
        ui::writeProperty(controle, propriedade, valor);
}

QString TDesenharPainel::MontarTextoDeRedesenho(const QWidget *superficie, const QWidget *painel)
{
    QStringList entradas;
    // A copy is written only if the real panel has a child of its name, as the text could select
    // nothing there otherwise. Unnamed copies are left out for the same reason.
    for (const QWidget *copia : ui::controls(superficie))
        if (ControleNomeado(copia) && FilhoDeNome(painel, copia->objectName()))
            AcrescentarControle(entradas, copia, {});
    return MontarCommaText(entradas);
}

bool ClasseRedesenhavel(const QWidget *controle)
{
    return controle && ClassesDoDesenho().contains(ui::vclClassName(controle));
}

bool PainelPodeSerRedesenhado(const QWidget *painel)
{
    if (!painel)
        return false;
    // Unnamed children count here too, and one of a foreign class is enough to refuse the panel. A
    // panel without children is accepted, because all_of is true for an empty list.
    const QList<QWidget *> filhos = ui::controls(painel);
    return std::all_of(filhos.begin(), filhos.end(), [](const QWidget *f) { return ClasseRedesenhavel(f); });
}

QString ObterFonteDeRedesenho(const QWidget *conteiner)
{
    QStringList entradas;
    if (!conteiner)
        return {};
    const QPoint rolagem = Rolagem(conteiner);
    // The class is not checked here, so a named child the designer cannot copy is written as well.
    for (const QWidget *filho : ui::controls(conteiner))
        if (ControleNomeado(filho))
            AcrescentarControle(entradas, filho, rolagem);
    return MontarCommaText(entradas);
}

void AplicarRedesenho(QWidget *conteiner, const QString &texto)
{
    if (!conteiner)
        return;
    // Left and Top in the text count from the origin. Applied while the area is scrolled, they
    // would put the controls off by the scrolled distance.
    if (auto *caixa = qobject_cast<QScrollArea *>(conteiner)) {
        caixa->horizontalScrollBar()->setValue(0);
        caixa->verticalScrollBar()->setValue(0);
    }
    QWidget *selecionado = nullptr;
    for (const QString &entrada : LerCommaText(texto)) {
        if (entrada.startsWith(u'[')) {
            // Drops the brackets: "[edtNome]" has 9 characters, so 7 are taken from position 1. A
            // name not found leaves null here, and the lines up to the next header are then
            // skipped instead of changing the previous control.
            selecionado = FilhoDeNome(conteiner, entrada.mid(1, entrada.size() - 2));
            continue;
        }
        // Splits at the first equals sign, so a value may hold others: "Caption=a=b" sets the
        // caption to "a=b". A line without a sign, or without a name before it, is ignored.
        const qsizetype igual = entrada.indexOf(u'=');
        if (selecionado && igual > 0)
            TDesenharPainel::AplicarPropriedades(selecionado, entrada.left(igual), entrada.mid(igual + 1));
    }
}

QString RecusaDoTextoDeRedesenho(const QString &texto)
{
    static const QSet<QString> inteiras{QStringLiteral("Top"), QStringLiteral("Left"), QStringLiteral("Height"),
                                        QStringLiteral("Width"), QStringLiteral("TabOrder"),
                                        QStringLiteral("Constraints.MaxHeight"), QStringLiteral("Constraints.MaxWidth"),
                                        QStringLiteral("Constraints.MinHeight"), QStringLiteral("Constraints.MinWidth")};
    // Works on the text alone, without a container, so an integer line is checked even if its
    // control does not exist or would not take the property.
    for (const QString &entrada : LerCommaText(texto)) {
        if (entrada.startsWith(u'['))
            continue;
        const qsizetype igual = entrada.indexOf(u'=');
        if (igual <= 0 || !inteiras.contains(entrada.left(igual)))
            continue;
        bool ok = false;
        // Spaces around the number are allowed. An empty value, a fraction or a number too large
        // for an int fails and is reported.
        entrada.mid(igual + 1).trimmed().toInt(&ok);
        if (!ok)
            return QStringLiteral("'") + entrada.mid(igual + 1) + QStringLiteral("' não é um número inteiro válido para '") +
                   entrada.left(igual) + u'\'';
    }
    return {};
}

void OrdenarTabulacao(QWidget *conteiner)
{
    if (!conteiner || ui::vclClassName(conteiner) == u"TwwDBGrid")
        return;
    struct Posicao {
        QString chave;
        QWidget *controle;
    };
    std::vector<Posicao> posicoes;
    const QList<QWidget *> filhos = ui::controls(conteiner);
    // A parent laid out by a QLayout keeps the order of its layout; only what is placed by
    // position inside it is renumbered.
    if (ui::clientWidget(conteiner)->layout()) {
        // The children keep their order here, but containers among them may place their own
        // controls by position, so the walk goes on inside them.
        for (QWidget *filho : filhos)
            if (ui::isWindowedControl(filho))
                OrdenarTabulacao(filho);
        return;
    }
    // Hidden and unnamed children get no number, and their own children are not visited from here.
    for (QWidget *filho : filhos)
        if (ui::isControlVisible(filho) && ControleNomeado(filho) && ui::parentControl(filho)) {
            // The vertical place comes first in the key, the horizontal one second. The fixed
            // width makes comparing text agree with comparing numbers; unpadded, "100" would sort
            // before "20".
            const QRect r = ui::bounds(filho);
            // A negative place gives asterisks, before every other.
            posicoes.push_back({FormatarNumeroFixo(r.y(), 10, true) + FormatarNumeroFixo(r.x(), 10, true), filho});
        }
    // Stable, so that controls at the very same place keep the order they had among the
    // container's children.
    std::stable_sort(posicoes.begin(), posicoes.end(), [](const Posicao &a, const Posicao &b) { return a.chave < b.chave; });
    // Numbers run from 0 within each container and start again inside a nested one. They count the
    // sorted children, so one that does not take TabOrder still uses up its number.
    for (std::size_t i = 0; i < posicoes.size(); ++i) {
        TDesenharPainel::AplicarPropriedades(posicoes[i].controle, QStringLiteral("TabOrder"), QString::number(i));
        if (ui::isWindowedControl(posicoes[i].controle))
            OrdenarTabulacao(posicoes[i].controle);
    }
    // Has to follow the numbering above, which would otherwise overwrite the 0. It searches the
    // container's control order rather than the sorted places, and stops at the first key edit.
    for (QWidget *filho : filhos)
        if (ui::vclClassName(filho) == u"TDBChave") {
            TDesenharPainel::AplicarPropriedades(filho, QStringLiteral("TabOrder"), QStringLiteral("0"));
            break;
        }
}

namespace {
// The panel's redesign row of the routine, with `colunas`.
void AbrirLinhaDoRedesenho(db::Dataset &q, db::Connection &conexao, int idPrgAgr, const QString &painel,
                           const QString &colunas)
{
    q.setConnection(&conexao);
    // The column list is pasted into the statement, so it must be a constant from the code, as in
    // both callers; the three values of the key go in as parameters.
    q.setSql(QStringLiteral("select ") + colunas
             + QStringLiteral(" from FormAgr where fkPrgAgr=:fkPrgAgr and Painel=:Painel and Nome=:Nome"));
    q.paramByName(QStringLiteral("fkPrgAgr")).setValue(idPrgAgr);
    q.paramByName(QStringLiteral("Painel")).setValue(painel);
    q.paramByName(QStringLiteral("Nome")).setValue(NomeDoRedesenho);
    q.open();
}
}

QString LerRedesenhoGravado(db::Connection &conexao, int idPrgAgr, const QString &painel)
{
    db::Dataset q;
    AbrirLinhaDoRedesenho(q, conexao, idPrgAgr, painel, QStringLiteral("Fonte, Parametros"));
    // No row and a row with both fields blank look much the same to the caller: there is no
    // redesign text.
    if (q.isEmpty())
        return {};
    const QString fonte = q.fieldByName(QStringLiteral("Fonte")).asString();
    // Older rows kept the text among the parameters.
    return fonte.trimmed().isEmpty() ? q.fieldByName(QStringLiteral("Parametros")).asString() : fonte;
}

void GravarRedesenho(db::Connection &conexao, int idPrgAgr, const QString &painel, const QString &texto)
{
    db::Dataset q;
    // Opens all columns because the row is about to be written, unlike the two that reading needs.
    // It stands before the try, as a failed open leaves no edit to cancel.
    AbrirLinhaDoRedesenho(q, conexao, idPrgAgr, painel, QStringLiteral("*"));
    try {
        if (q.isEmpty())
            q.append();
        else
            q.edit();
        // The key fields matter for a row just appended; on an existing one they write back the
        // values it was found by.
        q.fieldByName(QStringLiteral("fkPrgAgr")).setValue(idPrgAgr);
        q.fieldByName(QStringLiteral("Painel")).setValue(painel);
        q.fieldByName(QStringLiteral("Nome")).setValue(NomeDoRedesenho);
        q.fieldByName(QStringLiteral("Fonte")).setValue(texto);
        q.post();
    } catch (...) {
        // Takes the dataset out of its insert or edit state before the error goes on to the
        // caller.
        q.cancel();
        throw;
    }
}
